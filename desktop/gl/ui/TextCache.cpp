/*
 * Renders strings through SDL_ttf into GL textures and keeps the opened fonts and finished blocks
 * for reuse. A call to get renders only when no entry matches its whole set of parameters, while
 * measure and lineHeight use the same fonts without making a texture. Entries are stamped with a
 * frame counter, which endFrame advances before dropping the stale ones. init has to succeed
 * first, and the GL context must be current wherever textures are made or deleted, the destructor
 * included.
 */
#include "desktop/gl/ui/TextCache.h"
#include "desktop/gl/Gl.h"

#include <algorithm>

#include <SDL.h>
#include <SDL_ttf.h>

namespace desktop {

namespace {
// Frames an unused text texture survives (a few seconds at 60 fps).
constexpr uint64_t kKeepFrames = 240;
}  // namespace

TextCache::~TextCache() {
  for (auto& [key, e] : entries_) glDeleteTextures(1, &e.texture.id);
  // Fonts have to be closed while SDL_ttf is still running, so this comes before TTF_Quit.
  for (auto& [key, f] : fonts_) TTF_CloseFont(f);
  if (started_) TTF_Quit();
}

bool TextCache::init(const std::string& regularPath, const std::string& boldPath, std::string& error) {
  if (TTF_Init() != 0) {
    error = std::string("SDL_ttf: ") + TTF_GetError();
    return false;
  }
  started_ = true;
  regularPath_ = regularPath;
  boldPath_ = boldPath;
  for (bool bold : {false, true}) {
    if (!font(24, bold)) {
      error = "cannot open the font " + (bold ? boldPath_ : regularPath_) + ": " + TTF_GetError();
      return false;
    }
  }
  return true;
}

TTF_Font* TextCache::font(int pixelSize, bool bold) {
  pixelSize = std::clamp(pixelSize, 4, 400);
  auto key = std::make_pair(pixelSize, bold);
  auto it = fonts_.find(key);
  if (it != fonts_.end()) return it->second;
  TTF_Font* f = TTF_OpenFont((bold ? boldPath_ : regularPath_).c_str(), pixelSize);
  if (f) fonts_.emplace(key, f);
  return f;
}

TextCache::Texture TextCache::get(const std::string& text, int pixelSize, bool bold, int wrapWidth, Align align) {
  if (text.empty()) return {};
  Key key{text, pixelSize, bold, wrapWidth, static_cast<int>(align)};
  auto it = entries_.find(key);
  if (it != entries_.end()) {
    it->second.lastUsed = frame_;
    return it->second.texture;
  }
  Entry entry;
  entry.lastUsed = frame_;
  if (TTF_Font* f = font(pixelSize, bold)) {
    TTF_SetFontWrappedAlign(f, align == Align::Left     ? TTF_WRAPPED_ALIGN_LEFT
                               : align == Align::Right  ? TTF_WRAPPED_ALIGN_RIGHT
                                                        : TTF_WRAPPED_ALIGN_CENTER);
    SDL_Surface* surface =
        TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), SDL_Color{255, 255, 255, 255}, static_cast<Uint32>(std::max(0, wrapWidth)));
    if (surface) {
      SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ABGR8888, 0);
      SDL_FreeSurface(surface);
      if (rgba) {
        glGenTextures(1, &entry.texture.id);
        glBindTexture(GL_TEXTURE_2D, entry.texture.id);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        // Rows may be padded, so GL is given the real row length in pixels: at 4 bytes each, a
        // pitch of 416 is 104 pixels. It goes back to 0 after the upload because the setting is
        // context-wide and would skew later ones.
        glPixelStorei(GL_UNPACK_ROW_LENGTH, rgba->pitch / 4);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, rgba->w, rgba->h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba->pixels);
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
        gl::filterClamped(GL_LINEAR);
        entry.texture.size = {rgba->w, rgba->h};
        SDL_FreeSurface(rgba);
      }
    }
  }
  // A failed render is stored too, with id 0, so the same text is not tried again every frame
  // while its entry lives.
  entries_.emplace(std::move(key), entry);
  return entry.texture;
}

int TextCache::measure(const std::string& text, int pixelSize, bool bold) {
  int w = 0, h = 0;
  if (text.empty()) return 0;
  if (TTF_Font* f = font(pixelSize, bold)) TTF_SizeUTF8(f, text.c_str(), &w, &h);
  return w;
}

int TextCache::lineHeight(int pixelSize, bool bold) {
  TTF_Font* f = font(pixelSize, bold);
  return f ? TTF_FontLineSkip(f) : pixelSize;
}

void TextCache::endFrame() {
  ++frame_;
  for (auto it = entries_.begin(); it != entries_.end();) {
    // An entry last used at frame 10 goes when the counter reaches 251, as 241 exceeds 240.
    if (frame_ - it->second.lastUsed > kKeepFrames) {
      glDeleteTextures(1, &it->second.texture.id);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace desktop
