#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/dirt/DirtFront.h"
#include "engine/dirt/DirtLook.h"
#include "engine/dirt/DirtTexel.h"
#include "engine/dirt/MaskGrid.h"

namespace engine {

// How much dirt is left over a part's surface, box-projected: the six faces of a box in the object's local
// frame (normally its collider's), each a grid of texels holding the share of the starting dirt still there
// (1 dirty, 0 clean) and until when the texel is wet. A point is looked up by its local position and normal,
// never by mesh coordinates, so any mesh that fits inside the box gets the same mask. Plain data: the dirt
// stamper writes it in the physics step, the game says how much of the part to draw clean, the renderer
// reads both through the front.
class DirtMask : public Component {
 public:
  // Longest texel side, in the box's units (metres for the game's parts). Memory grows with the parts'
  // area: the shipped vehicles hold 2,100 (bicycle) to 11,700 (delivery van) texels, 21 bytes each here
  // (the texel, its order, noise and latch) and 14 on the GPU plus the atlas's gaps: 43 to 241 KB a vehicle
  // in memory, where 24x24 texels a face (17 cm on a 4 m side) took 28 KB a part, 276 KB for the van.
  static constexpr float kMaxTexelSize = 0.08f;
  static constexpr int kFaces = 6;

  using Texel = DirtTexel;
  using Rect = MaskGrid::Rect;
  // The region of each face changed since the last look, in the face's own texels.
  struct Changes {
    std::array<Rect, kFaces> faces{};
    bool empty() const {
      for (const Rect& r : faces) {
        if (!r.empty()) return false;
      }
      return true;
    }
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
  explicit DirtMask(glm::vec3 center = glm::vec3(0.0f), glm::vec3 size = glm::vec3(1.0f),
                    float maxTexelSize = kMaxTexelSize);

  glm::vec3 center() const { return center_; }
  glm::vec3 size() const { return grid_.half * 2.0f; }
  const MaskGrid& grid() const { return grid_; }

  // How the dirt looks, for the renderer (set by whoever builds the part).
  DirtLook look;

  // Lowers the dirt around each contact point (local frame) with a soft round brush that wraps over the
  // box's edges; contacts of one stroke add up exactly as if stamped one after another. Strokes of the same
  // brush are kept and stamped together when the mask is next read: the brush is linear, so many steps'
  // contacts cost one blur, and a run nobody watches pays only for what it reads.
  void stamp(std::span<const glm::vec3> localPoints, const Stroke& stroke);

  // The dirt left at a local point whose surface faces `localNormal` (nearest texel).
  float dirtAt(glm::vec3 localPoint, glm::vec3 localNormal) const;
  // Share of texels holding less than half their starting dirt (every texel counts alike).
  float cleared() const {
    settle();
    return static_cast<float>(clearedTexels_) / static_cast<float>(grid_.texelCount);
  }

  // Texels of each face in turn (see MaskGrid), row by row; empty until the first stamp (every texel fully
  // dirty and dry): a level builds masks for parts that may never see water.
  const std::vector<Texel>& texels() const {
    settle();
    return texels_;
  }
  // Which face a local normal selects: +x -x +y -y +z -z as 0..5.
  static int faceOf(glm::vec3 localNormal);
  // The regions changed since the last call, then forgets them (for the one renderer that uploads them).
  Changes takeChanged();
  // Counts every stamp that changed something.
  uint64_t version() const {
    settle();
    return version_;
  }

  // The share of the box's area to draw clean (0 to 1): the game's progress for the part.
  void showClean(float share) { share_ = share; }
  float cleanShare() const { return share_; }
  // What is drawn clean, brought up to date with the stamps and the share.
  const DirtFront& front() const;

 private:
  // A kept contact: relative to the box's centre, with the face it lies nearest to.
  struct Contact {
    glm::vec3 q;
    int ownFace;
  };
  void stampFace(int face, std::span<const Contact> contacts, const Stroke& stroke);
  // Stamps the kept contacts. Reading is logically const: the texels are what they would have been had
  // every stroke been stamped at once.
  void settle() const;
  void stampPending();

  glm::vec3 center_;
  MaskGrid grid_;
  std::vector<Texel> texels_;
  int clearedTexels_ = 0;
  Changes changed_;
  uint64_t version_ = 0;
  // Contacts not stamped yet, all of one brush (`pendingStroke_`, with the latest stroke's time).
  std::vector<Contact> pending_;
  Stroke pendingStroke_;

  float share_ = 0.0f;
  DirtFront front_;
  bool frontFresh_ = false;
  uint64_t frontMaskVersion_ = 0;
  float frontShare_ = 0.0f;
};

}  // namespace engine
