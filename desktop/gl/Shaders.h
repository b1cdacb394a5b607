#pragma once

namespace desktop::shaders {

// The mesh shader's uMode: each value is a variant of its own, built with that constant.
enum class MeshMode : int {
  Lit = 0,
  Unlit = 1,
  // Patchy, fading through the colour's alpha.
  DirtLayer = 2,
  // Lit, with the ground's tiles.
  LitGround = 3,
};
inline constexpr int kMeshModeCount = 4;

// Lit meshes: sun with soft shadows, sky/ground ambient, a little specular and rim, distance fog.
// uMode: a MeshMode (below).
// uMasked 1: a washable part, whose dirt and wet sheen come from its dirt mask and grime picture.
// uMode, uMasked, uShadowTaps (1 or 9) and uBakedGround (0 or 1) are constants each built variant
// declares, so a variant holds only its own work.
extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
// Depth only, from the sun, for the shadow map.
extern const char* const kDepthVertex;
extern const char* const kDepthFragment;
// A vertical sky gradient on a full-screen triangle.
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
// Water beyond the particles: camera-facing streaks (stream, drops, drips) and round mist puffs.
extern const char* const kWaterVertex;
extern const char* const kWaterFragment;
// Round soft point sprites: uStyle 0 water, 1 confetti, 2 plain colour, 3 glints.
extern const char* const kParticleVertex;
extern const char* const kParticleFragment;
// 2D: rounded rectangles, circles and triangles, optionally textured and partly filled. uShape, uFill and
// uTextured are constants of each built variant.
extern const char* const kUiVertex;
extern const char* const kUiFragment;

}  // namespace desktop::shaders
