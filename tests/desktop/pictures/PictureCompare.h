#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace pictures {

// An RGB picture, rows from the top.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;

  std::uint8_t* at(int x, int y) { return &rgb[(static_cast<std::size_t>(y) * width + x) * 3]; }
  const std::uint8_t* at(int x, int y) const { return &rgb[(static_cast<std::size_t>(y) * width + x) * 3]; }
};

Picture blankPicture(int width, int height);

// Box-filtered to `width` pixels wide, keeping the shape: each pixel is the mean of the source pixels whose
// centres fall inside it. Averaging blocks of pixels also evens out the driver's rounding of edges and text.
Picture downscale(const Picture& source, int width);

// How far a picture is from its reference.
struct PictureDifference {
  bool sameSize = false;
  // Pixels with a channel further than the tolerance outside the other picture's values around them.
  int differingPixels = 0;
  // The largest such distance found anywhere (0 to 255).
  int largest = 0;
  // The reference in grey with the differing pixels in red: where to look.
  Picture map;
};

// A channel may lie this far (of 255) outside the other picture's values around it before the pixel
// counts as changed.
inline constexpr int kChannelTolerance = 24;
// This many changed pixels are still the same picture. A lock glyph or a coin icon of a badge at 1280x720
// covers a few dozen downscaled pixels, so leaving one out fails.
inline constexpr int kMaxDifferingPixels = 10;

PictureDifference comparePictures(const Picture& actual, const Picture& reference);
bool samePicture(const PictureDifference& d);

// PNG files: nullopt (with the reason in `error`) when the file cannot be read or written.
std::optional<Picture> loadPng(const std::filesystem::path& file, std::string& error);
bool savePng(const std::filesystem::path& file, const Picture& picture, std::string& error);

}  // namespace pictures
