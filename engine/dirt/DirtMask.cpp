#include "engine/dirt/DirtMask.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {
namespace {

// Bounds the memory of a mask that is sprayed for long without being read.
constexpr std::size_t kMaxPendingContacts = 1 << 14;
// The face of a contact that is not a point (a NaN or infinite one, stamped nowhere).
constexpr int kNoFace = -1;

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

// Scratch of one face's brush pass, shared by every mask (the engine stamps on one thread).
struct Scratch {
  std::vector<float> splat, blurred, reach;
  void fit(std::size_t n) {
    if (splat.size() >= n) return;
    splat.assign(n, 0.0f);
    blurred.assign(n, 0.0f);
    reach.assign(n, 0.0f);
  }
};
Scratch& scratch() {
  static thread_local Scratch s;
  return s;
}

}  // namespace

namespace {
// A small part still gets a fine grid, so one texel is never a large share of its area (the drawn share
// moves in steps of a texel).
constexpr float kMinTexelsAlongLongest = 16.0f;

MaskGrid gridOf(glm::vec3 size, float maxTexelSize) {
  size = glm::max(size, glm::vec3(1e-3f));
  const float longest = std::max({size.x, size.y, size.z});
  return MaskGrid::forBox(size, std::max(1e-3f, std::min(maxTexelSize, longest / kMinTexelsAlongLongest)));
}
}  // namespace

DirtMask::DirtMask(glm::vec3 center, glm::vec3 size, float maxTexelSize)
    : center_(center), grid_(gridOf(size, maxTexelSize)) {}

int DirtMask::faceOf(glm::vec3 n) {
  const glm::vec3 m = glm::abs(n);
  if (m.x >= m.y && m.x >= m.z) return n.x < 0.0f ? 1 : 0;
  if (m.y >= m.z) return n.y < 0.0f ? 3 : 2;
  return n.z < 0.0f ? 5 : 4;
}

float DirtMask::dirtAt(glm::vec3 localPoint, glm::vec3 localNormal) const {
  settle();
  if (texels_.empty()) return 1.0f;
  return texels_[static_cast<std::size_t>(grid_.texelAt(faceOf(localNormal), localPoint - center_))].dirt;
}

DirtMask::Changes DirtMask::takeChanged() {
  settle();
  const Changes c = changed_;
  changed_ = Changes{};
  return c;
}

const DirtFront& DirtMask::front() const {
  settle();
  if (!frontFresh_ || frontMaskVersion_ != version_ || frontShare_ != share_) {
    // Like the stamps, the front is what the mask and the share make it; working it out is only a cache.
    auto* self = const_cast<DirtMask*>(this);
    self->front_.update(grid_, texels_, share_, look.seed);
    self->frontFresh_ = true;
    self->frontMaskVersion_ = version_;
    self->frontShare_ = share_;
  }
  return front_;
}

void DirtMask::stamp(std::span<const glm::vec3> localPoints, const Stroke& stroke) {
  if (!(stroke.radius > 0.0f) || !(stroke.strength > 0.0f) || localPoints.empty()) return;
  const bool sameBrush = stroke.radius == pendingStroke_.radius && stroke.strength == pendingStroke_.strength &&
                         stroke.drySeconds == pendingStroke_.drySeconds;
  if (!sameBrush || pending_.size() + localPoints.size() > kMaxPendingContacts) stampPending();
  // Each contact is placed once here for all six faces.
  const std::size_t from = pending_.size();
  pending_.resize(from + localPoints.size());
  Contact* to = &pending_[from];
  for (const glm::vec3& p : localPoints) {
    const glm::vec3 q = p - center_;
    const bool finite = std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z);
    *to++ = {q, finite ? ownFace(q, grid_.half) : kNoFace};
  }
  pendingStroke_ = stroke;
}

void DirtMask::settle() const {
  // Masks are components, always created mutable; only the reader's view is const.
  if (!pending_.empty()) const_cast<DirtMask*>(this)->stampPending();
}

void DirtMask::stampPending() {
  if (pending_.empty()) return;
  if (texels_.empty()) texels_.resize(static_cast<std::size_t>(grid_.texelCount));
  for (int face = 0; face < kFaces; ++face) stampFace(face, pending_, pendingStroke_);
  pending_.clear();
}

void DirtMask::stampFace(int face, std::span<const Contact> contacts, const Stroke& stroke) {
  const MaskGrid::Face& f = grid_.faces[face];
  const glm::vec3 half = grid_.half;
  const int nu = f.nu, nv = f.nv;
  const float radius = stroke.radius;
  // A Gaussian brush: round, and separable, so the contacts of a stroke are splatted onto the face and
  // blurred once instead of each painting its own disc.
  const float invSigma2 = 4.0f / (radius * radius);
  const float du = f.du, dv = f.dv;
  const int opposite = face ^ 1;
  Scratch& s = scratch();
  s.fit(static_cast<std::size_t>(nu * nv));
  float* splat = s.splat.data();
  float* blurred = s.blurred.data();
  float* reach = s.reach.data();

  int minI = nu, maxI = -1, minJ = nv, maxJ = -1;
  for (const Contact& c : contacts) {
    const glm::vec3& q = c.q;
    // Water that strikes one side never reaches the far one, however thin the part.
    if (c.ownFace == opposite || c.ownFace == kNoFace) continue;
    const float toPlane = std::abs(half[f.a] - f.sign * q[f.a]);
    if (toPlane >= radius) continue;
    const float weight = std::exp(-toPlane * toPlane * invSigma2);
    const float x = std::clamp((q[f.u] + half[f.u]) / du - 0.5f, 0.0f, static_cast<float>(nu - 1));
    const float y = std::clamp((q[f.v] + half[f.v]) / dv - 0.5f, 0.0f, static_cast<float>(nv - 1));
    const int i0 = static_cast<int>(x), j0 = static_cast<int>(y);
    const int i1 = std::min(i0 + 1, nu - 1), j1 = std::min(j0 + 1, nv - 1);
    const float fx = x - static_cast<float>(i0), fy = y - static_cast<float>(j0);
    splat[j0 * nu + i0] += weight * (1.0f - fx) * (1.0f - fy);
    splat[j0 * nu + i1] += weight * fx * (1.0f - fy);
    splat[j1 * nu + i0] += weight * (1.0f - fx) * fy;
    splat[j1 * nu + i1] += weight * fx * fy;
    minI = std::min(minI, i0), maxI = std::max(maxI, i1);
    minJ = std::min(minJ, j0), maxJ = std::max(maxJ, j1);
  }
  if (maxI < 0) return;

  const int ku = std::min({nu - 1, MaskGrid::kMaxAxisTexels - 1, static_cast<int>(radius / du)});
  const int kv = std::min({nv - 1, MaskGrid::kMaxAxisTexels - 1, static_cast<int>(radius / dv)});
  std::array<float, MaskGrid::kMaxAxisTexels> gu{}, gv{};
  for (int k = 0; k <= ku; ++k) gu[k] = std::exp(-(k * du) * (k * du) * invSigma2);
  for (int k = 0; k <= kv; ++k) gv[k] = std::exp(-(k * dv) * (k * dv) * invSigma2);
  const int i0 = std::max(0, minI - ku), i1 = std::min(nu - 1, maxI + ku);
  const int j0 = std::max(0, minJ - kv), j1 = std::min(nv - 1, maxJ + kv);

  // Across: only the rows that hold contacts, each contact spread over its neighbours (contacts are few
  // next to the texels they reach, so scattering skips the empty ones).
  for (int j = minJ; j <= maxJ; ++j) {
    const float* row = &splat[j * nu];
    float* out = &blurred[j * nu];
    for (int c = minI; c <= maxI; ++c) {
      const float w = row[c];
      if (w == 0.0f) continue;
      const int lo = std::max(i0, c - ku), hi = std::min(i1, c + ku);
      for (int i = lo; i <= hi; ++i) out[i] += w * gu[std::abs(c - i)];
    }
  }
  // Up and down, then applied: a contact's share k at weight w leaves (1 - k)^w of the dirt, so contacts
  // of one stroke multiply exactly as single stamps would. Each blurred row is spread in whole rows,
  // which the compiler vectorises.
  const float fade = -std::log(1.0f - std::min(stroke.strength, 0.999f));
  const float now = static_cast<float>(stroke.now);
  for (int c = minJ; c <= maxJ; ++c) {
    const float* from = &blurred[c * nu];
    for (int j = std::max(j0, c - kv); j <= std::min(j1, c + kv); ++j) {
      const float g = gv[std::abs(c - j)];
      float* to = &reach[j * nu];
      for (int i = i0; i <= i1; ++i) to[i] += from[i] * g;
    }
  }
  bool touched = false;
  for (int j = j0; j <= j1; ++j) {
    Texel* out = &texels_[static_cast<std::size_t>(f.offset + j * nu)];
    float* sums = &reach[j * nu];
    for (int i = i0; i <= i1; ++i) {
      const float sum = sums[i];
      sums[i] = 0.0f;
      if (sum < 1e-4f) continue;
      Texel& t = out[i];
      const bool wasDirty = t.dirt >= 0.5f;
      t.dirt *= std::exp(-fade * sum);
      if (wasDirty && t.dirt < 0.5f) ++clearedTexels_;
      const float until = now + stroke.drySeconds * std::min(sum, 1.0f);
      if (until > t.wetUntil) {
        t.wetUntil = until;
        t.drySeconds = stroke.drySeconds;
      }
      touched = true;
    }
  }
  for (int j = minJ; j <= maxJ; ++j) {
    std::fill(&splat[j * nu + minI], &splat[j * nu + maxI] + 1, 0.0f);
    std::fill(&blurred[j * nu + i0], &blurred[j * nu + i1] + 1, 0.0f);
  }
  if (!touched) return;
  ++version_;
  Rect& r = changed_.faces[face];
  const Rect stamped{i0, j0, i1 + 1, j1 + 1};
  r = r.empty() ? stamped
                : Rect{std::min(r.x0, stamped.x0), std::min(r.y0, stamped.y0), std::max(r.x1, stamped.x1),
                       std::max(r.y1, stamped.y1)};
}

}  // namespace engine
