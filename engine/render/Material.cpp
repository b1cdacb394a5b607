/*
 * Builds, queries and copies the surface data of a renderer slot.
 */
#include "engine/render/Material.h"

#include <utility>

namespace engine {

Material::Material(std::string name_, glm::vec4 color_, ShaderKind shader_)
    : name(std::move(name_)), color(color_), shader(shader_) {}

float Material::getFloat(const std::string& property) const {
  auto it = floats_.find(property);
  return it == floats_.end() ? 0.0f : it->second;
}

void Material::setFloat(const std::string& property, float value) { floats_[property] = value; }

bool Material::hasFloat(const std::string& property) const { return floats_.count(property) != 0; }

std::shared_ptr<Material> Material::clone() const {
  // The copy constructor brings the float properties along, so only the name has to change.
  // Cloning a clone appends the suffix again.
  auto copy = std::make_shared<Material>(*this);
  copy->name = name + " (Instance)";
  return copy;
}

}  // namespace engine
