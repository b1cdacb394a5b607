/*
 * Connects the web page to the running game in both directions. The exported C functions at the
 * end take the page's calls and forward them to the live PageHooks, or give a neutral answer when
 * there is none. The other way, beginFrame polls the page for typed text and tells it when editing
 * has ended.
 */
#include "desktop/platform/PageHooks.h"

#include <cstdlib>
#include <string>

#include <glm/glm.hpp>

#include "desktop/platform/PageLayout.h"
#include "desktop/platform/Window.h"
#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiSystem.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace desktop {

namespace {

// The exported functions carry no object, so they find it here. The most recently built one is
// used.
PageHooks* live = nullptr;

#ifdef __EMSCRIPTEN__
// Text typed into the page's keyboard input since the last frame (malloc'd, possibly empty).
EM_JS(char*, washdayTakeTypedText, (), {
  const page = Module.washdayPage;
  const text = page ? page.takeTypedText() : "";
  const size = lengthBytesUTF8(text) + 1;
  const buffer = _malloc(size);
  stringToUTF8(text, buffer, size);
  return buffer;
});

EM_JS(void, washdayKeyboardDone, (), {
  if (Module.washdayPage) Module.washdayPage.keyboardDone();
});
#endif

// CSS pixels per drawable pixel (the page's device pixel ratio, inverted).
float cssPerPixel(const Window& window) {
  // A page 400 CSS pixels wide with a 1200-pixel drawable gives 1/3; a zero width gives 1.
  const glm::vec2 css(window.windowSize());
  const glm::vec2 pixels(window.drawableSize());
  return pixels.x > 0.0f && css.x > 0.0f ? css.x / pixels.x : 1.0f;
}

}  // namespace

PageHooks::PageHooks(engine::Engine& engine, const Window& window, std::function<void(bool)> setPaused)
    : engine_(engine), window_(window), setPaused_(std::move(setPaused)) {
  live = this;
}

PageHooks::~PageHooks() {
  // An older object going away must not unhook a newer one.
  if (live == this) live = nullptr;
}

void PageHooks::beginFrame() {
#ifdef __EMSCRIPTEN__
  // The page allocates this buffer and it is freed here, after its text has been passed on.
  char* typed = washdayTakeTypedText();
  if (typed && *typed) engine_.input().typeText(typed);
  std::free(typed);
  auto* ui = engine_.system<engine::UiSystem>();
  const bool editing = ui && ui->textInputActive();
  // Sent once, on the frame when editing stops.
  if (editing_ && !editing) washdayKeyboardDone();
  editing_ = editing;
#endif
}

void PageHooks::pageVisible(bool visible) { setPaused_(!visible); }

// The division undoes both scales: CSS x 100 at 0.5 CSS pixels per pixel and a canvas scale of 2
// is pixel 200, so unit 100. The first element's canvas supplies the scale for all.
bool PageHooks::fieldAt(float cssX, float cssY) const {
  const std::vector<engine::UiElement> elements = engine::collectUiElements(engine_);
  if (elements.empty()) return false;
  // The same canvas units the pointer gets (InputMapper::toCanvas).
  const glm::vec2 point = glm::vec2(cssX, cssY) / (cssPerPixel(window_) * elements.front().canvas->scaleFactor());
  const int hit = engine::hitTest(elements, point);
  return hit >= 0 &&
         dynamic_cast<engine::InputField*>(engine::pointerHandler(*elements[static_cast<std::size_t>(hit)].rect));
}

// The text is kept in the object, so the returned pointer holds until the next call or the
// object's end.
const char* PageHooks::layout() {
  layout_ = describeLayout(engine_, glm::vec2(window_.windowSize()), cssPerPixel(window_));
  return layout_.c_str();
}

}  // namespace desktop

#ifdef __EMSCRIPTEN__
extern "C" {

EMSCRIPTEN_KEEPALIVE void washday_page_visible(int visible) {
  if (desktop::live) desktop::live->pageVisible(visible != 0);
}

EMSCRIPTEN_KEEPALIVE int washday_field_at(float cssX, float cssY) {
  return desktop::live && desktop::live->fieldAt(cssX, cssY) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE const char* washday_layout() { return desktop::live ? desktop::live->layout() : "{}"; }
}
#endif
