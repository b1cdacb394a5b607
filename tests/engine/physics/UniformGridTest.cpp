#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "engine/physics/UniformGrid.h"

using engine::Aabb;
using engine::UniformGrid;

namespace {

// Boxes of car parts' sizes scattered over a yard, and areas short like a particle's step, many of them
// starting just before a box on its low sides (where only a neighbouring cell's list can know it), plus
// long ones crossing many cells.
struct Yard {
  std::vector<Aabb> boxes;
  UniformGrid grid;

  explicit Yard(unsigned seed, int count) : rng(seed) {
    std::uniform_real_distribution<float> across(0.0f, 30.0f), up(0.0f, 1.5f), size(0.05f, 3.0f);
    for (int i = 0; i < count; ++i) {
      const glm::vec3 at(across(rng), up(rng), across(rng));
      boxes.push_back(Aabb{at, at + glm::vec3(size(rng), size(rng), size(rng))});
    }
    grid.build(boxes, 0.3f, 1u << 17, 0.3f);
  }

  Aabb area(int i) {
    std::uniform_real_distribution<float> unit(0.0f, 1.0f), across(-2.0f, 32.0f), up(-0.5f, 2.0f);
    glm::vec3 start(across(rng), up(rng), across(rng));
    if (i % 2 == 0) {
      // Just below a box's low corner on some axes.
      const Aabb& b = boxes[static_cast<std::size_t>(i / 2) % boxes.size()];
      start = b.min - glm::vec3(unit(rng), unit(rng), unit(rng)) * 0.35f;
    }
    const float reach = i % 10 == 1 ? 6.0f : 0.3f;
    return Aabb{start, start + glm::vec3(unit(rng), unit(rng), unit(rng)) * reach};
  }

  std::vector<uint32_t> overlapping(const Aabb& a) const {
    std::vector<uint32_t> out;
    for (uint32_t k = 0; k < boxes.size(); ++k) {
      if (boxes[k].overlaps(a)) out.push_back(k);
    }
    return out;
  }

  std::mt19937 rng;
};

TEST(UniformGrid, QueryVisitsEveryOverlappingBoxOnce) {
  Yard yard(5, 300);
  int found = 0;
  for (int i = 0; i < 20000; ++i) {
    const Aabb a = yard.area(i);
    std::vector<uint32_t> visited;
    yard.grid.query(a, [&](uint32_t k) { visited.push_back(k); });
    std::sort(visited.begin(), visited.end());
    ASSERT_EQ(visited, yard.overlapping(a)) << i;
    found += visited.empty() ? 0 : 1;
  }
  // The areas must meet boxes often enough to check something.
  EXPECT_GT(found, 5000);
}

TEST(UniformGrid, OpenBoxHoldsNoShortAreaThatMeetsABox) {
  Yard yard(9, 120);
  std::uniform_real_distribution<float> unit(0.0f, 1.0f), across(0.0f, 30.0f), up(0.0f, 1.5f);
  int opened = 0;
  for (int i = 0; i < 400; ++i) {
    const glm::vec3 p(across(yard.rng), up(yard.rng), across(yard.rng));
    Aabb open;
    // Refused where p's own cell has a box near it.
    if (!yard.grid.openBoxAround(p, 2048, open)) continue;
    ++opened;
    // Around p, but for the thin margin it keeps inside its cells.
    ASSERT_TRUE((Aabb{open.min - glm::vec3(0.02f), open.max + glm::vec3(0.02f)}.overlaps(Aabb{p, p}))) << i;
    for (int j = 0; j < 200; ++j) {
      const glm::vec3 start = open.min + (open.max - open.min) * glm::vec3(unit(yard.rng), unit(yard.rng), unit(yard.rng));
      const Aabb step{start, start + glm::vec3(unit(yard.rng), unit(yard.rng), unit(yard.rng)) * 0.3f};
      ASSERT_TRUE(yard.overlapping(step).empty()) << i << " " << j;
      // Nor does any area inside the box grown by the reach on its high sides, however long.
      const glm::vec3 grownMax = open.max + glm::vec3(0.3f);
      const glm::vec3 corner = open.min + (grownMax - open.min) * glm::vec3(unit(yard.rng), unit(yard.rng), unit(yard.rng));
      const Aabb inside = Aabb::ofPoints(corner, j % 2 == 0 ? grownMax : open.min);
      ASSERT_TRUE(yard.overlapping(inside).empty()) << i << " " << j;
    }
  }
  EXPECT_GT(opened, 50);
}

}  // namespace
