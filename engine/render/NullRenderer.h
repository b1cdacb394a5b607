#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

// A renderer with no window that records what each frame asked it to draw, so tests and headless runs
// can tell which camera, meshes, light and UI a frame showed.
class NullRenderer : public Renderer {
 public:
  // One mesh drawn: its object's name, its mesh and how many material slots it layers.
  struct MeshDraw {
    std::string object;
    Mesh mesh;
    std::size_t materials = 0;
  };
  // One frame. `camera` and `light` are object names, "" without one; without an active camera only the
  // sky is drawn, so `meshes` stays empty. `ui` holds the drawn UI objects' names, back to front.
  struct Frame {
    glm::ivec2 size{0};
    std::string camera;
    std::string light;
    std::vector<MeshDraw> meshes;
    std::vector<std::string> ui;
    bool ended = false;
  };

  explicit NullRenderer(glm::ivec2 size = {1280, 720}) : size_(size) {}
  // The size later frames are drawn at (an empty one skips them, as a minimised window does).
  void resize(glm::ivec2 size) { size_ = size; }

  glm::ivec2 frameSize() const override { return size_; }
  void beginFrame(glm::ivec2 size) override;
  void drawScene(Engine& engine) override;
  void drawUi(Engine& engine) override;
  void endFrame() override;

  // Frames drawn since the last clear, oldest first.
  const std::vector<Frame>& frames() const { return frames_; }
  void clear() { frames_.clear(); }

 private:
  Frame* current();

  glm::ivec2 size_;
  std::vector<Frame> frames_;
};

}  // namespace engine
