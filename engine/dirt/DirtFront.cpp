#include "engine/dirt/DirtFront.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace engine {
namespace {

constexpr float kFar = std::numeric_limits<float>::infinity();
constexpr float kLatchedOrder = 0.0f;
// Order values: latched texels 0, struck ones in [kStruckFirst, kStruckLast] by the dirt left, the rest
// above kSpreadFirst by their distance to the nearest struck texel.
constexpr float kStruckFirst = 0.02f, kStruckLast = 0.48f, kSpreadFirst = 0.5f, kSpreadSpan = 0.49f;
// Metres at which the spread's order is halfway up its span (its gradient stays usable far out).
constexpr float kSpreadHalfway = 1.0f;
// How far the noise pushes the spreading edge in or out, and the size of its blotches (metres).
constexpr float kEdgeNoise = 0.45f, kNoiseScale = 0.25f;
constexpr int kBins = 1024;
// How far from the drawn edge its distance is kept (metres): the shader needs it only near the edge.
constexpr float kEdgeReach = 0.5f;

uint32_t hash(int x, int y, int z, uint32_t seed) {
  uint32_t h = static_cast<uint32_t>(x) * 0x8da6b343u ^ static_cast<uint32_t>(y) * 0xd8163841u ^
               static_cast<uint32_t>(z) * 0xcb1ab31fu ^ seed * 0x9e3779b9u;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  return h;
}

float valueNoise(glm::vec3 p, uint32_t seed) {
  const glm::vec3 c = glm::floor(p);
  glm::vec3 f = p - c;
  f = f * f * (3.0f - 2.0f * f);
  const int x = static_cast<int>(c.x), y = static_cast<int>(c.y), z = static_cast<int>(c.z);
  auto at = [&](int dx, int dy, int dz) {
    return static_cast<float>(hash(x + dx, y + dy, z + dz, seed) & 0xffffffu) / 16777216.0f;
  };
  auto lerp = [](float a, float b, float t) { return a + (b - a) * t; };
  const float x00 = lerp(at(0, 0, 0), at(1, 0, 0), f.x), x10 = lerp(at(0, 1, 0), at(1, 1, 0), f.x);
  const float x01 = lerp(at(0, 0, 1), at(1, 0, 1), f.x), x11 = lerp(at(0, 1, 1), at(1, 1, 1), f.x);
  return lerp(lerp(x00, x10, f.y), lerp(x01, x11, f.y), f.z);
}

// Two passes of a chamfer distance over one face's grid, the steps weighed by the texels' own size.
void chamfer(const MaskGrid::Face& f, float* d) {
  const float du = f.du, dv = f.dv, dd = std::sqrt(du * du + dv * dv);
  const int nu = f.nu, nv = f.nv;
  for (int j = 0; j < nv; ++j) {
    for (int i = 0; i < nu; ++i) {
      float& here = d[j * nu + i];
      if (i > 0) here = std::min(here, d[j * nu + i - 1] + du);
      if (j > 0) {
        here = std::min(here, d[(j - 1) * nu + i] + dv);
        if (i > 0) here = std::min(here, d[(j - 1) * nu + i - 1] + dd);
        if (i + 1 < nu) here = std::min(here, d[(j - 1) * nu + i + 1] + dd);
      }
    }
  }
  for (int j = nv - 1; j >= 0; --j) {
    for (int i = nu - 1; i >= 0; --i) {
      float& here = d[j * nu + i];
      if (i + 1 < nu) here = std::min(here, d[j * nu + i + 1] + du);
      if (j + 1 < nv) {
        here = std::min(here, d[(j + 1) * nu + i] + dv);
        if (i + 1 < nu) here = std::min(here, d[(j + 1) * nu + i + 1] + dd);
        if (i > 0) here = std::min(here, d[(j + 1) * nu + i - 1] + dd);
      }
    }
  }
}

}  // namespace

void DirtFront::prepare(const MaskGrid& grid, int32_t seed) {
  const auto n = static_cast<std::size_t>(grid.texelCount);
  order_.assign(n, 1.0f);
  latched_.assign(n, 0);
  anyLatched_ = false;
  noise_.resize(n);
  edges_.clear();
  const auto s = static_cast<uint32_t>(seed);
  const glm::vec3 size = grid.half * 2.0f;
  for (int f = 0; f < 6; ++f) {
    const MaskGrid::Face& face = grid.faces[f];
    for (int j = 0; j < face.nv; ++j) {
      for (int i = 0; i < face.nu; ++i) {
        const int t = face.offset + j * face.nu + i;
        const glm::vec3 q = grid.texelCentre(f, i, j) / kNoiseScale;
        noise_[t] = 0.65f * valueNoise(q, s) + 0.35f * valueNoise(q * 2.7f + 13.0f, s + 1);
        // A border texel meets the face that its side runs into.
        auto meet = [&](int axis, float sign) {
          const int other = axis * 2 + (sign < 0.0f ? 1 : 0);
          const float along = size[face.a] / static_cast<float>(grid.axisTexels[face.a]);
          glm::vec3 p = grid.texelCentre(f, i, j);
          p[axis] = sign * grid.half[axis];
          p[face.a] = face.sign * (grid.half[face.a] - 0.5f * along);
          const float step = size[axis] / static_cast<float>(grid.axisTexels[axis]);
          edges_.push_back(Edge{t, grid.texelAt(other, p), 0.5f * (step + along)});
        };
        if (i == 0) meet(face.u, -1.0f);
        if (i == face.nu - 1) meet(face.u, 1.0f);
        if (j == 0) meet(face.v, -1.0f);
        if (j == face.nv - 1) meet(face.v, 1.0f);
      }
    }
  }
}

void DirtFront::spreadDistances(const MaskGrid& grid, std::vector<float>& distance) const {
  // Each round settles the faces, then hands distances over the edges; a few rounds reach every face.
  for (int round = 0; round < 8; ++round) {
    for (const MaskGrid::Face& f : grid.faces) chamfer(f, &distance[static_cast<std::size_t>(f.offset)]);
    bool moved = false;
    for (const Edge& e : edges_) {
      const float over = distance[e.from] + e.length;
      if (over < distance[e.to] - 1e-5f) {
        distance[e.to] = over;
        moved = true;
      }
    }
    if (!moved) break;
  }
}

void DirtFront::drawEdges(const MaskGrid& grid) {
  // The texels drawn clean form a set; what the renderer gets is its signed distance (metres, negative
  // inside) added to the threshold, so its edge falls smoothly between texels, wherever the latching and
  // the order put it, and the shader can measure the front's thin band in metres.
  const auto n = static_cast<std::size_t>(grid.texelCount);
  static thread_local std::vector<float> toClean, toDirty;
  toClean.assign(n, kFar);
  toDirty.assign(n, kFar);
  bool anyClean = false, anyDirty = false;
  for (std::size_t t = 0; t < n; ++t) {
    if (order_[t] < threshold_) {
      toClean[t] = 0.0f;
      anyClean = true;
    } else {
      toDirty[t] = 0.0f;
      anyDirty = true;
    }
  }
  if (anyClean && anyDirty) {
    spreadDistances(grid, toClean);
    spreadDistances(grid, toDirty);
  }
  for (std::size_t t = 0; t < n; ++t) {
    const float inside = anyDirty ? std::min(toDirty[t], kEdgeReach) : kEdgeReach;
    const float outside = anyClean ? std::min(toClean[t], kEdgeReach) : kEdgeReach;
    order_[t] = threshold_ + 0.5f * (outside - inside);
  }
}

float DirtFront::thresholdFor(const MaskGrid& grid, float target) const {
  std::array<float, kBins> binArea{};
  auto binOf = [](float k) { return std::clamp(static_cast<int>(k * kBins), 0, kBins - 1); };
  for (int f = 0; f < 6; ++f) {
    const MaskGrid::Face& face = grid.faces[f];
    const float a = grid.texelArea(f);
    for (int t = face.offset; t < face.offset + face.nu * face.nv; ++t) binArea[binOf(order_[t])] += a;
  }
  float below = 0.0f;
  int bin = 0;
  while (bin < kBins && below + binArea[bin] <= target) below += binArea[bin++];
  if (bin == kBins) return 2.0f;
  // Within the bin that crosses the target, texel by texel, each taken when that brings the area nearer.
  struct Candidate {
    float order, area;
    int texel;
  };
  std::vector<Candidate> inBin;
  for (int f = 0; f < 6; ++f) {
    const MaskGrid::Face& face = grid.faces[f];
    for (int t = face.offset; t < face.offset + face.nu * face.nv; ++t) {
      if (binOf(order_[t]) == bin) inBin.push_back({order_[t], grid.texelArea(f), t});
    }
  }
  std::sort(inBin.begin(), inBin.end(), [](const Candidate& a, const Candidate& b) {
    return a.order != b.order ? a.order < b.order : a.texel < b.texel;
  });
  std::size_t taken = 0;
  while (taken < inBin.size() && below + 0.5f * inBin[taken].area <= target) below += inBin[taken++].area;
  const float lo = taken > 0 ? inBin[taken - 1].order : static_cast<float>(bin) / kBins;
  const float hi = taken < inBin.size() ? inBin[taken].order : static_cast<float>(bin + 1) / kBins;
  return 0.5f * (lo + hi);
}

void DirtFront::update(const MaskGrid& grid, std::span<const DirtTexel> texels, float share, int32_t seed) {
  if (order_.size() != static_cast<std::size_t>(grid.texelCount)) prepare(grid, seed);
  share = std::isfinite(share) ? std::clamp(share, 0.0f, 1.0f) : 0.0f;
  const auto n = static_cast<std::size_t>(grid.texelCount);
  const bool stamped = texels.size() == n;
  auto dirtOf = [&](std::size_t t) { return stamped ? texels[t].dirt : 1.0f; };

  static thread_local std::vector<float> distance;
  distance.assign(n, kFar);
  bool anyStruck = false;
  for (std::size_t t = 0; t < n; ++t) {
    if (dirtOf(t) < 1.0f) distance[t] = 0.0f, anyStruck = true;
  }
  if (anyStruck) spreadDistances(grid, distance);

  for (std::size_t t = 0; t < n; ++t) {
    const float d = dirtOf(t);
    if (latched_[t]) {
      order_[t] = kLatchedOrder;
    } else if (d < 1.0f) {
      order_[t] = kStruckFirst + (kStruckLast - kStruckFirst) * d;
    } else {
      // Nothing struck yet (water that left no mark): the noise alone picks where dirt goes first.
      const float x = (anyStruck ? std::min(distance[t], 1e3f) : 0.0f) + kEdgeNoise * noise_[t];
      order_[t] = kSpreadFirst + kSpreadSpan * x / (x + kSpreadHalfway);
    }
  }

  float total = 0.0f;
  for (int f = 0; f < 6; ++f) total += grid.texelArea(f) * static_cast<float>(grid.faces[f].nu * grid.faces[f].nv);
  threshold_ = share >= 1.0f ? 2.0f : thresholdFor(grid, share * total);
  // Whatever was shown stays shown, however little the share asks for.
  if (anyLatched_) threshold_ = std::max(threshold_, 0.5f * (kLatchedOrder + kStruckFirst));

  double shownArea = 0.0, struckArea = 0.0, struckShownArea = 0.0;
  for (int f = 0; f < 6; ++f) {
    const MaskGrid::Face& face = grid.faces[f];
    const float a = grid.texelArea(f);
    for (int t = face.offset; t < face.offset + face.nu * face.nv; ++t) {
      const bool clean = order_[t] < threshold_;
      const bool struck = dirtOf(static_cast<std::size_t>(t)) < 0.5f;
      if (clean) {
        shownArea += a;
        latched_[t] = 1;
        anyLatched_ = true;
      }
      if (struck) struckArea += a;
      if (struck && clean) struckShownArea += a;
    }
  }
  drawEdges(grid);
  shown_ = static_cast<float>(shownArea / total);
  struck_ = static_cast<float>(struckArea / total);
  struckShown_ = struckArea > 0.0 ? static_cast<float>(struckShownArea / struckArea) : 1.0f;
  ++version_;
}

}  // namespace engine
