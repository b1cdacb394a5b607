/*
 * Builds a program from two shader sources and sends uniforms to it by name. build() passes each
 * source through gl::shaderSource, puts the constants in after the version line, compiles both
 * stages and links them; a failure leaves id_ at 0 and the log in error_. After that use() has to
 * come before set(), because the glUniform calls write to the program in use.
 */
#include "desktop/gl/GlProgram.h"
#include "desktop/gl/Gl.h"

#include <glm/gtc/type_ptr.hpp>

namespace desktop {
namespace {

GLuint compile(GLenum kind, const char* source, const std::string& constants, std::string& error) {
  GLuint shader = glCreateShader(kind);
  // The constants go right after the #version line, which must stay first.
  const std::string text = gl::shaderSource(source);
  // The cut falls just after the first newline, so the version line with its line break becomes
  // the first part. Without a newline, npos + 1 wraps to 0 and the whole source lands in body,
  // behind the constants.
  const std::size_t firstLine = text.find('\n') + 1;
  const std::string version = text.substr(0, firstLine), body = text.substr(firstLine);
  const char* parts[] = {version.c_str(), constants.c_str(), body.c_str()};
  glShaderSource(shader, 3, parts, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048];
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    error = std::string(kind == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + log;
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

GlProgram::~GlProgram() {
  if (id_) glDeleteProgram(id_);
}

bool GlProgram::build(const char* vertexSource, const char* fragmentSource, const std::string& constants) {
  if (id_) glDeleteProgram(id_);
  id_ = 0;
  // Locations belong to one linked program, so a rebuild must forget the old ones.
  locations_.clear();
  GLuint vs = compile(GL_VERTEX_SHADER, vertexSource, constants, error_);
  if (!vs) return false;
  GLuint fs = compile(GL_FRAGMENT_SHADER, fragmentSource, constants, error_);
  if (!fs) {
    glDeleteShader(vs);
    return false;
  }
  id_ = glCreateProgram();
  glAttachShader(id_, vs);
  glAttachShader(id_, fs);
  glLinkProgram(id_);
  // An attached shader is only marked for deletion here and goes away with the program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(id_, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048];
    glGetProgramInfoLog(id_, sizeof log, nullptr, log);
    error_ = std::string("link: ") + log;
    glDeleteProgram(id_);
    id_ = 0;
    return false;
  }
  return true;
}

void GlProgram::use() const { glUseProgram(id_); }

int GlProgram::location(const char* name) {
  auto it = locations_.find(name);
  if (it != locations_.end()) return it->second;
  // A name that is not an active uniform gives -1, which is cached too; glUniform calls silently
  // ignore that location.
  const int loc = glGetUniformLocation(id_, name);
  locations_.emplace(name, loc);
  return loc;
}

void GlProgram::set(const char* name, int value) { glUniform1i(location(name), value); }
void GlProgram::set(const char* name, float value) { glUniform1f(location(name), value); }
void GlProgram::set(const char* name, glm::vec2 value) { glUniform2fv(location(name), 1, glm::value_ptr(value)); }
void GlProgram::set(const char* name, glm::vec3 value) { glUniform3fv(location(name), 1, glm::value_ptr(value)); }
void GlProgram::set(const char* name, glm::vec4 value) { glUniform4fv(location(name), 1, glm::value_ptr(value)); }
void GlProgram::set(const char* name, const glm::mat3& value) {
  glUniformMatrix3fv(location(name), 1, GL_FALSE, glm::value_ptr(value));
}
void GlProgram::set(const char* name, const glm::mat4& value) {
  glUniformMatrix4fv(location(name), 1, GL_FALSE, glm::value_ptr(value));
}

}  // namespace desktop
