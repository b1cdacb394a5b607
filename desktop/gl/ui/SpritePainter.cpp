/*
 * Builds pictures from plain painter shapes laid over one another, so the order of the calls
 * decides what hides what. Control enters through draw, which picks a routine by the shape's kind;
 * the routine then places its parts as fractions of the rectangle it was given. Parts start from
 * copies of the caller's style, so its turn and pivot carry through unless a routine replaces
 * them. Nothing is remembered between calls, but the painter must have been begun for the frame
 * before the first one.
 */
#include "desktop/gl/ui/SpritePainter.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/gtc/constants.hpp>

#include "desktop/gl/ui/SpriteLayout.h"

namespace desktop {
namespace {

// Scales the colour channels only; the alpha passes through, so a darker part is no more or less
// see-through than the rest.
glm::vec4 shade(glm::vec4 c, float k) { return glm::vec4(glm::vec3(c) * k, c.a); }

// The square of side s centred in the rect, for pictures that keep their aspect.
void square(glm::vec2& min, glm::vec2& size) {
  const float s = std::min(size.x, size.y);
  // Both arguments are changed in place: a 100 by 60 rect becomes 60 by 60 and its corner moves 20
  // pixels right.
  min += (size - glm::vec2(s)) * 0.5f;
  size = glm::vec2(s);
}

}  // namespace

// Draws a line with round ends as a turned pill. The angle and pivot of the base style are
// replaced by the bar's own, so its direction comes from a and b alone; the base still supplies
// the shape.
void SpritePainter::bar(glm::vec2 a, glm::vec2 b, float thickness, glm::vec4 color, const Painter2D::Style& base) {
  const glm::vec2 d = b - a;
  const float length = glm::length(d);
  // Two equal points have no direction, so nothing is drawn, not even a dot.
  if (length <= 0.0f) return;
  const glm::vec2 centre = (a + b) * 0.5f;
  Painter2D::Style s = base;
  s.color = color;
  s.radius = thickness * 0.5f;
  s.fill = Painter2D::Fill::None;
  s.texture = 0;
  s.ring = 0.0f;
  // The bar is laid out horizontally, then turned about its centre to run from a to b (y is down on screen).
  s.angle = glm::degrees(std::atan2(-d.y, d.x));
  s.pivot = centre;
  // The extra thickness puts the centres of the round ends exactly on a and b, which lets two bars
  // that share a point join without a notch. A bar from (0, 0) to (30, 30) gets -45 degrees, a
  // clockwise turn that runs down to the right.
  painter_.draw(centre - glm::vec2(length + thickness, thickness) * 0.5f, glm::vec2(length + thickness, thickness), s);
}

// One part of a composed picture. The base gives its alpha, turn and pivot but not its colour, so
// the parts keep their own colours, fade together and turn as one. Texture and ring are also
// inherited, while a partial fill is dropped so that each part is drawn whole.
void SpritePainter::piece(const Painter2D::Style& base, glm::vec2 min, glm::vec2 size, glm::vec4 colour,
                          float radius) {
  Painter2D::Style p = base;
  p.color = glm::vec4(glm::vec3(colour), colour.a * base.color.a);
  p.radius = radius;
  p.fill = Painter2D::Fill::None;
  painter_.draw(min, size, p);
}

void SpritePainter::modePicture(const engine::SpriteShape& shape, glm::vec2 min, glm::vec2 size,
                                const Painter2D::Style& style) {
  // A little postcard of the mode: sky with sun or moon, the yard's hedge, fence and drive, and its
  // vehicle on the drive (a truck on big wheels for the monster trucks).
  const bool night = shape.night;
  const bool monster = shape.bigWheels;
  auto at = [&](float x, float y) { return min + size * glm::vec2(x, y); };
  auto part = [&](glm::vec2 pMin, glm::vec2 pSize, glm::vec4 colour, float radius) {
    piece(style, pMin, pSize, colour, radius);
  };
  // The card's own corner radius is reused for the layers that reach its edges: the sky, the lawn
  // and the dimming of a locked card. A different radius on one of them would show at the corners.
  const float corner = style.radius;
  part(min, size, night ? glm::vec4(0.08f, 0.1f, 0.26f, 1.0f) : glm::vec4(0.55f, 0.8f, 0.98f, 1.0f), corner);
  if (night) {
    for (const glm::vec2 star : {glm::vec2(0.12f, 0.12f), glm::vec2(0.3f, 0.26f), glm::vec2(0.5f, 0.1f),
                                 glm::vec2(0.9f, 0.36f), glm::vec2(0.2f, 0.42f)}) {
      // The radius comes from the height alone and is used for both sides, so stars stay round on
      // a card that is not square.
      const float r = size.y * 0.025f;
      part(at(star.x, star.y) - glm::vec2(r), glm::vec2(2.0f * r), glm::vec4(1.0f, 1.0f, 0.9f, 0.9f), r);
    }
  }
  const float sun = size.y * 0.22f;
  part(at(0.72f, 0.08f), glm::vec2(sun), night ? glm::vec4(0.95f, 0.95f, 0.85f, 1.0f) : glm::vec4(1.0f, 0.85f, 0.3f, 1.0f),
       sun * 0.5f);
  if (night) {
    // A crescent: the sky's colour over most of the disc.
    part(at(0.72f, 0.08f) + glm::vec2(sun * 0.3f, -sun * 0.1f), glm::vec2(sun), glm::vec4(0.08f, 0.1f, 0.26f, 1.0f),
         sun * 0.5f);
  }
  // A hedge and a shed along the back of the yard.
  const glm::vec4 hedge = night ? glm::vec4(0.1f, 0.22f, 0.14f, 1.0f) : glm::vec4(0.22f, 0.5f, 0.25f, 1.0f);
  // The hedge goes down before the shed, which stands in front of it, and the lawn later covers
  // the hedge's lowest part, from 0.56 to 0.58 of the height.
  part(at(0.0f, 0.46f), size * glm::vec2(1.0f, 0.12f), hedge, size.y * 0.05f);
  const glm::vec4 shed = night ? glm::vec4(0.35f, 0.33f, 0.4f, 1.0f) : glm::vec4(0.92f, 0.88f, 0.8f, 1.0f);
  part(at(0.06f, 0.3f), size * glm::vec2(0.2f, 0.24f), shed, size.y * 0.02f);
  part(at(0.04f, 0.26f), size * glm::vec2(0.24f, 0.07f), night ? glm::vec4(0.35f, 0.15f, 0.15f, 1.0f)
                                                               : glm::vec4(0.7f, 0.2f, 0.18f, 1.0f),
       size.y * 0.02f);
  if (night) {
    part(at(0.13f, 0.37f), size * glm::vec2(0.06f, 0.07f), glm::vec4(1.0f, 0.85f, 0.4f, 1.0f), size.y * 0.01f);
  }
  // The lawn keeps the card's rounded corners at the bottom only; the drive runs across it.
  const glm::vec4 lawn = night ? glm::vec4(0.16f, 0.3f, 0.2f, 1.0f) : glm::vec4(0.45f, 0.75f, 0.4f, 1.0f);
  part(at(0.0f, 0.56f), size * glm::vec2(1.0f, 0.44f), lawn, corner);
  // The lawn above has all four corners rounded; this square-cornered strip, from 0.56 to 0.76,
  // fills in the upper two.
  part(at(0.0f, 0.56f), size * glm::vec2(1.0f, 0.2f), lawn, 0.0f);
  part(at(0.0f, 0.74f), size * glm::vec2(1.0f, 0.14f),
       night ? glm::vec4(0.3f, 0.32f, 0.38f, 1.0f) : glm::vec4(0.68f, 0.68f, 0.7f, 1.0f), 0.0f);
  const glm::vec4 body = monster ? glm::vec4(0.95f, 0.45f, 0.1f, 1.0f) : glm::vec4(0.9f, 0.25f, 0.25f, 1.0f);
  const float wheel = size.y * (monster ? 0.3f : 0.16f);
  const float ground = 0.84f;
  // The share of the height by which the body rides higher. The body, cabin, window and headlights
  // take all of it, the wheels only 0.3 of it, which opens the gap that the springs fill.
  const float lift = monster ? 0.16f : 0.0f;
  if (night) {
    // Headlights on the drive.
    part(at(0.74f, ground - 0.2f - lift), size * glm::vec2(0.24f, 0.12f), glm::vec4(1.0f, 0.95f, 0.6f, 0.35f),
         size.y * 0.06f);
  }
  part(at(0.2f, ground - 0.2f - lift), size * glm::vec2(0.6f, 0.16f), body, size.y * 0.04f);
  // The cabin's lower edge lies 0.02 of the height below the top of the body, so no sky or hedge
  // shows between the two.
  part(at(0.32f, ground - 0.33f - lift), size * glm::vec2(0.32f, 0.15f), shade(body, 0.85f), size.y * 0.05f);
  part(at(0.36f, ground - 0.3f - lift), size * glm::vec2(0.24f, 0.09f), glm::vec4(0.75f, 0.9f, 1.0f, 1.0f),
       size.y * 0.03f);
  if (monster) {
    // Springs between the body and the big wheels.
    for (float x : {0.28f, 0.66f}) {
      // With the lift of 0.16 a spring reaches from 0.63 to 0.79: its top overlaps the body, which
      // ends at 0.64, and the wheels drawn next cover its lower part.
      part(at(x, ground - 0.05f - lift), size * glm::vec2(0.06f, lift), glm::vec4(0.25f, 0.25f, 0.28f, 1.0f), 0.0f);
    }
  }
  for (float x : {0.3f, 0.7f}) {
    // For the big wheels the centre is 0.84 - 0.03 - 0.048 = 0.762 and the radius 0.15, so their
    // tops at 0.612 reach over the body's lower edge at 0.64. Ordinary wheels sit at 0.81 with a
    // radius of 0.08.
    const glm::vec2 c = at(x, ground - 0.03f - lift * 0.3f);
    part(c - glm::vec2(wheel * 0.5f), glm::vec2(wheel), glm::vec4(0.12f, 0.12f, 0.14f, 1.0f), wheel * 0.5f);
    part(c - glm::vec2(wheel * 0.2f), glm::vec2(wheel * 0.4f), glm::vec4(0.7f, 0.7f, 0.72f, 1.0f), wheel * 0.2f);
  }
  // This has to come last, since the veil must darken all the parts above while the badge stays
  // bright on top of it.
  if (shape.locked) {
    // Still locked: the picture dimmed, a lock badge over its middle.
    part(min, size, glm::vec4(0.05f, 0.05f, 0.1f, 0.55f), corner);
    const float badge = std::min(size.x, size.y) * 0.42f;
    lockBadge(min + (size - glm::vec2(badge)) * 0.5f, glm::vec2(badge), style);
  }
}

void SpritePainter::yardPicture(glm::vec2 min, glm::vec2 size, const Painter2D::Style& style) {
  const float a = style.color.a;
  auto at = [&](float x, float y) { return min + size * glm::vec2(x, y); };
  // The yard stands upright whatever the sprite's turn.
  Painter2D::Style upright = style;
  // The pieces below copy this style, so clearing the angle here keeps all of them level; the
  // bubbles copy the original style and clear it for themselves.
  upright.angle = 0.0f;
  auto part = [&](glm::vec2 pMin, glm::vec2 pSize, glm::vec4 colour, float radius) {
    piece(upright, pMin, pSize, colour, radius);
  };
  // Takes its centre as fractions of the rect but its radius in pixels, so a disc stays round
  // whatever the rect's proportions.
  auto disc = [&](float x, float y, float r, glm::vec4 colour) {
    const glm::vec2 c = at(x, y);
    part(c - glm::vec2(r), glm::vec2(2.0f * r), colour, r);
  };
  const float h = size.y;
  // Sky in two bands, lighter near the horizon; sun and clouds.
  part(min, size, glm::vec4(0.42f, 0.72f, 0.97f, 1.0f), 0.0f);
  part(at(0.0f, 0.3f), size * glm::vec2(1.0f, 0.3f), glm::vec4(0.62f, 0.84f, 0.99f, 1.0f), 0.0f);
  disc(0.86f, 0.16f, h * 0.09f, glm::vec4(1.0f, 0.88f, 0.35f, 1.0f));
  for (const glm::vec3 cloud : {glm::vec3(0.12f, 0.12f, 1.0f), glm::vec3(0.6f, 0.08f, 0.8f)}) {
    const glm::vec4 white(1.0f, 1.0f, 1.0f, 0.92f);
    const float r = h * 0.045f * cloud.z;
    disc(cloud.x, cloud.y, r, white);
    // The offsets are in pixels and are divided by the side they run along to become fractions
    // again. In a 400 by 200 rect the first cloud has r = 9, so this puff sits 10.8 pixels right,
    // or 0.027 of the width, and 3.6 pixels higher.
    disc(cloud.x + r * 1.2f / size.x, cloud.y - r * 0.4f / h, r * 1.3f, white);
    disc(cloud.x + r * 2.6f / size.x, cloud.y, r, white);
  }
  // A house with a roof, door and windows at the back left; a hedge and a fence along the back.
  part(at(0.0f, 0.5f), size * glm::vec2(1.0f, 0.1f), glm::vec4(0.2f, 0.48f, 0.24f, 1.0f), h * 0.04f);
  part(at(0.05f, 0.34f), size * glm::vec2(0.2f, 0.24f), glm::vec4(0.95f, 0.9f, 0.8f, 1.0f), h * 0.01f);
  part(at(0.03f, 0.3f), size * glm::vec2(0.24f, 0.06f), glm::vec4(0.72f, 0.22f, 0.18f, 1.0f), h * 0.015f);
  part(at(0.13f, 0.44f), size * glm::vec2(0.04f, 0.14f), glm::vec4(0.45f, 0.3f, 0.18f, 1.0f), h * 0.005f);
  for (float x : {0.07f, 0.19f}) {
    part(at(x, 0.39f), size * glm::vec2(0.035f, 0.07f), glm::vec4(0.6f, 0.82f, 0.95f, 1.0f), h * 0.005f);
  }
  // Twelve posts, from 0.3 to 0.96. They start to the right of the house, whose roof ends at 0.27,
  // and the next step would pass the right edge.
  for (float x = 0.3f; x < 1.0f; x += 0.06f) {
    part(at(x, 0.47f), size * glm::vec2(0.008f, 0.1f), glm::vec4(0.62f, 0.46f, 0.3f, 1.0f), 0.0f);
  }
  part(at(0.28f, 0.5f), size * glm::vec2(0.72f, 0.012f), glm::vec4(0.62f, 0.46f, 0.3f, 1.0f), 0.0f);
  // Lawn and drive.
  part(at(0.0f, 0.58f), size * glm::vec2(1.0f, 0.42f), glm::vec4(0.45f, 0.76f, 0.4f, 1.0f), 0.0f);
  // The drive is laid over the lawn and must come before the car, which stands on it.
  part(at(0.0f, 0.74f), size * glm::vec2(1.0f, 0.16f), glm::vec4(0.7f, 0.7f, 0.72f, 1.0f), 0.0f);
  // A small red car on the drive.
  const glm::vec4 body(0.9f, 0.25f, 0.25f, 1.0f);
  part(at(0.52f, 0.7f), size * glm::vec2(0.28f, 0.09f), body, h * 0.03f);
  part(at(0.58f, 0.63f), size * glm::vec2(0.15f, 0.08f), shade(body, 0.85f), h * 0.03f);
  part(at(0.6f, 0.645f), size * glm::vec2(0.11f, 0.05f), glm::vec4(0.75f, 0.9f, 1.0f, 1.0f), h * 0.015f);
  for (float x : {0.57f, 0.75f}) {
    disc(x, 0.79f, h * 0.04f, glm::vec4(0.12f, 0.12f, 0.14f, 1.0f));
    disc(x, 0.79f, h * 0.016f, glm::vec4(0.7f, 0.7f, 0.72f, 1.0f));
  }
  // The washer's jet arcing onto the car from the left, and soap bubbles.
  for (int k = 0; k < 9; ++k) {
    const float t = static_cast<float>(k) / 8.0f;
    // Three radians is just short of half a turn, so the sine rises and falls back once: the drops
    // climb from 0.7 to about 0.6 at the middle and come down to about 0.69 at x = 0.52, the car's
    // left edge. They also grow by half on the way.
    disc(0.3f + 0.22f * t, 0.7f - 0.1f * std::sin(t * 3.0f), h * (0.008f + 0.004f * t), glm::vec4(0.75f, 0.9f, 1.0f, 0.9f));
  }
  for (const glm::vec3 b : {glm::vec3(0.5f, 0.6f, 1.0f), glm::vec3(0.56f, 0.55f, 0.7f), glm::vec3(0.83f, 0.62f, 0.9f),
                            glm::vec3(0.88f, 0.55f, 0.6f), glm::vec3(0.46f, 0.52f, 0.6f)}) {
    Painter2D::Style ring = style;
    ring.color = glm::vec4(1.0f, 1.0f, 1.0f, 0.85f * a);
    ring.fill = Painter2D::Fill::None;
    ring.angle = 0.0f;
    const float r = h * 0.025f * b.z;
    ring.radius = r;
    // At least 1.5 pixels, so the outline of a small bubble does not vanish: with a height of 200
    // the largest has r = 5, and 18 percent of that would be only 0.9.
    ring.ring = std::max(1.5f, r * 0.18f);
    painter_.draw(at(b.x, b.y) - glm::vec2(r), glm::vec2(2.0f * r), ring);
  }
}

// A gold disc with a smaller dark one over it, which leaves a gold rim, and a white lock on top.
// The badge is square and centred whatever rect comes in, and it follows the style's alpha but not
// its colour.
void SpritePainter::lockBadge(glm::vec2 min, glm::vec2 size, const Painter2D::Style& style) {
  square(min, size);
  Painter2D::Style s = style;
  s.fill = Painter2D::Fill::None;
  s.texture = 0;
  s.ring = 0.0f;
  s.radius = size.x * 0.5f;
  const float a = style.color.a;
  s.color = glm::vec4(0.95f, 0.78f, 0.25f, a);
  painter_.draw(min, size, s);
  const float rim = std::max(2.0f, size.x * 0.08f);
  s.color = glm::vec4(0.12f, 0.13f, 0.2f, a);
  // The radius shrinks by the same rim as the rect, which keeps the inner shape a circle; at 100
  // pixels the rim is 8 and the inner radius 42.
  s.radius = size.x * 0.5f - rim;
  painter_.draw(min + glm::vec2(rim), size - glm::vec2(2.0f * rim), s);
  s.color = glm::vec4(1.0f, 1.0f, 1.0f, a);
  // Margins of 0.22 on both sides of 0.56 centre the icon. The radius left in the style does not
  // matter, as the icon sets its own.
  lockIcon(min + size * 0.22f, size * 0.56f, s);
}

void SpritePainter::avatarPicture(const std::string& sprite, glm::vec2 min, glm::vec2 size,
                                  const Painter2D::Style& style) {
  square(min, size);
  const float a = style.color.a;
  auto at = [&](float x, float y) { return min + size * glm::vec2(x, y); };
  auto disc = [&](glm::vec2 centre, glm::vec2 extent, glm::vec3 colour, float alpha = 1.0f) {
    Painter2D::Style p = style;
    p.color = glm::vec4(colour, alpha * a);
    // Half the shorter side gives a circle for equal extents and a pill for the hair, cheeks and
    // eyes, which are not square.
    p.radius = std::min(extent.x, extent.y) * 0.5f;
    p.fill = Painter2D::Fill::None;
    p.ring = 0.0f;
    painter_.draw(centre - extent * 0.5f, extent, p);
  };
  // The face takes the image's colour (the avatar's own, with the button's pressed and off looks).
  const glm::vec3 face(style.color);
  const glm::vec3 hair = avatarHairColour(sprite);
  const float s = size.x;
  // Hair behind the head shows as a cap above the forehead.
  disc(at(0.5f, 0.38f), glm::vec2(0.92f, 0.7f) * s, hair);
  // A darker disc slightly larger than the face leaves an outline 0.03 of the side wide. Both
  // cover the hair, of which a strip remains above the outline's top at 0.12.
  disc(at(0.5f, 0.55f), glm::vec2(0.86f) * s, face * 0.85f);
  disc(at(0.5f, 0.55f), glm::vec2(0.8f) * s, face);
  for (float x : {0.35f, 0.65f}) {
    disc(at(x, 0.66f), glm::vec2(0.14f, 0.1f) * s, glm::vec3(1.0f, 0.45f, 0.5f), 0.45f);
    disc(at(x, 0.5f), glm::vec2(0.1f, 0.13f) * s, glm::vec3(0.1f, 0.08f, 0.12f));
    // The glint is shifted the same way in both eyes, not mirrored, as if one light fell on them.
    disc(at(x + 0.015f, 0.48f), glm::vec2(0.035f) * s, glm::vec3(1.0f));
  }
  // The smile: the lower part of a ring.
  Painter2D::Style smile = style;
  smile.color = glm::vec4(0.35f, 0.12f, 0.12f, a);
  smile.ring = 0.05f * s;
  smile.radius = 0.15f * s;
  smile.fill = Painter2D::Fill::Vertical;
  // The ring spans 0.5 to 0.8 of the square. Less than half of it is kept, so the ends of the
  // mouth stop below the ring's middle instead of curling inwards.
  smile.fillAmount = 0.42f;
  painter_.draw(at(0.35f, 0.5f), glm::vec2(0.3f * s), smile);
}

void SpritePainter::dailyPicture(int day, glm::vec2 min, glm::vec2 size, const Painter2D::Style& style) {
  // The style as given, with its own fill and texture, is the card itself; the coins then go on
  // top with fill and ring cleared.
  painter_.draw(min, size, style);
  // A tall card keeps its middle for the day's texts and piles the coins low; a square one is all picture.
  glm::vec2 bandMin;
  glm::vec2 band;
  if (size.y > size.x * 1.2f) {
    bandMin = min + size * glm::vec2(0.1f, 0.66f);
    band = size * glm::vec2(0.8f, 0.24f);
  } else {
    bandMin = min + size * 0.15f;
    band = size * 0.7f;
  }
  const std::vector<int> columns = coinPileColumns(day);
  // The pile needs at least one column: the largest element is read here without a check, and the
  // number of columns is a divisor below.
  const int tallest = *std::max_element(columns.begin(), columns.end());
  const float count = static_cast<float>(columns.size());
  // A coin seen edge-on is a pill; each one above overlaps the one below by half.
  const float fromWidth = band.x / count * 0.92f;
  // A coin is 0.4 of its width high and each further one adds 0.2, so this solves for the width at
  // which the tallest column's coins fill the band. With three coins and a band of 80 it gives 80
  // / 0.8 = 100. The smaller of the two widths is used, so neither direction overflows by its own
  // measure.
  const float fromHeight = band.y / (0.4f + 0.2f * static_cast<float>(tallest - 1));
  const float width = std::min(fromWidth, fromHeight);
  const float height = width * 0.4f;
  const float step = height * 0.5f;
  const float a = style.color.a;
  const glm::vec4 rim(0.78f, 0.55f, 0.08f, a);
  const glm::vec4 top(1.0f, 0.84f, 0.25f, a);
  Painter2D::Style coin = style;
  coin.fill = Painter2D::Fill::None;
  coin.ring = 0.0f;
  coin.radius = height * 0.5f;
  const float left = bandMin.x + (band.x - width * count) * 0.5f;
  const float bottom = bandMin.y + band.y;
  for (std::size_t c = 0; c < columns.size(); ++c) {
    const float x = left + width * static_cast<float>(c);
    // Built from the bottom up, so each coin hides the upper half of the one beneath it and leaves
    // the front edge showing.
    for (int k = 0; k < columns[c]; ++k) {
      const float y = bottom - height - step * static_cast<float>(k);
      coin.color = rim;
      painter_.draw({x + width * 0.04f, y}, {width * 0.92f, height}, coin);
      coin.color = top;
      // The bright face is lower than the rim piece and shifted up, so it ends at 0.58 of the
      // coin's height and the darker rim shows below.
      painter_.draw({x + width * 0.04f, y - height * 0.22f}, {width * 0.92f, height * 0.8f}, coin);
    }
  }
  // Later days count as well, in step with the pile, which treats them as day seven.
  if (day >= 7) {
    // The week's big prize sparkles.
    Painter2D::Style sparkle = style;
    sparkle.color = glm::vec4(1.0f, 1.0f, 0.85f, a);
    sparkle.fill = Painter2D::Fill::None;
    const float star = width * 0.7f;
    const float peak = bottom - height - step * static_cast<float>(tallest - 1) - height * 0.22f;
    draw({.kind = engine::ShapeKind::Star}, "", {left + width * count - star * 0.6f, peak - star * 0.9f},
         glm::vec2(star), sparkle);
  }
}

// A gold disc, eight sectors inside it and a gold hub over the point where they meet. The wheel
// turns about its own centre, whatever pivot the caller's style holds.
void SpritePainter::wheelPicture(const engine::SpriteShape& shape, glm::vec2 min, glm::vec2 size,
                                 const Painter2D::Style& style) {
  square(min, size);
  const glm::vec2 centre = min + size * 0.5f;
  Painter2D::Style s = style;
  s.pivot = centre;
  s.fill = Painter2D::Fill::None;
  s.texture = 0;
  s.radius = size.x * 0.5f;
  s.color = glm::vec4(1.0f, 0.86f, 0.35f, style.color.a);
  painter_.draw(min, size, s);
  constexpr int kSectors = 8;
  const float inset = size.x * 0.05f;
  const glm::vec2 innerMin = min + glm::vec2(inset);
  const glm::vec2 innerSize = size - glm::vec2(2.0f * inset);
  Painter2D::Style sector = s;
  sector.radius = innerSize.x * 0.5f;
  sector.fill = Painter2D::Fill::Radial;
  // An eighth of the circle, 45 degrees; it has to agree with the spacing of the start angles
  // below, or the sectors would overlap or leave gaps.
  sector.fillAmount = 1.0f / kSectors;
  sector.clockwise = true;
  for (int p = 0; p < kSectors; ++p) {
    // The radial fill starts at the top and runs clockwise: turn it back by half a sector so the sector
    // is centred on its label; the style's angle (counter-clockwise) is the wheel's own turn.
    const float startClockwise = 360.0f / kSectors * (static_cast<float>(p) - 0.5f);
    // For sector 2 the start is 45 * 1.5 = 67.5 degrees clockwise, so it covers 67.5 to 112.5 and
    // is centred on the right-hand side, a quarter turn from sector 0 at the top.
    sector.angle = style.angle - startClockwise;
    if (shape.colours.empty()) {
      // Light and dark alternate, which closes evenly around the wheel because the number of
      // sectors is even.
      sector.color = shade(style.color, p % 2 == 0 ? 1.0f : 0.72f);
    } else {
      // A short palette repeats: with three colours sector 7 takes colour 1. With seven, sectors 7
      // and 0 would be neighbours of the same colour.
      const glm::vec4 c = shape.colours[static_cast<std::size_t>(p) % shape.colours.size()];
      sector.color = glm::vec4(glm::vec3(c), c.a * style.color.a);
    }
    painter_.draw(innerMin, innerSize, sector);
  }
  const float hub = size.x * 0.16f;
  s.radius = hub * 0.5f;
  // The style still has the gold of the outer disc, so only the radius had to change.
  painter_.draw(centre - glm::vec2(hub * 0.5f), glm::vec2(hub), s);
}

// The shackle is an outlined pill from 0.08 to 0.63 of the height. The body starts at 0.42 and is
// drawn over its lower part, so only the arch is left showing.
void SpritePainter::lockIcon(glm::vec2 min, glm::vec2 size, Painter2D::Style s) {
  Painter2D::Style shackle = s;
  shackle.ring = size.x * 0.1f;
  shackle.radius = size.x * 0.25f;
  painter_.draw(min + size * glm::vec2(0.25f, 0.08f), size * glm::vec2(0.5f, 0.55f), shackle);
  s.radius = size.x * 0.1f;
  painter_.draw(min + size * glm::vec2(0.15f, 0.42f), size * glm::vec2(0.7f, 0.5f), s);
}

void SpritePainter::starIcon(glm::vec2 min, glm::vec2 size, Painter2D::Style s) {
  // Five points as turned triangles about the centre, over a disc.
  const glm::vec2 c = min + size * 0.5f;
  s.radius = size.x * 0.2f;
  painter_.draw(c - size * 0.2f, size * 0.4f, s);
  Painter2D::Style point = s;
  point.shape = Painter2D::Shape::Triangle;
  point.pivot = c;
  const glm::vec2 tri(size.x * 0.3f, size.y * 0.32f);
  for (int i = 0; i < 5; ++i) {
    point.angle = 72.0f * static_cast<float>(i);
    // The triangle is placed at the top and turned by 72 degrees a step. Its base at 0.34 of the
    // height lies inside the disc, whose top is at 0.3, so the points join the middle. Angle and
    // pivot are set here, so the points ignore the caller's turn.
    painter_.draw(glm::vec2(c.x - tri.x * 0.5f, min.y + size.y * 0.02f), tri, point);
  }
}

void SpritePainter::draw(const engine::SpriteShape& shape, const std::string& sprite, glm::vec2 min, glm::vec2 size,
                         const Painter2D::Style& style) {
  using engine::ShapeKind;
  // Simple shapes adjust this copy, while the composed pictures receive the untouched style. Cases
  // that draw everything themselves return; those that only adjust the rect or style break to the
  // single draw at the end.
  Painter2D::Style s = style;
  switch (shape.kind) {
    case ShapeKind::Wheel:
      wheelPicture(shape, min, size, style);
      return;
    case ShapeKind::YardScene:
      yardPicture(min, size, style);
      return;
    case ShapeKind::LockBadge:
      lockBadge(min, size, style);
      return;
    case ShapeKind::Pointer:
      // A triangle pointing down at what lies under it.
      s.shape = Painter2D::Shape::Triangle;
      s.pivot = min + size * 0.5f;
      // An unturned triangle points up, so half a turn is added to the caller's angle, about the
      // pointer's own centre.
      s.angle = style.angle + 180.0f;
      painter_.draw(min, size, s);
      return;
    case ShapeKind::ModeCard:
      modePicture(shape, min, size, style);
      return;
    case ShapeKind::Face:
      avatarPicture(sprite, min, size, style);
      return;
    case ShapeKind::DayCard:
      dailyPicture(shape.day, min, size, style);
      return;
    case ShapeKind::Tick:
    case ShapeKind::Cross: {
      square(min, size);
      s.radius = size.x * 0.5f;
      painter_.draw(min, size, s);
      const float t = size.x * 0.13f;
      const glm::vec4 white(1.0f, 1.0f, 1.0f, style.color.a);
      auto at = [&](float x, float y) { return min + size * glm::vec2(x, y); };
      if (shape.kind == ShapeKind::Cross) {
        bar(at(0.32f, 0.32f), at(0.68f, 0.68f), t, white, style);
        bar(at(0.68f, 0.32f), at(0.32f, 0.68f), t, white, style);
      } else {
        bar(at(0.28f, 0.52f), at(0.43f, 0.67f), t, white, style);
        // Starts where the first stroke ended, and the round ends merge there into the corner of
        // the tick.
        bar(at(0.43f, 0.67f), at(0.73f, 0.35f), t, white, style);
      }
      return;
    }
    case ShapeKind::Coin: {
      square(min, size);
      s.radius = size.x * 0.5f;
      s.color = shade(style.color, 0.78f);
      painter_.draw(min, size, s);
      s.color = style.color;
      const float inset = size.x * 0.1f;
      s.radius = (size.x - 2.0f * inset) * 0.5f;
      painter_.draw(min + glm::vec2(inset), size - glm::vec2(2.0f * inset), s);
      // Both colours have the same alpha, so the mix lightens the mark without changing its
      // opacity.
      s.color = glm::mix(style.color, glm::vec4(1.0f, 1.0f, 1.0f, style.color.a), 0.45f);
      bar(min + size * glm::vec2(0.5f, 0.3f), min + size * glm::vec2(0.5f, 0.7f), size.x * 0.12f, s.color, style);
      return;
    }
    case ShapeKind::Lock:
    case ShapeKind::Star: {
      // A cover over what is locked: the style's colour across the whole rect, and a light icon above the
      // middle, leaving room for a label below.
      painter_.draw(min, size, s);
      const float side = std::min(size.x, size.y) * 0.5f;
      // The icon's centre is at 0.42 of the height: for a 200 by 100 rect the side is 50 and the
      // corner lies 75 pixels in and 17 down.
      const glm::vec2 iconMin(min.x + (size.x - side) * 0.5f, min.y + size.y * 0.42f - side * 0.5f);
      const bool star = shape.kind == ShapeKind::Star;
      // The icon has a fixed opacity instead of the style's, so it stays clear over a faint cover.
      s.color = star ? glm::vec4(1.0f, 0.84f, 0.25f, 1.0f) : glm::vec4(1.0f, 1.0f, 1.0f, 0.9f);
      if (star) {
        starIcon(iconMin, glm::vec2(side), s);
      } else {
        lockIcon(iconMin, glm::vec2(side), s);
      }
      return;
    }
    case ShapeKind::Round:
      // Only the rect and radius change, so the style's texture, fill and ring still apply to the
      // circle.
      square(min, size);
      s.radius = size.x * 0.5f;
      break;
    case ShapeKind::Plain: break;
  }
  painter_.draw(min, size, s);
}

}  // namespace desktop
