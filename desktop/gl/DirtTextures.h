#pragma once

#include <cstdint>
#include <map>
#include <unordered_map>

namespace engine {
class DirtMask;
}

namespace desktop {

// GPU copies of the dirt masks (RG float: dirt left, wet until) and the baked grime pictures. A mask's
// texture is made on first use; after that each frame sends only the region stamped since the last one.
class DirtTextures {
 public:
  DirtTextures() = default;
  ~DirtTextures();
  DirtTextures(const DirtTextures&) = delete;
  DirtTextures& operator=(const DirtTextures&) = delete;

  // The mask's texture, brought up to date.
  unsigned mask(engine::DirtMask& mask);
  // The grime picture of this seed (made once, tiling).
  unsigned grime(int32_t seed);
  // Frees the textures of masks not asked for since the last call (their parts are gone or hidden).
  void endFrame();

 private:
  struct Entry {
    unsigned texture = 0;
    bool used = false;
  };
  std::unordered_map<uint64_t, Entry> masks_;
  std::map<int32_t, unsigned> grime_;
};

}  // namespace desktop
