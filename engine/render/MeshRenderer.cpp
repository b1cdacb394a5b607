/*
 * Replaces shared materials with this renderer's clones in place, remembering them weakly by slot.
 */
#include "engine/render/MeshRenderer.h"

namespace engine {

const std::vector<std::shared_ptr<Material>>& MeshRenderer::materials() {
  ownCopies_.resize(sharedMaterials.size());
  for (std::size_t i = 0; i < sharedMaterials.size(); ++i) {
    auto& slot = sharedMaterials[i];
    // A reassigned slot no longer matches its remembered copy and is cloned again; null slots stay
    // null.
    if (!slot || slot == ownCopies_[i].lock()) continue;
    slot = slot->clone();
    ownCopies_[i] = slot;
  }
  return sharedMaterials;
}

std::shared_ptr<Material> MeshRenderer::material() {
  const auto& own = materials();
  return own.empty() ? nullptr : own.front();
}

std::shared_ptr<Material> MeshRenderer::sharedMaterial() const {
  return sharedMaterials.empty() ? nullptr : sharedMaterials.front();
}

}  // namespace engine
