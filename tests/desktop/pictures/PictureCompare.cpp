/*
 * Shrinks a rendered frame, measures how far it strays from a reference and moves both through PNG
 * files. Frames are first averaged down by downscale, then comparePictures tests each pixel
 * against the 3x3 surroundings of the same spot in the other picture, and samePicture turns the
 * count into a verdict. No state is kept between calls. Pictures are tightly packed RGB bytes, and
 * the PNG functions rely on that layout for their copies and row stride.
 */
#include "tests/desktop/pictures/PictureCompare.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

// The image reader's code is compiled into this test program by WindowSmokeTest.cpp; the writer's lives
// in the desktop library (its screenshots).
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

namespace pictures {

Picture blankPicture(int width, int height) {
  Picture p;
  p.width = width;
  p.height = height;
  p.rgb.assign(static_cast<std::size_t>(width) * height * 3, 0);
  return p;
}

Picture downscale(const Picture& source, int width) {
  // 1280x720 shrunk to 320 wide gives 720 * 320 / 1280 = 180 rows; the floor of 1 keeps a very
  // flat source from ending with no rows.
  const int height = std::max(1, static_cast<int>(std::lround(static_cast<double>(source.height) * width / source.width)));
  Picture out = blankPicture(width, height);
  std::vector<double> sums(out.rgb.size(), 0.0);
  std::vector<int> counts(static_cast<std::size_t>(width) * height, 0);
  const double sx = static_cast<double>(width) / source.width;
  const double sy = static_cast<double>(height) / source.height;
  for (int y = 0; y < source.height; ++y) {
    // Pixel centres decide the target row: at a scale of 0.25, row 3 gives 3.5 * 0.25 = 0.875 and
    // lands in row 0, row 4 gives 1.125 and lands in row 1.
    const int ty = std::min(height - 1, static_cast<int>((y + 0.5) * sy));
    for (int x = 0; x < source.width; ++x) {
      const int tx = std::min(width - 1, static_cast<int>((x + 0.5) * sx));
      const std::size_t t = static_cast<std::size_t>(ty) * width + tx;
      const std::uint8_t* p = source.at(x, y);
      for (int c = 0; c < 3; ++c) sums[t * 3 + c] += p[c];
      ++counts[t];
    }
  }
  for (std::size_t t = 0; t < counts.size(); ++t) {
    for (int c = 0; c < 3; ++c) {
      // When enlarging, some target pixels receive no source pixel; they turn black instead of
      // dividing by zero.
      out.rgb[t * 3 + c] = counts[t] ? static_cast<std::uint8_t>(std::lround(sums[t * 3 + c] / counts[t])) : 0;
    }
  }
  return out;
}

namespace {

// How far `value` lies outside the range of `picture`'s channel c over the 3x3 pixels around (x, y).
int outsideNeighbours(const Picture& picture, int x, int y, int c, int value) {
  int lo = 255, hi = 0;
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      const int nx = std::clamp(x + dx, 0, picture.width - 1), ny = std::clamp(y + dy, 0, picture.height - 1);
      const int v = picture.at(nx, ny)[c];
      lo = std::min(lo, v);
      hi = std::max(hi, v);
    }
  }
  // At most one of the two distances is positive: with neighbours from 80 to 160, a value of 190
  // is 30 outside and 100 is 0.
  return std::max({0, lo - value, value - hi});
}

}  // namespace

PictureDifference comparePictures(const Picture& actual, const Picture& reference) {
  PictureDifference d;
  d.sameSize = actual.width == reference.width && actual.height == reference.height;
  // The map stays empty here, so callers must check sameSize before using it.
  if (!d.sameSize) return d;
  d.map = blankPicture(reference.width, reference.height);
  for (int y = 0; y < reference.height; ++y) {
    for (int x = 0; x < reference.width; ++x) {
      const std::uint8_t* a = actual.at(x, y);
      const std::uint8_t* r = reference.at(x, y);
      // An edge or a glyph that moved by less than a pixel takes values between its neighbours' in the
      // other picture; only a value outside them, either way round, is a change.
      int worst = 0;
      for (int c = 0; c < 3; ++c) {
        // Both directions are needed: where a small bright dot is missing from `actual`, its plain
        // backdrop still fits the reference's neighbours, and only the reverse check notices.
        worst = std::max({worst, outsideNeighbours(reference, x, y, c, a[c]), outsideNeighbours(actual, x, y, c, r[c])});
      }
      d.largest = std::max(d.largest, worst);
      std::uint8_t* m = d.map.at(x, y);
      if (worst > kChannelTolerance) {
        ++d.differingPixels;
        m[0] = 255;
        m[1] = m[2] = 0;
      } else {
        // Dividing the sum by 6 halves the mean, so grey stops at 127 and the red marks stand out.
        const auto grey = static_cast<std::uint8_t>((r[0] + r[1] + r[2]) / 6);
        m[0] = m[1] = m[2] = grey;
      }
    }
  }
  return d;
}

bool samePicture(const PictureDifference& d) { return d.sameSize && d.differingPixels <= kMaxDifferingPixels; }

std::optional<Picture> loadPng(const std::filesystem::path& file, std::string& error) {
  int w = 0, h = 0, n = 0;
  // The final 3 makes stb deliver three channels whatever the file holds, which the copy below
  // counts on.
  unsigned char* data = stbi_load(file.c_str(), &w, &h, &n, 3);
  if (!data) {
    error = "cannot read " + file.string() + ": " + (stbi_failure_reason() ? stbi_failure_reason() : "unknown");
    return std::nullopt;
  }
  Picture p = blankPicture(w, h);
  std::copy(data, data + p.rgb.size(), p.rgb.begin());
  stbi_image_free(data);
  return p;
}

bool savePng(const std::filesystem::path& file, const Picture& picture, std::string& error) {
  std::error_code ec;
  // The error code is not reported itself; a folder that could not be made shows up as a failed
  // write.
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  if (!stbi_write_png(file.c_str(), picture.width, picture.height, 3, picture.rgb.data(), picture.width * 3)) {
    error = "cannot write " + file.string();
    return false;
  }
  return true;
}

}  // namespace pictures
