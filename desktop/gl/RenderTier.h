#pragma once

#include "desktop/gl/MeshBuilder.h"
#include "engine/render/RenderQuality.h"

namespace desktop {

// What a quality tier spends on the 3D view. Both tiers draw the same things (sun shadows, dirt, water);
// the low one with cheaper means.
struct TierLook {
  // Side of the sun's shadow map, texels.
  int shadowSize;
  // Filtered shadow-map taps per pixel (each tap is a hardware 2x2 comparison): 1 or 9.
  int shadowTaps;
  // Each tap a single depth comparison instead of a filtered 2x2: a quarter of the shadow map's reads
  // on every lit pixel, for shadow edges as sharp as the map's texels (a few centimetres).
  bool sharpShadows;
  // The ground's pattern from a texture baked at start instead of noise worked out per pixel.
  bool bakedGround;
  // Multisamples of the 3D view (0: none).
  int samples;
  // How finely rounded edges are cut.
  MeshDetail meshDetail;
  // The 3D view's resolution against the window's; below 1 it is drawn smaller and scaled up, the UI
  // always at the window's own resolution.
  float viewScale;
};

TierLook lookOf(engine::QualityTier tier);

// The tier's look on this machine: on software GL with two cores or fewer to run on, the low tier's view
// is drawn smaller still. Its cost grows with its pixels, and the rasterizer shares those cores with
// the game. usableCores 0 means not known.
TierLook lookOn(engine::QualityTier tier, bool softwareRenderer, int usableCores);

// The cores this process may run on (its affinity where the system tells it), 0 when not known.
int usableCores();

}  // namespace desktop
