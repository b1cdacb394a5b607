/*
 * Keeps GL textures for dirt masks and grime patterns. mask() uploads a mask whole on first use
 * and later just the rectangle that changed; grime() bakes one tiling texture per seed and keeps
 * it until destruction. mask() also marks its entry as used, and endFrame() deletes the unmarked
 * ones, so a mask left out for a frame is uploaded whole when it returns. The GL context must be
 * current throughout, for the destructor too.
 */
#include "desktop/gl/DirtTextures.h"

#include <vector>

#include "desktop/gl/Gl.h"

#include "desktop/gl/GrimeTexture.h"
#include "engine/dirt/DirtMask.h"

namespace desktop {
namespace {

constexpr int kGrimeSize = 128;
using Texel = engine::DirtMask::Texel;
static_assert(sizeof(Texel) == 2 * sizeof(float), "mask texels upload as RG floats");

// The generation is part of the key, so a mask that takes over an old index does not pick up the
// earlier one's texture.
uint64_t keyOf(const engine::DirtMask& mask) {
  const engine::ObjectId id = mask.objectId();
  return (static_cast<uint64_t>(id.index) << 32) | id.generation;
}

// Sends one rectangle straight out of the full atlas: the row length gives the stride and the
// skips move to the corner. The far edges are exclusive, so x0 = 10 and x1 = 14 send 4 columns.
// The texture must already be bound.
void upload(const engine::DirtMask& mask, const engine::DirtMask::Rect& r) {
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, engine::DirtMask::kAtlasWidth);
  glPixelStorei(GL_UNPACK_SKIP_PIXELS, r.x0);
  glPixelStorei(GL_UNPACK_SKIP_ROWS, r.y0);
  glTexSubImage2D(GL_TEXTURE_2D, 0, r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0, GL_RG, GL_FLOAT, mask.texels().data());
  // Unpack settings belong to the context, not the texture; left in place they would garble later
  // uploads such as grime().
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
  glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
}

}  // namespace

DirtTextures::~DirtTextures() {
  for (auto& [key, e] : masks_) glDeleteTextures(1, &e.texture);
  for (auto& [seed, t] : grime_) glDeleteTextures(1, &t);
}

unsigned DirtTextures::mask(engine::DirtMask& mask) {
  constexpr int W = engine::DirtMask::kAtlasWidth, H = engine::DirtMask::kAtlasHeight;
  Entry& e = masks_[keyOf(mask)];
  e.used = true;
  if (e.texture) {
    glBindTexture(GL_TEXTURE_2D, e.texture);
    const engine::DirtMask::Rect changed = mask.takeChanged();
    if (!changed.empty() && !mask.texels().empty()) upload(mask, changed);
    return e.texture;
  }
  glGenTextures(1, &e.texture);
  glBindTexture(GL_TEXTURE_2D, e.texture);
  // GL's default minifying filter needs mipmaps, and masks get none, so without this the texture
  // would be incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, gl::floatTextureFilter());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, gl::floatTextureFilter());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // The result is dropped because the whole mask is uploaded below.
  mask.takeChanged();
  // A mask never stamped is dirty and dry everywhere.
  const std::vector<Texel> fresh(mask.texels().empty() ? static_cast<std::size_t>(W * H) : 0);
  const Texel* data = mask.texels().empty() ? fresh.data() : mask.texels().data();
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RG32F, W, H, 0, GL_RG, GL_FLOAT, data);
  return e.texture;
}

unsigned DirtTextures::grime(int32_t seed) {
  auto it = grime_.find(seed);
  // A cached texture is returned without being bound, unlike one just baked, so callers have to
  // bind it themselves.
  if (it != grime_.end()) return it->second;
  const std::vector<uint8_t> pixels = bakeGrime(seed, kGrimeSize);
  unsigned t = 0;
  glGenTextures(1, &t);
  glBindTexture(GL_TEXTURE_2D, t);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kGrimeSize, kGrimeSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  // Must follow the upload, since the smaller levels are computed from level 0.
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  grime_.emplace(seed, t);
  return t;
}

void DirtTextures::endFrame() {
  for (auto it = masks_.begin(); it != masks_.end();) {
    if (!it->second.used) {
      glDeleteTextures(1, &it->second.texture);
      it = masks_.erase(it);
    } else {
      // Cleared for the next frame, in which mask() has to set it again to keep the texture.
      it->second.used = false;
      ++it;
    }
  }
}

}  // namespace desktop
