#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

struct LevelDef;
struct PropDef;

// The level's ground (a lawn with a concrete wash pad at the middle) and its props, the solid ones with
// the collider of their box.
void buildYard(engine::Scene& scene, engine::GameObject& level, const LevelDef& def);

// The prop's mesh on `object`, inside its box.
void addPropLooks(engine::GameObject& object, const PropDef& prop);
