#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

// How much dirt is left over a part's surface, box-projected: the six faces of a box in the object's local
// frame (normally its collider's), each a grid of texels holding the share of the starting dirt still there
// (1 dirty, 0 clean) and until when the texel is wet. A point is looked up by its local position and normal,
// never by mesh coordinates, so any mesh that fits inside the box gets the same mask. Plain data: the dirt
// stamper writes it in the physics step, the renderer reads it.
class DirtMask : public Component {
 public:
  // 24 texels a side: a car body side of 4 m gets 17 cm texels, about the smallest brush's radius, which the
  // linear filtering and the brush's soft edge smooth over; the blur across a thin face (a door's edge) runs
  // over every texel of its short side, so the stamping cost grows with the square of this.
  static constexpr int kFaceTexels = 24;
  static constexpr int kFaces = 6;
  // The faces side by side, three a row: +x -x +y / -y +z -z. This is also the texture layout.
  static constexpr int kAtlasWidth = 3 * kFaceTexels;
  static constexpr int kAtlasHeight = 2 * kFaceTexels;

  struct Texel {
    float dirt = 1.0f;
    // Game time at which the texel has dried again.
    float wetUntil = 0.0f;
  };
  // A rectangle of the atlas, [x0, x1) x [y0, y1); empty when x0 >= x1.
  struct Rect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x0 >= x1 || y0 >= y1; }
  };
  // One brush pass: the contacts of one jet in one physics step.
  struct Stroke {
    // Brush radius in the object's local units.
    float radius = 0.25f;
    // Share of the dirt one contact takes away at the brush's centre.
    float strength = 0.05f;
    // When the contacts happened (game time) and how long the wet look lasts.
    double now = 0.0;
    float drySeconds = 4.0f;
  };

  // The box: centre and full size in the object's local frame (sizes below 1 mm are raised to 1 mm).
  explicit DirtMask(glm::vec3 center = glm::vec3(0.0f), glm::vec3 size = glm::vec3(1.0f));

  glm::vec3 center() const { return center_; }
  glm::vec3 size() const { return halfSize_ * 2.0f; }

  // Lowers the dirt around each contact point (local frame) with a soft round brush that wraps over the
  // box's edges; contacts of one stroke add up exactly as if stamped one after another. Strokes of the same
  // brush are kept and stamped together when the mask is next read: the brush is linear, so many steps'
  // contacts cost one blur, and a run nobody watches pays only for what it reads.
  void stamp(std::span<const glm::vec3> localPoints, const Stroke& stroke);

  // The dirt left at a local point whose surface faces `localNormal` (nearest texel).
  float dirtAt(glm::vec3 localPoint, glm::vec3 localNormal) const;
  // Share of texels holding less than half their starting dirt.
  float cleared() const {
    settle();
    return static_cast<float>(clearedTexels_) / static_cast<float>(kAtlasWidth * kAtlasHeight);
  }

  // Atlas texels, row by row (kAtlasWidth a row); empty until the first stamp (every texel fully dirty and
  // dry): a level builds masks for parts that may never see water.
  const std::vector<Texel>& texels() const {
    settle();
    return texels_;
  }
  // Which face a local normal selects: +x -x +y -y +z -z as 0..5.
  static int faceOf(glm::vec3 localNormal);
  // The region changed since the last call, then forgets it (for the one renderer that uploads it).
  Rect takeChanged();
  // Counts every stamp that changed something.
  uint64_t version() const {
    settle();
    return version_;
  }

 private:
  void stampFace(int face, std::span<const glm::vec3> points, const Stroke& stroke);
  // Stamps the kept contacts. Reading is logically const: the texels are what they would have been had
  // every stroke been stamped at once.
  void settle() const;
  void stampPending();

  glm::vec3 center_;
  glm::vec3 halfSize_;
  std::vector<Texel> texels_;
  int clearedTexels_ = 0;
  Rect changed_;
  uint64_t version_ = 0;
  // Reused between strokes: contacts splatted onto a face, then blurred by the brush.
  std::vector<float> splat_, blurred_;
  // Contacts not stamped yet, all of one brush (`pendingStroke_`, with the latest stroke's time).
  std::vector<glm::vec3> pending_;
  Stroke pendingStroke_;
};

}  // namespace engine
