/*
 * Builds rounded boxes, tyres and fences as triangles handed to a MeshAssembler. The box is the
 * base: a grid on each of six faces is pushed onto a rounded surface, then narrowed by a Taper
 * that corrects the normals too. A fence is a row of such boxes, while a tyre is a profile turned
 * about y. Tyre and fence pieces are built in a local MeshData first, then appended turned or
 * shifted.
 */
#include "desktop/gl/RoundedShapes.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_inverse.hpp>

namespace desktop {
namespace {

// Grid coordinates along one axis of half size `h`: the rounded band at each end in equal angle steps,
// one flat span between.
std::vector<float> bandCoordinates(float h, float r, int steps) {
  const float inner = h - r;
  std::vector<float> out;
  // The tangent makes equal angle steps once roundedBox projects the grid from the inner box. With
  // h = 1, r = 0.2 and steps = 2 the values are -1, -0.883, -0.8, 0.8, 0.883, 1.
  for (int i = steps; i >= 0; --i) {
    out.push_back(-inner - r * std::tan(glm::quarter_pi<float>() * static_cast<float>(i) / static_cast<float>(steps)));
  }
  for (int i = 0; i <= steps; ++i) {
    out.push_back(inner + r * std::tan(glm::quarter_pi<float>() * static_cast<float>(i) / static_cast<float>(steps)));
  }
  return out;
}

// Narrows the sides above the bottom's rounded band towards the top's, so the bottom keeps the full size.
struct Taper {
  // Half height of the straight sides.
  float inner;
  // Share of the width lost at the top, in x and z: 0.3 leaves 0.85 of it at y = 0 and 0.7 from y
  // = inner upwards.
  glm::vec2 amount;
  float along(float y) const { return std::clamp((y + inner) / (2.0f * inner), 0.0f, 1.0f); }
  glm::vec2 scale(float y) const { return glm::vec2(1.0f) - amount * along(y); }
  glm::vec3 apply(glm::vec3 p) const {
    const glm::vec2 s = scale(p.y);
    return {p.x * s.x, p.y, p.z * s.y};
  }
  // Normals follow the inverse transpose of the map's Jacobian.
  glm::vec3 normal(glm::vec3 p, glm::vec3 n) const {
    const glm::vec2 s = scale(p.y);
    // Above and below the straight sides the scale is constant, because along() is clamped there,
    // so its slope is zero.
    const glm::vec2 ds = std::abs(p.y) < inner ? -amount / (2.0f * inner) : glm::vec2(0.0f);
    const glm::mat3 jacobian(glm::vec3(s.x, 0.0f, 0.0f), glm::vec3(p.x * ds.x, 1.0f, p.z * ds.y),
                             glm::vec3(0.0f, 0.0f, s.y));
    return glm::normalize(glm::inverseTranspose(jacobian) * n);
  }
};

}  // namespace

void roundedBox(MeshAssembler& b, glm::vec3 h, float bevel, glm::vec2 taper, int bevelSteps) {
  const float smallest = std::min({h.x, h.y, h.z});
  // The radius stays above zero, so p - core below has a length to normalize, and under the
  // smallest half side, so a flat span remains and Taper can divide by inner. For a smallest half
  // side of 0.5, a bevel of 1 becomes 0.49.
  const float r = std::clamp(bevel, smallest * 0.02f, smallest * 0.98f);
  const int steps = std::max(1, bevelSteps);
  const glm::vec3 inner = h - glm::vec3(r);
  const Taper t{h.y - r, glm::clamp(taper, glm::vec2(0.0f), glm::vec2(0.95f))};
  std::vector<float> coords[3];
  for (int axis = 0; axis < 3; ++axis) coords[axis] = bandCoordinates(h[axis], r, steps);

  for (int axis = 0; axis < 3; ++axis) {
    const int u = (axis + 1) % 3, v = (axis + 2) % 3;
    for (float sign : {-1.0f, 1.0f}) {
      const std::size_t nu = coords[u].size(), nv = coords[v].size();
      // Faces share no vertices; they meet because both reach the same rounded points along their
      // common edge.
      std::vector<uint32_t> idx(nu * nv);
      for (std::size_t i = 0; i < nu; ++i) {
        for (std::size_t j = 0; j < nv; ++j) {
          glm::vec3 p(0.0f);
          p[axis] = sign * h[axis];
          p[u] = coords[u][i];
          p[v] = coords[v][j];
          // Onto the rounded surface: the nearest point of the inner box, out by the radius.
          const glm::vec3 core = glm::clamp(p, -inner, inner);
          const glm::vec3 dir = glm::normalize(p - core);
          const glm::vec3 s = core + dir * r;
          // The normal is worked out from the untapered point, since the Jacobian is that of the
          // map before it is applied.
          idx[i * nv + j] = b.vertex(t.apply(s), t.normal(s, dir));
        }
      }
      for (std::size_t i = 0; i + 1 < nu; ++i) {
        for (std::size_t j = 0; j + 1 < nv; ++j) {
          b.quad(idx[i * nv + j], idx[(i + 1) * nv + j], idx[(i + 1) * nv + j + 1], idx[i * nv + j + 1]);
        }
      }
    }
  }
}

void tyre(MeshAssembler& b, glm::vec3 h, int segments) {
  // Built about y (width along y), then turned so the axle lies along x.
  const float w = h.x;
  const float radius = std::max(std::min(h.y, h.z), 1e-6f);
  // For a half width of 0.1 and a radius of 0.3 this is min(0.035, 0.045) = 0.035, which puts the
  // shoulder at 0.883 of the radius.
  const float bevel = std::min(w * 0.35f, radius * 0.15f);
  const float shoulder = 1.0f - bevel / radius;
  const float rim = kTyreRecessRadius;
  const float floor = w * kTyreRecessDepth;
  const glm::vec2 diag = glm::normalize(glm::vec2(1.0f, 1.0f));
  const glm::vec2 in(-1.0f, 0.0f), down(0.0f, -1.0f), up(0.0f, 1.0f), out(1.0f, 0.0f);
  MeshData local;
  MeshAssembler lb(local);
  // Points are (fraction of the radius, y), each paired with the normal at the same index. A point
  // given twice carries two normals, which keeps that edge sharp.
  lb.revolve({{rim, -floor}, {rim, -w}, {rim, -w}, {shoulder, -w}, {shoulder, -w}, {1.0f, -w + bevel},
              {1.0f, w - bevel}, {shoulder, w}, {shoulder, w}, {rim, w}, {rim, w}, {rim, floor}},
             {in, in, down, down, {diag.x, -diag.y}, out, out, diag, up, up, in, in}, h.y, h.z, segments);
  lb.disc(-floor, h.y * rim, h.z * rim, -1.0f, segments);
  lb.disc(floor, h.y * rim, h.z * rim, 1.0f, segments);
  b.appendOntoX(local);
}

void fence(MeshAssembler& b, glm::vec3 h, int bevelSteps) {
  constexpr float kPostSpacing = 2.5f;
  const bool alongX = h.x >= h.z;
  const float length = 2.0f * (alongX ? h.x : h.z);
  const float thick = 2.0f * (alongX ? h.z : h.x);
  const float post = std::min(thick, 0.14f);
  // A 6 m fence gets ceil(2.4) + 1 = 4 posts; a short one still gets its two ends.
  const int posts = std::max(2, static_cast<int>(std::ceil(length / kPostSpacing)) + 1);
  // Sizes and places are given as if the fence ran along x; x and z are swapped when it runs along
  // z.
  auto piece = [&](glm::vec3 size, glm::vec3 at) {
    MeshData part;
    MeshAssembler pb(part);
    const glm::vec3 half = 0.5f * (alongX ? size : glm::vec3(size.z, size.y, size.x));
    roundedBox(pb, half, 0.25f * std::min({size.x, size.y, size.z}), glm::vec2(0.0f), bevelSteps);
    b.append(part, alongX ? at : glm::vec3(at.z, at.y, at.x));
  };
  for (int k = 0; k < posts; ++k) {
    // The end posts lie flush with the fence's ends: 6 m with 0.14 m posts puts the centres at
    // -2.93, -0.98, 0.98 and 2.93.
    const float at = -0.5f * length + 0.5f * post + (length - post) * static_cast<float>(k) / static_cast<float>(posts - 1);
    piece({post, 2.0f * h.y, post}, {at, 0.0f, 0.0f});
  }
  for (float height : {-0.22f, 0.25f}) piece({length, 0.24f * h.y, 0.6f * thick}, {0.0f, 2.0f * height * h.y, 0.0f});
}

}  // namespace desktop
