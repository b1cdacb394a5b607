#pragma once

#include <cstdint>
#include <map>
#include <unordered_map>
#include <vector>

namespace engine {
class DirtMask;
}

namespace desktop {

// GPU copies of the dirt masks and the baked grime pictures. Each mask has two atlas textures: its texels
// (RGBA float: dirt left, wet until, seconds to dry, unused), and the clean order of its front (half
// float), which the shader compares with the front's threshold. A mask's textures are made on first use;
// after that each frame sends only the faces' regions stamped since the last one, and the order when the
// front moved.
class DirtTextures {
 public:
  struct MaskTextures {
    unsigned texels = 0;
    unsigned order = 0;
  };

  DirtTextures() = default;
  ~DirtTextures();
  DirtTextures(const DirtTextures&) = delete;
  DirtTextures& operator=(const DirtTextures&) = delete;

  // The mask's textures, brought up to date.
  MaskTextures mask(engine::DirtMask& mask);
  // The grime picture of this seed (made once, tiling).
  unsigned grime(int32_t seed);
  // Frees the textures of masks not asked for since the last call (their parts are gone or hidden).
  void endFrame();

 private:
  struct Entry {
    MaskTextures textures;
    uint64_t orderVersion = 0;
    bool used = false;
  };
  std::unordered_map<uint64_t, Entry> masks_;
  // Reused for every upload: the packed copies the driver takes as they are.
  std::vector<float> texelScratch_;
  std::vector<uint16_t> orderScratch_;
  std::map<int32_t, unsigned> grime_;
};

}  // namespace desktop
