#include "desktop/FrameLoop.h"

#include <SDL.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace desktop {

#ifdef __EMSCRIPTEN__
namespace {

struct PageLoop {
  std::function<bool()> frame;
  std::function<void()> after;
};

void onAnimationFrame(void* arg) {
  auto* loop = static_cast<PageLoop*>(arg);
  if (loop->frame()) return;
  emscripten_cancel_main_loop();
  loop->after();
}

}  // namespace

void runFrameLoop(const std::function<bool()>& frame, const std::function<void()>& after) {
  // Lives as long as the page: the loop may call it on any later animation frame.
  static PageLoop loop;
  loop = PageLoop{frame, after};
  // Starting the loop leaves main by a JS exception, and each C++ frame with a cleanup on the way up
  // resets the stack pointer to its caller's, although the callers' locals (the engine, the window)
  // must live on for the loop. So once that exception has passed, the stack pointer is put back here,
  // below them, before any other code of the page runs.
  EM_ASM({
    const top = stackSave();
    Promise.resolve().then(() => stackRestore(top));
  });
  emscripten_set_main_loop_arg(onAnimationFrame, &loop, 0, 1);
}

void waitWhilePaused(int) {}
void restUntil(uint32_t) {}
void endProgram(int code) { emscripten_force_exit(code); }

#else

void runFrameLoop(const std::function<bool()>& frame, const std::function<void()>& after) {
  while (frame()) {
  }
  after();
}

void waitWhilePaused(int ms) { SDL_WaitEventTimeout(nullptr, ms); }

void restUntil(uint32_t until) {
  const uint32_t now = SDL_GetTicks();
  if (now < until) SDL_Delay(until - now);
}

void endProgram(int) {}

#endif

}  // namespace desktop
