/*
 * Checks what a game can rely on from Prefs: typed values, defaults, deletes, batching of writes,
 * retries after failed commits and the access recorder. The PrefsOnBackend cases run on the
 * in-memory and the SQLite backend alike and go through reopen(), which closes the store and
 * builds a new one from what was committed. The plain Prefs cases use a memory backend that the
 * test can still reach, to count commits or make them fail. Writes go to Prefs first and reach the
 * backend at commitFrame() or save(), so most checks compare the state before and after one of
 * those calls.
 */
#include "engine/prefs/Prefs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/prefs/MemoryPrefsBackend.h"
#include "engine/prefs/SqlitePrefsBackend.h"
#include "tests/engine/prefs/TempDir.h"
#include "tests/engine/prefs/TestStoreNames.h"

using engine::MemoryPrefsBackend;
using engine::PrefAccess;
using engine::PrefAccessType;
using engine::PrefKind;
using engine::Prefs;
using engine::PrefValue;

namespace {

enum class Backend { Memory, Sqlite };

// Runs each case on both backends; reopen() closes the store and reads it back as the next run would.
class PrefsOnBackend : public ::testing::TestWithParam<Backend> {
 protected:
  void SetUp() override { prefs_ = open({}); }

  // The map matters to the memory backend alone, which has no other way to carry values over. The
  // SQLite one finds its values in dir_, whatever is passed.
  std::unique_ptr<Prefs> open(std::map<std::string, PrefValue> memory) {
    if (GetParam() == Backend::Memory) return std::make_unique<Prefs>(std::make_unique<MemoryPrefsBackend>(memory));
    auto opened = engine::openSqlitePrefs(dir_.path(), testStoreNames());
    EXPECT_TRUE(opened.error.empty()) << opened.error;
    // The message is built only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(opened.notices.empty()) << opened.notices.front();
    return std::make_unique<Prefs>(std::move(opened.backend));
  }

  // The memory snapshot is taken before the old Prefs closes, so changes still pending are not in
  // it. Commit before calling this, or the two backends will differ. The old Prefs is destroyed,
  // so a reference from an earlier call dangles afterwards.
  Prefs& reopen() {
    std::map<std::string, PrefValue> memory;
    if (GetParam() == Backend::Memory) memory = dynamic_cast<const MemoryPrefsBackend&>(prefs_->backend()).stored();
    // The old store has to go first: a second open on the same folder is refused while the first
    // one lives.
    prefs_.reset();
    prefs_ = open(std::move(memory));
    return *prefs_;
  }

  TempDir dir_;
  // Declared after dir_ and so destroyed before it, which closes the store while its folder object
  // is still alive.
  std::unique_ptr<Prefs> prefs_;
};

// Compares bits, since == calls 0 and -0 equal and a NaN unequal to itself. Two NaNs count as the
// same here even if their bits differ.
bool sameFloat(float a, float b) {
  if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
  return std::memcmp(&a, &b, sizeof a) == 0;
}

// The kind held in value picks the setter in store() and the checks in expectHolds().
struct RoundTripCase {
  std::string key;
  PrefValue value;
};

// Limits and awkward inputs for each kind. "nul" passes its length, 3, because a plain literal
// would end at the NUL and store just "a". The quoted SQL would break a statement that pasted keys
// or values into its text, and the empty string is a key like the others.
std::vector<RoundTripCase> roundTripCases() {
  return {
      {"Coins", int32_t{100}},
      {"zero", int32_t{0}},
      {"negative", int32_t{-1}},
      {"min", std::numeric_limits<int32_t>::min()},
      {"max", std::numeric_limits<int32_t>::max()},
      {"Vol", 0.65f},
      {"fzero", 0.0f},
      {"negzero", -0.0f},
      {"fneg", -2.5f},
      {"tiny", std::numeric_limits<float>::denorm_min()},
      {"huge", std::numeric_limits<float>::max()},
      {"inf", std::numeric_limits<float>::infinity()},
      {"nan", std::numeric_limits<float>::quiet_NaN()},
      {"text", std::string("Player One")},
      {"empty", std::string()},
      {"utf8", std::string("W\xc3\xa4sche \xe6\xb4\x97\xe8\xbd\xa6")},
      {"nul", std::string("a\0b", 3)},
      {"long", std::string(100000, 'x')},
      {"Timer", std::string("2024-12-23 04:05:06")},
      {"'); DROP TABLE test_prefs; --", std::string("' OR 1=1; --")},
      {"", std::string("empty key")},
  };
}

// The defaults asked for, such as 7, 7.5 and "def", are values that no case stores, so a default
// cannot be mistaken for a stored value. The fatal check on hasKey() leaves this helper only, not
// the test that called it.
void expectHolds(const Prefs& prefs, const RoundTripCase& c) {
  SCOPED_TRACE("key \"" + c.key + "\"");
  ASSERT_TRUE(prefs.hasKey(c.key));
  // Each kind reads back exactly; the other two kinds read as their defaults.
  if (const auto* i = std::get_if<int32_t>(&c.value)) {
    EXPECT_EQ(prefs.getInt(c.key, 7), *i);
    EXPECT_EQ(prefs.getFloat(c.key, 7.5f), 7.5f);
    EXPECT_EQ(prefs.getString(c.key, "def"), "def");
  } else if (const auto* f = std::get_if<float>(&c.value)) {
    EXPECT_TRUE(sameFloat(prefs.getFloat(c.key, 7.5f), *f)) << prefs.getFloat(c.key, 7.5f);
    EXPECT_EQ(prefs.getInt(c.key, 7), 7);
    EXPECT_EQ(prefs.getString(c.key), "");
  } else {
    EXPECT_EQ(prefs.getString(c.key, "def"), std::get<std::string>(c.value));
    EXPECT_EQ(prefs.getInt(c.key), 0);
    EXPECT_EQ(prefs.getFloat(c.key, 1.0f), 1.0f);
  }
}

// get_if gives null for the kinds the value does not hold, so one setter runs per case.
void store(Prefs& prefs, const RoundTripCase& c) {
  if (const auto* i = std::get_if<int32_t>(&c.value)) prefs.setInt(c.key, *i);
  if (const auto* f = std::get_if<float>(&c.value)) prefs.setFloat(c.key, *f);
  if (const auto* s = std::get_if<std::string>(&c.value)) prefs.setString(c.key, *s);
}

// The first pass reads each value while it is still uncommitted, the second reads it from the
// reopened store. A value that is right in memory but damaged by storing fails only in the second.
TEST_P(PrefsOnBackend, EveryKindReadsBackAtOnceAndAfterReopen) {
  auto cases = roundTripCases();
  for (const auto& c : cases) {
    store(*prefs_, c);
    expectHolds(*prefs_, c);
  }
  prefs_->save();
  EXPECT_EQ(prefs_->lastError(), "");
  Prefs& reopened = reopen();
  for (const auto& c : cases) expectHolds(reopened, c);
  EXPECT_FALSE(reopened.hasKey("never written"));
  EXPECT_EQ(reopened.getInt("never written", 42), 42);
}

// The integer is committed first, so the string has to replace a stored value and not just a
// pending one. The default of -1 would give way to 3 if the old integer were left behind.
TEST_P(PrefsOnBackend, ANewKindReplacesTheOldOne) {
  prefs_->setInt("SelectedLevel", 3);
  prefs_->save();
  prefs_->setString("SelectedLevel", "three");
  prefs_->commitFrame();
  Prefs& reopened = reopen();
  EXPECT_EQ(reopened.getInt("SelectedLevel", -1), -1);
  EXPECT_EQ(reopened.getString("SelectedLevel"), "three");
}

TEST_P(PrefsOnBackend, DeleteKeyAndDeleteAllLastAcrossReopen) {
  prefs_->setInt("a", 1);
  prefs_->setInt("b", 2);
  prefs_->setString("c", "three");
  prefs_->save();

  prefs_->deleteKey("a");
  // Deleting a key that was never set must not disturb the other changes in the same commit.
  prefs_->deleteKey("missing");
  EXPECT_FALSE(prefs_->hasKey("a"));
  EXPECT_EQ(prefs_->getInt("a", -1), -1);
  // The last call on a key within a commit wins: b is stored as 2, set to 20 and then deleted, and
  // must be gone after reopening.
  prefs_->setInt("b", 20);
  prefs_->deleteKey("b");
  prefs_->save();
  Prefs& afterDelete = reopen();
  EXPECT_FALSE(afterDelete.hasKey("a"));
  EXPECT_FALSE(afterDelete.hasKey("b"));
  EXPECT_EQ(afterDelete.getString("c"), "three");

  // Writes after deleteAll in the same frame survive it; those before do not.
  afterDelete.setInt("before", 1);
  afterDelete.deleteAll();
  EXPECT_FALSE(afterDelete.hasKey("c"));
  afterDelete.setInt("d", 4);
  afterDelete.setInt("e", 5);
  afterDelete.deleteKey("e");
  afterDelete.commitFrame();
  // From here afterDelete refers to a destroyed Prefs, so the checks go through afterClear.
  Prefs& afterClear = reopen();
  EXPECT_FALSE(afterClear.hasKey("c"));
  EXPECT_FALSE(afterClear.hasKey("before"));
  EXPECT_FALSE(afterClear.hasKey("e"));
  EXPECT_EQ(afterClear.getInt("d"), 4);
}

INSTANTIATE_TEST_SUITE_P(Backends, PrefsOnBackend, ::testing::Values(Backend::Memory, Backend::Sqlite),
                         [](const auto& info) { return info.param == Backend::Memory ? "Memory" : "Sqlite"; });

// Keeps a pointer to the backend a Prefs owns, to count its commits.
struct CountedPrefs {
  // The raw pointer is taken before the move. Moving a unique_ptr hands over ownership but leaves
  // the object where it is, so the pointer holds for as long as prefs keeps the backend.
  CountedPrefs() {
    auto owned = std::make_unique<MemoryPrefsBackend>();
    backend = owned.get();
    prefs = std::make_unique<Prefs>(std::move(owned));
  }
  MemoryPrefsBackend* backend;
  std::unique_ptr<Prefs> prefs;
};

TEST(Prefs, OneTransactionPerFrameWithTheLatestValuePerKey) {
  CountedPrefs p;
  Prefs& prefs = *p.prefs;
  EXPECT_FALSE(prefs.dirty());
  prefs.commitFrame();
  EXPECT_EQ(p.backend->commitCount(), 0) << "a clean frame commits nothing";

  prefs.setInt("TotalCoinsEarned", 100);
  prefs.setInt("TotalCoinsEarned", 150);
  prefs.setInt("TotalCoinsEarned", 120);
  prefs.setString("text", "Ann");
  prefs.setFloat("Vol", 0.5f);
  EXPECT_TRUE(prefs.dirty());
  EXPECT_EQ(p.backend->commitCount(), 0) << "writes wait for the end of the frame";
  prefs.commitFrame();
  EXPECT_EQ(p.backend->commitCount(), 1);
  EXPECT_FALSE(prefs.dirty());
  // Five writes touch three keys, so the commit carries three changes, with 120 as the last of
  // 100, 150 and 120.
  EXPECT_EQ(p.backend->lastCommit().size(), 3u);
  EXPECT_EQ(std::get<int32_t>(p.backend->stored().at("TotalCoinsEarned")), 120);

  // Rewriting what is already stored is not a change.
  prefs.setInt("TotalCoinsEarned", 120);
  prefs.setString("text", "Ann");
  prefs.commitFrame();
  EXPECT_EQ(p.backend->commitCount(), 1);

  prefs.setInt("i", 2);
  prefs.save();
  prefs.commitFrame();
  EXPECT_EQ(p.backend->commitCount(), 2) << "save commits at once; the frame's commit then has nothing left";
}

TEST(Prefs, AFailedCommitIsReportedAndRetried) {
  CountedPrefs p;
  Prefs& prefs = *p.prefs;
  std::vector<std::string> reported;
  prefs.setErrorHandler([&](const std::string& message) { reported.push_back(message); });

  p.backend->setFailCommits(true);
  prefs.setInt("TotalCoinsEarned", 300);
  prefs.commitFrame();
  // Fatal, because the next lines index reported[0].
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_NE(reported[0].find("commit"), std::string::npos) << reported[0];
  EXPECT_EQ(prefs.lastError(), reported[0]);
  EXPECT_TRUE(prefs.dirty());
  EXPECT_EQ(prefs.getInt("TotalCoinsEarned"), 300) << "reads still see the write";
  prefs.commitFrame();
  EXPECT_EQ(reported.size(), 1u) << "the same failure frame after frame is reported once";

  p.backend->setFailCommits(false);
  // A failure is followed by one frame of waiting, so the commitFrame() above is the waiting frame
  // and this one tries again. With one call fewer before it, the store would still be dirty below.
  prefs.commitFrame();
  EXPECT_FALSE(prefs.dirty());
  EXPECT_EQ(prefs.lastError(), "");
  EXPECT_EQ(std::get<int32_t>(p.backend->stored().at("TotalCoinsEarned")), 300);
}

// Counts every commit the store asks for, failed or not, and fails the ones it is told to.
class AttemptCountingBackend : public MemoryPrefsBackend {
 public:
  // The frame is noted before the base class runs, so a commit that fails is counted too.
  void commit(const std::vector<engine::PrefChange>& changes, bool clearAllFirst) override {
    attemptFrames.push_back(frame);
    MemoryPrefsBackend::commit(changes, clearAllFirst);
  }
  // Advanced by the test, not by the backend.
  int frame = 0;
  std::vector<int> attemptFrames;
};

// While the disk refuses, tries come 1, 2, 4 ... frames apart (never every frame), capped; one success
// resets the wait, so the next failure is retried a frame later again.
TEST(Prefs, FailedCommitsBackOffAndASuccessResetsTheWait) {
  auto owned = std::make_unique<AttemptCountingBackend>();
  AttemptCountingBackend& backend = *owned;
  Prefs prefs(std::move(owned));
  prefs.setErrorHandler([](const std::string&) {});
  // Writes the frame number, which differs each time, so every frame has a change to commit even
  // after a success. The number runs on across calls, so the recorded attempts share one time
  // line.
  const auto runFrames = [&](int frames) {
    for (int i = 0; i < frames; ++i) {
      prefs.setInt("TotalCoinsEarned", backend.frame);
      prefs.commitFrame();
      ++backend.frame;
    }
  };

  backend.setFailCommits(true);
  // Runs frames 0 to 15. A wait of n frames puts the next try n + 1 frames later: 0, 0+2=2, 2+3=5,
  // 5+5=10, and then 10+9=19, which is past the end.
  runFrames(16);
  // Tries at 0, then after waits of 1, 2, 4 and 8 frames.
  EXPECT_EQ(backend.attemptFrames, (std::vector<int>{0, 2, 5, 10}));
  runFrames(400);
  std::vector<int> gaps;
  for (std::size_t i = 1; i < backend.attemptFrames.size(); ++i) {
    gaps.push_back(backend.attemptFrames[i] - backend.attemptFrames[i - 1]);
  }
  ASSERT_GE(gaps.size(), 6u);
  EXPECT_EQ(gaps.back(), Prefs::kMaxBackoffFrames + 1) << "the wait stops growing at its cap";

  // The disk comes back: the next try succeeds and the wait starts over.
  backend.attemptFrames.clear();
  backend.setFailCommits(false);
  // At most kMaxBackoffFrames of these are spent waiting, so at least two are left to commit in,
  // even if the last failure came just before.
  runFrames(Prefs::kMaxBackoffFrames + 2);
  ASSERT_FALSE(backend.attemptFrames.empty());
  const int recovered = backend.attemptFrames.front();
  // backend.frame is one past the last frame run, so the difference counts the frames from the
  // recovery on. Recovering at 430 and stopping at 440 must give 10 commits.
  EXPECT_EQ(static_cast<int>(backend.attemptFrames.size()), backend.frame - recovered) << "one commit a frame again";
  backend.attemptFrames.clear();
  backend.setFailCommits(true);
  const int failedAt = backend.frame;
  // The first frame fails, the second waits and the third tries again. A wait left over from the
  // earlier failures would show just one attempt.
  runFrames(3);
  EXPECT_EQ(backend.attemptFrames, (std::vector<int>{failedAt, failedAt + 2})) << "a fresh failure waits one frame";
}

// A read is recorded with the kind the caller asked for, not the stored one: a holds an integer,
// but getFloat("a") is expected as Float. Calls that involve no kind carry none, and deleteAll has
// an empty key.
TEST(Prefs, RecorderSeesEveryAccessWithItsKind) {
  Prefs prefs(std::make_unique<MemoryPrefsBackend>());
  std::vector<PrefAccess> seen;
  prefs.setAccessRecorder([&](const PrefAccess& access) { seen.push_back(access); });
  prefs.setInt("a", 1);
  (void)prefs.getFloat("a");
  (void)prefs.getString("b", "x");
  prefs.setString("b", "y");
  (void)prefs.hasKey("c");
  prefs.deleteKey("a");
  prefs.deleteAll();

  struct Expected {
    PrefAccessType type;
    std::string key;
    std::optional<PrefKind> kind;
  };
  std::vector<Expected> expected = {
      {PrefAccessType::Write, "a", PrefKind::Int},   {PrefAccessType::Read, "a", PrefKind::Float},
      {PrefAccessType::Read, "b", PrefKind::String}, {PrefAccessType::Write, "b", PrefKind::String},
      {PrefAccessType::Has, "c", std::nullopt},      {PrefAccessType::Delete, "a", std::nullopt},
      {PrefAccessType::DeleteAll, "", std::nullopt},
  };
  ASSERT_EQ(seen.size(), expected.size());
  for (std::size_t i = 0; i < seen.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(seen[i].type, expected[i].type);
    EXPECT_EQ(seen[i].key, expected[i].key);
    EXPECT_EQ(seen[i].kind, expected[i].kind);
  }
}

}  // namespace

namespace {

// A float rewrite is a change exactly when its bits differ: -0 replaces 0, the same NaN is no change.
TEST(Prefs, AFloatRewriteIsAChangeExactlyWhenItsBitsDiffer) {
  struct Case {
    const char* name;
    float first;
    float second;
    bool change;
  };
  // One variable serves both writes, so the two NaNs have the same bits.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const Case cases[] = {
      {"0 then -0", 0.0f, -0.0f, true},
      {"-0 then 0", -0.0f, 0.0f, true},
      {"NaN then the same NaN", nan, nan, false},
      {"0.5 then 0.5", 0.5f, 0.5f, false},
  };
  for (const Case& c : cases) {
    CountedPrefs p;
    p.prefs->setFloat("Vol", c.first);
    p.prefs->commitFrame();
    p.prefs->setFloat("Vol", c.second);
    EXPECT_EQ(p.prefs->dirty(), c.change) << c.name;
    p.prefs->commitFrame();
    // The first write is one commit in every case, and only a real change adds the second.
    EXPECT_EQ(p.backend->commitCount(), c.change ? 2 : 1) << c.name;
    EXPECT_TRUE(sameFloat(std::get<float>(p.backend->stored().at("Vol")), c.second)) << c.name;
  }
}

}  // namespace
