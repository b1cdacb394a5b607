// Draws the game's icon, a drop of water washing a muddy splash off a blue tile, into a PNG of the
// given size. Run at build time for each size the desktop asks for, so no image file is kept in the tree.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace {

struct Color {
  float r, g, b, a;
};

Color mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Paints `top` over `under` (straight alpha).
Color over(Color top, Color under) {
  const float a = top.a + under.a * (1 - top.a);
  if (a <= 0) return {0, 0, 0, 0};
  auto channel = [&](float t, float u) { return (t * top.a + u * under.a * (1 - top.a)) / a; };
  return {channel(top.r, under.r), channel(top.g, under.g), channel(top.b, under.b), a};
}

// Signed distance to a rounded square filling the unit square with a margin.
float roundedSquare(float x, float y, float margin, float radius) {
  const float half = 0.5f - margin;
  const float qx = std::fabs(x - 0.5f) - (half - radius);
  const float qy = std::fabs(y - 0.5f) - (half - radius);
  const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
  return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

// Signed distance to a drop: a circle and the cone from its tip that touches it (y grows downwards).
float drop(float x, float y, float cx, float cy, float r, float tipY) {
  const float circle = std::hypot(x - cx, y - cy) - r;
  const float height = cy - tipY;
  const float sinHalf = r / height;
  const float cosHalf = std::sqrt(1 - sinHalf * sinHalf);
  // Distance to the cone's two sides, in the half above the points where they touch the circle.
  const float dx = std::fabs(x - cx), dy = y - tipY;
  const float side = dx * cosHalf - dy * sinHalf;
  const float touchY = tipY + height * cosHalf * cosHalf;
  const float cone = y < touchY ? std::max(side, tipY - y) : circle;
  return std::min(circle, cone);
}

// A blob of mud: a circle with a wobbly rim.
float splash(float x, float y, float cx, float cy, float r) {
  const float angle = std::atan2(y - cy, x - cx);
  const float rim = r * (1 + 0.18f * std::sin(angle * 7) + 0.08f * std::sin(angle * 3 + 1));
  return std::hypot(x - cx, y - cy) - rim;
}

float coverage(float distance, float pixel) { return std::clamp(0.5f - distance / pixel, 0.0f, 1.0f); }

Color shade(float x, float y, float pixel) {
  Color c{0, 0, 0, 0};
  const float tile = roundedSquare(x, y, 0.04f, 0.18f);
  Color sky = mix(Color{0.26f, 0.70f, 0.95f, 1}, Color{0.05f, 0.36f, 0.78f, 1}, y);
  sky.a = coverage(tile, pixel);
  c = over(sky, c);
  // Mud in the lower left, cut away where the water has been.
  const float mud = std::max(splash(x, y, 0.30f, 0.74f, 0.17f), -(std::hypot(x - 0.5f, y - 0.55f) - 0.26f));
  Color brown{0.45f, 0.30f, 0.16f, 0.9f * coverage(std::max(mud, tile), pixel)};
  c = over(brown, c);
  // The drop with its rim, body and a glint.
  const float body = drop(x, y, 0.56f, 0.58f, 0.22f, 0.12f);
  c = over(Color{0.02f, 0.22f, 0.52f, coverage(body - 0.025f, pixel)}, c);
  Color water = mix(Color{0.93f, 0.98f, 1, 1}, Color{0.55f, 0.85f, 1, 1}, std::clamp((y - 0.2f) / 0.6f, 0.0f, 1.0f));
  water.a = coverage(body, pixel);
  c = over(water, c);
  const float glint = std::hypot((x - 0.47f) / 0.05f, (y - 0.55f) / 0.11f) - 1;
  c = over(Color{1, 1, 1, 0.85f * coverage(glint * 0.05f, pixel)}, c);
  // Spray flying off to the right.
  struct Droplet {
    float x, y, r;
  };
  for (const Droplet& d : {Droplet{0.84f, 0.30f, 0.035f}, Droplet{0.88f, 0.45f, 0.025f}, Droplet{0.80f, 0.20f, 0.02f}}) {
    c = over(Color{0.93f, 0.98f, 1, coverage(std::hypot(x - d.x, y - d.y) - d.r, pixel)}, c);
  }
  return c;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s SIZE FILE.png\n", argv[0]);
    return 2;
  }
  const int size = std::atoi(argv[1]);
  if (size < 16 || size > 4096) {
    std::fprintf(stderr, "%s: %s is not a size from 16 to 4096\n", argv[0], argv[1]);
    return 2;
  }
  // Four by four samples a pixel keep the edges smooth at 64 px too.
  constexpr int kSamples = 4;
  const float pixel = 1.0f / static_cast<float>(size);
  std::vector<unsigned char> rgba(static_cast<std::size_t>(size) * size * 4);
  for (int py = 0; py < size; ++py) {
    for (int px = 0; px < size; ++px) {
      float sum[4] = {0, 0, 0, 0};
      for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
          const float x = (px + (sx + 0.5f) / kSamples) * pixel;
          const float y = (py + (sy + 0.5f) / kSamples) * pixel;
          const Color c = shade(x, y, pixel / kSamples);
          sum[0] += c.r * c.a, sum[1] += c.g * c.a, sum[2] += c.b * c.a, sum[3] += c.a;
        }
      }
      unsigned char* out = &rgba[(static_cast<std::size_t>(py) * size + px) * 4];
      const float alpha = sum[3] / (kSamples * kSamples);
      for (int k = 0; k < 3; ++k) {
        const float value = sum[3] > 0 ? sum[k] / sum[3] : 0;
        out[k] = static_cast<unsigned char>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255));
      }
      out[3] = static_cast<unsigned char>(std::lround(alpha * 255));
    }
  }
  if (!stbi_write_png(argv[2], size, size, 4, rgba.data(), size * 4)) {
    std::fprintf(stderr, "%s: %s cannot be written\n", argv[0], argv[2]);
    return 1;
  }
  return 0;
}
