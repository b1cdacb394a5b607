#pragma once

#include <cstdint>
#include <functional>

namespace desktop {

// Runs frame() until it returns false, then after(). On the desktop this is a plain loop and returns
// when done. In the browser a page must not block: each animation frame runs one frame(), this call
// does not return (the callers' locals stay in place) and after() runs once the
// last frame has returned false.
void runFrameLoop(const std::function<bool()>& frame, const std::function<void()>& after);
// Desktop: sleeps up to ms or until an event comes. Browser: returns at once (the page keeps going).
void waitWhilePaused(int ms);
// Desktop: sleeps until SDL's tick count reaches `until`. Browser: the animation frame paces the loop.
void restUntil(uint32_t until);
// Browser: ends the program with this exit code once the run is over. Desktop: nothing (main returns).
void endProgram(int code);

}  // namespace desktop
