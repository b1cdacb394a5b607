/*
 * Checks how the content loader turns JSON into game content and how it words each fault. Most
 * tests start from one minimal valid document, change it in a few places and pass it to the
 * parser. The result is either content, compared field by field, or an error, compared as text
 * that begins with the path of the offending member. Two further tests go in through raw text and
 * through files, where syntax errors, repeated keys and unreadable paths come to light. The
 * messages are matched to the letter, so rewording one in the loader means changing it here too.
 */
#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game/content/ContentLoader.h"

namespace {

// The smallest document the loader accepts: two untimed single-car levels, one store item.
const char* const kMinimal = R"({
  "vehicleTypes": [
    {"name": "car", "parts": [
      {"name": "body", "shape": "box", "size": [1.8, 0.6, 4.0], "offset": [0, 0.7, 0], "cleanColour": [0.2, 0.3, 0.8]},
      {"name": "glass", "shape": "box", "size": [1.4, 0.4, 0.1], "offset": [0, 1.2, 0.5], "washable": false},
      {"name": "wheel", "shape": "wheel", "size": [0.2, 0.7, 0.7], "offset": [0.8, 0.35, 1.2], "washable": false}
    ]},
    {"name": "bike", "parts": [{"name": "tank", "shape": "sphere", "size": [0.4, 0.3, 0.6], "offset": [0, 0.9, 0]}]},
    {"name": "cycle", "parts": [{"name": "frame", "shape": "cylinder", "size": [0.1, 0.8, 0.1], "offset": [0, 0.6, 0]}]}
  ],
  "levels": [
    {"name": "One", "primaryObjective": "Wash it", "vehicles": [{"type": "car", "position": [0, 0, 0]}]},
    {"name": "Two", "primaryObjective": "Again", "vehicles": [{"type": "car", "position": [1, 0, 2], "yaw": 90}]}
  ],
  "rewardPerLevels": [100, 200],
  "ObjectiveTexts": ["Wash the car", "Wash it again"],
  "storeItems": [{"name": "Hose", "kind": "gun"}],
  "costOfProduct": [0],
  "avatars": [{"name": "Sunny"}],
  "modes": [{"name": "Yard"}],
  "wheel": {"coinRewards": [0, 50, 100, 150, 200, 300, 500, 1000]}
})";

// Parses afresh on each call, so a test can edit its document without affecting the next case.
nlohmann::json minimal() { return nlohmann::json::parse(kMinimal); }

// Folds success and failure into one string, so a table can expect "ok" in the same column as a
// fault message.
std::string outcome(const ContentResult& result) { return result.ok() ? "ok" : describe(result.error()); }

TEST(ContentLoader, MinimalDocumentReadsEveryFieldIntoItsPlace) {
  nlohmann::json doc = minimal();
  // An explicit 0 must still leave the level untimed: isTimeBasedLevel is not in the document but
  // follows from timeAloted, as the 75 in the next test shows from the other side.
  doc["levels"][1]["timeAloted"] = 0;
  doc["levels"][1]["playerSpawnPos"] = {2, 0, -5};
  // Four components are given here, so the alpha of 0.9 has to survive; the three-component colour
  // of the body gets its alpha filled in instead.
  doc["levels"][1]["vehicles"][0]["dirtColour"] = {0.1, 0.2, 0.3, 0.9};
  const ContentResult result = parseContent(doc);
  ASSERT_TRUE(result.ok()) << outcome(result);
  const GameContent& c = result.value();

  const PartDef& body = c.vehicleTypes[0].parts[0];
  EXPECT_EQ(body.shape, PartShape::Box);
  EXPECT_EQ(body.size, glm::vec3(1.8f, 0.6f, 4.0f));
  EXPECT_EQ(body.offset, glm::vec3(0.0f, 0.7f, 0.0f));
  EXPECT_EQ(body.cleanColour, glm::vec4(0.2f, 0.3f, 0.8f, 1.0f)) << "rgb gets alpha 1";
  EXPECT_TRUE(body.washable);
  EXPECT_FALSE(c.vehicleTypes[0].parts[1].washable);
  EXPECT_EQ(c.vehicleTypes[0].parts[2].shape, PartShape::Wheel);
  EXPECT_EQ(c.vehicleTypes[0].displayName, "car") << "display name falls back to the key";
  // Stops here if the lookup fails, since the next line dereferences its result. An unknown name
  // gives null, not a fault.
  ASSERT_NE(c.findVehicleType("bike"), nullptr);
  EXPECT_EQ(c.findVehicleType("bike")->parts[0].shape, PartShape::Sphere);
  EXPECT_EQ(c.findVehicleType("van"), nullptr);

  const LevelDef& two = c.levels[1];
  EXPECT_EQ(two.name, "Two");
  EXPECT_EQ(two.primaryObjective, "Again");
  EXPECT_TRUE(two.ShowPrimaryObjective);
  EXPECT_FALSE(two.isTimeBasedLevel);
  EXPECT_FALSE(two.isMultiVehicle());
  EXPECT_EQ(two.playerSpawnPos, glm::vec3(2.0f, 0.0f, -5.0f));
  // A spawn position that is left out stays empty, so it can be told apart from one placed at the
  // origin.
  EXPECT_FALSE(c.levels[0].playerSpawnPos.has_value());
  EXPECT_EQ(two.vehicles[0].position, glm::vec3(1.0f, 0.0f, 2.0f));
  EXPECT_EQ(two.vehicles[0].yaw, 90.0f);
  EXPECT_EQ(two.vehicles[0].dirtColour, glm::vec4(0.1f, 0.2f, 0.3f, 0.9f));
  EXPECT_EQ(two.vehicles[0].role, VehicleRole::None);

  EXPECT_EQ(c.rewardPerLevels, (std::vector<int32_t>{100, 200}));
  EXPECT_EQ(c.ObjectiveTexts[1], "Wash it again");
  EXPECT_EQ(c.wheel.coinRewards[7], 1000);
  // Sections left out keep their defaults.
  EXPECT_EQ(c.firstStartCoins, 100);
  EXPECT_EQ(c.ads.frequency, 30.0f);
  // These defaults have the same lengths, 8 links and 7 prizes, that the loader demands when the
  // document supplies the lists itself.
  EXPECT_EQ(c.links.moreAppsLinks.size(), 8u);
  EXPECT_EQ(c.dailyRewards.prizes.size(), 7u);
}

TEST(ContentLoader, ThreeVehicleTimedTaskLevelWithCutScene) {
  nlohmann::json doc = minimal();
  // The first three levels may not have a countdown, so the timed level has to be the fourth,
  // index 3. Two copies of level 0 bring the count from two to four.
  for (int i = 0; i < 2; ++i) doc["levels"].push_back(doc["levels"][0]);
  // Rewards and objective texts need one entry per level, so both lists grow along with the
  // levels.
  doc["rewardPerLevels"] = {1, 2, 3, 4};
  doc["ObjectiveTexts"] = {"a", "b", "c", "d"};
  nlohmann::json& level = doc["levels"][3];
  level["timeAloted"] = 75;
  level["containsCutScene"] = true;
  // A cut scene needs a duration above 0, so the flag on its own would be rejected.
  level["cutSceneDuration"] = 6;
  level["isTaskBasedLevel"] = true;
  // An objective comes in two forms: a bare string, which is text only, or an object that ties it
  // to a vehicle by index and to parts of that vehicle. Index 1 is the bike in the list below,
  // whose only part is the tank.
  level["objectivesForThisLevel"] = nlohmann::json::parse(
      R"(["Look around", {"text": "Wash the tank", "vehicle": 1, "parts": ["tank"]}])");
  // A level with three vehicles needs one of each role, and each must have canWin set. The cycle
  // comes first here, which shows that roles are read from the entries and do not depend on a
  // fixed order.
  level["vehicles"] = nlohmann::json::parse(R"([
    {"type": "cycle", "position": [4, 0, 0], "canWin": true, "role": "cycle"},
    {"type": "bike", "position": [0, 0, 0], "canWin": true, "role": "bike"},
    {"type": "car", "position": [-4, 0, 0], "canWin": true, "role": "car"}])");
  const ContentResult result = parseContent(doc);
  ASSERT_TRUE(result.ok()) << outcome(result);
  const LevelDef& l = result.value().levels[3];
  EXPECT_TRUE(l.isTimeBasedLevel);
  EXPECT_EQ(l.timeAloted, 75.0f);
  EXPECT_TRUE(l.containsCutScene);
  EXPECT_EQ(l.cutSceneDuration, 6.0f);
  EXPECT_TRUE(l.isMultiVehicle());
  EXPECT_EQ(l.vehicles[0].role, VehicleRole::Cycle);
  EXPECT_EQ(l.vehicles[2].role, VehicleRole::Car);
  EXPECT_TRUE(l.vehicles[1].canWin);
  ASSERT_EQ(l.objectivesForThisLevel.size(), 2u);
  EXPECT_EQ(l.objectivesForThisLevel[0].text, "Look around");
  // The bare string belongs to no vehicle, and -1 marks that.
  EXPECT_EQ(l.objectivesForThisLevel[0].vehicle, -1);
  EXPECT_EQ(l.objectivesForThisLevel[1].vehicle, 1);
  EXPECT_EQ(l.objectivesForThisLevel[1].parts, (std::vector<std::string>{"tank"}));
}

// One change to the minimal document (a JSON pointer set to a value, or removed) and the fault it must give.
struct BrokenCase {
  // For a removal this must name a member of an object, because the erase below goes by key.
  const char* pointer;
  const char* value;  // JSON text; nullptr removes the member
  // The complete message, or "ok" where the change must be accepted.
  const char* expected;
};

// Each table row becomes a test of its own, so one wrong message does not hide the others.
class BrokenContent : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenContent, NamesThePathAndTheFault) {
  const BrokenCase& c = GetParam();
  nlohmann::json doc = minimal();
  const nlohmann::json::json_pointer at(c.pointer);
  if (c.value) {
    // Writing through the pointer creates a member that is not there yet. That is how rows add
    // sections such as ads or links, which the minimal document leaves out.
    doc[at] = nlohmann::json::parse(c.value);
  } else {
    // Removal goes through the parent, as a member can only be erased from the object that holds
    // it.
    doc[at.parent_pointer()].erase(at.back());
  }
  EXPECT_EQ(outcome(parseContent(doc)), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, BrokenContent,
    ::testing::Values(
        BrokenCase{"/levels/0/name", nullptr, "levels[0].name: is required"},
        BrokenCase{"/levels/0/timeAloted", R"("soon")", "levels[0].timeAloted: must be a number"},
        BrokenCase{"/levels/1/ShowPrimaryObjective", "1", "levels[1].ShowPrimaryObjective: must be true or false"},
        BrokenCase{"/rewardPerLevels/1", "-5", "rewardPerLevels[1]: must not be negative"},
        BrokenCase{"/rewardPerLevels", "[100]", "rewardPerLevels: needs an entry for every level (2 levels, 1 entry)"},
        BrokenCase{"/ObjectiveTexts", "[]", "ObjectiveTexts: needs an entry for every level (2 levels, 0 entries)"},
        BrokenCase{"/costOfProduct", "[]", "costOfProduct: needs an entry for every store item (1 store item, 0 entries)"},
        BrokenCase{"/firstStartCoins", "1.5", "firstStartCoins: must be a whole number"},
        BrokenCase{"/rewardPerLevels/0", "3000000000", "rewardPerLevels[0]: must fit in 32 bits"},
        BrokenCase{"/vehicleTypes/0/parts", "[]", "vehicleTypes[0].parts: must not be empty"},
        BrokenCase{"/vehicleTypes/0/parts/0/washable", "false", "vehicleTypes[0].parts: needs at least one washable part"},
        BrokenCase{"/vehicleTypes/0/parts/1/name", R"("body")",
                   R"(vehicleTypes[0].parts[1].name: "body" is used twice in this vehicle)"},
        BrokenCase{"/vehicleTypes/1/name", R"("car")", R"(vehicleTypes[1].name: "car" is already used by vehicleTypes[0])"},
        BrokenCase{"/vehicleTypes/0/parts/0/shape", R"("cone")",
                   R"(vehicleTypes[0].parts[0].shape: must be one of box, cylinder, sphere, wheel (not "cone"))"},
        BrokenCase{"/vehicleTypes/0/parts/0/size/2", "0", "vehicleTypes[0].parts[0].size[2]: must be greater than 0"},
        BrokenCase{"/vehicleTypes/0/parts/0/offset", "[0, 2.5, 0]",
                   "vehicleTypes[0].parts[0]: a washable part must come down to 1.40 m or lower (this one starts at "
                   "2.20 m), or the jet cannot reach it"},
        BrokenCase{"/vehicleTypes/0/parts/0/panes", "40", "vehicleTypes[0].parts[0].panes: must be 16 or fewer"},
        BrokenCase{"/vehicleTypes/0/parts/0/door", R"("front")",
                   R"(vehicleTypes[0].parts[0].door: must be "left" or "right")"},
        BrokenCase{"/vehicleTypes/0/parts/0/cleanColour/0", "1.2",
                   "vehicleTypes[0].parts[0].cleanColour[0]: must be between 0 and 1"},
        BrokenCase{"/vehicleTypes/0/parts/0/cleanColour", "[1, 0]",
                   "vehicleTypes[0].parts[0].cleanColour: must be [r, g, b] or [r, g, b, a]"},
        BrokenCase{"/levels/0/vehicles/0/type", R"("van")", R"(levels[0].vehicles[0].type: no vehicle type named "van")"},
        BrokenCase{"/levels/0/vehicles", "[]", "levels[0].vehicles: must not be empty"},
        BrokenCase{"/levels", "[]", "levels: must not be empty"},
        BrokenCase{"/levels/0/rewrad", "100", "levels[0].rewrad: unknown key"},
        BrokenCase{"/levels/0/_comment", R"("notes are ignored")", "ok"},
        BrokenCase{"/levels/0/timeAloted", "60", "levels[0].timeAloted: must be 0 in the first three levels (their countdown is held)"},
        BrokenCase{"/levels/0/containsCutScene", "true",
                   "levels[0].cutSceneDuration: must be greater than 0 when containsCutScene is set"},
        BrokenCase{"/levels/0/playerSpawnPos", "[0, 0, 20]",
                   "levels[0].playerSpawnPos: lies outside the ground (30 x 30 m around the origin)"},
        BrokenCase{"/levels/0/vehicles/0/canWin", "true", "levels[0].vehicles[0].canWin: must be false for a level's only vehicle"},
        BrokenCase{"/levels/0/vehicles",
                   R"([{"type": "car", "position": [0, 0, 0]}, {"type": "bike", "position": [3, 0, 0]}])",
                   "levels[0].vehicles: must hold one vehicle, or three (a car, a bike and a cycle)"},
        BrokenCase{"/levels/0/vehicles",
                   R"([{"type": "car", "position": [0, 0, 0], "canWin": true, "role": "car"},
                       {"type": "bike", "position": [3, 0, 0], "canWin": true, "role": "car"},
                       {"type": "cycle", "position": [6, 0, 0], "canWin": true, "role": "cycle"}])",
                   "levels[0].vehicles[1].role: the level already has a car"},
        BrokenCase{"/levels/0/vehicles",
                   R"([{"type": "car", "position": [0, 0, 0], "canWin": true, "role": "car"},
                       {"type": "bike", "position": [3, 0, 0], "role": "bike"},
                       {"type": "cycle", "position": [6, 0, 0], "canWin": true, "role": "cycle"}])",
                   "levels[0].vehicles[1].canWin: must be true in a three-vehicle level"},
        BrokenCase{"/levels/0/objectivesForThisLevel", R"(["Wash"])",
                   "levels[0].objectivesForThisLevel: is only used when isTaskBasedLevel is set"},
        BrokenCase{"/levels/0/isTaskBasedLevel", "true", "ok"},
        BrokenCase{"/wheel/coinRewards", "[0, 50, 100, 150, 200, 300, 500]",
                   "wheel.coinRewards: must have exactly 8 entries (it has 7)"},
        BrokenCase{"/wheel/coinRewards/0", "25", "wheel.coinRewards[0]: must be 0 (prize 0 is another spin)"},
        BrokenCase{"/freeSpin", R"({"time": {"hour": 4, "min": 60}})", "freeSpin.time.min: must be between 0 and 59"},
        BrokenCase{"/storeStartItem", "1", "storeStartItem: must be a store item (0 to 0)"},
        BrokenCase{"/links", R"({"privacyPolicy": "file:///etc/passwd"})", "links.privacyPolicy: must be an https:// address"},
        BrokenCase{"/links", R"({"fbLink": "https://a.example/x y"})",
                   "links.fbLink: must not contain spaces, control or non-ASCII characters"},
        BrokenCase{"/links/moreAppsLinks", R"(["https://a.example"])", "links.moreAppsLinks: must have exactly 8 entries (it has 1)"},
        BrokenCase{"/ads", R"({"fillRate": 1.5})", "ads.fillRate: must be between 0 and 1"},
        BrokenCase{"/ads", R"({"frequency": -30})", "ads.frequency: must not be negative"},
        BrokenCase{"/loadingPanel", R"({"addition": 0})", "loadingPanel.addition: must be between 0.005 and 1"},
        // Values that pass as numbers but would hold the game for ever.
        BrokenCase{"/loadingPanel", R"({"addition": 1e-30})", "loadingPanel.addition: must be between 0.005 and 1"},
        BrokenCase{"/loadingPanel", R"({"wait": 3e38})", "loadingPanel.wait: must be between 0 and 0.5"},
        BrokenCase{"/levels/0/cutSceneDuration", "3e38", "levels[0].cutSceneDuration: must be between 0 and 120"},
        BrokenCase{"/player", R"({"walkSpeed": 3e38})", "player.walkSpeed: must be between 0.5 and 30"},
        BrokenCase{"/player", R"({"walkSpeed": 1e-45})", "player.walkSpeed: must be between 0.5 and 30"},
        BrokenCase{"/dailyRewards", R"({"prizes": [1, 2, 3]})", "dailyRewards.prizes: must have exactly 7 entries (it has 3)"},
        BrokenCase{"/avatars", "{}", "avatars: must be an array"},
        BrokenCase{"/modes/0/night", "1", "modes[0].night: must be true or false"}),
    // "levels_0_timeAloted_3": the changed member and the case's place, so ctest -R can pick one.
    [](const ::testing::TestParamInfo<BrokenCase>& info) {
      // Test names may hold only letters, digits and underscores, so the leading slash is dropped
      // and any other character becomes an underscore: "/levels/0/name" in the first row gives
      // "levels_0_name_0". The index keeps names unique where several rows change the same member,
      // and it means that a row inserted in the middle renames those after it.
      std::string name;
      // The cast is needed because isalnum is undefined for negative values, which a plain char
      // can hold.
      for (const char c : std::string(info.param.pointer).substr(1)) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
      return name + "_" + std::to_string(info.index);
    });

// Parts are looked up in the type of the vehicle the objective names. The glass exists on the car
// but is marked unwashable, which is a different fault from a missing part. The level has a single
// vehicle, so index 1 is already out of range, and parts without any vehicle have nothing to be
// looked up in.
TEST(ContentLoader, TaskPartsMustNameWashablePartsOfTheirVehicle) {
  struct Case {
    const char* objective;
    const char* expected;
  };
  const Case cases[] = {
      {R"({"text": "Body", "vehicle": 0, "parts": ["body"]})", "ok"},
      {R"({"text": "Roof", "vehicle": 0, "parts": ["roof"]})",
       R"(levels[0].objectivesForThisLevel[0].parts[0]: vehicle type "car" has no part named "roof")"},
      {R"({"text": "Glass", "vehicle": 0, "parts": ["glass"]})",
       R"(levels[0].objectivesForThisLevel[0].parts[0]: part "glass" is not washable, so it can never be clean)"},
      {R"({"text": "Other", "vehicle": 1})",
       "levels[0].objectivesForThisLevel[0].vehicle: must name one of the level's 1 vehicles (0 to 0)"},
      {R"({"text": "Loose", "parts": ["body"]})", "levels[0].objectivesForThisLevel[0].parts: needs a vehicle to belong to"},
  };
  for (const Case& c : cases) {
    nlohmann::json doc = minimal();
    // Without this flag the objectives would be rejected as unused before their parts mattered.
    doc["levels"][0]["isTaskBasedLevel"] = true;
    // The list holds just the one objective, which is why the expected paths all say
    // objectivesForThisLevel[0].
    doc["levels"][0]["objectivesForThisLevel"] = nlohmann::json::array({nlohmann::json::parse(c.objective)});
    EXPECT_EQ(outcome(parseContent(doc)), c.expected) << c.objective;
  }
}

TEST(ContentLoader, TextThatIsNotContentSaysWhere) {
  struct Case {
    // The repeated-key texts lack nearly all required sections, so the repetition has to be
    // reported ahead of anything missing.
    const char* text;
    // Syntax faults are given only up to the colon and space, leaving out the detail that follows
    // the position.
    const char* expectedStart;
  };
  const Case cases[] = {
      {"{\n  \"levels\": [,\n}", "invalid JSON at line 2, column 14 (byte 15): "},
      {"", "invalid JSON at line 1, column 1 (byte 0): "},
      {"{\"levels\": []", "invalid JSON at line 1, column 14 (byte 13): "},
      {"[1, 2]", "the content must be a JSON object at the top level"},
      {R"({"levels": [{"name": "a"}, {"name": "b", "vehicles": [{"type": "x"}], "name": "c"}]})",
       "levels[1].name: is given twice"},
      {R"({"wheel": {"coinRewards": []}, "wheel": {}})", "wheel: is given twice"},
      {"\"text\"", "the content must be a JSON object at the top level"},
  };
  for (const Case& c : cases) {
    const ContentResult result = parseContentText(c.text);
    // Stops before the error is read, as a successful result has none to describe.
    ASSERT_FALSE(result.ok()) << c.text;
    // Searching backwards from position 0 can only match at the start, so this is a test for a
    // prefix.
    EXPECT_EQ(describe(result.error()).rfind(c.expectedStart, 0), 0u) << describe(result.error());
  }
}

TEST(ContentLoader, FilesThatCannotBeReadAreFaultsNotCrashes) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "washday-content-test";
  std::filesystem::create_directories(dir);
  const std::filesystem::path broken = dir / "broken.json";
  std::ofstream(broken) << "{\n  \"levels\": 3,\n  oops\n}\n";
  const std::filesystem::path good = dir / "good.json";
  std::ofstream(good) << kMinimal;

  // The path appears in the message just as it was passed in, so the expected text is built from
  // the same path object.
  EXPECT_EQ(outcome(loadContentFile(dir / "missing.json")), "cannot read " + (dir / "missing.json").string() + ": no such file");
  // A directory exists but has no content to read, so it gets a message different from that of a
  // missing file.
  EXPECT_EQ(outcome(loadContentFile(dir)), "cannot read " + dir.string() + ": not a regular file");
  EXPECT_EQ(outcome(loadContentFile(broken)).rfind("invalid JSON at line 3, column 3", 0), 0u) << outcome(loadContentFile(broken));
  // The same minimal document must also load from disk, which shows that the faults above come
  // from the files and not from the route.
  EXPECT_EQ(outcome(loadContentFile(good)), "ok");
  // The checks above are expectations, not assertions, so a failed one still lets the test reach
  // this clean-up.
  std::filesystem::remove_all(dir);
}

}  // namespace
