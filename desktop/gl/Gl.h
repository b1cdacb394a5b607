#pragma once

// The one place that knows which GL the renderer runs on: OpenGL 3.3 core through epoxy on the
// desktop, WebGL2 (OpenGL ES 3.0) in the browser. The rest of desktop/ includes this instead of a GL
// header and goes through these helpers for the few calls that differ.

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

#include <string>

namespace desktop::gl {

// A shader written for "#version 330 core", turned into what this GL compiles: in the browser the
// version line becomes the ES one with default precisions.
std::string shaderSource(const char* source);
// Asks SDL for this GL's context (before the window is created).
void requestContext(int samples);
// The context's version, e.g. "OpenGL 3.3" or "WebGL2"; false with why when it is too old.
bool contextUsable(std::string& error);
// The renderer's name as the driver gives it ("llvmpipe (LLVM 15.0.6, 256 bits)"); in a browser the
// real one behind WebGL's generic name when the browser tells it ("... SwiftShader ...").
std::string rendererName();
// The filter a float texture (the dirt masks) can be sampled with: linear, or nearest in a browser
// without float filtering.
int floatTextureFilter();
// The bound 2D texture samples with `filter` both ways and clamps at its edges.
void filterClamped(int filter);
// Point sprites take their size from the vertex shader (always so in ES).
void enableProgramPointSize();
// The bound framebuffer writes no colour (a depth-only shadow target).
void drawNoColor();
}  // namespace desktop::gl
