#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

struct LevelDef;
struct PropDef;

// The level's ground (a lawn with a concrete wash pad at the middle) and its props, the solid ones with
// the collider of their box.
void buildYard(engine::Scene& scene, engine::GameObject& level, const LevelDef& def);

// The prop's looks under `object` (its own mesh and any children), inside its box.
void addPropLooks(engine::Scene& scene, engine::GameObject& object, const PropDef& prop);
