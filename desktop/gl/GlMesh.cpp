/*
 * Uploads a mesh once into static buffers and draws it through a vertex array that remembers the
 * layout; creating, drawing and destroying it all need the GL context to be current.
 */
#include "desktop/gl/GlMesh.h"
#include "desktop/gl/Gl.h"

#include <cstddef>


namespace desktop {

GlMesh::GlMesh(const MeshData& data) : count_(static_cast<int>(data.indices.size())) {
  // The bounds start from the first vertex, since starting from zero would stretch them to the
  // origin. An empty mesh keeps both at zero.
  if (!data.vertices.empty()) {
    min_ = max_ = data.vertices.front().position;
    for (const auto& v : data.vertices) {
      min_ = glm::min(min_, v.position);
      max_ = glm::max(max_, v.position);
    }
  }
  glGenVertexArrays(1, &vao_);
  glBindVertexArray(vao_);
  glGenBuffers(1, &vbo_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshData::Vertex)),
               data.vertices.data(), GL_STATIC_DRAW);
  glGenBuffers(1, &ibo_);
  // The bound vertex array records this binding, which is how draw() finds its indices without
  // binding ibo_ again.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint32_t)),
               data.indices.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshData::Vertex),
                        reinterpret_cast<void*>(offsetof(MeshData::Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshData::Vertex),
                        reinterpret_cast<void*>(offsetof(MeshData::Vertex, normal)));
  // Unbinding keeps a later element buffer bind from replacing the one recorded here.
  glBindVertexArray(0);
}

GlMesh::~GlMesh() {
  glDeleteBuffers(1, &ibo_);
  glDeleteBuffers(1, &vbo_);
  glDeleteVertexArrays(1, &vao_);
}

void GlMesh::draw() const {
  glBindVertexArray(vao_);
  glDrawElements(GL_TRIANGLES, count_, GL_UNSIGNED_INT, nullptr);
}

}  // namespace desktop
