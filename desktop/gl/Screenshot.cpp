/*
 * Reads the finished frame back from OpenGL, turns it upright, makes it opaque and hands it to
 * stb_image_write as a PNG.
 */
#include "desktop/gl/Screenshot.h"
#include "desktop/gl/Gl.h"

#include <cstdint>
#include <vector>


#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace desktop {

bool writeScreenshot(const std::filesystem::path& file, glm::ivec2 size, std::string& error) {
  if (size.x <= 0 || size.y <= 0) {
    error = "the window has no drawable area";
    return false;
  }
  const std::size_t stride = static_cast<std::size_t>(size.x) * 4;
  std::vector<uint8_t> pixels(stride * static_cast<std::size_t>(size.y));
  // Rows are packed tightly, so GL writes exactly `stride` bytes a row and fills `pixels` without
  // padding.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  // GL_BACK names a buffer of the window, so the window's framebuffer must be bound, before the
  // swap.
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  if (const GLenum err = glGetError(); err != GL_NO_ERROR) {
    error = "reading the frame failed (GL error " + std::to_string(err) + ")";
    return false;
  }
  // GL rows run bottom to top; PNG rows top to bottom. Alpha is forced opaque.
  std::vector<uint8_t> flipped(pixels.size());
  for (int y = 0; y < size.y; ++y) {
    // At a height of 600, output row 0 takes GL row 599.
    const uint8_t* src = pixels.data() + stride * static_cast<std::size_t>(size.y - 1 - y);
    uint8_t* dst = flipped.data() + stride * static_cast<std::size_t>(y);
    for (std::size_t x = 0; x < stride; x += 4) {
      dst[x] = src[x];
      dst[x + 1] = src[x + 1];
      dst[x + 2] = src[x + 2];
      dst[x + 3] = 255;
    }
  }
  std::error_code ec;
  // A failure stays in `ec` unread, as the write below then fails and reports it.
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  if (!stbi_write_png(file.string().c_str(), size.x, size.y, 4, flipped.data(), static_cast<int>(stride))) {
    error = "cannot be written";
    return false;
  }
  return true;
}

}  // namespace desktop
