#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace engine {

// Draws the MeshFilter's mesh on the same object with one material per slot; drawing several slots
// layers them (slot 1 over slot 0: a dirt layer over a clean body). Disabled renderers are not drawn.
class MeshRenderer : public Component {
 public:
  MeshRenderer() = default;
  explicit MeshRenderer(std::vector<std::shared_ptr<Material>> materials)
      : sharedMaterials(std::move(materials)) {}

  // The materials this renderer draws with, possibly shared with other renderers. Assigning a slot here
  // drops this renderer's own copy of that slot.
  std::vector<std::shared_ptr<Material>> sharedMaterials;

  // This renderer's own copies of its materials: each slot is copied the first time it is asked for
  // (and again after the slot was reassigned), and the renderer draws with the copies from then on.
  // Changing them never affects another renderer.
  const std::vector<std::shared_ptr<Material>>& materials();
  // Slot 0 as this renderer's own copy; nullptr when the renderer has no slots.
  std::shared_ptr<Material> material();
  // Slot 0 without copying; nullptr when the renderer has no slots.
  std::shared_ptr<Material> sharedMaterial() const;

 private:
  // The copies made so far, by slot, to tell them from materials assigned later.
  std::vector<std::weak_ptr<Material>> ownCopies_;
};

}  // namespace engine
