#include "desktop/gl/WaterEffects.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/dirt/DirtStamper.h"
#include "engine/physics/ParticleSystem.h"

namespace desktop {
namespace {

constexpr int kStreamBins = 12;
constexpr std::size_t kMaxBits = 700;
constexpr int kMaxDrips = 30;
// Splashes older than this when first seen (a level just opened, a paused window) are not replayed.
constexpr double kStaleSplash = 0.25;
// A break in the stream wider than this means two separate stretches of water.
constexpr float kStreamGap = 1.4f;
// Cosine of the sharpest bend the stream's core follows (about 35 degrees).
constexpr float kStreamBend = 0.82f;

}  // namespace

void WaterEffects::begin(glm::vec3 eye) {
  eye_ = eye;
  vertices_.clear();
}

void WaterEffects::streak(glm::vec3 tail, glm::vec3 head, float width, float alpha, float bright) {
  const glm::vec3 along = head - tail;
  glm::vec3 side = glm::cross(along, eye_ - (head + tail) * 0.5f);
  const float len = glm::length(side);
  if (len < 1e-7f) return;
  side *= width / len;
  const Vertex a{tail - side, {-1, 0, 0, alpha}, bright}, b{tail + side, {1, 0, 0, alpha}, bright};
  const Vertex c{head - side, {-1, 0, 0, alpha}, bright}, d{head + side, {1, 0, 0, alpha}, bright};
  vertices_.insert(vertices_.end(), {a, b, c, b, d, c});
}

void WaterEffects::puff(glm::vec3 centre, float radius, float alpha) {
  const glm::vec3 view = glm::normalize(eye_ - centre);
  const glm::vec3 up = std::abs(view.y) > 0.95f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
  const glm::vec3 right = glm::normalize(glm::cross(up, view)) * radius;
  const glm::vec3 top = glm::cross(view, right);
  auto v = [&](float x, float y) { return Vertex{centre + right * x + top * y, {x, y, 1, alpha}, 0.6f}; };
  vertices_.insert(vertices_.end(), {v(-1, -1), v(1, -1), v(-1, 1), v(1, -1), v(1, 1), v(-1, 1)});
}

void WaterEffects::addStream(const engine::ParticleSystem& jet) {
  const auto& particles = jet.particles();
  const float lifetime = std::max(jet.settings().lifetime, 1e-3f);
  std::array<glm::vec3, kStreamBins> sum{};
  std::array<int, kStreamBins> count{};
  for (const engine::Particle& p : particles) {
    const int bin = std::clamp(static_cast<int>(p.age / lifetime * kStreamBins), 0, kStreamBins - 1);
    sum[bin] += p.position;
    ++count[bin];
    // Drops stretched along their flight, fading as they slow and spread.
    const float life = std::clamp(p.age / lifetime, 0.0f, 1.0f);
    streak(p.position - p.velocity * 0.035f, p.position, 0.022f, 0.45f * (1.0f - life * 0.6f), 1.0f - life);
  }

  // The stream's core runs through the middle of the drops of each age, from the nozzle while it sprays.
  struct Point {
    glm::vec3 at;
    float age;
  };
  std::vector<Point> line;
  if (jet.isPlaying()) line.push_back({jet.transform().position(), 0.0f});
  auto flush = [&] {
    for (std::size_t i = 0; i + 1 < line.size(); ++i) {
      const float a = line[i].age, b = line[i + 1].age;
      // Narrow and bright at the nozzle, wider and paler as it breaks up.
      const float width = 0.03f + 0.06f * (a + b) * 0.5f;
      streak(line[i].at, line[i + 1].at, width, 0.75f - 0.35f * b, 1.0f - 0.7f * b);
    }
    line.clear();
  };
  for (int k = 0; k < kStreamBins; ++k) {
    if (count[k] == 0) {
      flush();
      continue;
    }
    const Point here{sum[k] / static_cast<float>(count[k]), (static_cast<float>(k) + 0.5f) / kStreamBins};
    if (!line.empty() && glm::distance(line.back().at, here.at) > kStreamGap) flush();
    // A jet swung fast leaves a kinked trail of drops; the stream's core only follows the smooth stretch.
    if (line.size() >= 2) {
      const glm::vec3 before = line[line.size() - 1].at - line[line.size() - 2].at;
      const glm::vec3 after = here.at - line.back().at;
      if (glm::dot(before, after) < kStreamBend * glm::length(before) * glm::length(after)) flush();
    }
    line.push_back(here);
  }
  flush();
}

void WaterEffects::spawnSplash(glm::vec3 point, glm::vec3 normal) {
  std::uniform_real_distribution<float> u(0.0f, 1.0f);
  const glm::vec3 helper = std::abs(normal.y) > 0.9f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
  const glm::vec3 t1 = glm::normalize(glm::cross(normal, helper)), t2 = glm::cross(normal, t1);
  for (int k = 0; k < 3 && bits_.size() < kMaxBits; ++k) {
    const float angle = 6.2831853f * u(random_);
    const glm::vec3 v = normal * (0.8f + 1.2f * u(random_)) +
                        (t1 * std::cos(angle) + t2 * std::sin(angle)) * (0.4f + 1.0f * u(random_)) +
                        glm::vec3(0, 0.3f + 0.8f * u(random_), 0);
    bits_.push_back({point + normal * 0.02f, v, 0.0f, 0.25f + 0.25f * u(random_), 0, 0.012f});
  }
  if (bits_.size() < kMaxBits && u(random_) < 0.3f) {
    bits_.push_back({point + normal * 0.08f, normal * 0.3f + glm::vec3(0, 0.2f, 0), 0.0f, 0.6f, 1, 0.1f});
  }
  const auto drips = std::count_if(bits_.begin(), bits_.end(), [](const Bit& b) { return b.kind == 2; });
  // Drips run down the sides; on a roof they would only sink into it.
  if (std::abs(normal.y) < 0.5f && drips < kMaxDrips && u(random_) < 0.12f) {
    bits_.push_back({point + normal * 0.012f, glm::vec3(0, -0.12f, 0), 0.0f, 1.2f + 0.8f * u(random_), 2, 0.01f});
  }
}

void WaterEffects::update(const engine::DirtStamper* stamper, double now, float dt) {
  for (Bit& b : bits_) {
    b.age += dt;
    if (b.kind == 0) b.velocity.y -= 9.81f * dt;
    if (b.kind == 1) b.velocity *= std::max(0.0f, 1.0f - 2.0f * dt);
    // A drip clings, then runs faster as it gathers water.
    if (b.kind == 2) b.velocity.y -= 0.35f * dt;
    b.position += b.velocity * dt;
  }
  std::erase_if(bits_, [](const Bit& b) { return b.age >= b.life || b.position.y < 0.0f; });
  if (!stamper) return;
  for (const engine::DirtStamper::Splash& s : stamper->splashes()) {
    if (s.sequence <= lastSplash_) continue;
    lastSplash_ = s.sequence;
    if (now - s.time <= kStaleSplash) spawnSplash(s.point, s.normal);
  }
}

void WaterEffects::addEffects() {
  for (const Bit& b : bits_) {
    const float life = b.age / b.life;
    switch (b.kind) {
      case 0: streak(b.position - b.velocity * 0.03f, b.position, b.size, 0.6f * (1.0f - life), 0.9f); break;
      case 1: puff(b.position, b.size * (1.0f + 3.0f * life), 0.12f * (1.0f - life)); break;
      default: streak(b.position + glm::vec3(0, 0.05f, 0), b.position, b.size, 0.55f * (1.0f - life * life), 0.7f); break;
    }
  }
}

}  // namespace desktop
