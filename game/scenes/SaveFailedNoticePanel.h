#pragma once

#include "engine/core/Scene.h"

// The run-long notice that progress cannot be saved: a strip across the top of the screen above every
// scene's UI that takes no clicks, so the game stays playable under it.
void buildSaveFailedNotice(engine::Scene& scene);
