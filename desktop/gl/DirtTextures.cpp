/*
 * Mirrors each dirt mask into two atlas textures and bakes grime pictures on demand, both kept in
 * maps owned by DirtTextures. mask() either creates and fills a new entry or patches an old one
 * from the mask's changed regions and its front's version. The upload helpers write to whichever
 * 2D texture is bound, so binding comes first everywhere. mask() also flags the entry as used, and
 * endFrame(), meant to run once after a frame's mask() calls, frees the unflagged entries and
 * clears the flags. All of it, the destructor included, needs the GL context current.
 */
#include "desktop/gl/DirtTextures.h"

#include <vector>

#include "desktop/gl/Gl.h"

#include "desktop/gl/GrimeTexture.h"
#include "desktop/gl/TexelPacking.h"
#include "engine/dirt/DirtMask.h"

namespace desktop {
namespace {

constexpr int kGrimeSize = 128;
using Texel = engine::DirtMask::Texel;

// Index and generation together form the key, so an index that returns with another generation
// gets an entry of its own instead of the old textures.
uint64_t keyOf(const engine::DirtMask& mask) {
  const engine::ObjectId id = mask.objectId();
  return (static_cast<uint64_t>(id.index) << 32) | id.generation;
}

// Leaves the new texture bound, which the callers' glTexImage2D relies on. The filter must not be
// a mipmap one, since only level 0 is ever filled.
unsigned makeTexture(int filter) {
  unsigned t = 0;
  glGenTextures(1, &t);
  glBindTexture(GL_TEXTURE_2D, t);
  gl::filterClamped(filter);
  return t;
}

// A region of one face into its place in the atlas, packed as the texture stores it.
void uploadTexels(const engine::MaskGrid::Face& face, const engine::MaskGrid::Rect& r, const Texel* faceData,
                  std::vector<float>& scratch) {
  // The rectangle is half-open and relative to the face: x0 = 3, x1 = 7 sends 4 columns, starting
  // at atlasX + 3.
  packTexels(faceData, face.nu, r, scratch);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glTexSubImage2D(GL_TEXTURE_2D, 0, face.atlasX + r.x0, face.atlasY + r.y0, r.x1 - r.x0, r.y1 - r.y0, GL_RGBA,
                  GL_FLOAT, scratch.data());
}

void uploadOrder(const engine::DirtMask& mask, std::vector<uint16_t>& scratch) {
  const engine::MaskGrid& grid = mask.grid();
  const std::vector<float>& order = mask.front().order();
  // Without exactly one order value per texel nothing is sent, and the texture keeps what it held,
  // which is 1 everywhere after creation.
  if (order.size() != static_cast<std::size_t>(grid.texelCount)) return;
  // Half floats take 2 bytes, so a row of 5 is 10 bytes; with an alignment of 4 GL would expect 12
  // and skew every following row.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 2);
  for (const engine::MaskGrid::Face& f : grid.faces) {
    packHalves(order.data() + f.offset, f.nu, {0, 0, f.nu, f.nv}, scratch);
    glTexSubImage2D(GL_TEXTURE_2D, 0, f.atlasX, f.atlasY, f.nu, f.nv, GL_RED, GL_HALF_FLOAT, scratch.data());
  }
}

}  // namespace

DirtTextures::~DirtTextures() {
  for (auto& [key, e] : masks_) {
    glDeleteTextures(1, &e.textures.texels);
    glDeleteTextures(1, &e.textures.order);
  }
  for (auto& [seed, t] : grime_) glDeleteTextures(1, &t);
}

DirtTextures::MaskTextures DirtTextures::mask(engine::DirtMask& mask) {
  const engine::MaskGrid& grid = mask.grid();
  Entry& e = masks_[keyOf(mask)];
  e.used = true;
  const engine::DirtFront& front = mask.front();
  // GL never hands out texture name 0, so zero marks an entry that the lookup above has just
  // created.
  if (e.textures.texels) {
    glBindTexture(GL_TEXTURE_2D, e.textures.texels);
    const engine::DirtMask::Changes changed = mask.takeChanged();
    if (!changed.empty() && !mask.texels().empty()) {
      for (int f = 0; f < engine::DirtMask::kFaces; ++f) {
        if (changed.faces[f].empty()) continue;
        const engine::MaskGrid::Face& face = grid.faces[f];
        uploadTexels(face, changed.faces[f], mask.texels().data() + face.offset, texelScratch_);
      }
    }
    // The order has no changed regions, only a version, so a moved front resends it for all faces.
    if (e.orderVersion != front.version()) {
      glBindTexture(GL_TEXTURE_2D, e.textures.order);
      uploadOrder(mask, orderScratch_);
      e.orderVersion = front.version();
    }
    return e.textures;
  }
  // Regions pending so far are dropped, because the whole mask is uploaded below.
  mask.takeChanged();
  // A mask never stamped is dirty and dry everywhere; the atlas's gaps are never sampled.
  const engine::MaskGrid::Rect atlas{0, 0, grid.atlasWidth, grid.atlasHeight};
  const std::vector<Texel> fresh(static_cast<std::size_t>(grid.atlasWidth) * grid.atlasHeight);
  packTexels(fresh.data(), grid.atlasWidth, atlas, texelScratch_);
  e.textures.texels = makeTexture(gl::floatTextureFilter());
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, grid.atlasWidth, grid.atlasHeight, 0, GL_RGBA, GL_FLOAT,
               texelScratch_.data());
  if (!mask.texels().empty()) {
    for (const engine::MaskGrid::Face& f : grid.faces) {
      uploadTexels(f, {0, 0, f.nu, f.nv}, mask.texels().data() + f.offset, texelScratch_);
    }
  }
  // Half floats filter everywhere (WebGL2 included), so the front's edge falls between texels, at the pixel.
  e.textures.order = makeTexture(GL_LINEAR);
  // Fills the whole atlas with 1 first, so the gaps and a front without a usable order hold a
  // defined value.
  const std::vector<float> dirty(static_cast<std::size_t>(grid.atlasWidth) * grid.atlasHeight, 1.0f);
  packHalves(dirty.data(), grid.atlasWidth, atlas, orderScratch_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 2);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R16F, grid.atlasWidth, grid.atlasHeight, 0, GL_RED, GL_HALF_FLOAT,
               orderScratch_.data());
  // Works on the order texture, still bound from makeTexture().
  uploadOrder(mask, orderScratch_);
  e.orderVersion = front.version();
  return e.textures;
}

unsigned DirtTextures::grime(int32_t seed) {
  // Pictures are cached by seed until the destructor; endFrame() does not touch them. A cached one
  // is returned without being bound.
  auto it = grime_.find(seed);
  if (it != grime_.end()) return it->second;
  const std::vector<uint8_t> pixels = bakeGrime(seed, kGrimeSize);
  unsigned t = 0;
  glGenTextures(1, &t);
  glBindTexture(GL_TEXTURE_2D, t);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kGrimeSize, kGrimeSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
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
    // Calling this twice with no mask() in between would free every entry, as the first call
    // clears the flags.
    if (!it->second.used) {
      glDeleteTextures(1, &it->second.textures.texels);
      glDeleteTextures(1, &it->second.textures.order);
      it = masks_.erase(it);
    } else {
      it->second.used = false;
      ++it;
    }
  }
}

}  // namespace desktop
