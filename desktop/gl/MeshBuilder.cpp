/*
 * Turns an engine mesh description into vertices and indices. buildMesh halves the size, rounds
 * the segment count and calls one shape function, which writes through a MeshAssembler into the
 * result. The round shapes here are profiles for revolve(), which multiplies their radii by the
 * half sizes and divides their normals by them. Flat ends are separate discs, whose own vertices
 * keep the edge sharp.
 */
#include "desktop/gl/MeshBuilder.h"

#include "desktop/gl/MeshAssembler.h"
#include "desktop/gl/RoundedShapes.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

namespace desktop {
namespace {

using Vertex = MeshData::Vertex;
using Builder = MeshAssembler;

// Each face has its own 4 vertices, 24 in all, so no normal is shared across an edge.
void box(Builder& b, glm::vec3 h) {
  for (int axis = 0; axis < 3; ++axis) {
    for (float sign : {-1.0f, 1.0f}) {
      glm::vec3 n(0.0f);
      n[axis] = sign;
      const int u = (axis + 1) % 3, v = (axis + 2) % 3;
      uint32_t idx[4];
      const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
      for (int k = 0; k < 4; ++k) {
        glm::vec3 p(0.0f);
        p[axis] = sign * h[axis];
        p[u] = corners[k][0] * h[u];
        p[v] = corners[k][1] * h[v];
        idx[k] = b.vertex(p, n);
      }
      b.quad(idx[0], idx[1], idx[2], idx[3]);
    }
  }
}

void cylinder(Builder& b, glm::vec3 h, int segments) {
  b.revolve({{1.0f, -h.y}, {1.0f, h.y}}, {{1.0f, 0.0f}, {1.0f, 0.0f}}, h.x, h.z, segments);
  b.disc(-h.y, h.x, h.z, -1.0f, segments);
  b.disc(h.y, h.x, h.z, 1.0f, segments);
}

void sphere(Builder& b, glm::vec3 h, int segments) {
  const int rings = std::max(2, segments / 2);
  std::vector<glm::vec2> profile, normals;
  for (int r = 0; r <= rings; ++r) {
    const float phi = -glm::half_pi<float>() + glm::pi<float>() * static_cast<float>(r) / static_cast<float>(rings);
    profile.emplace_back(std::cos(phi), std::sin(phi) * h.y);
    // An ellipsoid's normal divides each axis by its radius; y is done here, x and z in revolve().
    normals.emplace_back(std::cos(phi), std::sin(phi) / std::max(h.y, 1e-6f));
  }
  b.revolve(profile, normals, h.x, h.z, segments);
}

void capsule(Builder& b, glm::vec3 h, int segments) {
  const float radius = std::min(h.x, h.y);
  // With h = (0.5, 1.5, 0.5) the radius is 0.5 and the straight part runs from -1 to 1. When h.y
  // is the smaller, body is 0 and the two equator rings coincide, which revolve() leaves unjoined.
  const float body = h.y - radius;
  const int capRings = std::max(2, segments / 4);
  std::vector<glm::vec2> profile, normals;
  for (int half = 0; half < 2; ++half) {
    for (int r = 0; r <= capRings; ++r) {
      // From the bottom pole up to the equator, then from the equator to the top pole.
      const float t = static_cast<float>(r) / static_cast<float>(capRings);
      const float phi = half == 0 ? -glm::half_pi<float>() * (1.0f - t) : glm::half_pi<float>() * t;
      const float y = std::sin(phi) * radius + (half == 0 ? -body : body);
      // Dividing by h.x cancels the scaling in revolve(), so the caps are round along x; the
      // normal is multiplied by h.x to cancel the division there.
      profile.emplace_back(std::cos(phi) * radius / std::max(h.x, 1e-6f), y);
      normals.emplace_back(std::cos(phi) * h.x / std::max(radius, 1e-6f), std::sin(phi) / std::max(radius, 1e-6f));
    }
  }
  b.revolve(profile, normals, h.x, h.z, segments);
}

void cone(Builder& b, glm::vec3 h, int segments) {
  // Slope normal of a right cone with radius 1 (scaled by the radii in revolve) and height 2h.y.
  const glm::vec2 slope = glm::normalize(glm::vec2(2.0f * h.y, 1.0f));
  // The tip is a whole ring of vertices at one point, each with the slope normal of its own
  // direction, so the side shades smoothly up to it.
  b.revolve({{1.0f, -h.y}, {0.0f, h.y}}, {slope, slope}, h.x, h.z, segments);
  b.disc(-h.y, h.x, h.z, -1.0f, segments);
}

void wheel(Builder& b, glm::vec3 h, int segments) {
  // Built about y (width along y), then turned so the axle lies along x.
  const float w = h.x;
  // With h = (0.1, 0.3, 0.3) the bevel is the smaller of 0.035 and 0.045, inner is about 0.883 and
  // the flat tread runs from -0.065 to 0.065.
  const float bevel = std::min(w * 0.35f, std::min(h.y, h.z) * 0.15f);
  const float inner = 1.0f - bevel / std::max(std::min(h.y, h.z), 1e-6f);
  MeshData local;
  Builder lb(local);
  const glm::vec2 sideOut = glm::normalize(glm::vec2(1.0f, 1.0f));
  // Local x becomes y in appendOntoX(), which is why h.y is the first radius here.
  lb.revolve({{inner, -w}, {1.0f, -w + bevel}, {1.0f, w - bevel}, {inner, w}},
             {{sideOut.x, -sideOut.y}, {1.0f, 0.0f}, {1.0f, 0.0f}, sideOut}, h.y, h.z, segments);
  lb.disc(-w, h.y * inner, h.z * inner, -1.0f, segments);
  lb.disc(w, h.y * inner, h.z * inner, 1.0f, segments);
  b.appendOntoX(local);
}

void plane(Builder& b, glm::vec3 h) {
  const glm::vec3 n(0, 1, 0);
  // The vertex calls may run in any order, as quad() takes the indices they return. h.y plays no
  // part.
  b.quad(b.vertex({-h.x, 0, -h.z}, n), b.vertex({h.x, 0, -h.z}, n), b.vertex({h.x, 0, h.z}, n),
         b.vertex({-h.x, 0, h.z}, n));
}

}  // namespace

MeshData buildMesh(const engine::Mesh& mesh, MeshDetail detail) {
  MeshData out;
  Builder b(out);
  const glm::vec3 h = glm::max(mesh.size, glm::vec3(0.0f)) * 0.5f;
  // A multiple of 4 puts vertices on both axes, so curved shapes fill their size exactly.
  const int segments = (std::clamp(mesh.segments, 8, 128) + 3) / 4 * 4;
  // A request for 30 segments has become 32 by now, and one for 3 has become 8.
  switch (mesh.shape) {
    case engine::MeshShape::Box: box(b, h); break;
    case engine::MeshShape::Cylinder: cylinder(b, h, segments); break;
    case engine::MeshShape::Sphere: sphere(b, h, segments); break;
    case engine::MeshShape::Wheel: wheel(b, h, segments); break;
    case engine::MeshShape::Capsule: capsule(b, h, segments); break;
    case engine::MeshShape::Cone: cone(b, h, segments); break;
    case engine::MeshShape::Plane: plane(b, h); break;
    case engine::MeshShape::RoundedBox:
      // With 32 segments this passes 4 for fine detail and 2 otherwise; max keeps it at 1 where 8
      // / 12 comes to 0.
      roundedBox(b, h, mesh.bevel, mesh.taper, std::max(1, segments / (detail == MeshDetail::Fine ? 8 : 12)));
      break;
    case engine::MeshShape::Tyre: tyre(b, h, segments); break;
    case engine::MeshShape::Fence: fence(b, h, detail == MeshDetail::Fine ? 2 : 1); break;
  }
  return out;
}

}  // namespace desktop
