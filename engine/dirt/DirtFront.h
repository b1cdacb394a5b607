#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/dirt/DirtTexel.h"
#include "engine/dirt/MaskGrid.h"

namespace engine {

// Where a part is drawn clean: the texels the jet struck most go first, then those nearest to struck ones,
// spreading outward over the box (across its edges) with a noisy edge, until the drawn clean area is the
// share the game asks for (a histogram of that order gives the threshold). A texel once drawn clean stays
// so: dirt never comes back where the player saw paint. The renderer gets one value a texel, below the
// threshold where it is drawn clean: the threshold plus the texel's signed distance to the drawn edge.
class DirtFront {
 public:
  // Recomputes the order and the threshold for `share` (0 to 1) of the box's area drawn clean. An empty
  // `texels` reads as a mask never stamped (dirty everywhere).
  void update(const MaskGrid& grid, std::span<const DirtTexel> texels, float share, int32_t seed);

  // One value a texel, in the mask's storage order, below the threshold where drawn clean and changing by
  // one a metre across the edge; empty before the first update.
  const std::vector<float>& order() const { return order_; }
  // Texels whose order lies below this are drawn clean.
  float threshold() const { return threshold_; }
  // Shares of the box's area (not of its texels): drawn clean; struck (mask below half its starting dirt);
  // and of the struck area, the share drawn clean (1 when nothing is struck).
  float shown() const { return shown_; }
  float struck() const { return struck_; }
  float struckShown() const { return struckShown_; }
  // Counts the updates, so a reader knows when to fetch the order again.
  uint64_t version() const { return version_; }

 private:
  struct Edge {
    int from, to;
    float length;
  };
  void prepare(const MaskGrid& grid, int32_t seed);
  void spreadDistances(const MaskGrid& grid, std::vector<float>& distance) const;
  float thresholdFor(const MaskGrid& grid, float target) const;
  void drawEdges(const MaskGrid& grid);

  std::vector<float> order_;
  std::vector<uint8_t> latched_;
  bool anyLatched_ = false;
  // A fixed noise a texel that ruffles the spreading edge.
  std::vector<float> noise_;
  // Texel pairs that meet across an edge of the box, and how far apart their centres are over the edge.
  std::vector<Edge> edges_;
  float threshold_ = -1.0f;
  float shown_ = 0.0f, struck_ = 0.0f, struckShown_ = 1.0f;
  uint64_t version_ = 0;
};

}  // namespace engine
