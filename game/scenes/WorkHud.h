#pragma once

#include "engine/core/Scene.h"

struct GameplayHud;
struct GameplayWorld;
class GameplayScript_Handler;

// The HUD pieces that point the player at the work: the struck part's name and progress beside the aim
// point, the show-dirt button (added to the HUD buttons that hide with the controls), and each vehicle's
// progress on the failed panel.
void buildWorkHud(engine::Scene& scene, GameplayHud& hud, const GameplayWorld& world);
