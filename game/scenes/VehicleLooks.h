#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Mesh.h"

struct PartDef;

// The mesh a part's own renderer draws: a rounded box a skin smaller than the part's box (the skin holds
// its windows and lamps), a tyre for a wheel, the content shape otherwise. It stays inside the part's
// collider, in the part's frame.
engine::Mesh partBodyMesh(const PartDef& part);

// Children of the part that only dress it (windows, lamps, a wheel's rim and hub): meshes without colliders,
// inside the part's box.
void addPartTrim(engine::Scene& scene, engine::GameObject& object, const PartDef& part);
