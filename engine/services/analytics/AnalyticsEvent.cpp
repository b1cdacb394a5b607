/*
 * Maps a progression status to its lower-case text; a value outside the enum reads as "start".
 */
#include "engine/services/analytics/AnalyticsEvent.h"

namespace engine {

const char* progressionStatusName(ProgressionStatus status) {
  switch (status) {
    case ProgressionStatus::Start: return "start";
    case ProgressionStatus::Complete: return "complete";
    case ProgressionStatus::Fail: return "fail";
  }
  return "start";
}

}  // namespace engine
