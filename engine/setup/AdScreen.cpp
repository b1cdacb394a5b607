/*
 * Plays one video ad at a time: present() opens a session and builds its panel, run() adds frame
 * time to it, and finish() takes it down and reports the result. The full length, the skip
 * setting, the close button and a lost panel all end in finish(), which keeps the session, the
 * transcript and the onEnd call in step. A set session_ is what marks the screen as busy.
 */
#include "engine/setup/AdScreen.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/base/Guard.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"

namespace engine {

namespace {
// Above every game canvas, so the video covers the game and takes every press.
constexpr int kSortOrder = 10000;
}  // namespace

AdScreen::AdScreen(Engine& engine) : engine_(engine) {}

bool AdScreen::present(const AdPresentation& ad, std::function<void(bool watched)> onEnd) {
  // A refused ad's onEnd is never called, so the caller has to act on the false result.
  if (session_) return false;
  session_.emplace();
  session_->ad = ad;
  session_->onEnd = std::move(onEnd);
  buildPanel(*session_);
  engine_.log().info("ad screen: " + ad.network + " " + ad.kind + " on screen for " +
                     std::to_string(static_cast<int>(std::ceil(ad.lengthSeconds))) + " s");
  return true;
}

void AdScreen::buildPanel(Session& session) {
  Scene& scene = engine_.scenes().persistentScene();
  GameObject& root = scene.createObject(kPanelName);
  root.addComponent<Canvas>().sortOrder = kSortOrder;

  GameObject& background = scene.createObject("AdBackground", &root);
  auto& backgroundRect = background.addComponent<UiRect>();
  backgroundRect.stretch();
  backgroundRect.blocksRaycasts = true;
  background.addComponent<Image>().color = glm::vec4(0.04f, 0.04f, 0.06f, 0.97f);

  GameObject& title = scene.createObject(kTitleName, &background);
  title.addComponent<UiRect>().place(glm::vec2(0.5f, 0.3f), glm::vec2(0.0f), glm::vec2(900.0f, 80.0f));
  auto& titleText = title.addComponent<Text>();
  titleText.text = session.ad.title;
  titleText.fontSize = 48.0f;
  titleText.bold = true;
  titleText.color = glm::vec4(1.0f);

  GameObject& countdown = scene.createObject(kCountdownName, &background);
  countdown.addComponent<UiRect>().place(glm::vec2(0.5f, 0.55f), glm::vec2(0.0f), glm::vec2(600.0f, 60.0f));
  auto& countdownText = countdown.addComponent<Text>();
  countdownText.fontSize = 32.0f;
  countdownText.color = glm::vec4(0.85f, 0.85f, 0.85f, 1.0f);

  GameObject& close = scene.createObject(kCloseButtonName, &background);
  close.addComponent<UiRect>().place(glm::vec2(1.0f, 0.0f), glm::vec2(-24.0f, 24.0f), glm::vec2(96.0f, 96.0f));
  close.addComponent<Image>().color = glm::vec4(0.8f, 0.8f, 0.8f, 1.0f);
  // The listener keeps a bare pointer to this AdScreen, so the button must not be pressed after
  // the screen is gone.
  close.addComponent<Button>().onClick.addListener([this] { this->close(); });
  GameObject& label = scene.createObject("AdCloseLabel", &close);
  label.addComponent<UiRect>().stretch();
  auto& labelText = label.addComponent<Text>();
  labelText.text = "X";
  labelText.fontSize = 40.0f;
  labelText.bold = true;

  session.panel = root;
  session.countdown = countdownText;
  // Fills the text at once, so the panel starts with the full length and not with an empty
  // countdown.
  updateCountdown(session);
}

void AdScreen::updateCountdown(Session& session) {
  Text* text = session.countdown.get();
  if (!text) return;
  // Rounded up: a 5 s ad at 0.8 s has 4.2 s left and shows 5, and 0 appears only when no time is
  // left.
  const int left = static_cast<int>(std::ceil(std::max(0.0, session.ad.lengthSeconds - session.elapsed)));
  text->text = (session.ad.kind == "rewarded" ? "Reward in " : "Ends in ") + std::to_string(left);
}

void AdScreen::run(FramePhase phase, Engine& engine) {
  if (phase != FramePhase::Tweens || !session_) return;
  // s refers into session_, which finish() empties, so nothing here may touch s after that call;
  // this is why each finish() is returned from directly.
  Session& s = *session_;
  // A panel taken away by anyone but us counts as closed.
  if (!s.panel) return finish(false);
  s.elapsed += engine.time().unscaledDeltaTime();
  // The skip applies only while the ad is still short of its end. With a skip at 5 s and a length
  // of 15 s, a frame reaching 5.1 s ends it as skipped, but one long frame from 4 s to 16 s passes
  // both marks and counts as watched.
  if (s.ad.closeAfterSeconds && s.elapsed >= *s.ad.closeAfterSeconds && s.elapsed < s.ad.lengthSeconds) {
    return finish(false);
  }
  if (s.elapsed >= s.ad.lengthSeconds) return finish(true);
  updateCountdown(s);
}

void AdScreen::close() {
  if (!session_) return;
  // Closing a 15 s ad at 14.9 s still counts as skipped.
  finish(session_->elapsed >= session_->ad.lengthSeconds);
}

double AdScreen::remainingSeconds() const {
  return session_ ? std::max(0.0, session_->ad.lengthSeconds - session_->elapsed) : 0.0;
}

// Needs an open session, which its callers check first.
void AdScreen::finish(bool watched) {
  // The session is moved out and cleared before onEnd runs, so showing() is already false there
  // and the callback can present the next ad.
  Session s = std::move(*session_);
  session_.reset();
  if (GameObject* panel = s.panel.get()) destroy(*panel);
  engine_.transcript().record(
      "ad", {{"kind", s.ad.kind}, {"network", s.ad.network}, {"result", watched ? "finished" : "skipped"}});
  engine_.log().info("ad screen: " + s.ad.network + " " + s.ad.kind + (watched ? " watched" : " closed early"));
  if (s.onEnd) runGuarded("ad screen", kPanelName, [&] { s.onEnd(watched); });
}

}  // namespace engine
