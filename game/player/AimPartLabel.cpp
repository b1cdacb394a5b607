/*
 * Places a floating name and cleaning percentage where the jet last landed. Each LateUpdate reads
 * the strike point, part and time from the spray view, projects the point through the main camera,
 * and shows the label only while the strike is recent and on screen.
 */
#include "game/player/AimPartLabel.h"

#include <cctype>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "game/player/SprayView.h"
#include "game/washing/SubObjectController.h"

namespace {
// Above the landing point, in canvas units (y down), so the label does not cover the spot it names.
constexpr float kAbove = -60.0f;
}  // namespace

std::string AimPartLabel::readable(const std::string& partName) {
  std::string out;
  for (char c : partName) {
    const auto u = static_cast<unsigned char>(c);
    // A digit splits off only at the start of a run of digits, so "door12" reads "Door 12".
    if (out.empty()) out += static_cast<char>(std::toupper(u));
    else if (std::isupper(u) || (std::isdigit(u) && !std::isdigit(static_cast<unsigned char>(out.back())))) {
      out += ' ';
      out += static_cast<char>(std::tolower(u));
    } else {
      out += c;
    }
  }
  return out;
}

void AimPartLabel::LateUpdate() {
  engine::GameObject* l = label.get();
  if (!l) return;
  SprayView* v = view.get();
  engine::GameObject* part = v ? v->struckPart() : nullptr;
  auto* sub = part ? part->getComponent<SubObjectController>() : nullptr;
  engine::Camera* camera = engine::Camera::main(engine());
  const bool recent = v && v->lastStrike() && time().time() - v->lastStrikeTime() <= showSeconds;
  glm::vec3 at(0.0f);
  if (recent && camera) at = camera->worldToViewport(*v->lastStrike());
  // The depth test comes first in importance: a point behind the camera can still project to x and
  // y between 0 and 1.
  const bool show = recent && sub && camera && at.z > camera->nearClip && at.x >= 0.0f && at.x <= 1.0f &&
                    at.y >= 0.0f && at.y <= 1.0f;
  if (l->activeSelf() != show) l->setActive(show);
  if (!show) return;
  if (auto* rect = l->getComponent<engine::UiRect>()) {
    // The viewport's y runs up and the canvas's runs down, hence the flip.
    rect->anchorMin = rect->anchorMax = glm::vec2(at.x, 1.0f - at.y);
    rect->anchoredPosition = glm::vec2(0.0f, kAbove);
  }
  if (text) {
    // Rounded down so that an unfinished part does not read 100%: 0.996 shows 99%. The small
    // addend absorbs float error just below a whole percent.
    const int percent = static_cast<int>(std::floor(sub->progress * 100.0f + 1e-4f));
    text->text = readable(part->name()) + " " + std::to_string(percent) + "%";
  }
}
