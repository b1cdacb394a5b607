#pragma once

namespace engine {
class Engine;
}

// True while a player would wait for an ad: a full-screen ad is on screen, or a rewarded video has
// closed and its grant (or failure) has not reached the game yet. Neither bot presses anything then.
bool waitingForAd(engine::Engine& engine);
