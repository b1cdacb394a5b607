/*
 * launch() always returns true, so open() succeeds for every address that passes isOpenable().
 */
#include "engine/services/RecordingUrlOpener.h"

namespace engine {

bool RecordingUrlOpener::launch(const std::string& url) {
  logInfo("open url: " + url);
  opened_.push_back(url);
  return true;
}

}  // namespace engine
