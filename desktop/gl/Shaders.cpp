/*
 * Holds the GLSL 3.30 source of the renderer's programs as vertex and fragment pairs, in which the
 * outputs of the first stage must match the inputs of the second by name and type. The depth pair
 * draws the scene from the sun, and the mesh pair then looks up that result through the same
 * uLightViewProj, so both passes need the same matrix. The sky and UI pairs build their corners
 * from gl_VertexID and read no vertex attributes. The mesh and UI fragment texts use constants
 * they do not declare, which have to be inserted after the #version line because GLSL wants that
 * line first.
 */
#include "desktop/gl/Shaders.h"

namespace desktop::shaders {

// World position feeds the lighting, fog and ground patterns, while the untouched local position
// and normal go along for the dirt, which has to stay fixed to the part when the model matrix
// moves or turns it. The normal has its own matrix, since a model matrix with uneven scale would
// tilt it off the surface. It is not normalized here: interpolation shortens it anyway, so the
// fragment stage does that. vLightPos is the same world point seen from the sun.
const char* const kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMat;
uniform mat4 uLightViewProj;
out vec3 vWorld;
out vec3 vNormal;
out vec3 vLocal;
out vec3 vLocalNormal;
out vec4 vLightPos;
void main() {
  vec4 world = uModel * vec4(aPos, 1.0);
  vWorld = world.xyz;
  vNormal = uNormalMat * aNormal;
  vLocal = aPos;
  vLocalNormal = aNormal;
  vLightPos = uLightViewProj * world;
  gl_Position = uViewProj * world;
}
)";

// Base colour and alpha are settled first, then light, then fog, so dirt and water are lit and
// fogged like paint. Wetness falls linearly: with g 12, b 4 and uTime 10 it is (12 - 10) / 4 =
// 0.5. Unmasked dirt compares its noise, which stays within 0 to 1, with alpha * 1.25 - 0.12:
// alpha 1 gives 1.13, above every noise value plus 0.07, so it covers fully; alpha 0 gives -0.12,
// below every one minus 0.07, so it vanishes. Points outside the shadow map count as lit. The
// highlights are the cosine to the 40th and 120th power.
const char* const kMeshFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec3 vLocal;
in vec3 vLocalNormal;
in vec4 vLightPos;
uniform vec4 uColor;
// Washable parts: their dirt mask (r dirt left, g wet until, b seconds to dry) and the clean order of its
// front, box-projected from the part's local box: one atlas tile a face (x, y, texels across, up).
uniform sampler2D uMask;
uniform sampler2D uOrder;
uniform float uThreshold;
uniform vec4 uTiles[6];
uniform vec2 uAtlas;
uniform vec3 uBoxCenter;
uniform vec3 uBoxHalf;
uniform float uTime;
// The vehicle type's grime: weights of mud, runs and dust, a shift of the noise, and a tiling noise
// picture (r blotches, g runs, b spots, a grain) sampled at two scales so it never repeats visibly.
uniform sampler2D uGrime;
uniform vec3 uGrimeWeights;
uniform vec3 uGrimeShift;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCamPos;
uniform vec3 uFogColor;
uniform vec2 uFog;
uniform sampler2DShadow uShadowMap;
uniform int uShadows;
uniform sampler2D uGroundPattern;
uniform float uGroundRepeat;
// Wet patches on the ground where the jet lands: a wetness picture over a square (corner x, z; side).
uniform sampler2D uWetGround;
uniform vec3 uWetArea;
out vec4 fragColor;

float hash(vec3 p) {
  p = fract(p * 0.3183099 + vec3(0.1, 0.2, 0.3));
  p *= 17.0;
  return fract(p.x * p.y * p.z * (p.x + p.y + p.z));
}
float noise(vec3 x) {
  vec3 i = floor(x);
  vec3 f = fract(x);
  f = f * f * (3.0 - 2.0 * f);
  return mix(mix(mix(hash(i), hash(i + vec3(1, 0, 0)), f.x), mix(hash(i + vec3(0, 1, 0)), hash(i + vec3(1, 1, 0)), f.x), f.y),
             mix(mix(hash(i + vec3(0, 0, 1)), hash(i + vec3(1, 0, 1)), f.x), mix(hash(i + vec3(0, 1, 1)), hash(i + vec3(1, 1, 1)), f.x), f.y),
             f.z);
}
float fbm(vec3 p) { return 0.55 * noise(p) + 0.3 * noise(p * 2.13) + 0.15 * noise(p * 4.37); }

float shadowAt(vec3 n, vec3 l) {
  if (uShadows == 0) return 1.0;
  vec3 p = vLightPos.xyz / vLightPos.w * 0.5 + 0.5;
  if (p.x < 0.0 || p.x > 1.0 || p.y < 0.0 || p.y > 1.0 || p.z > 1.0) return 1.0;
  float bias = 0.0015 + 0.003 * (1.0 - max(dot(n, l), 0.0));
  // One tap (a filtered 2x2 comparison unless the map is sharp) at a ninth of the cost.
  if (uShadowTaps == 1) return texture(uShadowMap, vec3(p.xy, p.z - bias));
  vec2 texel = 1.0 / vec2(textureSize(uShadowMap, 0));
  float lit = 0.0;
  for (int x = -1; x <= 1; ++x)
    for (int y = -1; y <= 1; ++y) lit += texture(uShadowMap, vec3(p.xy + vec2(x, y) * texel * 1.5, p.z - bias));
  return lit / 9.0;
}

// The face of the part's box a surface looks out of (+x -x +y -y +z -z as 0..5), where it falls on that
// face (metres from the box's centre along the face's two axes) and how far the face reaches along them.
int boxFace(vec3 n, vec3 q, out vec2 metres, out vec2 reach) {
  vec3 a = abs(n);
  if (a.x >= a.y && a.x >= a.z) { metres = q.zy; reach = uBoxHalf.zy; return n.x < 0.0 ? 1 : 0; }
  if (a.y >= a.z) { metres = q.xz; reach = uBoxHalf.xz; return n.y < 0.0 ? 3 : 2; }
  metres = q.xy; reach = uBoxHalf.xy;
  return n.z < 0.0 ? 5 : 4;
}

// Where a point of a face lies in the mask's atlas, kept half a texel inside its own tile.
vec2 atlasAt(int face, vec2 metres, vec2 reach) {
  vec4 tile = uTiles[face];
  vec2 texel = clamp((metres / reach * 0.5 + 0.5) * tile.zw, vec2(0.5), tile.zw - 0.5);
  return (tile.xy + texel) / uAtlas;
}

float wetAt(vec2 uv) {
  vec3 m = texture(uMask, uv).rgb;
  return clamp((m.g - uTime) / max(m.b, 0.1), 0.0, 1.0);
}

float wetOn(int face, vec2 uv, vec2 metres, vec2 reach, bool side) {
  float wet = wetAt(uv);
  // Water runs down a side from where it struck: the wet look reaches below the wet texels.
  if (side) wet = max(wet, 0.7 * wetAt(atlasAt(face, metres + vec2(0.0, 0.18), reach)));
  return wet;
}

void main() {
  vec3 base = uColor.rgb;
  float alpha = uColor.a;
  float wet = 0.0;
  float gloss = 0.0;
  if (uMasked == 1) {
    vec2 metres, reach;
    vec3 q = vLocal - uBoxCenter;
    int face = boxFace(vLocalNormal, q, metres, reach);
    vec2 uv = atlasAt(face, metres, reach);
    bool side = face / 2 != 1;
    gloss = 1.0;
    if (uMode == 2) {
      vec2 onFace = metres + uGrimeShift.xy;
      // Two scales of the tiling noise, at a ratio that never lines up. The first is sampled with the
      // gradients taken here, before the front may discard a pixel of the quad.
      vec2 at1 = onFace / 1.93;
      vec2 dx1 = dFdx(at1), dy1 = dFdy(at1);
      vec4 g2 = texture(uGrime, onFace / 0.71 + 0.37);
      // The front: drawn clean below the threshold (the order runs a metre a unit across the edge), sharp
      // at the pixel, with a grain of a centimetre or two and the dirt thinner over its last five.
      float order = texture(uOrder, uv).r + (g2.a - 0.5) * 0.03;
      float w = max(fwidth(order), 1e-5);
      float front = smoothstep(uThreshold - w, uThreshold + w, order) *
                    (0.55 + 0.45 * smoothstep(uThreshold, uThreshold + 0.05 + w, order));
      // The layer's alpha is at most the front's, and it is discarded at this much anyway: where the jet
      // has cleaned, the rest is not worked out.
      if (front <= 0.003) discard;
      wet = wetOn(face, uv, metres, reach, side);
      vec4 g1 = textureGrad(uGrime, at1, dx1, dy1);
      float blotch = g1.r * 0.6 + g2.r * 0.4;
      float top = face == 2 ? 1.0 : 0.0;
      // A film over everything, thickest on flat tops, uneven in broad patches.
      float film = clamp((mix(0.8, 0.9, top) + 0.15 * uGrimeWeights.z) * (0.97 + 0.4 * (blotch - 0.5)), 0.0, 0.97);
      // Mud thrown up from the ground: thick low down, a ragged line above, flecks higher up.
      float low = 1.0 - smoothstep(0.2, 0.85, vWorld.y);
      float mudLine = smoothstep(0.4, 0.6, low + 0.5 * (blotch - 0.5));
      float flecks = smoothstep(0.58, 0.7, g2.b) * (1.0 - smoothstep(0.5, 1.5, vWorld.y));
      float mud = clamp(uGrimeWeights.x * 1.3 * (mudLine * (0.75 + 0.25 * g1.a) + flecks), 0.0, 1.0) * (1.0 - top);
      // Runs from the face's top edge (a roof's, a window's), each of its own length.
      float below = reach.y - metres.y;
      // Sparse and of uneven length, so they never line up like planks or grain.
      float runLength = 0.08 + 0.45 * g2.r;
      float runs = side ? smoothstep(0.62, 0.85, g1.g) * smoothstep(0.35, 0.7, g2.b + g2.r * 0.6) *
                              exp(-below / runLength) * clamp(uGrimeWeights.y * 1.2, 0.0, 0.85)
                        : 0.0;
      // Dried spots where drops sat.
      float spots = smoothstep(0.55, 0.65, g1.b) * clamp(uGrimeWeights.z * 1.5, 0.0, 0.8);
      float cover = 1.0 - (1.0 - film) * (1.0 - mud) * (1.0 - runs) * (1.0 - spots);
      alpha = clamp(cover, 0.0, 1.0) * front;
      vec3 filmColour = mix(base, vec3(0.5, 0.46, 0.4), 0.4);
      vec3 mudColour = base * vec3(0.72, 0.6, 0.48);
      vec3 runColour = base * 0.5;
      float m = mud * 2.0, r = runs * 1.5, f = film + spots;
      base = (mudColour * m + runColour * r + filmColour * f) / max(m + r + f, 1e-3);
      base *= mix(0.85, 1.12, g1.a);
      base *= mix(1.0, 0.55, wet);
      gloss = 0.12;
    } else {
      wet = wetOn(face, uv, metres, reach, side);
      base *= mix(1.0, 0.8, wet);
    }
  } else if (uMode == 2) {
    // Dirt clears in patches: where the noise lies above the remaining alpha the body shows through.
    float n = fbm(vLocal * 3.1);
    float a = alpha * 1.25 - 0.12;
    alpha = smoothstep(n - 0.07, n + 0.07, a);
    base *= mix(0.78, 1.12, fbm(vLocal * 11.0 + 7.0));
  }
  if (uMode == 2 && alpha <= 0.003) discard;
  if (uMode == 3 && uBakedGround == 1) {
    base *= texture(uGroundPattern, vWorld.xz * uGroundRepeat).r * 0.4 + 0.8;
  } else if (uMode == 3) {
    // Freshly mown ground: a soft-edged chequer of three-metre squares and broad lighter and darker patches.
    vec2 w = vWorld.xz * (3.14159265 / 3.0);
    float checker = smoothstep(-0.2, 0.2, sin(w.x) * sin(w.y));
    base *= mix(0.965, 1.035, checker) * mix(0.92, 1.05, fbm(vec3(vWorld.xz * 0.11, 0.5)));
  }
  if (uMode == 3) {
    vec2 g = (vWorld.xz - uWetArea.xy) / uWetArea.z;
    if (g.x > 0.0 && g.y > 0.0 && g.x < 1.0 && g.y < 1.0) {
      wet = smoothstep(0.08, 0.4, texture(uWetGround, g).r);
      base *= mix(1.0, 0.62, wet);
    }
  }
  vec3 color;
  if (uMode == 1) {
    color = base;
  } else {
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 l = normalize(-uLightDir);
    vec3 v = normalize(uCamPos - vWorld);
    float ndl = max(dot(n, l), 0.0);
    float sun = ndl * shadowAt(n, l);
    vec3 ambient = mix(uAmbient * 0.75, uAmbient * 1.2, n.y * 0.5 + 0.5);
    vec3 h = normalize(l + v);
    // Clean paint shines like a polished coat; water adds a wet sheen on top of paint and dirt alike.
    float shine = max(gloss, wet);
    // The dull and the polished highlight by squaring, blended by the shine, instead of one pow() of a
    // blended exponent: exact at either end and without an exponential per pixel on software GL.
    float c1 = max(dot(n, h), 0.0), c2 = c1 * c1, c4 = c2 * c2, c8 = c4 * c4, c32 = c8 * c8 * c8 * c8;
    float dull = c32 * c8, polished = dull * dull * dull;
    float spec = mix(dull, polished, shine) * mix(0.3, 1.1, shine) * sun;
    // Cubed by hand: a software rasterizer works pow() out as an exponential and a logarithm.
    float edge = 1.0 - max(dot(n, v), 0.0);
    float fresnel = edge * edge * edge;
    float rim = fresnel * 0.15;
    vec3 sky = mix(uFogColor, uAmbient * 1.6, clamp(reflect(-v, n).y, 0.0, 1.0));
    color = base * (ambient + uLightColor * sun * 0.9) + uLightColor * spec + vec3(rim) + sky * fresnel * 0.2 * shine;
  }
  float d = length(uCamPos - vWorld);
  color = mix(color, uFogColor, smoothstep(uFog.x, uFog.y, d));
  fragColor = vec4(color, alpha);
}
)";

// Only the position is needed, at the same attribute location as in the mesh shader, so one vertex
// layout serves both. The product is grouped differently there, so depths can differ by a rounding
// error, which the bias in shadowAt absorbs.
const char* const kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
uniform mat4 uModel;
uniform mat4 uLightViewProj;
void main() { gl_Position = uLightViewProj * uModel * vec4(aPos, 1.0); }
)";

// Empty on purpose: the rasterizer writes the depth by itself, and a framebuffer with no colour
// attachment needs no output.
const char* const kDepthFragment = R"(#version 330 core
void main() {}
)";

// Draw three vertices: IDs 0, 1 and 2 give (-1, -1), (3, -1) and (-1, 3), one triangle that covers
// the screen with no diagonal seam. vHeight runs from 0 at the bottom edge to 1 at the top edge
// and reaches 2 only at the corner off screen. With z and w both 1 the depth lies exactly on the
// far plane, so a GL_LESS test against a buffer cleared to 1 would reject the sky.
const char* const kSkyVertex = R"(#version 330 core
out float vHeight;
void main() {
  vec2 p = vec2(float(gl_VertexID & 1) * 4.0 - 1.0, float(gl_VertexID >> 1) * 4.0 - 1.0);
  vHeight = p.y * 0.5 + 0.5;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The smoothstep flattens the gradient at both ends: a quarter of the way up, only about 0.16 of
// uTop is mixed in.
const char* const kSkyFragment = R"(#version 330 core
in float vHeight;
uniform vec3 uTop;
uniform vec3 uHorizon;
out vec4 fragColor;
void main() { fragColor = vec4(mix(uHorizon, uTop, smoothstep(0.0, 1.0, vHeight)), 1.0); }
)";

// aParticle holds the world position and, in w, the age from 0 at birth to 1 at the end. Sprites
// grow from 0.7 to 1.4 times uSize over that time and shrink with distance: uSize * uPointScale of
// 40 at age 0.5 and clip.w 2 gives 40 * 1.05 / 2 = 21 pixels. The floor of 0.05 avoids dividing by
// zero at the camera, and the clamp bounds the fill cost. gl_PointSize counts only while
// GL_PROGRAM_POINT_SIZE is enabled.
const char* const kParticleVertex = R"(#version 330 core
layout(location = 0) in vec4 aParticle;
uniform mat4 uViewProj;
uniform float uPointScale;
uniform float uSize;
out float vLife;
flat out int vIndex;
void main() {
  vec4 clip = uViewProj * vec4(aParticle.xyz, 1.0);
  gl_Position = clip;
  vLife = aParticle.w;
  vIndex = gl_VertexID;
  float grow = mix(0.7, 1.4, aParticle.w);
  gl_PointSize = clamp(uSize * grow * uPointScale / max(clip.w, 0.05), 1.0, 96.0);
}
)";

// r is the squared distance from the sprite's centre, so r > 1 cuts the square to a disc. Spin,
// flip and hue come from the vertex index, so a particle must keep its slot in the buffer or its
// look jumps. Multiplying the index by 0.618 and keeping the fraction sets neighbours' hues far
// apart: 0, 0.618, 0.236. A flake's corner has r = 0.85² + 0.5² = 0.97, just inside the disc, so
// it turns without being clipped. The 0.2 floor on the flip leaves an edge-on flake a fifth of its
// height instead of dividing by zero.
const char* const kParticleFragment = R"(#version 330 core
in float vLife;
flat in int vIndex;
uniform vec4 uColor;
uniform int uStyle;
uniform int uSteady;
out vec4 fragColor;
vec3 hue(float h) {
  return clamp(abs(mod(h * 6.0 + vec3(0.0, 4.0, 2.0), 6.0) - 3.0) - 1.0, 0.0, 1.0);
}
void main() {
  vec2 c = gl_PointCoord * 2.0 - 1.0;
  float r = dot(c, c);
  if (r > 1.0) discard;
  float fade = 1.0 - smoothstep(0.7, 1.0, vLife);
  vec4 color = uColor;
  if (uStyle == 0) {
    color.rgb = mix(vec3(1.0), uColor.rgb, smoothstep(0.0, 0.8, r));
    color.a = uColor.a * (1.0 - smoothstep(0.35, 1.0, r)) * fade;
  } else if (uStyle == 3) {
    // A glint: a four-pointed star that twinkles as it fades.
    float id = float(vIndex);
    float arms = max(exp(-abs(c.x) * 14.0) * (1.0 - abs(c.y)), exp(-abs(c.y) * 14.0) * (1.0 - abs(c.x)));
    float glow = exp(-r * 6.0);
    float twinkle = uSteady == 1 ? 0.8 : 0.6 + 0.4 * sin(vLife * 30.0 + id * 2.1);
    color.rgb = mix(uColor.rgb, vec3(1.0), glow);
    color.a = clamp(arms + glow, 0.0, 1.0) * twinkle * (1.0 - vLife);
  } else {
    // Confetti: paper flakes that spin and flip as they fall, in the effect's colour (style 2) mixed with
    // their own bright hues.
    float id = float(vIndex);
    float turn = id * 2.39996 + vLife * 14.0;
    vec2 q = mat2(cos(turn), -sin(turn), sin(turn), cos(turn)) * c;
    float flip = abs(cos(vLife * 11.0 + id * 1.7));
    q.y /= max(flip, 0.2);
    float edge = max(abs(q.x) / 0.85, abs(q.y) / 0.5);
    if (edge > 1.0) discard;
    vec3 own = hue(fract(id * 0.6180339));
    color.rgb = (uStyle == 1 ? mix(own, vec3(1.0), 0.15) : mix(uColor.rgb, own, 0.5)) * mix(0.7, 1.1, flip);
    color.a = (uStyle == 1 ? 1.0 : uColor.a) * (1.0 - smoothstep(0.85, 1.0, edge)) * fade;
  }
  fragColor = color;
}
)";

// Positions are already in world space, as there is no model matrix. aShape.z picks streak or puff
// and is interpolated like the rest, so all corners of a triangle must carry the same value.
const char* const kWaterVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec4 aShape;
layout(location = 2) in float aBright;
uniform mat4 uViewProj;
out vec4 vShape;
out float vBright;
void main() {
  vShape = aShape;
  vBright = aBright;
  gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

// A streak uses only vShape.x, from -1 to 1 across its width, and vShape.w as its strength:
// halfway to the side, x is 0.25 and alpha is 0.75^1.5, about 0.65 of it. The max() matters
// because pow() of a negative base is undefined. A puff reads x and y as a position in a unit disc
// and ignores vBright. The last test drops nearly invisible pixels, which would cost blending for
// nothing.
const char* const kWaterFragment = R"(#version 330 core
in vec4 vShape;
in float vBright;
uniform vec3 uWater;
out vec4 fragColor;
void main() {
  float a;
  if (vShape.z < 0.5) {
    // A streak: soft to its sides with a bright thread down its middle.
    float x = vShape.x * vShape.x;
    a = vShape.w * pow(max(1.0 - x, 0.0), 1.5);
    vec3 c = mix(uWater, vec3(1.0), vBright * 0.7 + exp(-x * 10.0) * 0.3);
    fragColor = vec4(c, a);
  } else {
    float r = dot(vShape.xy, vShape.xy);
    if (r > 1.0) discard;
    a = vShape.w * (1.0 - r) * (1.0 - r);
    fragColor = vec4(mix(uWater, vec3(1.0), 0.75), a);
  }
  if (a <= 0.003) discard;
}
)";

// IDs 0 to 3 give top left, top right, bottom left and bottom right, the order of a triangle
// strip. uRect (x, y, width, height), uPivot and uScreen share one pixel space with its origin at
// the top left. At 90 degrees a corner 10 pixels right of the pivot lands 10 pixels above it, a
// counter-clockwise turn. vLocal stays unrotated, so the fragment stage can measure its shapes in
// an upright rectangle.
const char* const kUiVertex = R"(#version 330 core
uniform vec4 uRect;
uniform vec2 uScreen;
uniform vec2 uPivot;
uniform float uAngle;
out vec2 vUv;
out vec2 vLocal;
void main() {
  vec2 corner = vec2(float(gl_VertexID & 1), float(gl_VertexID >> 1));
  vec2 p = uRect.xy + corner * uRect.zw - uPivot;
  float s = sin(radians(uAngle)), c = cos(radians(uAngle));
  // y grows downwards on screen, so a counter-clockwise turn uses the mirrored matrix.
  p = vec2(p.x * c + p.y * s, -p.x * s + p.y * c) + uPivot;
  vUv = corner;
  vLocal = corner * uRect.zw;
  gl_Position = vec4(p.x / uScreen.x * 2.0 - 1.0, 1.0 - p.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

// d is a signed distance in pixels, negative inside, and coverage fades over the one pixel around
// the edge. A uRing of 4 keeps the outer 4 pixels: d = -2 stays -2, while d = -6 becomes 2 and is
// empty. Too large a radius is cut to half the shorter side, which makes a circle or capsule. Fill
// 1 grows from the left, 2 from the bottom, since vUv.y points down, and 3 around the centre,
// where the right is 0.25 and the left 0.75 of a clockwise turn. The fill's own edge is hard,
// without smoothing.
const char* const kUiFragment = R"(#version 330 core
in vec2 vUv;
in vec2 vLocal;
uniform vec4 uRect;
uniform vec4 uColor;
uniform float uRadius;
uniform sampler2D uTex;
uniform float uFillAmount;
uniform int uClockwise;
uniform float uRing;
out vec4 fragColor;

float roundedBox(vec2 p, vec2 halfSize, float r) {
  vec2 q = abs(p) - halfSize + vec2(r);
  return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}
float triangle(vec2 p, vec2 halfSize) {
  // An isosceles triangle pointing up (towards -y on screen), filling the rect.
  vec2 a = vec2(0.0, -halfSize.y), b = vec2(halfSize.x, halfSize.y), c = vec2(-halfSize.x, halfSize.y);
  vec2 e0 = b - a, e1 = c - b, e2 = a - c;
  vec2 v0 = p - a, v1 = p - b, v2 = p - c;
  vec2 pq0 = v0 - e0 * clamp(dot(v0, e0) / dot(e0, e0), 0.0, 1.0);
  vec2 pq1 = v1 - e1 * clamp(dot(v1, e1) / dot(e1, e1), 0.0, 1.0);
  vec2 pq2 = v2 - e2 * clamp(dot(v2, e2) / dot(e2, e2), 0.0, 1.0);
  float s = sign(e0.x * e2.y - e0.y * e2.x);
  vec2 d = min(min(vec2(dot(pq0, pq0), s * (v0.x * e0.y - v0.y * e0.x)),
                   vec2(dot(pq1, pq1), s * (v1.x * e1.y - v1.y * e1.x))),
               vec2(dot(pq2, pq2), s * (v2.x * e2.y - v2.y * e2.x)));
  return -sqrt(d.x) * sign(d.y);
}
void main() {
  vec2 halfSize = uRect.zw * 0.5;
  vec2 p = vLocal - halfSize;
  float d;
  if (uShape == 1) d = triangle(p, halfSize);
  else d = roundedBox(p, halfSize, min(uRadius, min(halfSize.x, halfSize.y)));
  if (uRing > 0.0) d = max(d, -(d + uRing));
  float coverage = clamp(0.5 - d, 0.0, 1.0);
  if (uFill == 1 && vUv.x > uFillAmount) discard;
  if (uFill == 2 && 1.0 - vUv.y > uFillAmount) discard;
  if (uFill == 3) {
    // Clockwise from the top, as seen on screen.
    vec2 q = vUv - 0.5;
    float angle = atan(q.x, -q.y) / 6.2831853;
    if (angle < 0.0) angle += 1.0;
    if (uClockwise == 0) angle = 1.0 - angle;
    if (angle > uFillAmount) discard;
  }
  vec4 color = uColor;
  if (uTextured == 1) color *= texture(uTex, vUv);
  color.a *= coverage;
  if (color.a <= 0.002) discard;
  fragColor = color;
}
)";

}  // namespace desktop::shaders
