#pragma once

#include <functional>
#include <string>

namespace engine {
class Engine;
}

namespace desktop {

class Window;

// The web page around the game (web/page.js). While one of these lives, the page may call in: the page
// was hidden or shown (pause and resume, with a save), whether a point holds a text field (so a tap can
// raise the phone's keyboard inside the tap's own event), and the UI's layout as JSON. Each frame it
// hands the game the text typed on the phone's keyboard and lets the keyboard go when no field is being
// edited. Outside a browser it does nothing.
class PageHooks {
 public:
  PageHooks(engine::Engine& engine, const Window& window, std::function<void(bool paused)> setPaused);
  ~PageHooks();
  PageHooks(const PageHooks&) = delete;
  PageHooks& operator=(const PageHooks&) = delete;

  void beginFrame();

  // Calls from the page.
  void pageVisible(bool visible);
  bool fieldAt(float cssX, float cssY) const;
  const char* layout();

 private:
  engine::Engine& engine_;
  const Window& window_;
  std::function<void(bool)> setPaused_;
  bool editing_ = false;
  std::string layout_;
};

}  // namespace desktop
