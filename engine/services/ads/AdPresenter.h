#pragma once

#include <functional>
#include <optional>
#include <string>

namespace engine {

// One full-screen ad to put on screen.
struct AdPresentation {
  // "primary" or "secondary".
  std::string network;
  // "interstitial" or "rewarded".
  std::string kind;
  // The title line, e.g. "Rewarded video".
  std::string title;
  // Real seconds until the video counts as watched. Usually 5.
  double lengthSeconds = 5.0;
  // The player closes it after this many real seconds (the skip mode); nullopt lets it run to its end.
  std::optional<double> closeAfterSeconds;
};

// Shows full-screen ads: the engine's ad screen, or a test double.
class AdPresenter {
 public:
  virtual ~AdPresenter() = default;
  // Puts the ad on screen; onEnd(watched) runs on the main thread when it ends, watched meaning it ran
  // to its end rather than being closed early. False (onEnd never runs) when another ad is on screen.
  virtual bool present(const AdPresentation& ad, std::function<void(bool watched)> onEnd) = 0;
  // True while an ad is on screen.
  virtual bool showing() const = 0;
};

}  // namespace engine
