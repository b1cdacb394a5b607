/*
 * Turns the collected UI elements into one JSON text. Each element is classified by its
 * components, linked to an ancestor already written, and scaled to CSS pixels; controls are also
 * hit-tested at their centre. Elements without a kind are left out, but their children can still
 * be listed.
 */
#include "desktop/platform/PageLayout.h"

#include <map>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FireButton.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiRect.h"

namespace desktop {

namespace {

// What a player makes of the element; empty for a bare layout rect.
std::string kindOf(const engine::GameObject& o) {
  // The order decides when an object has several components: a button with an image is a "button".
  // Disabled components do not count, nor do empty texts or fully transparent texts and images.
  auto on = [&](const auto* c) { return c && c->enabled(); };
  if (on(o.getComponent<engine::Button>())) return "button";
  if (on(o.getComponent<engine::InputField>())) return "field";
  if (on(o.getComponent<engine::Joystick>())) return "stick";
  if (on(o.getComponent<engine::FireButton>())) return "fire";
  if (const auto* t = o.getComponent<engine::Text>(); on(t) && !t->text.empty() && t->color.a > 0.0f) return "text";
  if (const auto* i = o.getComponent<engine::Image>(); on(i) && i->color.a > 0.0f) return "image";
  return "";
}

}  // namespace

std::string describeLayout(const engine::Engine& engine, glm::vec2 viewportCss, float cssPerPixel) {
  nlohmann::json elements = nlohmann::json::array();
  std::map<const engine::UiRect*, int> listed;
  const std::vector<engine::UiElement> all = engine::collectUiElements(engine);
  for (const engine::UiElement& e : all) {
    const engine::GameObject& o = e.rect->gameObject();
    int parent = -1;
    // Climbs past ancestors that were not listed. Only rects written earlier in this loop can be
    // found.
    for (const engine::UiRect* up = e.rect->parentRect(); up && parent < 0; up = up->parentRect()) {
      if (auto it = listed.find(up); it != listed.end()) parent = it->second;
    }
    const std::string kind = kindOf(o);
    if (kind.empty()) continue;
    // Canvas units to drawable pixels to CSS pixels: 100 units at a canvas scale of 1.5 and 0.5
    // CSS pixels per pixel are 75.
    const float scale = e.canvas->scaleFactor() * cssPerPixel;
    nlohmann::json item = {{"name", o.name()},
                           {"kind", kind},
                           {"parent", parent},
                           {"x", e.area.min.x * scale},
                           {"y", e.area.min.y * scale},
                           {"w", e.area.size().x * scale},
                           {"h", e.area.size().y * scale}};
    if (const auto* t = o.getComponent<engine::Text>(); t && t->enabled()) item["text"] = t->text;
    // Written second, so a field's own content replaces that of a text on the same object.
    if (const auto* f = o.getComponent<engine::InputField>()) item["text"] = f->text();
    if (const auto* i = o.getComponent<engine::Image>(); i && i->fillMethod != engine::FillMethod::None) {
      item["fill"] = i->fillAmount();
    }
    if (kind == "button" || kind == "field" || kind == "stick" || kind == "fire") {
      // A control under a panel drawn above it cannot be touched; the game's own hit test says.
      const int hit = engine::hitTest(all, e.area.center());
      // Compares handlers, not elements, so something drawn on top still counts as reachable when
      // it leads to the same handler.
      item["reachable"] = hit >= 0 && engine::pointerHandler(*all[static_cast<std::size_t>(hit)].rect) ==
                                          engine::pointerHandler(*e.rect);
    }
    // The size before the push is the index this element is about to get.
    listed[e.rect] = static_cast<int>(elements.size());
    elements.push_back(std::move(item));
  }
  return nlohmann::json{{"viewport", {{"w", viewportCss.x}, {"h", viewportCss.y}}}, {"elements", elements}}.dump();
}

}  // namespace desktop
