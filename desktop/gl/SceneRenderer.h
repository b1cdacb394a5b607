#pragma once

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include <glm/glm.hpp>

#include "desktop/gl/DirtTextures.h"
#include "desktop/gl/GroundWetness.h"
#include "desktop/gl/GlMesh.h"
#include "desktop/gl/GlProgram.h"
#include "desktop/gl/RenderTier.h"
#include "desktop/gl/Shaders.h"
#include "desktop/gl/SunShadow.h"
#include "desktop/gl/WaterEffects.h"
#include "engine/render/Mesh.h"

namespace engine {
class Camera;
class Engine;
}  // namespace engine

namespace desktop {

// Draws the 3D view of the loaded scenes: a sky, every enabled MeshRenderer with a MeshFilter on an
// active object (slot 0 as the body, later slots layered over it; a part with a dirt mask draws its dirt
// and wet sheen from it), sun shadows, the water jets as streams with splashes, and the live particles of
// every other particle system. Reads engine data only; keeps GPU meshes per distinct mesh description.
class SceneRenderer {
 public:
  SceneRenderer();
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  // Builds the shaders, the baked ground pattern and the shadow map for this look. False with the reason
  // in `error`.
  bool init(const TierLook& look, std::string& error);
  // Switches to another tier's look (the shadow map is rebuilt at its size).
  void setLook(const TierLook& look);
  // Draws into the bound framebuffer of this size. Without a camera only the sky is drawn.
  void draw(engine::Engine& engine, glm::ivec2 viewport);
  // Hands the lit draws to the GL in batches of this many (0: all in one). A software rasterizer starts
  // shading only what has been flushed, so its threads then shade one batch while this thread prepares the
  // next, instead of all waiting for the last draw; a tiled GPU would pay for each flush, so only software
  // GL asks for it.
  void setDrawsPerFlush(int draws) { drawsPerFlush_ = draws; }

 private:
  struct MeshKey {
    int shape;
    float x, y, z;
    int segments;
    float bevel, taperX, taperZ;
    bool operator<(const MeshKey& o) const {
      return std::tie(shape, x, y, z, segments, bevel, taperX, taperZ) <
             std::tie(o.shape, o.x, o.y, o.z, o.segments, o.bevel, o.taperX, o.taperZ);
    }
  };
  struct Draw;

  GlMesh& mesh(const engine::Mesh& m);
  // This frame's draws, those neither in view nor in the sun's left out.
  void gather(engine::Engine& engine, const glm::vec3& eye, const glm::mat4& viewProj, const glm::mat4& lightViewProj);
  // Behind the scene: only where the depth buffer is still clear.
  void drawSky(const glm::vec3& clear, bool behindScene = false);
  // Brings the shadow map up to date for this frame's casters; returns the depth texture to sample.
  unsigned drawShadowMap(const glm::mat4& lightViewProj);
  void buildShadowMap();
  bool buildDepthTarget(unsigned fbo, unsigned& texture);
  bool buildMeshPrograms(std::string& error);
  GlProgram& meshProgram(const Draw& d);
  void drawParticles(engine::Engine& engine, const glm::mat4& viewProj, float pointScale);
  void drawWater(engine::Engine& engine, const glm::mat4& viewProj, const glm::vec3& eye);
  void bindMask(GlProgram& program, const Draw& d);

  std::map<MeshKey, std::unique_ptr<GlMesh>> meshes_;
  std::vector<Draw> draws_;
  // This frame's highlighted meshes, drawn with a rim round them.
  struct Outline {
    GlMesh* mesh = nullptr;
    glm::mat4 model{1.0f};
    float strength = 0.0f;
  };
  std::vector<Outline> outlines_;
  void drawOutlines();
  // How far towards white a fully highlighted surface is lit, and the rim's thickness in metres.
  static constexpr float kHighlightGain = 0.45f;
  static constexpr float kOutlineMetres = 0.07f;
  // Mesh programs by mode (shaders::MeshMode) and by whether a dirt mask is drawn, built for the current
  // look.
  GlProgram mesh_[shaders::kMeshModeCount * 2];
  GlProgram depth_, sky_, particles_, water_;
  DirtTextures dirtTextures_;
  int drawsPerFlush_ = 0;
  GroundWetness groundWetness_;
  WaterEffects waterEffects_;
  unsigned waterVao_ = 0;
  unsigned waterVbo_ = 0;
  unsigned emptyVao_ = 0;
  unsigned particleVao_ = 0;
  unsigned particleVbo_ = 0;
  // The still casters' layer, and the map with the moving ones drawn over a copy of it.
  unsigned stillFbo_ = 0;
  unsigned stillTex_ = 0;
  unsigned shadowFbo_ = 0;
  unsigned shadowTex_ = 0;
  bool shadows_ = false;
  ShadowCasters casters_;
  // Whether the map holds a copy of the still layer, and where moving casters were drawn over it since.
  bool copyCurrent_ = false;
  TexelRect copyDirty_;
  TierLook look_{};
  unsigned groundTex_ = 0;
  std::vector<glm::vec4> particleScratch_;
};

}  // namespace desktop
