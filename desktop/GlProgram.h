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

  // Compiles and links; false with error() holding the driver's log.
  bool build(const char* vertexSource, const char* fragmentSource);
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
