#pragma once

#include "desktop/gl/MeshBuilder.h"

namespace desktop {

// A mesh uploaded to the GPU: vertex array with position (location 0) and normal (location 1).
class GlMesh {
 public:
  explicit GlMesh(const MeshData& data);
  ~GlMesh();
  GlMesh(const GlMesh&) = delete;
  GlMesh& operator=(const GlMesh&) = delete;

  void draw() const;
  // Object-space bounds of the vertices.
  glm::vec3 boundsMin() const { return min_; }
  glm::vec3 boundsMax() const { return max_; }

 private:
  unsigned vao_ = 0;
  unsigned vbo_ = 0;
  unsigned ibo_ = 0;
  int count_ = 0;
  glm::vec3 min_{0.0f};
  glm::vec3 max_{0.0f};
};

}  // namespace desktop
