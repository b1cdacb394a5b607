#include "engine/dirt/DirtMask.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {
namespace {

constexpr int N = DirtMask::kFaceTexels;
// Bounds the memory of a mask that is sprayed for long without being read.
constexpr std::size_t kMaxPendingContacts = 1 << 14;

// The face's own axis and the two that run along it (u across, v up the sides so streaks run downwards).
struct FaceAxes {
  int a, u, v;
  float sign;
};
FaceAxes axesOf(int face) {
  static constexpr std::array<std::array<int, 2>, 3> kAlong{{{2, 1}, {0, 2}, {0, 1}}};
  const int a = face / 2;
  return FaceAxes{a, kAlong[a][0], kAlong[a][1], face % 2 == 0 ? 1.0f : -1.0f};
}

// The face a point on (or in) the box lies nearest to, judged in box-relative units.
int ownFace(glm::vec3 q, glm::vec3 half) {
  int best = 0;
  float reach = -1.0f;
  for (int a = 0; a < 3; ++a) {
    const float r = std::abs(q[a]) / half[a];
    if (r > reach) {
      reach = r;
      best = a * 2 + (q[a] < 0.0f ? 1 : 0);
    }
  }
  return best;
}

int tileX(int face) { return (face % 3) * N; }
int tileY(int face) { return (face / 3) * N; }

}  // namespace

DirtMask::DirtMask(glm::vec3 center, glm::vec3 size)
    : center_(center), halfSize_(glm::max(size, glm::vec3(1e-3f)) * 0.5f) {}

int DirtMask::faceOf(glm::vec3 n) {
  const glm::vec3 m = glm::abs(n);
  if (m.x >= m.y && m.x >= m.z) return n.x < 0.0f ? 1 : 0;
  if (m.y >= m.z) return n.y < 0.0f ? 3 : 2;
  return n.z < 0.0f ? 5 : 4;
}

float DirtMask::dirtAt(glm::vec3 localPoint, glm::vec3 localNormal) const {
  settle();
  if (texels_.empty()) return 1.0f;
  const int face = faceOf(localNormal);
  const FaceAxes f = axesOf(face);
  const glm::vec3 q = localPoint - center_;
  auto texel = [](float coord, float half) {
    const float x = (coord + half) / (2.0f * half) * static_cast<float>(N);
    return std::clamp(static_cast<int>(std::floor(x)), 0, N - 1);
  };
  const int i = texel(q[f.u], halfSize_[f.u]);
  const int j = texel(q[f.v], halfSize_[f.v]);
  return texels_[static_cast<std::size_t>((tileY(face) + j) * kAtlasWidth + tileX(face) + i)].dirt;
}

DirtMask::Rect DirtMask::takeChanged() {
  settle();
  const Rect r = changed_;
  changed_ = Rect{};
  return r;
}

void DirtMask::stamp(std::span<const glm::vec3> localPoints, const Stroke& stroke) {
  if (!(stroke.radius > 0.0f) || !(stroke.strength > 0.0f) || localPoints.empty()) return;
  const bool sameBrush = stroke.radius == pendingStroke_.radius && stroke.strength == pendingStroke_.strength &&
                         stroke.drySeconds == pendingStroke_.drySeconds;
  if (!sameBrush || pending_.size() + localPoints.size() > kMaxPendingContacts) stampPending();
  pending_.insert(pending_.end(), localPoints.begin(), localPoints.end());
  pendingStroke_ = stroke;
}

void DirtMask::settle() const {
  // Masks are components, always created mutable; only the reader's view is const.
  if (!pending_.empty()) const_cast<DirtMask*>(this)->stampPending();
}

void DirtMask::stampPending() {
  if (pending_.empty()) return;
  if (texels_.empty()) {
    texels_.resize(kAtlasWidth * kAtlasHeight);
    splat_.assign(N * N, 0.0f);
    blurred_.assign(N * N, 0.0f);
  }
  for (int face = 0; face < kFaces; ++face) stampFace(face, pending_, pendingStroke_);
  pending_.clear();
}

void DirtMask::stampFace(int face, std::span<const glm::vec3> points, const Stroke& stroke) {
  const FaceAxes f = axesOf(face);
  const float radius = stroke.radius;
  // A Gaussian brush: round, and separable, so the contacts of a stroke are splatted onto the face and
  // blurred once instead of each painting its own disc.
  const float invSigma2 = 4.0f / (radius * radius);
  const float du = 2.0f * halfSize_[f.u] / N;
  const float dv = 2.0f * halfSize_[f.v] / N;
  const int opposite = face ^ 1;

  int minI = N, maxI = -1, minJ = N, maxJ = -1;
  for (const glm::vec3& p : points) {
    const glm::vec3 q = p - center_;
    if (!std::isfinite(q.x) || !std::isfinite(q.y) || !std::isfinite(q.z)) continue;
    // Water that strikes one side never reaches the far one, however thin the part.
    if (ownFace(q, halfSize_) == opposite) continue;
    const float toPlane = std::abs(halfSize_[f.a] - f.sign * q[f.a]);
    if (toPlane >= radius) continue;
    const float weight = std::exp(-toPlane * toPlane * invSigma2);
    const float x = std::clamp((q[f.u] + halfSize_[f.u]) / du - 0.5f, 0.0f, static_cast<float>(N - 1));
    const float y = std::clamp((q[f.v] + halfSize_[f.v]) / dv - 0.5f, 0.0f, static_cast<float>(N - 1));
    const int i0 = static_cast<int>(x), j0 = static_cast<int>(y);
    const int i1 = std::min(i0 + 1, N - 1), j1 = std::min(j0 + 1, N - 1);
    const float fx = x - static_cast<float>(i0), fy = y - static_cast<float>(j0);
    splat_[j0 * N + i0] += weight * (1.0f - fx) * (1.0f - fy);
    splat_[j0 * N + i1] += weight * fx * (1.0f - fy);
    splat_[j1 * N + i0] += weight * (1.0f - fx) * fy;
    splat_[j1 * N + i1] += weight * fx * fy;
    minI = std::min(minI, i0), maxI = std::max(maxI, i1);
    minJ = std::min(minJ, j0), maxJ = std::max(maxJ, j1);
  }
  if (maxI < 0) return;

  const int ku = std::min(N - 1, static_cast<int>(radius / du));
  const int kv = std::min(N - 1, static_cast<int>(radius / dv));
  std::array<float, N> gu{}, gv{};
  for (int k = 0; k <= ku; ++k) gu[k] = std::exp(-(k * du) * (k * du) * invSigma2);
  for (int k = 0; k <= kv; ++k) gv[k] = std::exp(-(k * dv) * (k * dv) * invSigma2);
  const int i0 = std::max(0, minI - ku), i1 = std::min(N - 1, maxI + ku);
  const int j0 = std::max(0, minJ - kv), j1 = std::min(N - 1, maxJ + kv);

  // Across: only the rows that hold contacts, each contact spread over its neighbours (contacts are few
  // next to the texels they reach, so scattering skips the empty ones).
  for (int j = minJ; j <= maxJ; ++j) {
    const float* row = &splat_[j * N];
    float* out = &blurred_[j * N];
    for (int s = minI; s <= maxI; ++s) {
      const float w = row[s];
      if (w == 0.0f) continue;
      const int lo = std::max(i0, s - ku), hi = std::min(i1, s + ku);
      for (int i = lo; i <= hi; ++i) out[i] += w * gu[std::abs(s - i)];
    }
  }
  // Up and down, then applied: a contact's share k at weight w leaves (1 - k)^w of the dirt, so contacts
  // of one stroke multiply exactly as single stamps would.
  const float fade = -std::log(1.0f - std::min(stroke.strength, 0.999f));
  const float now = static_cast<float>(stroke.now);
  bool touched = false;
  // Each blurred row spread up and down in whole rows, which the compiler vectorises.
  std::array<float, N * N> reach{};
  for (int s = minJ; s <= maxJ; ++s) {
    const float* from = &blurred_[s * N];
    for (int j = std::max(j0, s - kv); j <= std::min(j1, s + kv); ++j) {
      const float g = gv[std::abs(s - j)];
      float* to = &reach[j * N];
      for (int i = i0; i <= i1; ++i) to[i] += from[i] * g;
    }
  }
  for (int j = j0; j <= j1; ++j) {
    Texel* out = &texels_[static_cast<std::size_t>((tileY(face) + j) * kAtlasWidth + tileX(face))];
    for (int i = i0; i <= i1; ++i) {
      const float sum = reach[j * N + i];
      if (sum < 1e-4f) continue;
      Texel& t = out[i];
      const bool wasDirty = t.dirt >= 0.5f;
      t.dirt *= std::exp(-fade * sum);
      if (wasDirty && t.dirt < 0.5f) ++clearedTexels_;
      t.wetUntil = std::max(t.wetUntil, now + stroke.drySeconds * std::min(sum, 1.0f));
      touched = true;
    }
  }
  for (int j = minJ; j <= maxJ; ++j) {
    std::fill(&splat_[j * N + minI], &splat_[j * N + maxI] + 1, 0.0f);
    std::fill(&blurred_[j * N + i0], &blurred_[j * N + i1] + 1, 0.0f);
  }
  if (!touched) return;
  ++version_;
  const Rect r{tileX(face) + i0, tileY(face) + j0, tileX(face) + i1 + 1, tileY(face) + j1 + 1};
  if (changed_.empty()) {
    changed_ = r;
  } else {
    changed_ = Rect{std::min(changed_.x0, r.x0), std::min(changed_.y0, r.y0), std::max(changed_.x1, r.x1),
                    std::max(changed_.y1, r.y1)};
  }
}

}  // namespace engine
