/*
 * Grows one vertex and index list from simple pieces. Vertices go in first with their normals, and
 * triangle() then picks the winding from those normals, so quad, revolve, disc and appendOntoX
 * need not work it out. append copies indices in their order, since a shift leaves winding alone.
 * Indices count from the start of out_, so a new piece has to allow for the vertices already
 * there.
 */
#include "desktop/gl/MeshAssembler.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <glm/gtc/constants.hpp>

namespace desktop {

uint32_t MeshAssembler::vertex(glm::vec3 p, glm::vec3 n) {
  out_.vertices.push_back(MeshData::Vertex{p, n});
  return static_cast<uint32_t>(out_.vertices.size() - 1);
}

void MeshAssembler::triangle(uint32_t a, uint32_t b, uint32_t c) {
  const glm::vec3 pa = out_.vertices[a].position;
  const glm::vec3 face = glm::cross(out_.vertices[b].position - pa, out_.vertices[c].position - pa);
  const glm::vec3 outward = out_.vertices[a].normal + out_.vertices[b].normal + out_.vertices[c].normal;
  // A negative product means the face looks against its summed normals, and swapping two corners
  // turns it round. A triangle without area gives 0 and keeps its order.
  if (glm::dot(face, outward) < 0.0f) std::swap(b, c);
  out_.indices.insert(out_.indices.end(), {a, b, c});
}

// The corners must follow the outline, since the split runs from a to c.
void MeshAssembler::quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
  triangle(a, b, c);
  triangle(a, c, d);
}

void MeshAssembler::revolve(const std::vector<glm::vec2>& profile, const std::vector<glm::vec2>& normals, float rx,
                            float rz, int segments) {
  const std::size_t rings = profile.size();
  const uint32_t base = static_cast<uint32_t>(out_.vertices.size());
  for (std::size_t r = 0; r < rings; ++r) {
    // The last vertex repeats the place of the first, so 8 segments make 9 vertices per ring,
    // which is the stride below.
    for (int s = 0; s <= segments; ++s) {
      const float a = glm::two_pi<float>() * static_cast<float>(s) / static_cast<float>(segments);
      const float c = std::cos(a), sn = std::sin(a);
      const glm::vec3 p(c * rx * profile[r].x, profile[r].y, sn * rz * profile[r].x);
      // The normal of an ellipse scales inversely with its radii.
      glm::vec3 n(c * normals[r].x / std::max(rx, 1e-6f), normals[r].y, sn * normals[r].x / std::max(rz, 1e-6f));
      // Normalizing a zero vector would give NaN, so a vanishing normal becomes straight up or
      // down.
      n = glm::length(n) > 1e-8f ? glm::normalize(n) : glm::vec3(0, normals[r].y >= 0 ? 1 : -1, 0);
      vertex(p, n);
    }
  }
  const uint32_t stride = static_cast<uint32_t>(segments + 1);
  for (std::size_t r = 0; r + 1 < rings; ++r) {
    if (profile[r] == profile[r + 1]) continue;
    for (int s = 0; s < segments; ++s) {
      const uint32_t i0 = base + static_cast<uint32_t>(r) * stride + static_cast<uint32_t>(s);
      const uint32_t i1 = i0 + 1, i2 = i0 + stride + 1, i3 = i0 + stride;
      // Skip the degenerate triangles at a pole.
      if (profile[r].x > 1e-6f) triangle(i0, i1, i2);
      // This triangle has its edge on the upper ring and the one before it on the lower, so a pole
      // drops just one of the two. The 1e-6 also catches the cosine of a rounded half pi, about
      // -4e-8.
      if (profile[r + 1].x > 1e-6f) triangle(i0, i2, i3);
    }
  }
}

void MeshAssembler::disc(float y, float rx, float rz, float ny, int segments) {
  const glm::vec3 n(0.0f, ny, 0.0f);
  const uint32_t centre = vertex(glm::vec3(0.0f, y, 0.0f), n);
  const uint32_t first = static_cast<uint32_t>(out_.vertices.size());
  for (int s = 0; s <= segments; ++s) {
    const float a = glm::two_pi<float>() * static_cast<float>(s) / static_cast<float>(segments);
    vertex(glm::vec3(std::cos(a) * rx, y, std::sin(a) * rz), n);
  }
  for (int s = 0; s < segments; ++s) {
    triangle(centre, first + static_cast<uint32_t>(s), first + static_cast<uint32_t>(s) + 1);
  }
}

void MeshAssembler::append(const MeshData& piece, glm::vec3 offset) {
  const uint32_t base = static_cast<uint32_t>(out_.vertices.size());
  // piece must not be out_ itself, as push_back may move the vertices being read.
  for (const MeshData::Vertex& v : piece.vertices) out_.vertices.push_back({v.position + offset, v.normal});
  for (uint32_t i : piece.indices) out_.indices.push_back(base + i);
}

void MeshAssembler::appendOntoX(const MeshData& local) {
  // (x, y, z) -> (y, x, z) is a mirror, so the winding is fixed again by triangle().
  auto swap = [](glm::vec3 v) { return glm::vec3(v.y, v.x, v.z); };
  // Each index gets a new vertex, so shared ones are copied: a quad's 6 indices add 6 vertices,
  // not 4.
  for (std::size_t i = 0; i + 2 < local.indices.size(); i += 3) {
    uint32_t idx[3];
    for (int k = 0; k < 3; ++k) {
      const MeshData::Vertex& v = local.vertices[local.indices[i + static_cast<std::size_t>(k)]];
      idx[k] = vertex(swap(v.position), swap(v.normal));
    }
    triangle(idx[0], idx[1], idx[2]);
  }
}

}  // namespace desktop
