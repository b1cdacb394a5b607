#pragma once

#include <map>
#include <memory>
#include <string>

#include <glm/glm.hpp>

namespace engine {

// How a material is drawn.
enum class ShaderKind {
  Opaque,       // lit, depth-written
  Transparent,  // lit, blended by the alpha of `color` (dirt layers fade through it)
  Unlit,        // flat colour, no lighting
  Particle,     // soft additive-looking point sprites
};

// Surface data of a renderer slot: a main colour with alpha, a shader kind and named float properties.
// Shared between renderers through std::shared_ptr; MeshRenderer::materials() hands out per-renderer
// copies so a change on one renderer never shows on another.
class Material {
 public:
  Material() = default;
  explicit Material(std::string name, glm::vec4 color = glm::vec4(1.0f), ShaderKind shader = ShaderKind::Opaque);

  std::string name;
  // Main colour, rgba in [0, 1]. Usually opaque white.
  glm::vec4 color{1.0f};
  ShaderKind shader = ShaderKind::Opaque;

  // A named float property; 0 when the material has none (hasFloat tells the two apart).
  float getFloat(const std::string& property) const;
  void setFloat(const std::string& property, float value);
  bool hasFloat(const std::string& property) const;
  const std::map<std::string, float>& floats() const { return floats_; }

  // A separate copy named "<name> (Instance)".
  std::shared_ptr<Material> clone() const;

 private:
  std::map<std::string, float> floats_;
};

}  // namespace engine
