/*
 * Swaps a rect's layout values when its canvas moves into another shape class. Each pass measures
 * the canvas, classifies it and hands the result to the component, which acts only on a change and
 * remembers the usual layout so it can return to it.
 */
#include "engine/ui/CompactPlacement.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiRect.h"

namespace engine {

CanvasShape shapeOf(glm::vec2 canvasSize) {
  // Test order matters: 800x1200 is Narrow, 1000x1400 is Low because of its width although
  // upright, and 1200x1600 is Tall.
  if (canvasSize.x < kNarrowWidth && canvasSize.y > canvasSize.x) return CanvasShape::Narrow;
  if (canvasSize.y < kLowHeight || canvasSize.x < kLowWidth) return CanvasShape::Low;
  return canvasSize.y > canvasSize.x ? CanvasShape::Tall : CanvasShape::Usual;
}

Placement Placement::fixed(glm::vec2 anchor, glm::vec2 position, glm::vec2 rectSize) {
  return Placement{anchor, anchor, anchor, position, rectSize};
}

Placement Placement::of(const UiRect& rect) {
  return Placement{rect.anchorMin, rect.anchorMax, rect.pivot, rect.anchoredPosition, rect.size};
}

void Placement::applyTo(UiRect& rect) const {
  rect.anchorMin = anchorMin;
  rect.anchorMax = anchorMax;
  rect.pivot = pivot;
  rect.anchoredPosition = anchoredPosition;
  rect.size = size;
}

void CompactPlacement::follow(CanvasShape canvasShape) {
  if (canvasShape == seen_) return;
  auto* rect = gameObject().getComponent<UiRect>();
  if (!rect) return;
  // Recorded only once a rect is found, so a call without one leaves the change pending for a
  // later call.
  seen_ = canvasShape;
  const CanvasShape shape = canvasShape == CanvasShape::Tall && !tall ? CanvasShape::Usual : canvasShape;
  if (shape != applied_) {
    // Saved on leaving the usual shape, so it holds the rect's latest values; saving between two
    // compact shapes would overwrite them with a compact place.
    if (applied_ == CanvasShape::Usual) usual_ = Placement::of(*rect);
    const std::optional<Placement>& wanted = shape == CanvasShape::Narrow ? narrow
                                             : shape == CanvasShape::Low  ? low
                                             : shape == CanvasShape::Tall ? tall
                                                                          : usual_;
    const std::optional<Placement>& place = wanted ? wanted : usual_;
    if (place) place->applyTo(*rect);
    applied_ = shape;
  }
  // Receives the canvas's real shape, so Tall is reported even when the usual place stays applied.
  if (onShapeChange) onShapeChange(canvasShape);
}

void followCanvasShapes(Engine& engine) {
  engine.forEachObject([](GameObject& o) {
    auto* placement = o.getComponent<CompactPlacement>();
    if (!placement || !o.alive()) return;
    auto* rect = o.getComponent<UiRect>();
    const Canvas* canvas = rect ? rect->canvas() : nullptr;
    if (canvas) placement->follow(shapeOf(canvas->size()));
  });
}

}  // namespace engine
