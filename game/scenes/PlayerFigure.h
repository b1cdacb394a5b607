#pragma once

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

// Where a figure's hands hold a gun, in the figure's frame (feet at the origin, facing +z): the gun's
// origin goes here.
inline constexpr glm::vec3 kFigureGunAt{0.0f, 1.5f, 0.3f};

// A washer figure under `parent`, feet at the parent's origin, facing +z: legs (children "LegLeft" and
// "LegRight", turning at the hip), a body in `outfit`, arms reaching forward to a gun held at kFigureGunAt,
// and a head with a cap in `outfit`. Meshes only; returns the figure's root.
engine::GameObject& buildPlayerFigure(engine::Scene& scene, engine::GameObject& parent, const std::string& name,
                                      glm::vec4 outfit);
