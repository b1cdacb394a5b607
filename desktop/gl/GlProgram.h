#pragma once

#include <string>
#include <unordered_map>

#include <glm/glm.hpp>

namespace desktop {

// A linked GLSL program with cached uniform locations. Needs a current GL context.
class GlProgram {
 public:
  GlProgram() = default;
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  // Compiles and links (again, when built before); false with error() holding the driver's log.
  // `constants` (GLSL declarations) go into both stages after their #version line: a variant's fixed
  // choices, which the compiler then folds away instead of branching on them per pixel.
  bool build(const char* vertexSource, const char* fragmentSource, const std::string& constants = {});
  const std::string& error() const { return error_; }

  void use() const;
  void set(const char* name, int value);
  void set(const char* name, float value);
  void set(const char* name, glm::vec2 value);
  void set(const char* name, glm::vec3 value);
  void set(const char* name, glm::vec4 value);
  void set(const char* name, const glm::mat3& value);
  void set(const char* name, const glm::mat4& value);

 private:
  int location(const char* name);

  unsigned id_ = 0;
  std::unordered_map<std::string, int> locations_;
  std::string error_;
};

}  // namespace desktop
