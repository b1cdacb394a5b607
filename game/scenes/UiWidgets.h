#pragma once

#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/routine/Operation.h"
#include "engine/ui/CompactPlacement.h"

namespace engine {
class Button;
class Image;
class Script;
class Text;
}  // namespace engine

// Small builders for the UI of the game's scenes. Positions are in canvas units (1280x720, y down);
// `anchor` is both the anchor and the pivot of a fixed-size rect ((0.5, 0.5) the centre).

// A canvas root drawn above canvases of lower sortOrder.
engine::GameObject& makeCanvas(engine::Scene& scene, const std::string& name, int sortOrder = 0);
// A full-size panel with a tinted background that stops clicks to what lies under it. It records a
// "panel" transcript event whenever it opens. Starts active unless `active` is false.
engine::GameObject& makePanel(engine::Scene& scene, engine::GameObject& parent, const std::string& name,
                              glm::vec4 colour, bool active);
// Gives a panel a canvas of its own with this sortOrder, so it draws above (and takes the pointer before)
// every canvas of a lower order while keeping its place among its parent's children.
void raiseAbove(engine::GameObject& panel, int sortOrder);
// A fixed-size box with a plain image.
engine::Image& makeBox(engine::Scene& scene, engine::GameObject& parent, const std::string& name, glm::vec2 anchor,
                       glm::vec2 position, glm::vec2 size, glm::vec4 colour);
// A text label.
engine::Text& makeText(engine::Scene& scene, engine::GameObject& parent, const std::string& name,
                       const std::string& text, glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
                       float fontSize = 28.0f, glm::vec4 colour = glm::vec4(1.0f));
// A screen's or card's title in the one title style (gold bold letters on a dark ribbon that keeps them
// readable over any backdrop): the ribbon is a box named `name` holding the text "<name>Text", `width`
// wide, its top `top` below the parent's top.
engine::Text& makeTitle(engine::Scene& scene, engine::GameObject& parent, const std::string& name,
                        const std::string& text, float top = 24.0f, float width = 560.0f);
// A button with a background image and a centred label (a child named "<name>Label").
engine::Button& makeButton(engine::Scene& scene, engine::GameObject& parent, const std::string& name,
                           const std::string& label, glm::vec2 anchor, glm::vec2 position,
                           glm::vec2 size = {220.0f, 70.0f}, glm::vec4 colour = {0.16f, 0.5f, 0.86f, 1.0f});
// The coin balance at the top right of a menu screen: a coin and gold figures on a dark pill (a box named
// `name` holding the text "<name>Text").
engine::Text& makeCoinBalance(engine::Scene& scene, engine::GameObject& parent, const std::string& name);
// Makes a click call the target's named operation (an unknown name is a logged error at the click).
void bindOperation(engine::Button& button, engine::Script& target, const std::string& operation,
                   const engine::OpArg& arg = {});
// Another place for the object's rect on a narrow screen (a phone held upright) and on a low one (a phone
// on its side, large text); nullopt keeps the usual place there.
void placeOnCompact(engine::GameObject& object, std::optional<engine::Placement> narrow,
                    std::optional<engine::Placement> low = std::nullopt);
// Marks a fixed-size card to shrink, with all it holds, where the screen is smaller than it.
engine::GameObject& keepWhole(engine::GameObject& card);
// A screen's title ribbon (and the coin balance beside it, if any) on small screens: upright, the ribbon
// spans the top and the balance goes under it; low, the ribbon moves to the left of the balance.
void placeScreenTitleOnCompact(engine::Text& title, engine::GameObject* coinBalance);
