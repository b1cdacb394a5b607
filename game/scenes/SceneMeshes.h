#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Mesh.h"

// Gives an object a mesh of this shape and size with one material of its own in this colour (named
// after the object, so tests and the renderer can tell the materials apart).
void addMesh(engine::GameObject& object, engine::MeshShape shape, glm::vec3 size, glm::vec4 colour);
void addMesh(engine::GameObject& object, const engine::Mesh& mesh, glm::vec4 colour);
// A rounded box whose edge radius suits its size (a quarter of its thinnest side, at most 12 cm).
engine::Mesh roundedBox(glm::vec3 size, glm::vec2 taper = glm::vec2(0.0f));

// A child of `parent` named after it plus `suffix`, at `at` in the parent's frame, with a mesh as above.
engine::GameObject& addMeshPart(engine::Scene& scene, engine::GameObject& parent, const std::string& suffix,
                                engine::MeshShape shape, glm::vec3 at, glm::vec3 size, glm::vec4 colour);
engine::GameObject& addMeshPart(engine::Scene& scene, engine::GameObject& parent, const std::string& suffix,
                                const engine::Mesh& mesh, glm::vec3 at, glm::vec4 colour);
