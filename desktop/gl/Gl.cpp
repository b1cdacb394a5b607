/*
 * Wraps the GL calls that differ between the desktop and the browser, choosing the branch at
 * compile time through __EMSCRIPTEN__. requestContext() comes before the window and its context
 * exist; the other GL helpers need that context to be current, and contextUsable() then tells
 * whether its version will do. The texture and framebuffer helpers change whatever is bound at the
 * time.
 */
#include "desktop/gl/Gl.h"

#include <cstdlib>
#include <cstring>

#include <SDL.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/html5.h>
#endif

namespace desktop::gl {

namespace {
constexpr const char* kDesktopVersion = "#version 330 core";

#ifdef __EMSCRIPTEN__
// Returns a string allocated with _malloc, which the caller must free. lengthBytesUTF8 leaves out
// the terminator, hence the + 1. Without the debug extension it falls back to the plain RENDERER
// name, and without a context to an empty string.
EM_JS(char*, washdayUnmaskedRenderer, (), {
  const info = GLctx && GLctx.getExtension("WEBGL_debug_renderer_info");
  const name = info ? GLctx.getParameter(info.UNMASKED_RENDERER_WEBGL) : GLctx ? GLctx.getParameter(GLctx.RENDERER) : "";
  const size = lengthBytesUTF8(name || "") + 1;
  const buffer = _malloc(size);
  stringToUTF8(name || "", buffer, size);
  return buffer;
});
#endif
}  // namespace

std::string rendererName() {
#ifdef __EMSCRIPTEN__
  char* name = washdayUnmaskedRenderer();
  std::string text(name ? name : "");
  std::free(name);
  return text;
#else
  // glGetString gives null when it fails, and building a std::string from null is undefined.
  const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  return name ? name : "";
#endif
}

std::string shaderSource(const char* source) {
#ifdef __EMSCRIPTEN__
  std::string text(source);
  // Matches only at the very start of the source; a shader with even a newline before its version
  // line passes through unchanged.
  if (text.rfind(kDesktopVersion, 0) == 0) {
    // sampler2DShadow has no default precision in ES fragment shaders.
    text.replace(0, std::strlen(kDesktopVersion),
                 "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision highp sampler2DShadow;");
  }
  return text;
#else
  return source;
#endif
}

void requestContext(int samples) {
#ifdef __EMSCRIPTEN__
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
#else
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
#endif
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  // With samples at 0 multisampling is switched off altogether.
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
}

bool contextUsable(std::string& error) {
#ifdef __EMSCRIPTEN__
  // SDL only hands out a WebGL2 context when the browser has one.
  (void)error;
  return true;
#else
  // epoxy reports the version as 10 * major + minor, so 3.3 is 33 and 4.6 is 46.
  if (epoxy_gl_version() >= 33) return true;
  error = "OpenGL 3.3 is not available (got " + std::to_string(epoxy_gl_version()) + ")";
  return false;
#endif
}

int floatTextureFilter() {
#ifdef __EMSCRIPTEN__
  // WebGL2 samples float textures only with the nearest texel unless this extension is turned on.
  static const bool linear =
      emscripten_webgl_enable_extension(emscripten_webgl_get_current_context(), "OES_texture_float_linear");
  // The static keeps the first call's answer for the whole run, so that call already needs the
  // current context.
  return linear ? GL_LINEAR : GL_NEAREST;
#else
  return GL_LINEAR;
#endif
}

void enableProgramPointSize() {
#ifndef __EMSCRIPTEN__
  glEnable(GL_PROGRAM_POINT_SIZE);
#endif
}

void filterClamped(int filter) {
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

void drawNoColor() {
#ifdef __EMSCRIPTEN__
  // ES has no glDrawBuffer, so the same choice is passed as a list of one.
  const GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
#else
  glDrawBuffer(GL_NONE);
#endif
}

}  // namespace desktop::gl
