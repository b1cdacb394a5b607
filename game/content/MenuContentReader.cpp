/*
 * Reads the menu's share of the content JSON into GameContent: level rewards, objective texts,
 * store, avatars, modes, wheel and reward grants. readMenuContent runs the helpers in a set order,
 * because tables are checked against lists filled before them: the caller must have loaded
 * c.levels already, and prices are compared with the store items read just ahead. Bad input is
 * reported through fail on the JSON value at fault, while optional keys are tested with has or
 * read with a fallback. Store items, avatars, modes and objective texts are appended, so c should
 * arrive with those lists empty.
 */
#include <string>

#include "game/content/ContentReaders.h"

namespace {

// The wheel's disc has eight sectors; the prize table and its artwork must match them.
constexpr std::size_t kWheelPrizes = 8;
constexpr std::size_t kCalendarDays = 7;

// Accepts an empty array and returns an empty table; the length rule differs per table, so callers
// check it with expectLength or expectCoverage.
std::vector<int32_t> readCoinTable(const JsonReader& array) {
  std::vector<int32_t> table;
  const std::size_t n = array.arraySize();
  for (std::size_t i = 0; i < n; ++i) table.push_back(array.at(i).nonNegativeInt32());
  return table;
}

void expectLength(const JsonReader& array, std::size_t want) {
  const std::size_t n = array.arraySize();
  if (n != want) array.fail("must have exactly " + std::to_string(want) + " entries (it has " + std::to_string(n) + ")");
}

// The match is exact and case-sensitive, so "Gun" is refused. Nothing is returned after fail, so
// this relies on fail not coming back.
StoreItemKind readKind(const JsonReader& value) {
  const std::string s = value.string();
  if (s == "gun") return StoreItemKind::Gun;
  if (s == "character") return StoreItemKind::Character;
  value.fail("must be gun or character (not \"" + s + "\")");
}

void readStore(const JsonReader& root, GameContent& c) {
  const JsonReader items = root.at("storeItems");
  // At least one item is required, which also keeps size() - 1 in the start item message below
  // from wrapping round.
  const std::size_t n = items.nonEmptyArraySize();
  for (std::size_t i = 0; i < n; ++i) {
    const JsonReader r = items.at(i);
    r.expectObject({"name", "kind", "colour", "jetRange", "jetSpreadDegrees", "brushRadius"});
    StoreItemDef item;
    item.name = r.at("name").nonEmptyString();
    item.kind = readKind(r.at("kind"));
    item.colour = r.colour("colour", item.colour);
    // The limits apply to values given in the content; a missing key leaves the default of
    // StoreItemDef as it is.
    if (r.has("jetRange")) item.jetRange = r.at("jetRange").numberIn(1.0f, 30.0f);
    if (r.has("jetSpreadDegrees")) item.jetSpreadDegrees = r.at("jetSpreadDegrees").numberIn(0.0f, 45.0f);
    if (r.has("brushRadius")) item.brushRadius = r.at("brushRadius").numberIn(0.05f, 1.0f);
    c.storeItems.push_back(std::move(item));
  }
  if (root.has("storeStartItem")) {
    const JsonReader start = root.at("storeStartItem");
    c.storeStartItem = start.nonNegativeInt32();
    // The value is an index from 0, and negatives are already refused, so the cast is lossless.
    // With 5 items, 4 passes and 5 fails with "0 to 4". This must follow the loop that fills
    // storeItems.
    if (static_cast<std::size_t>(c.storeStartItem) >= c.storeItems.size()) {
      start.fail("must be a store item (0 to " + std::to_string(c.storeItems.size() - 1) + ")");
    }
  }
}

void readAvatarsAndModes(const JsonReader& root, GameContent& c) {
  const JsonReader avatars = root.at("avatars");
  const std::size_t na = avatars.nonEmptyArraySize();
  for (std::size_t i = 0; i < na; ++i) {
    const JsonReader r = avatars.at(i);
    r.expectObject({"name", "colour", "initials"});
    AvatarDef a;
    a.name = r.at("name").nonEmptyString();
    a.colour = r.colour("colour", a.colour);
    // The fallback is the first character of the name, "A" for "Ann", so the name has to be read
    // first; it is known not to be empty.
    a.initials = r.string("initials", a.name.substr(0, 1));
    c.avatars.push_back(std::move(a));
  }
  const JsonReader modes = root.at("modes");
  const std::size_t nm = modes.nonEmptyArraySize();
  for (std::size_t i = 0; i < nm; ++i) {
    const JsonReader r = modes.at(i);
    r.expectObject({"name", "colour", "night", "bigWheels"});
    ModeDef m;
    m.name = r.at("name").nonEmptyString();
    m.colour = r.colour("colour", m.colour);
    m.night = r.boolean("night", m.night);
    m.bigWheels = r.boolean("bigWheels", m.bigWheels);
    c.modes.push_back(std::move(m));
  }
}

void readWheel(const JsonReader& root, GameContent& c) {
  const JsonReader wheel = root.at("wheel");
  wheel.expectObject({"coinRewards", "sectorColours"});
  const JsonReader prizes = wheel.at("coinRewards");
  // The exact length is checked before anything is indexed, so the look at entry 0 below cannot
  // run past the table.
  expectLength(prizes, kWheelPrizes);
  c.wheel.coinRewards = readCoinTable(prizes);
  // at takes a key or an index; the typed zero picks the index form, where a bare 0 could also
  // pass for a null pointer.
  if (c.wheel.coinRewards[0] != 0) prizes.at(std::size_t{0}).fail("must be 0 (prize 0 is another spin)");
  // Without sectorColours in the content the list ends up empty, not at an earlier default, so
  // readers of it must cope with either 0 or 8 colours.
  c.wheel.sectorColours.clear();
  if (wheel.has("sectorColours")) {
    const JsonReader colours = wheel.at("sectorColours");
    expectLength(colours, kWheelPrizes);
    for (std::size_t i = 0; i < kWheelPrizes; ++i) c.wheel.sectorColours.push_back(colours.at(i).colour());
  }

  if (root.has("freeSpin")) {
    const JsonReader spin = root.at("freeSpin");
    spin.expectObject({"time"});
    const JsonReader time = spin.at("time");
    time.expectObject({"hour", "min", "sec"});
    c.freeSpin.hour = time.nonNegativeInt32("hour", 0);
    c.freeSpin.min = time.nonNegativeInt32("min", 0);
    c.freeSpin.sec = time.nonNegativeInt32("sec", 0);
    // A missing part counts as 0 and passes, so at("min") is reached only when the key is there to
    // blame. The hour has no upper limit here.
    if (c.freeSpin.min > 59) time.at("min").fail("must be between 0 and 59");
    if (c.freeSpin.sec > 59) time.at("sec").fail("must be between 0 and 59");
  }
}

void readGrants(const JsonReader& root, GameContent& c) {
  if (root.has("rewardedGrants")) {
    const JsonReader g = root.at("rewardedGrants");
    g.expectObject({"freeCoins", "reviveTime"});
    c.rewardedGrants.freeCoins = g.nonNegativeInt32("freeCoins", c.rewardedGrants.freeCoins);
    if (g.has("reviveTime")) c.rewardedGrants.reviveTime = g.at("reviveTime").positive();
  }
  if (root.has("dailyRewards")) {
    const JsonReader d = root.at("dailyRewards");
    d.expectObject({"prizes", "claimIntervalHours"});
    const JsonReader prizes = d.at("prizes");
    // One prize for each calendar day: six or eight entries are refused, not padded or cut.
    expectLength(prizes, kCalendarDays);
    c.dailyRewards.prizes = readCoinTable(prizes);
    if (d.has("claimIntervalHours")) c.dailyRewards.claimIntervalHours = d.at("claimIntervalHours").positive();
  }
}

// Tables indexed by level or item index must have an entry for each, or a lookup goes out of range.
void expectCoverage(const JsonReader& table, std::size_t entries, std::size_t needed, const char* what) {
  // Surplus entries are accepted; only a shortage fails. With 3 levels and 2 rewards the message
  // ends in "(3 levels, 2 entries)".
  if (entries < needed) {
    table.fail(std::string("needs an entry for every ") + what + " (" + std::to_string(needed) + " " + what +
               (needed == 1 ? "" : "s") + ", " + std::to_string(entries) + (entries == 1 ? " entry)" : " entries)"));
  }
}

}  // namespace

void readMenuContent(const JsonReader& root, GameContent& c) {
  const JsonReader rewards = root.at("rewardPerLevels");
  // The rewards are compared with c.levels, so the levels must be read before this function is
  // called; with none loaded, an empty table would pass.
  c.rewardPerLevels = readCoinTable(rewards);
  expectCoverage(rewards, c.rewardPerLevels.size(), c.levels.size(), "level");

  const JsonReader texts = root.at("ObjectiveTexts");
  const std::size_t nt = texts.arraySize();
  for (std::size_t i = 0; i < nt; ++i) c.ObjectiveTexts.push_back(texts.at(i).string());
  expectCoverage(texts, nt, c.levels.size(), "level");

  c.firstStartCoins = root.nonNegativeInt32("firstStartCoins", c.firstStartCoins);

  readStore(root, c);
  // Prices are matched to store items by index, so this check has to come after readStore has
  // filled the items.
  const JsonReader prices = root.at("costOfProduct");
  c.costOfProduct = readCoinTable(prices);
  expectCoverage(prices, c.costOfProduct.size(), c.storeItems.size(), "store item");

  readAvatarsAndModes(root, c);
  readWheel(root, c);
  readGrants(root, c);
}
