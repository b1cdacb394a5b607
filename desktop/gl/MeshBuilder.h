#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Mesh.h"

namespace desktop {

// Triangles of a procedural mesh, ready for a vertex buffer. Each triangle (i0, i1, i2) winds
// counter-clockwise seen from outside: cross(p1 - p0, p2 - p0) points the way its normals do.
struct MeshData {
  struct Vertex {
    glm::vec3 position;
    glm::vec3 normal;
  };
  std::vector<Vertex> vertices;
  std::vector<uint32_t> indices;
};

// How finely rounded edges are cut: Fine for a GPU; Coarse (about half the triangles of a rounded box or
// fence, the same silhouette within a few millimetres) for software GL, where every triangle costs.
enum class MeshDetail { Fine, Coarse };

// Builds the triangles of a mesh description, centred on the origin and filling mesh.size (see MeshShape).
// Segments are clamped to [8, 128] and rounded up to a multiple of 4; a size with a zero side still builds.
MeshData buildMesh(const engine::Mesh& mesh, MeshDetail detail = MeshDetail::Fine);

}  // namespace desktop
