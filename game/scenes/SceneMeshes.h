#pragma once

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/render/Mesh.h"

// Gives an object a mesh of this shape and size with one material of its own in this colour (named
// after the object, so tests and the renderer can tell the materials apart).
void addMesh(engine::GameObject& object, engine::MeshShape shape, glm::vec3 size, glm::vec4 colour);
