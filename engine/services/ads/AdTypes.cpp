/*
 * Maps show results and ad formats to string literals, so the returned pointers stay valid and
 * need no freeing.
 */
#include "engine/services/ads/AdTypes.h"

namespace engine {

const char* showResultName(ShowResult result) {
  switch (result) {
    case ShowResult::Failed: return "Failed";
    case ShowResult::Skipped: return "Skipped";
    case ShowResult::Finished: return "Finished";
  }
  // Reached only by a value outside the enum, such as one made by a cast.
  return "Failed";
}

const char* adFormatName(AdFormat format) {
  switch (format) {
    case AdFormat::Banner: return "banner";
    case AdFormat::Interstitial: return "interstitial";
    case AdFormat::Rewarded: return "rewarded";
    case AdFormat::Placement: return "placement";
  }
  return "banner";
}

}  // namespace engine
