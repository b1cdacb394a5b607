#include <string>

#include "game/content/ContentReaders.h"

namespace {

// The number 8 is also written out in the length message and in the account limit of readLinks, so
// the three must change together.
constexpr std::size_t kPublisherAccounts = 8;

// Links go to a browser: only https addresses made of visible ASCII, so nothing can smuggle in a
// local file, a script scheme or an argument split on spaces.
std::string readLink(const JsonReader& r) {
  const std::string s = r.string();
  const std::string scheme = "https://";
  if (s.rfind(scheme, 0) != 0 || s.size() == scheme.size()) r.fail("must be an https:// address");
  for (unsigned char ch : s) {
    // Bytes 0x21 to 0x7e pass. Reading them as unsigned keeps the bytes of UTF-8 letters at 0x80
    // and above, so the second test catches them.
    if (ch <= 0x20 || ch >= 0x7f) r.fail("must not contain spaces, control or non-ASCII characters");
  }
  return s;
}

void readAds(const JsonReader& root, GameContent& c) {
  if (!root.has("ads")) return;
  const JsonReader a = root.at("ads");
  // The list holds optional keys as well, so it names the known keys, not the required ones. A key
  // added to the reads below belongs here too.
  a.expectObject({"Primary_Banner_Android", "Primary_Interstitial_Android", "Primary_Rewarded_Android",
                  "Primary_Banner_iOS", "Primary_Interstitial_iOS", "Primary_Rewarded_iOS",
                  "Secondary_ID_APP_Android", "Secondary_ID_APP_iOS", "rewardedPlacementId", "bannerPlacementId",
                  "isTesting", "count", "frequency", "latency", "fillRate", "videoSeconds"});
  AdsDef& ads = c.ads;
  // Leaves the default alone when the key is missing, but a key that is present must hold text: an
  // empty id is refused, not taken as "unset".
  auto id = [&](const char* key, std::string& out) {
    if (a.has(key)) out = a.at(key).nonEmptyString();
  };
  id("Primary_Banner_Android", ads.Primary_Banner_Android);
  id("Primary_Interstitial_Android", ads.Primary_Interstitial_Android);
  id("Primary_Rewarded_Android", ads.Primary_Rewarded_Android);
  id("Primary_Banner_iOS", ads.Primary_Banner_iOS);
  id("Primary_Interstitial_iOS", ads.Primary_Interstitial_iOS);
  id("Primary_Rewarded_iOS", ads.Primary_Rewarded_iOS);
  id("Secondary_ID_APP_Android", ads.Secondary_ID_APP_Android);
  id("Secondary_ID_APP_iOS", ads.Secondary_ID_APP_iOS);
  id("rewardedPlacementId", ads.rewardedPlacementId);
  id("bannerPlacementId", ads.bannerPlacementId);
  ads.isTesting = a.boolean("isTesting", ads.isTesting);
  ads.count = a.nonNegative("count", ads.count);
  ads.frequency = a.nonNegative("frequency", ads.frequency);
  ads.latency = a.nonNegative("latency", ads.latency);
  // A share from 0 to 1, so 95 percent is written 0.95.
  if (a.has("fillRate")) ads.fillRate = a.at("fillRate").numberIn(0.0f, 1.0f);
  ads.videoSeconds = a.nonNegative("videoSeconds", ads.videoSeconds);
}

void readLinks(const JsonReader& root, GameContent& c) {
  if (!root.has("links")) return;
  const JsonReader l = root.at("links");
  l.expectObject({"privacyPolicy", "storePagePrefix", "rateAppsLink", "fbLink", "gPlusLink", "fbLinkLabel",
                  "gPlusLinkLabel", "moreAppsLinks", "launch_AccountName"});
  LinksDef& links = c.links;
  auto link = [&](const char* key, std::string& out) {
    // A missing link keeps its default, which does not go through readLink; only addresses from
    // the content are checked here.
    if (l.has(key)) out = readLink(l.at(key));
  };
  link("privacyPolicy", links.privacyPolicy);
  link("storePagePrefix", links.storePagePrefix);
  link("rateAppsLink", links.rateAppsLink);
  link("fbLink", links.fbLink);
  link("gPlusLink", links.gPlusLink);
  if (l.has("fbLinkLabel")) links.fbLinkLabel = l.at("fbLinkLabel").nonEmptyString();
  if (l.has("gPlusLinkLabel")) links.gPlusLinkLabel = l.at("gPlusLinkLabel").nonEmptyString();
  if (l.has("moreAppsLinks")) {
    const JsonReader more = l.at("moreAppsLinks");
    const std::size_t n = more.arraySize();
    // The account table maps every account 1 to 8 onto an entry, so all eight must be there.
    if (n != kPublisherAccounts) more.fail("must have exactly 8 entries (it has " + std::to_string(n) + ")");
    // The content's list replaces the default entries; without the clear, the eight new ones would
    // land behind them and the account numbers would point at the old ones.
    links.moreAppsLinks.clear();
    for (std::size_t i = 0; i < n; ++i) links.moreAppsLinks.push_back(readLink(more.at(i)));
  }
  if (l.has("launch_AccountName")) {
    const JsonReader account = l.at("launch_AccountName");
    // Read as a plain int32 so that a negative number gets the range message below. 0 is accepted
    // besides the accounts 1 to 8.
    links.launch_AccountName = account.int32();
    if (links.launch_AccountName < 0 || links.launch_AccountName > 8) account.fail("must be between 0 and 8");
  }
}

void readLoading(const JsonReader& root, GameContent& c) {
  c.loadingScreenDisplayTime = root.nonNegative("loadingScreenDisplayTime", c.loadingScreenDisplayTime);
  if (root.has("loadingPanel")) {
    const JsonReader p = root.at("loadingPanel");
    p.expectObject({"addition", "wait", "sceneNum"});
    // A bar that gains nothing per step never fills, and the level would never start.
    // At most 200 steps of at most half a second: the bar fills within 100 s whatever the content says.
    if (p.has("addition")) c.loadingPanel.addition = p.at("addition").numberIn(0.005f, 1.0f);
    if (p.has("wait")) c.loadingPanel.wait = p.at("wait").numberIn(0.0f, 0.5f);
    c.loadingPanel.sceneNum = p.nonNegativeInt32("sceneNum", c.loadingPanel.sceneNum);
  }
}

void readPlayer(const JsonReader& root, GameContent& c) {
  if (!root.has("player")) return;
  const JsonReader p = root.at("player");
  p.expectObject({"walkSpeed", "turnSpeed"});
  // Metres a second: slow enough to steer, fast enough to cross the yard.
  if (p.has("walkSpeed")) c.player.walkSpeed = p.at("walkSpeed").numberIn(0.5f, 30.0f);
  if (p.has("turnSpeed")) c.player.turnSpeed = p.at("turnSpeed").positive();
}

}  // namespace

void readServiceContent(const JsonReader& root, GameContent& c) {
  readAds(root, c);
  readLinks(root, c);
  readLoading(root, c);
  readPlayer(root, c);
}
