/*
 * Maps a reward type to its fixed name.
 */
#include "game/rewards/AdType.h"

const char* adTypeName(AdType type) {
  switch (type) {
    case AdType::free250: return "free250";
    case AdType::freeBonusLevel: return "freeBonusLevel";
    case AdType::claimSkin: return "claimSkin";
    case AdType::RevivePlayer: return "RevivePlayer";
    case AdType::DoubleReward: return "DoubleReward";
    case AdType::LevelUnlock: return "LevelUnlock";
  }
  // Reached only by a value outside the enumerators, such as one cast from an integer.
  return "unknown";
}
