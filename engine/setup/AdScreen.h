#pragma once

#include <functional>
#include <optional>

#include "engine/base/Ref.h"
#include "engine/core/System.h"
#include "engine/services/ads/AdPresenter.h"

namespace engine {

class Engine;
class GameObject;
class Text;

// The video on screen. Outside AdScreen so that clang sees it complete where std::optional asks whether
// it can be made.
struct AdScreenSession {
  AdPresentation ad;
  std::function<void(bool)> onEnd;
  double elapsed = 0.0;
  Ref<GameObject> panel;
  Ref<Text> countdown;
};

// The full-screen panel a video ad plays on: a canvas above everything (object "AdScreen") with a dark
// image, a title, a countdown ("AdCountdown") and a close button ("AdCloseButton"), in the persistent
// scene. The countdown runs in real seconds, so a game at time scale 0.01 or 0 does not stretch it.
// Reaching its end counts as watched and closes the panel; the close button (or the skip setting)
// closes it early, which counts as not watched. Each end is recorded in the transcript as "ad".
class AdScreen : public System, public AdPresenter {
 public:
  static constexpr const char* kPanelName = "AdScreen";
  static constexpr const char* kCloseButtonName = "AdCloseButton";
  static constexpr const char* kCountdownName = "AdCountdown";
  static constexpr const char* kTitleName = "AdTitle";

  explicit AdScreen(Engine& engine);

  // Counts the video on screen down (tween phase).
  void run(FramePhase phase, Engine& engine) override;
  bool present(const AdPresentation& ad, std::function<void(bool watched)> onEnd) override;
  bool showing() const override { return session_.has_value(); }

  // What the close button does: ends the video on screen early.
  void close();
  // Real seconds left of the video on screen; 0 when none.
  double remainingSeconds() const;

 private:
  using Session = AdScreenSession;

  void buildPanel(Session& session);
  void updateCountdown(Session& session);
  void finish(bool watched);

  Engine& engine_;
  std::optional<Session> session_;
};

}  // namespace engine
