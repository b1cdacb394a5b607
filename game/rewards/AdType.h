#pragma once

#include <cstdint>

// What a rewarded-video button grants.
enum class AdType : int32_t {
  free250 = 0,
  freeBonusLevel = 1,
  claimSkin = 2,
  RevivePlayer = 3,
  DoubleReward = 4,
  LevelUnlock = 5,
};

// The enumerator's name ("free250", "DoubleReward"...), as the transcript spells the grant.
const char* adTypeName(AdType type);
