#pragma once

#include <functional>
#include <optional>

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

class Engine;
class UiRect;

// The shape of a canvas in units, once the unit floor or the UI zoom has made it smaller than the layout's
// reference: narrow when upright and below kNarrowWidth units wide (a phone held upright); otherwise low
// when below kLowHeight units high or kLowWidth wide (a phone on its side, large text on a small window);
// otherwise tall when upright (a tablet held upright), which keeps the usual places unless told.
enum class CanvasShape { Usual, Narrow, Low, Tall };
inline constexpr float kNarrowWidth = 900.0f;
inline constexpr float kLowHeight = 640.0f;
inline constexpr float kLowWidth = 1100.0f;
CanvasShape shapeOf(glm::vec2 canvasSize);

// Where a rect sits: the fields of a UiRect that a layout sets.
struct Placement {
  glm::vec2 anchorMin{0.5f};
  glm::vec2 anchorMax{0.5f};
  glm::vec2 pivot{0.5f};
  glm::vec2 anchoredPosition{0.0f};
  glm::vec2 size{100.0f};

  // A fixed-size rect whose anchor and pivot are both `anchor`, as UiRect::place.
  static Placement fixed(glm::vec2 anchor, glm::vec2 position, glm::vec2 rectSize);
  static Placement of(const UiRect& rect);
  void applyTo(UiRect& rect) const;
};

// Another place for its object's UiRect on a narrow or a low canvas. The rect's own fields, as built, are
// its place on a usual canvas. The place changes only when the canvas changes shape (a window resized, a
// phone turned), so a tween that moves the rect in between keeps its way.
class CompactPlacement : public Component {
 public:
  std::optional<Placement> narrow;
  std::optional<Placement> low;
  std::optional<Placement> tall;
  // Told each time the canvas takes another shape, for what a place cannot say (which widgets show).
  std::function<void(CanvasShape)> onShapeChange;

  // Puts the place for `shape` into the rect (the usual one when none is given for it).
  void follow(CanvasShape shape);

 private:
  std::optional<Placement> usual_;
  // The shape whose place the rect holds (a tall canvas without a place of its own holds the usual one),
  // and the canvas's own shape last seen.
  CanvasShape applied_ = CanvasShape::Usual;
  CanvasShape seen_ = CanvasShape::Usual;
};

// Every CompactPlacement under a canvas follows that canvas's shape (hidden objects too, so a panel opens
// laid out for the screen it opens on).
void followCanvasShapes(Engine& engine);

}  // namespace engine
