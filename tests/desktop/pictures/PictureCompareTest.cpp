// The comparison behind the screen pictures: it must let a driver's rounding through and stop a missing
// icon.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "tests/desktop/pictures/PictureCompare.h"

namespace {

using pictures::Picture;

void fill(Picture& p, int x0, int y0, int x1, int y1, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      std::uint8_t* px = p.at(x, y);
      px[0] = r;
      px[1] = g;
      px[2] = b;
    }
  }
}

// A 1280x720 screen: a blue backdrop with an orange badge holding a white lock-sized glyph (`shift` pixels
// to the right), and a line of white "text" strokes.
Picture screen(bool withGlyph, int shift = 0) {
  Picture p = pictures::blankPicture(1280, 720);
  fill(p, 0, 0, 1280, 720, 30, 80, 160);
  fill(p, 600 + shift, 300, 648 + shift, 348, 230, 120, 30);
  if (withGlyph) fill(p, 612 + shift, 310, 636 + shift, 338, 250, 250, 250);
  for (int x = 100; x < 500; x += 6) fill(p, x, 600, x + 2, 620, 255, 255, 255);
  return p;
}

struct Case {
  const char* name;
  std::function<Picture()> actual;
  bool same;
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class PictureCompareCase : public testing::TestWithParam<Case> {};

TEST_P(PictureCompareCase, ScaledPictureAgainstTheReference) {
  const Picture reference = pictures::downscale(screen(true), 320);
  ASSERT_EQ(reference.width, 320);
  ASSERT_EQ(reference.height, 180);
  const Picture actual = pictures::downscale(GetParam().actual(), 320);
  const pictures::PictureDifference d = pictures::comparePictures(actual, reference);
  EXPECT_EQ(pictures::samePicture(d), GetParam().same)
      << d.differingPixels << " differing pixels, largest difference " << d.largest;
  if (d.sameSize) {
    EXPECT_EQ(d.map.width, 320);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PictureCompareCase,
    testing::Values(
        Case{"identical", [] { return screen(true); }, true},
        // Every channel a few levels off, as another rasteriser's blending rounds.
        Case{"rounded",
             [] {
               Picture p = screen(true);
               for (std::size_t i = 0; i < p.rgb.size(); ++i) {
                 const int v = p.rgb[i] + static_cast<int>(i % 7) - 3;
                 p.rgb[i] = static_cast<std::uint8_t>(std::clamp(v, 0, 255));
               }
               return p;
             },
             true},
        // The badge a pixel over, as a position rounded the other way.
        Case{"badge a pixel over", [] { return screen(true, 1); }, true},
        Case{"lock glyph missing", [] { return screen(false); }, false},
        Case{"badge moved", [] { return screen(true, 40); }, false},
        Case{"other shape", [] { return pictures::blankPicture(800, 600); }, false}),
    [](const testing::TestParamInfo<Case>& info) {
      std::string name = info.param.name;
      for (char& c : name) {
        if (c == ' ') c = '_';
      }
      return name;
    });

}  // namespace
