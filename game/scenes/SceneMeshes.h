#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Mesh.h"

// Gives an object a mesh of this shape and size with one material of its own in this colour (named
// after the object, so tests and the renderer can tell the materials apart).
void addMesh(engine::GameObject& object, engine::MeshShape shape, glm::vec3 size, glm::vec4 colour);

// A child of `parent` named after it plus `suffix`, at `at` in the parent's frame, with a mesh as above.
engine::GameObject& addMeshPart(engine::Scene& scene, engine::GameObject& parent, const std::string& suffix,
                                engine::MeshShape shape, glm::vec3 at, glm::vec3 size, glm::vec4 colour);
