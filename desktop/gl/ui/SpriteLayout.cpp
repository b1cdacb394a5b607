/*
 * Works out, without drawing anything, the sprite details that must come out the same each time: a
 * hair colour picked by hashing a name, and the column heights of a coin pile picked by day. Both
 * results depend on the arguments alone.
 */
#include "desktop/gl/ui/SpriteLayout.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace desktop {
namespace {

constexpr int kLastDay = 7;

// FNV-1a: stable across builds and platforms, unlike std::hash.
std::uint32_t nameHash(const std::string& name) {
  std::uint32_t h = 2166136261u;
  for (unsigned char c : name) {
    h ^= c;
    h *= 16777619u;
  }
  return h;
}

}  // namespace

glm::vec3 avatarHairColour(const std::string& name) {
  static const std::array<glm::vec3, 5> kHair{{{0.32f, 0.2f, 0.12f},
                                               {0.12f, 0.1f, 0.1f},
                                               {0.92f, 0.74f, 0.35f},
                                               {0.72f, 0.3f, 0.14f},
                                               {0.3f, 0.45f, 0.85f}}};
  return kHair[(nameHash(name) >> 12) % kHair.size()];
}

std::vector<int> coinPileColumns(int day) {
  day = std::clamp(day, 1, kLastDay);
  const int coins = 2 * day;
  const int columns = std::min(4, (day + 1) / 2);
  // Day 5 has 10 coins in 3 columns: 3 each and 1 spare, giving 3, 4, 3. Day 7 has 14 in 4
  // columns, giving 3, 4, 4, 3.
  std::vector<int> heights(static_cast<std::size_t>(columns), coins / columns);
  // The spare coins go to the middle columns first, so the pile peaks in the centre.
  int spare = coins % columns;
  // This ends because there are fewer spares than columns, and the widening offset reaches each
  // column once.
  for (int offset = 0; spare > 0; ++offset) {
    const int middle = (columns - 1) / 2;
    for (int c : {middle - offset, middle + 1 + offset}) {
      if (spare > 0 && c >= 0 && c < columns) {
        ++heights[static_cast<std::size_t>(c)];
        --spare;
      }
    }
  }
  return heights;
}

}  // namespace desktop
