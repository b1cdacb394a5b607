/*
 * Draws one frame of the 3D scene with OpenGL. After init has built the programs, buffers and
 * shadow targets, draw picks the camera and sun, gather flattens the scene into lists of draws and
 * outlines, and drawShadowMap brings the sun's depth texture up to date from that list. The passes
 * then run in a fixed order: opaque near to far, sky, blended far to near, outlines, water,
 * particles. They share GL state such as the depth mask, culling and active texture unit, so a
 * pass that moves must be checked against the state it inherits and leaves.
 */
#include "desktop/gl/SceneRenderer.h"
#include "desktop/gl/Gl.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>

#include <glm/gtc/matrix_transform.hpp>

#include "desktop/gl/GroundPattern.h"
#include "desktop/gl/Shaders.h"
#include "desktop/gl/SunShadow.h"
#include "desktop/gl/ViewCulling.h"
#include "engine/core/Engine.h"
#include "engine/settings/PlayerSettings.h"
#include "engine/dirt/DirtMask.h"
#include "engine/dirt/DirtStamper.h"
#include "engine/physics/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Highlight.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SceneView.h"

namespace desktop {

namespace {
// Texels a side of the baked ground pattern (about ten a metre).
constexpr int kGroundPatternSize = 512;
// Texture units of the mesh programs: 0 is for colour textures (text, sprites), then a part's dirt mask
// and grime, the shadow map and the baked ground pattern.
constexpr int kMaskUnit = 1, kGrimeUnit = 2, kShadowUnit = 3, kGroundUnit = 4, kOrderUnit = 5, kWetGroundUnit = 6;
// Spelled out as literals, so bindMask joins no strings per draw. The list has to match kFaces:
// more faces would leave null names at the end, fewer would not compile.
constexpr const char* kTileUniforms[engine::DirtMask::kFaces] = {"uTiles[0]", "uTiles[1]", "uTiles[2]",
                                                                 "uTiles[3]", "uTiles[4]", "uTiles[5]"};
// Half the side of the square the sun's shadow map covers, metres, around where the camera looks.
constexpr float kShadowReach = 22.0f;
}  // namespace

// One material slot of one object for one frame. An object with a body and a dirt layer yields two
// of these, sharing mesh, matrix and distance but differing in colour, mode and order.
struct SceneRenderer::Draw {
  // Borrowed from meshes_. setLook can free the meshes, but gather empties the list before the
  // next frame uses it.
  GlMesh* mesh = nullptr;
  glm::mat4 model{1.0f};
  glm::vec4 color{1.0f};
  // Together with whether a mask is present, picks the program in meshProgram.
  shaders::MeshMode mode = shaders::MeshMode::Lit;
  bool blended = false;
  // Set for planes alone. The opaque sort in draw also reads it as "this is ground", so setting it
  // on another shape would move that shape to the end of the opaque pass.
  bool twoSided = false;
  bool castsShadow = false;
  // Some of it may land on screen (a draw outside the view can still cast a shadow into it).
  bool inView = false;
  // From the eye to the middle of the mesh's bounds in the world, the sort key of both the opaque
  // and the blended pass.
  float distance = 0.0f;
  // Counts up through the whole frame. Layers of one part tie on distance, and this keeps slot 0
  // under slot 1.
  int order = 0;
  // A washable part's mask, which also carries its grime look.
  engine::DirtMask* mask = nullptr;
};

// Defined here rather than in the header because the vector of Draw needs the complete type to be
// built and destroyed.
SceneRenderer::SceneRenderer() = default;

// The GL context must still be current, since the handles go back through direct GL calls. A
// handle still at 0 was not created and is skipped, which covers an init that failed early.
SceneRenderer::~SceneRenderer() {
  meshes_.clear();
  if (shadowTex_) glDeleteTextures(1, &shadowTex_);
  if (stillTex_) glDeleteTextures(1, &stillTex_);
  if (groundTex_) glDeleteTextures(1, &groundTex_);
  if (shadowFbo_) glDeleteFramebuffers(1, &shadowFbo_);
  if (stillFbo_) glDeleteFramebuffers(1, &stillFbo_);
  if (particleVbo_) glDeleteBuffers(1, &particleVbo_);
  if (waterVbo_) glDeleteBuffers(1, &waterVbo_);
  if (waterVao_) glDeleteVertexArrays(1, &waterVao_);
  if (particleVao_) glDeleteVertexArrays(1, &particleVao_);
  if (emptyVao_) glDeleteVertexArrays(1, &emptyVao_);
}

// look_ is stored first because both buildMeshPrograms and buildShadowMap read it. Shader failures
// return before any buffer or texture is made; a missing shadow map is no failure and only clears
// shadows_.
bool SceneRenderer::init(const TierLook& look, std::string& error) {
  look_ = look;
  if (!buildMeshPrograms(error)) return false;
  struct Build {
    GlProgram& program;
    const char* vs;
    const char* fs;
    const char* name;
  };
  // Each entry holds a reference to the member program, so building through the temporary list
  // fills the renderer's own programs.
  for (const Build& b : {Build{depth_, shaders::kDepthVertex, shaders::kDepthFragment, "depth"},
                         Build{sky_, shaders::kSkyVertex, shaders::kSkyFragment, "sky"},
                         Build{particles_, shaders::kParticleVertex, shaders::kParticleFragment, "particle"},
                         Build{water_, shaders::kWaterVertex, shaders::kWaterFragment, "water"}}) {
    if (!b.program.build(b.vs, b.fs)) {
      error = std::string(b.name) + " shader: " + b.program.error();
      return false;
    }
  }
  // A core profile refuses to draw without a vertex array bound, even when no attribute is read.
  // The sky is drawn with this one.
  glGenVertexArrays(1, &emptyVao_);
  glGenVertexArrays(1, &particleVao_);
  glGenBuffers(1, &particleVbo_);
  glBindVertexArray(particleVao_);
  glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
  glEnableVertexAttribArray(0);
  // One vec4 per particle: its position, then its life from 0 to 1 in w, as drawParticles packs
  // them.
  glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, sizeof(glm::vec4), nullptr);
  glGenVertexArrays(1, &waterVao_);
  glGenBuffers(1, &waterVbo_);
  glBindVertexArray(waterVao_);
  glBindBuffer(GL_ARRAY_BUFFER, waterVbo_);
  using WaterVertex = WaterEffects::Vertex;
  glEnableVertexAttribArray(0);
  // The vertex array remembers the buffer and these offsets, so drawWater only has to refill the
  // same buffer. A change to the order or types of WaterEffects::Vertex has to be matched in the
  // component counts here.
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(WaterVertex),
                        reinterpret_cast<const void*>(offsetof(WaterVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(WaterVertex),
                        reinterpret_cast<const void*>(offsetof(WaterVertex, shape)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 1, GL_FLOAT, GL_FALSE, sizeof(WaterVertex),
                        reinterpret_cast<const void*>(offsetof(WaterVertex, bright)));
  glBindVertexArray(0);

  const std::vector<uint8_t> pattern = bakeGroundPattern(kGroundPatternSize);
  glActiveTexture(GL_TEXTURE0 + kGroundUnit);
  glGenTextures(1, &groundTex_);
  glBindTexture(GL_TEXTURE_2D, groundTex_);
  // The pattern is one byte per texel with no padding between rows. At the default alignment of 4,
  // a side not divisible by 4 would be read skewed.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kGroundPatternSize, kGroundPatternSize, 0, GL_RED, GL_UNSIGNED_BYTE,
               pattern.data());
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // Repeats in both directions, because the ground is far larger than one pattern and its
  // coordinates run past 1.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);

  // The framebuffer names are made once. Later calls of buildShadowMap replace only the depth
  // textures attached to them.
  glGenFramebuffers(1, &shadowFbo_);
  glGenFramebuffers(1, &stillFbo_);
  buildShadowMap();
  return true;
}

// Compiles one program for each pair of mode and masked, with the look's choices as constants, so
// the shader compiler can drop the branches that don't apply. Key 5, for example, is mode 2 with a
// mask (5 / 2 = 2, 5 % 2 = 1). Stops at the first failure and leaves the later keys as they were.
bool SceneRenderer::buildMeshPrograms(std::string& error) {
  for (int key = 0; key < shaders::kMeshModeCount * 2; ++key) {
    const int mode = key / 2, masked = key % 2;
    const std::string constants = "const int uMode = " + std::to_string(mode) + ";\nconst int uMasked = " +
                                  std::to_string(masked) + ";\nconst int uShadowTaps = " +
                                  std::to_string(look_.shadowTaps) + ";\nconst int uBakedGround = " +
                                  (look_.bakedGround ? "1" : "0") + ";\n";
    if (!mesh_[key].build(shaders::kMeshVertex, shaders::kMeshFragment, constants)) {
      error = "mesh shader (mode " + std::to_string(mode) + "): " + mesh_[key].error();
      return false;
    }
  }
  return true;
}

// The inverse of the key split in buildMeshPrograms, mode * 2 + masked; the two must change
// together.
GlProgram& SceneRenderer::meshProgram(const Draw& d) {
  return mesh_[static_cast<int>(d.mode) * 2 + (d.mask ? 1 : 0)];
}

// The differences are worked out before look_ is overwritten. The mesh programs are rebuilt
// whatever changed, since shadow taps and baked ground are compiled into them, while meshes and
// shadow textures are redone only when their own settings differ.
void SceneRenderer::setLook(const TierLook& look) {
  const bool resize = look.shadowSize != look_.shadowSize || look.sharpShadows != look_.sharpShadows;
  const bool remesh = look.meshDetail != look_.meshDetail;
  look_ = look;
  if (remesh) {
    meshes_.clear();
    // The casters it remembers were the old meshes.
    casters_.invalidate();
    copyCurrent_ = false;
  }
  if (resize) buildShadowMap();
  std::string error;
  // The same sources built for the other tier at start; a failure here is a driver fault.
  if (!buildMeshPrograms(error)) std::fprintf(stderr, "washday: %s\n", error.c_str());
}

// New textures hold no depth yet, so the remembered casters and the copy state are dropped first
// and the next frame draws both layers from nothing. If the first target fails the second is not
// tried; with shadows_ false neither is sampled.
void SceneRenderer::buildShadowMap() {
  casters_.invalidate();
  copyCurrent_ = false;
  shadows_ = buildDepthTarget(stillFbo_, stillTex_) && buildDepthTarget(shadowFbo_, shadowTex_);
}

// Replaces the depth texture and attaches it to the given framebuffer. It leaves framebuffer 0
// bound and texture unit 0 active, so a caller drawing off screen has to bind its own target again
// afterwards.
bool SceneRenderer::buildDepthTarget(unsigned fbo, unsigned& texture) {
  if (texture) glDeleteTextures(1, &texture);
  glGenTextures(1, &texture);
  // The shadow map keeps a unit of its own: WebGL refuses any draw whose program has a plain sampler on
  // a unit holding a comparing depth texture, even when the sampler is not read (the UI's).
  glActiveTexture(GL_TEXTURE0 + kShadowUnit);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, look_.shadowSize, look_.shadowSize, 0, GL_DEPTH_COMPONENT,
               GL_UNSIGNED_INT, nullptr);
  // With comparison on, nearest gives one lit-or-not answer per tap, while linear lets the
  // hardware blend four neighbouring comparisons.
  const GLint filter = look_.sharpShadows ? GL_NEAREST : GL_LINEAR;
  gl::filterClamped(filter);
  // Sampling now compares a reference depth with the stored one and returns the result instead of
  // the depth: with LEQUAL, a point no farther from the sun than the stored surface counts as lit.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture, 0);
  gl::drawNoColor();
  glReadBuffer(GL_NONE);
  // Shadows are a nicety: a driver without a usable depth target just draws without them.
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glActiveTexture(GL_TEXTURE0);
  return complete;
}

// Finds or builds the GPU mesh for a description. The floats are compared exactly, so objects
// share a mesh only when every field is equal. The reference stays good while other meshes are
// added, as each sits in its own allocation, and ends when setLook changes the mesh detail.
GlMesh& SceneRenderer::mesh(const engine::Mesh& m) {
  const MeshKey key{static_cast<int>(m.shape), m.size.x, m.size.y, m.size.z, m.segments, m.bevel, m.taper.x, m.taper.y};
  auto it = meshes_.find(key);
  if (it == meshes_.end()) it = meshes_.emplace(key, std::make_unique<GlMesh>(buildMesh(m, look_.meshDetail))).first;
  return *it->second;
}

// Walks the drawn meshes once and fills draws_ and outlines_ for the later passes. It needs the
// sun's matrix as well as the camera's, so the matrices come first and the shadow map after.
void SceneRenderer::gather(engine::Engine& engine, const glm::vec3& eye, const glm::mat4& viewProj,
                           const glm::mat4& lightViewProj) {
  draws_.clear();
  outlines_.clear();
  int order = 0;
  engine::forEachDrawnMesh(engine, [&](engine::GameObject& o, engine::MeshRenderer& renderer,
                                       engine::MeshFilter& filter) {
    GlMesh& gpu = mesh(filter.mesh);
    const glm::mat4 model = o.transform().localToWorld();
    const glm::vec3 centre = glm::vec3(model * glm::vec4((gpu.boundsMin() + gpu.boundsMax()) * 0.5f, 1.0f));
    const bool plane = filter.mesh.shape == engine::MeshShape::Plane;
    // Both tests take the mesh's own bounds through the full matrix. A car behind the camera but
    // inside the sun's square is kept with inView false, so it reaches the shadow map and not the
    // colour passes.
    const bool inView = !outsideView(viewProj * model, gpu.boundsMin(), gpu.boundsMax());
    const bool inSun = !outsideView(lightViewProj * model, gpu.boundsMin(), gpu.boundsMax());
    if (!inView && !inSun) return;
    const auto& slots = renderer.sharedMaterials;
    auto* mask = o.getComponent<engine::DirtMask>();
    // A disabled mask counts as none, which also selects the program built without mask code.
    if (mask && !mask->enabled()) mask = nullptr;
    const auto* highlight = o.getComponent<engine::Highlight>();
    // Clamped because it is a mix weight for both the surface and the rim. At strength 0.5 the
    // surface weight is 0.45 * 0.5 = 0.225, so a colour channel of 0.2 becomes 0.2 + 0.8 * 0.225 =
    // 0.38.
    const float marked = highlight && highlight->enabled() ? std::clamp(highlight->strength, 0.0f, 1.0f) : 0.0f;
    if (marked > 0.0f && inView) outlines_.push_back({&gpu, model, marked});
    // The body under the dirt layer (slot 1) shares the mask's wet sheen.
    for (std::size_t i = 0; i < slots.size(); ++i) {
      const engine::Material* m = slots[i].get();
      if (!m) continue;
      Draw d{.mesh = &gpu,
             .model = model,
             .color = m->color,
             .twoSided = plane,
             .inView = inView,
             .distance = glm::distance(eye, centre),
             .order = order++,
             .mask = mask};
      using shaders::MeshMode;
      switch (m->shader) {
        case engine::ShaderKind::Opaque: d.mode = plane ? MeshMode::LitGround : MeshMode::Lit; break;
        case engine::ShaderKind::Unlit: d.mode = MeshMode::Unlit; break;
        case engine::ShaderKind::Particle: d.mode = MeshMode::Unlit; d.blended = true; break;
        // A transparent layer over a body is dirt; a transparent body is plain see-through.
        case engine::ShaderKind::Transparent:
          // The slot index decides: the same transparent material is dirt in slot 1 and glass-like
          // in slot 0.
          d.mode = i > 0 ? MeshMode::DirtLayer : MeshMode::Lit;
          d.blended = true;
          break;
      }
      // An opaque or unlit material whose colour is see-through must also go to the blended pass,
      // or its alpha would have no effect.
      if (!d.blended && d.color.a < 0.999f) d.blended = true;
      // A marked part is lit brighter, so it stands out by brightness as well as by its outline.
      if (marked > 0.0f) d.color = glm::vec4(glm::mix(glm::vec3(d.color), glm::vec3(1.0f), kHighlightGain * marked), d.color.a);
      // A layer faded to nothing is dropped before it costs a draw. Its order number is already
      // spent, and the gap does no harm since only the sequence matters.
      if (d.blended && d.color.a <= 0.001f) continue;
      // Ground planes receive shadows but cast none, and neither do blended layers: the depth map
      // knows no partial cover, so a faint dirt layer would otherwise shade like a solid one.
      d.castsShadow = inSun && !plane && !d.blended && m->shader != engine::ShaderKind::Particle;
      draws_.push_back(d);
    }
  });
}

// Three vertices without attributes, so the shader can place them only by their index. Depth
// writes are off while it draws and come back on afterwards; culling stays off, and the depth test
// is left as behindScene set it.
void SceneRenderer::drawSky(const glm::vec3& clear, bool behindScene) {
  if (behindScene) glEnable(GL_DEPTH_TEST);
  else glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  sky_.use();
  sky_.set("uTop", clear * glm::vec3(0.72f, 0.84f, 0.98f));
  // The same mix as uFogColor in draw. Change both together, or fog and horizon stop being one
  // colour.
  sky_.set("uHorizon", glm::mix(clear, glm::vec3(1.0f), 0.45f));
  glBindVertexArray(emptyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glDepthMask(GL_TRUE);
}

// Keeps two depth layers: casters that stand still are drawn once and reused, and the moving ones
// go over a copy of that layer. When nothing moves the still layer is returned directly. Needs
// draws_ from gather, and leaves the viewport at the map's size when it drew anything, so draw
// sets it again.
unsigned SceneRenderer::drawShadowMap(const glm::mat4& lightViewProj) {
  casters_.begin(lightViewProj);
  for (const Draw& d : draws_) {
    if (d.castsShadow) casters_.add(d.mesh, d.model);
  }
  casters_.end();
  const bool redrawStill = casters_.stillStale();
  // Nothing changed and nothing moves: last time's texture serves, and no GL state has been
  // touched.
  if (!redrawStill && casters_.moving().empty()) return stillTex_;
  // The caller may be drawing into an off-screen view, so its framebuffer is remembered and bound
  // again at the end rather than assumed to be 0.
  GLint target = 0;
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
  const int size = look_.shadowSize;
  glViewport(0, 0, size, size);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glDisable(GL_CULL_FACE);
  // Pushes the stored depth slightly away from the sun, more on slopes. Without it, rounding and
  // the map's coarse texels would make lit surfaces shadow themselves in stripes.
  glPolygonOffset(1.5f, 2.0f);
  depth_.use();
  depth_.set("uLightViewProj", lightViewProj);
  auto drawInto = [&](unsigned fbo, const std::vector<ShadowCasters::Caster>& casters) {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glEnable(GL_POLYGON_OFFSET_FILL);
    for (const ShadowCasters::Caster& c : casters) {
      depth_.set("uModel", c.model);
      static_cast<const GlMesh*>(c.mesh)->draw();
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
  };
  if (redrawStill) {
    glBindFramebuffer(GL_FRAMEBUFFER, stillFbo_);
    // Only depth is cleared, and that obeys the depth mask, which is why writes were switched on
    // above.
    glClear(GL_DEPTH_BUFFER_BIT);
    drawInto(stillFbo_, casters_.still());
    casters_.stillDrawn();
  }
  unsigned sampled = stillTex_;
  if (!casters_.moving().empty()) {
    // The moving few over a copy of the still layer; of that copy only what they covered last time is
    // put back, unless the layer itself changed.
    const TexelRect restore = copyCurrent_ && !redrawStill ? copyDirty_ : TexelRect{0, 0, size, size};
    if (!restore.empty()) {
      glBindFramebuffer(GL_READ_FRAMEBUFFER, stillFbo_);
      glBindFramebuffer(GL_DRAW_FRAMEBUFFER, shadowFbo_);
      // Source and target rectangles are equal, so texels are copied one to one. A depth blit
      // demands nearest filtering and matching depth formats, which holds because both textures
      // come from buildDepthTarget.
      glBlitFramebuffer(restore.x0, restore.y0, restore.x1, restore.y1, restore.x0, restore.y0, restore.x1,
                        restore.y1, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    }
    TexelRect covered;
    for (const ShadowCasters::Caster& c : casters_.moving()) {
      const auto* mesh = static_cast<const GlMesh*>(c.mesh);
      // The union of the texels these casters may touch becomes the area to put back next time. A
      // footprint that came out too small would leave stale shadow behind a moving object.
      covered = covered.united(footprint(lightViewProj * c.model, mesh->boundsMin(), mesh->boundsMax(), size));
    }
    // No clear here: the depth test against the copied still layer keeps whichever surface is
    // nearer the sun.
    drawInto(shadowFbo_, casters_.moving());
    copyDirty_ = covered;
    copyCurrent_ = true;
    sampled = shadowTex_;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
  return sampled;
}

// Expects init to have succeeded and the target framebuffer to be bound. A viewport with a zero
// side is left alone, and without an active camera the frame ends after the sky.
void SceneRenderer::draw(engine::Engine& engine, glm::ivec2 viewport) {
  if (viewport.x <= 0 || viewport.y <= 0) return;
  engine::Camera* camera = engine::viewCamera(engine);
  glViewport(0, 0, viewport.x, viewport.y);
  const glm::vec3 clear = camera ? glm::vec3(camera->clearColor) : glm::vec3(0.62f, 0.82f, 0.96f);
  glClearColor(clear.r, clear.g, clear.b, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (!camera || !camera->isActiveAndEnabled()) {
    drawSky(clear);
    return;
  }

  const glm::mat4 viewProj = camera->projectionMatrix() * camera->viewMatrix();
  const engine::Transform& camT = camera->transform();
  const glm::vec3 eye = camT.position();

  glm::vec3 lightDir = glm::normalize(glm::vec3(-0.45f, -1.0f, 0.35f));
  glm::vec3 lightColor(1.0f, 0.97f, 0.9f), ambient(0.5f, 0.56f, 0.64f);
  if (const engine::Light* l = engine::sunLight(engine)) {
    // The direction the light travels, from the sun towards the ground, like the default above.
    lightDir = glm::normalize(l->transform().forward());
    lightColor = l->color * l->intensity;
    ambient = l->ambientColor;
  }

  // The shadow map follows the spot the camera looks at on the ground.
  glm::vec3 focus = eye + camT.forward() * 12.0f;
  // Distance along the view to height 0 is eye height over downward slope: from 2 m up with
  // forward.y = -0.1 that is 20 m, and from 10 m up the 100 m are cut to 40. A level or upward
  // view never meets the ground ahead, so it keeps the 12 m above and avoids dividing by nearly
  // zero.
  if (camT.forward().y < -0.05f) focus = eye + camT.forward() * std::min(40.0f, eye.y / -camT.forward().y);
  const glm::mat4 lightViewProj = sunViewProj(focus, lightDir, kShadowReach, look_.shadowSize);
  gather(engine, eye, viewProj, lightViewProj);
  const unsigned shadowMap = shadows_ ? drawShadowMap(lightViewProj) : 0;
  glViewport(0, 0, viewport.x, viewport.y);

  // Uniforms belong to a program, not to the context, so the frame's values are set on every mesh
  // program before any draw picks one.
  for (GlProgram& program : mesh_) {
    program.use();
    program.set("uViewProj", viewProj);
    program.set("uLightViewProj", lightViewProj);
    program.set("uLightDir", lightDir);
    program.set("uLightColor", lightColor);
    program.set("uAmbient", ambient);
    program.set("uCamPos", eye);
    program.set("uFogColor", glm::mix(clear, glm::vec3(1.0f), 0.45f));
    // Fractions of the far plane, so fog follows the camera's range: a farClip of 200 gives 70 and
    // 180.
    program.set("uFog", glm::vec2(camera->farClip * 0.35f, camera->farClip * 0.9f));
    program.set("uShadows", shadows_ ? 1 : 0);
    program.set("uShadowMap", kShadowUnit);
    program.set("uTime", static_cast<float>(engine.time().time()));
    program.set("uMask", kMaskUnit);
    program.set("uOrder", kOrderUnit);
    program.set("uGrime", kGrimeUnit);
    program.set("uGroundPattern", kGroundUnit);
    program.set("uGroundRepeat", 1.0f / kGroundPatternMetres);
    program.set("uWetGround", kWetGroundUnit);
    program.set("uWetArea", groundWetness_.area());
  }
  glActiveTexture(GL_TEXTURE0 + kWetGroundUnit);
  groundWetness_.update(engine, engine.time().deltaTime());
  glBindTexture(GL_TEXTURE_2D, groundWetness_.texture());
  glActiveTexture(GL_TEXTURE0 + kGroundUnit);
  glBindTexture(GL_TEXTURE_2D, groundTex_);
  glActiveTexture(GL_TEXTURE0 + kShadowUnit);
  glBindTexture(GL_TEXTURE_2D, shadowMap);
  glActiveTexture(GL_TEXTURE0);

  glEnable(GL_DEPTH_TEST);
  // Less-or-equal lets a layer drawn on the same triangles as its body pass at equal depth.
  glDepthFunc(GL_LEQUAL);
  // The view mirrors z (see Camera::viewMatrix), so outward faces arrive clockwise.
  glFrontFace(GL_CW);
  glCullFace(GL_BACK);
  const GlProgram* bound = nullptr;
  int sinceFlush = 0;
  auto drawOne = [&](const Draw& d) {
    if (d.twoSided) glDisable(GL_CULL_FACE);
    else glEnable(GL_CULL_FACE);
    GlProgram& program = meshProgram(d);
    // Program switches are skipped between neighbours that share one. bound must therefore be
    // reset whenever other code has used a program in between.
    if (&program != bound) program.use();
    bound = &program;
    bindMask(program, d);
    program.set("uModel", d.model);
    // The inverse transpose keeps normals at right angles to the surface when an object is scaled
    // unevenly.
    program.set("uNormalMat", glm::mat3(glm::transpose(glm::inverse(d.model))));
    program.set("uColor", d.color);
    d.mesh->draw();
    if (drawsPerFlush_ > 0 && ++sinceFlush >= drawsPerFlush_) {
      glFlush();
      sinceFlush = 0;
    }
  };
  glDisable(GL_BLEND);
  // Near to far, so hidden pixels fail the depth test before they are shaded; the ground planes last and
  // the highest first (the camera is above them), the yard's own ground hiding the wider backdrop below.
  std::vector<const Draw*> opaque;
  for (const Draw& d : draws_) {
    if (!d.blended && d.inView) opaque.push_back(&d);
  }
  std::stable_sort(opaque.begin(), opaque.end(), [](const Draw* a, const Draw* b) {
    if (a->twoSided != b->twoSided) return !a->twoSided;
    if (a->twoSided) return a->model[3].y > b->model[3].y;
    return a->distance < b->distance;
  });
  for (const Draw* d : opaque) drawOne(*d);
  // The sky only where nothing else was drawn.
  drawSky(clear, true);
  // drawSky switched to its own program. With the old value kept, a first blended draw sharing the
  // last opaque program would skip use() and set its uniforms with the sky's program in place.
  bound = nullptr;
  glEnable(GL_DEPTH_TEST);
  // Blended layers far to near; a part's layers keep their slot order.
  std::vector<const Draw*> blended;
  for (const Draw& d : draws_) {
    if (d.blended && d.inView) blended.push_back(&d);
  }
  std::stable_sort(blended.begin(), blended.end(), [](const Draw* a, const Draw* b) {
    if (std::abs(a->distance - b->distance) > 1e-4f) return a->distance > b->distance;
    return a->order < b->order;
  });
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // Blended surfaces are tested against the opaque depth but write none, so one layer can't hide
  // another that is drawn after it.
  glDepthMask(GL_FALSE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Pulls the layers slightly towards the camera, so dirt lying exactly on its body doesn't
  // flicker against it.
  glPolygonOffset(-1.0f, -2.0f);
  for (const Draw* d : blended) drawOne(*d);
  glDisable(GL_POLYGON_OFFSET_FILL);
  drawOutlines();
  glDisable(GL_CULL_FACE);

  glActiveTexture(GL_TEXTURE0);
  drawWater(engine, viewProj, eye);
  // Pixels covered by one metre at one metre's distance. With a 60 degree perspective view 1080
  // pixels high it is 540 * 1.732, about 935.
  const float pointScale = static_cast<float>(viewport.y) * 0.5f * camera->projectionMatrix()[1][1];
  drawParticles(engine, viewProj, pointScale);
  dirtTextures_.endFrame();
  // Puts back what the next user of the context meets. The depth mask matters most: with writes
  // off, the next frame's glClear would leave old depth in place.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_DEPTH_TEST);
  glFrontFace(GL_CCW);
}

void SceneRenderer::drawOutlines() {
  if (outlines_.empty()) return;
  // A shell a little larger than the mesh, its inside faces only: what shows is a rim round the shape.
  GlProgram& program = mesh_[1 * 2];
  program.use();
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_FRONT);
  for (const Outline& o : outlines_) {
    const glm::vec3 lo = o.mesh->boundsMin(), hi = o.mesh->boundsMax();
    const glm::vec3 centre = 0.5f * (lo + hi);
    // The floor keeps the division for the scale finite on a plane or other part with no
    // thickness.
    const glm::vec3 half = glm::max(0.5f * (hi - lo), glm::vec3(1e-3f));
    // Scaled per axis so the rim is about as thick all round, however flat the part.
    const glm::vec3 grow = glm::vec3(1.0f) + glm::vec3(kOutlineMetres) / half;
    // Grows the mesh about its own middle, not its origin, so an off-centre mesh keeps an even
    // rim. A half side of 0.5 is scaled by 1.14 to 0.57, and one of 0.01 by 8 to 0.08: both gain
    // 0.07. This happens before the model matrix, so an enlarged object gets an equally enlarged
    // rim.
    const glm::mat4 shell = o.model * glm::translate(glm::mat4(1.0f), centre) * glm::scale(glm::mat4(1.0f), grow) *
                            glm::translate(glm::mat4(1.0f), -centre);
    program.set("uModel", shell);
    program.set("uNormalMat", glm::mat3(glm::transpose(glm::inverse(shell))));
    program.set("uColor", glm::vec4(glm::mix(glm::vec3(0.55f, 0.5f, 0.2f), glm::vec3(1.0f, 0.95f, 0.55f), o.strength), 1.0f));
    o.mesh->draw();
  }
  glCullFace(GL_BACK);
}

// Gives a masked draw its box, atlas tiles, grime settings and three textures; the program must
// already be in use. The remainders keep the noise shift small whatever the seed: seed 100 leaves
// 3, 11 and 17, a shift of about (21.9, 34.9, 94.0).
void SceneRenderer::bindMask(GlProgram& program, const Draw& d) {
  if (!d.mask) return;
  const engine::MaskGrid& grid = d.mask->grid();
  const engine::DirtLook& look = d.mask->look;
  program.set("uBoxCenter", d.mask->center());
  program.set("uBoxHalf", grid.half);
  program.set("uAtlas", glm::vec2(grid.atlasWidth, grid.atlasHeight));
  for (int f = 0; f < engine::DirtMask::kFaces; ++f) {
    const engine::MaskGrid::Face& face = grid.faces[f];
    program.set(kTileUniforms[f], glm::vec4(face.atlasX, face.atlasY, face.nu, face.nv));
  }
  program.set("uThreshold", d.mask->front().threshold());
  program.set("uGrimeWeights", glm::vec3(look.mud, look.streaks, look.dust));
  // The seed moves the noise, so each vehicle type wears its own grime.
  program.set("uGrimeShift", glm::vec3(static_cast<float>(look.seed % 97) * 7.31f,
                                       static_cast<float>(look.seed % 89) * 3.17f, static_cast<float>(look.seed % 83) * 5.53f));
  glActiveTexture(GL_TEXTURE0 + kMaskUnit);
  const DirtTextures::MaskTextures textures = dirtTextures_.mask(*d.mask);
  glBindTexture(GL_TEXTURE_2D, textures.texels);
  glActiveTexture(GL_TEXTURE0 + kOrderUnit);
  glBindTexture(GL_TEXTURE_2D, textures.order);
  glActiveTexture(GL_TEXTURE0 + kGrimeUnit);
  glBindTexture(GL_TEXTURE_2D, dirtTextures_.grime(look.seed));
  glActiveTexture(GL_TEXTURE0);
}

// Rebuilds all the water triangles each frame: update advances the effects, begin starts the
// frame's geometry for this eye, then streams and effects are added before the vertices are read.
// update runs even when nothing ends up drawn, so the effects keep their timing.
void SceneRenderer::drawWater(engine::Engine& engine, const glm::mat4& viewProj, const glm::vec3& eye) {
  waterEffects_.update(engine.system<engine::DirtStamper>(), engine.time().time(), engine.time().deltaTime());
  waterEffects_.begin(eye);
  for (engine::ParticleSystem* ps : engine.findObjectsOfType<engine::ParticleSystem>()) {
    // drawParticles skips the same tag. The two tests have to agree, or a jet would be drawn twice
    // or not at all.
    if (ps->enabled() && ps->gameObject().tag() == "MAT") waterEffects_.addStream(*ps);
  }
  waterEffects_.addEffects();
  const auto& vertices = waterEffects_.vertices();
  if (vertices.empty()) return;
  glDisable(GL_CULL_FACE);
  water_.use();
  water_.set("uViewProj", viewProj);
  water_.set("uWater", glm::vec3(0.55f, 0.78f, 0.98f));
  glBindVertexArray(waterVao_);
  glBindBuffer(GL_ARRAY_BUFFER, waterVbo_);
  // A fresh upload into the same buffer name: the driver can hand out new storage instead of
  // waiting for the last frame's draw, and the vertex array set up in init stays valid.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(WaterEffects::Vertex)),
               vertices.data(), GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
  glBindVertexArray(0);
}

// One upload and one draw of points per live particle system, each with its own colour, style and
// size. pointScale comes from draw, which knows the viewport's height and the projection.
void SceneRenderer::drawParticles(engine::Engine& engine, const glm::mat4& viewProj, float pointScale) {
  gl::enableProgramPointSize();
  particles_.use();
  particles_.set("uViewProj", viewProj);
  particles_.set("uPointScale", pointScale);
  // Glints hold still instead of twinkling for a player who asked for less motion.
  const auto* settings = engine::playerSettings(engine);
  particles_.set("uSteady", settings && settings->reduceMotion ? 1 : 0);
  glBindVertexArray(particleVao_);
  glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
  for (engine::ParticleSystem* ps : engine.findObjectsOfType<engine::ParticleSystem>()) {
    // Water jets are drawn as streams.
    if (!ps->enabled() || ps->particles().empty() || ps->gameObject().tag() == "MAT") continue;
    // Clearing keeps the vector's memory, so after the largest system has passed once no further
    // allocation is needed.
    particleScratch_.clear();
    for (const engine::Particle& p : ps->particles()) {
      // Runs from 0 at birth to 1 at the end. A lifetime of zero or less counts as finished, which
      // also avoids the division.
      const float life = p.lifetime > 0.0f ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 1.0f;
      particleScratch_.emplace_back(p.position, life);
    }
    // Water (the stream is tagged "MAT") is drawn as soft blue-white drops, other effects as confetti
    // unless a particle material gives them a colour.
    int style = ps->gameObject().tag() == "MAT" ? 0 : 1;
    glm::vec4 color(0.45f, 0.75f, 1.0f, 0.75f);
    float size = style == 0 ? 0.16f : 0.13f;
    // Only a material with the particle shader overrides the defaults. Its colour replaces the
    // blue and turns style 1 into 2; a "_Style" value then wins over both and is cut to a whole
    // number, so 2.9 means 2.
    if (auto* r = ps->gameObject().getComponent<engine::MeshRenderer>()) {
      if (auto m = r->sharedMaterial(); m && m->shader == engine::ShaderKind::Particle) {
        color = m->color;
        if (style == 1) style = 2;
        if (m->hasFloat("_Size")) size = m->getFloat("_Size");
        if (m->hasFloat("_Style")) style = static_cast<int>(m->getFloat("_Style"));
      }
    }
    particles_.set("uColor", color);
    particles_.set("uStyle", style);
    particles_.set("uSize", size);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(particleScratch_.size() * sizeof(glm::vec4)),
                 particleScratch_.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_POINTS, 0, static_cast<GLsizei>(particleScratch_.size()));
  }
  glBindVertexArray(0);
}

}  // namespace desktop
