#pragma once

#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/prefs/PrefValue.h"

namespace testing_support {

// Every key the game keeps, with its kind ("UnlockedPlayer" keys carry an item number and are ints).
inline const std::map<std::string, engine::PrefKind>& gameKeyCensus() {
  using engine::PrefKind;
  static const std::map<std::string, PrefKind> census = {
      {"TotalCoinsEarned", PrefKind::Int},      {"FirstTimeComing_1", PrefKind::Int},
      {"TotalLevelsUnlocked", PrefKind::Int},   {"SelectedLevel", PrefKind::Int},
      {"SelectedMode", PrefKind::Int},          {"ModesUnlocked", PrefKind::Int},
      {"currentSelectedPlayer", PrefKind::Int}, {"i", PrefKind::Int},
      {"text", PrefKind::String},               {"ComingFromGP", PrefKind::Int},
      {"BonusLevel", PrefKind::Int},            {"FinalMermaid", PrefKind::Int},
      {"SFXVol", PrefKind::Float},              {"Vol", PrefKind::Float},
      {"Timer", PrefKind::String},
  };
  return census;
}

// Checks that every access reads or writes a key of the census (or of `extra`, keys of a platform
// component) with its kind; no key is tested for or deleted.
inline void expectOnlyCensusKeys(const std::vector<engine::PrefAccess>& seen,
                                 const std::map<std::string, engine::PrefKind>& extra = {}) {
  for (const engine::PrefAccess& a : seen) {
    ASSERT_TRUE(a.type == engine::PrefAccessType::Read || a.type == engine::PrefAccessType::Write) << a.key;
    const bool storeItem = a.key.rfind("UnlockedPlayer", 0) == 0;
    auto it = gameKeyCensus().find(a.key);
    auto other = extra.find(a.key);
    const bool known = storeItem || it != gameKeyCensus().end() || other != extra.end();
    ASSERT_TRUE(known) << "a key the game does not keep: " << a.key;
    ASSERT_TRUE(a.kind.has_value()) << a.key;
    const engine::PrefKind kind =
        storeItem ? engine::PrefKind::Int : (it != gameKeyCensus().end() ? it->second : other->second);
    EXPECT_EQ(*a.kind, kind) << a.key;
  }
}

}  // namespace testing_support
