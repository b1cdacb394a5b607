#pragma once

#include <vector>

#include <glm/glm.hpp>

namespace desktop {

// The sun's view for its shadow map: an orthographic square of half-side `reach` metres around `focus`,
// looking along `lightDir`. The focus moves in steps of whole shadow-map texels (about a metre) across
// the light and whole metres along it, so a camera that drifts a little leaves the view exactly as it
// was and the shadows' edges never crawl.
glm::mat4 sunViewProj(const glm::vec3& focus, const glm::vec3& lightDir, float reach, int mapSize);

// A rectangle of shadow-map texels, [x0, x1) by [y0, y1).
struct TexelRect {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool empty() const { return x1 <= x0 || y1 <= y0; }
  // The smallest rectangle holding both.
  TexelRect united(const TexelRect& o) const;
};

// The texels of a `mapSize` shadow map that the box [min, max] (in the space `lightFromLocal` maps from)
// can write, with a texel to spare for the filtered taps; clipped to the map, empty when off it.
TexelRect footprint(const glm::mat4& lightFromLocal, const glm::vec3& min, const glm::vec3& max, int mapSize);

// Sorts a frame's shadow casters into those standing still and those moving, and remembers what the
// still ones were last drawn as. The still layer of the shadow map is drawn again only when the sun's
// view changes or a caster joins or leaves it; the moving few are drawn over a copy of it each frame.
class ShadowCasters {
 public:
  struct Caster {
    // The mesh drawn (any stable identity) and where.
    const void* mesh;
    glm::mat4 model;
    bool operator==(const Caster&) const = default;
  };
  // Frames a caster stays put before it joins the still layer.
  static constexpr int kSettleFrames = 10;

  // Starts this frame's casters, seen from `lightViewProj`.
  void begin(const glm::mat4& lightViewProj);
  void add(const void* mesh, const glm::mat4& model);
  // Sorts what was added into still() and moving().
  void end();
  const std::vector<Caster>& still() const { return still_; }
  const std::vector<Caster>& moving() const { return moving_; }
  // True when the still layer must be drawn again: the view or the still casters differ from the frame
  // it was last drawn for, or it never was.
  bool stillStale() const;
  // The still layer now holds this frame's still casters.
  void stillDrawn();
  // The drawn layer is gone (the map was rebuilt).
  void invalidate() { drawnValid_ = false; }

 private:
  struct Tracked {
    Caster caster;
    int frames;
  };
  glm::mat4 view_{0.0f}, drawnView_{0.0f};
  std::vector<Tracked> tracked_, previous_;
  std::vector<Caster> still_, moving_, drawnStill_;
  bool drawnValid_ = false;
};

}  // namespace desktop
