#include "game/frontend/MainMenuAvatarTint.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

// Looks up the image's picture name each frame; the first match sets the colour, alpha stays, no
// match changes nothing.
void MainMenuAvatarTint::LateUpdate() {
  auto* image = gameObject().getComponent<engine::Image>();
  if (!image) return;
  for (const auto& [sprite, colour] : colours) {
    if (sprite == image->sprite) {
      image->color = glm::vec4(glm::vec3(colour), image->color.a);
      return;
    }
  }
}
