#include "desktop/gl/GroundWetness.h"

#include <algorithm>
#include <cmath>

#include "desktop/gl/Gl.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/dirt/DirtStamper.h"
#include "engine/physics/ParticleSystem.h"

namespace desktop {
namespace {

// Height of the yard's ground, and the reach of one drop's wet mark.
constexpr float kGroundY = 0.03f;
constexpr float kDropRadius = 0.35f;

}  // namespace

GroundWetness::~GroundWetness() {
  if (texture_) glDeleteTextures(1, &texture_);
}

void GroundWetness::wet(glm::vec2 at) {
  const float side = kCells * kCellMetres;
  if (!placed_ || at.x < origin_.x || at.y < origin_.y || at.x >= origin_.x + side || at.y >= origin_.y + side) {
    // The first drop (or one beyond the square) centres the square on itself; old patches there go.
    origin_ = glm::floor(at / kCellMetres) * kCellMetres - glm::vec2(0.5f * side);
    std::fill(wetness_.begin(), wetness_.end(), 0.0f);
    placed_ = true;
  }
  const glm::vec2 cell = (at - origin_) / kCellMetres;
  const int reach = static_cast<int>(std::ceil(kDropRadius / kCellMetres));
  const int ci = static_cast<int>(cell.x), cj = static_cast<int>(cell.y);
  for (int j = std::max(0, cj - reach); j <= std::min(kCells - 1, cj + reach); ++j) {
    for (int i = std::max(0, ci - reach); i <= std::min(kCells - 1, ci + reach); ++i) {
      const float d = glm::length(glm::vec2(i + 0.5f, j + 0.5f) - cell) * kCellMetres / kDropRadius;
      if (d >= 1.0f) continue;
      float& w = wetness_[static_cast<std::size_t>(j * kCells + i)];
      w = std::max(w, 1.0f - d * d);
    }
  }
  anyWet_ = true;
}

void GroundWetness::update(engine::Engine& engine, float dt) {
  if (wetness_.empty()) {
    wetness_.assign(kCells * kCells, 0.0f);
    bytes_.assign(kCells * kCells, 0);
  }
  const bool wasWet = anyWet_;
  if (anyWet_) {
    anyWet_ = false;
    const float dry = std::max(dt, 0.0f) / kDrySeconds;
    for (float& w : wetness_) {
      w = std::max(0.0f, w - dry);
      anyWet_ = anyWet_ || w > 0.0f;
    }
  }
  for (engine::ParticleSystem* ps : engine.findObjectsOfType<engine::ParticleSystem>()) {
    if (!ps->enabled() || ps->gameObject().tag() != "MAT") continue;
    for (const engine::Particle& p : ps->particles()) {
      // A drop that came down through the ground during this frame.
      const float before = p.position.y - p.velocity.y * dt;
      if (p.velocity.y < 0.0f && p.position.y <= kGroundY && before > kGroundY) wet({p.position.x, p.position.z});
    }
  }
  // Water that struck a vehicle runs off it onto the ground below.
  if (const auto* stamper = engine.system<engine::DirtStamper>()) {
    for (const engine::DirtStamper::Splash& s : stamper->splashes()) {
      if (s.sequence <= lastSplash_) continue;
      lastSplash_ = s.sequence;
      const glm::vec3 below = s.point + s.normal * 0.2f;
      wet({below.x, below.z});
    }
  }
  if (!texture_) {
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    gl::filterClamped(GL_LINEAR);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kCells, kCells, 0, GL_RED, GL_UNSIGNED_BYTE, bytes_.data());
  }
  // Dry ground sends nothing; wet ground its picture once a frame.
  if (!anyWet_ && !wasWet) return;
  for (std::size_t k = 0; k < wetness_.size(); ++k) bytes_[k] = static_cast<unsigned char>(std::lround(wetness_[k] * 255.0f));
  glBindTexture(GL_TEXTURE_2D, texture_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kCells, kCells, GL_RED, GL_UNSIGNED_BYTE, bytes_.data());
}

}  // namespace desktop
