#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/ui/CanvasRect.h"

namespace engine {

class Canvas;

// The layout of one UI element inside its parent element's rect (or the canvas, for a top element).
// Anchors are fractions of the parent rect, (0,0) its top-left corner and (1,1) its bottom-right; the
// pivot is a fraction of this rect. Objects in between without a UiRect are skipped by the layout. The
// object's local scale (x, y) scales the rect and its children about the pivot, so scale tweens show and
// hit-test as drawn. Draw order is tree order: a parent before its children, children by index.
class UiRect : public Component {
 public:
  glm::vec2 anchorMin{0.5f};
  glm::vec2 anchorMax{0.5f};
  glm::vec2 pivot{0.5f};
  // Offset of the pivot from its place in the anchor box, in UI units (y down).
  glm::vec2 anchoredPosition{0.0f};
  // Extent added to the anchor box: the rect's size when anchorMin == anchorMax; with stretched anchors
  // 0 fills the box exactly and negative values inset it. Usually 100x100.
  glm::vec2 size{100.0f, 100.0f};
  // A rect that takes the pointer even without a button of its own: a panel with this set stops clicks
  // reaching anything drawn under it.
  bool blocksRaycasts = false;
  // A fixed-size card (anchorMin == anchorMax) that must stay whole on any screen: where its parent rect is
  // smaller than the card plus a margin, the card and everything in it are drawn (and hit) scaled down
  // about its pivot until it fits. A stretched rect ignores it.
  bool shrinkToFit = false;

  // Fills the parent rect, inset by `inset` on every side.
  void stretch(float inset = 0.0f);
  // A fixed-size rect whose anchor and pivot are both `anchor` (e.g. (1,0) top-right), offset by `position`.
  void place(glm::vec2 anchor, glm::vec2 position, glm::vec2 rectSize);

  // The canvas this rect belongs to (nearest Canvas above or on its object); nullptr when none.
  Canvas* canvas() const;
  // The nearest UiRect above this one, stopping at the canvas; nullptr for a top element.
  UiRect* parentRect() const;
  // Where the rect lies on its canvas, with scales applied. Without a canvas it is laid out in a
  // 1280x720 space (but never drawn or hit).
  CanvasRect screenRect() const;
};

}  // namespace engine
