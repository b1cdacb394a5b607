#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>

#include <glm/glm.hpp>

typedef struct _TTF_Font TTF_Font;

namespace desktop {

// Text rendered with SDL_ttf into white-on-transparent GL textures (tinted when drawn), cached by
// content, size, weight, wrap width and alignment; entries unused for a while are dropped.
class TextCache {
 public:
  enum class Align { Left, Center, Right };
  struct Texture {
    unsigned id = 0;
    glm::ivec2 size{0};
  };

  TextCache() = default;
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  // Starts SDL_ttf and checks both fonts open. False with the reason in `error`.
  bool init(const std::string& regularPath, const std::string& boldPath, std::string& error);
  // The texture of `text` at `pixelSize`, wrapped at `wrapWidth` pixels (0: only at newlines), lines
  // aligned within the block. Empty text or a failed render gives a zero texture.
  Texture get(const std::string& text, int pixelSize, bool bold, int wrapWidth, Align align);
  // Width in pixels of `text` on one line.
  int measure(const std::string& text, int pixelSize, bool bold);
  // Height of one line in pixels.
  int lineHeight(int pixelSize, bool bold);
  // Call once per frame: frees textures not used for a few seconds' worth of frames.
  void endFrame();

 private:
  struct Entry {
    Texture texture;
    uint64_t lastUsed = 0;
  };
  using Key = std::tuple<std::string, int, bool, int, int>;
  TTF_Font* font(int pixelSize, bool bold);

  std::string regularPath_, boldPath_;
  std::map<std::pair<int, bool>, TTF_Font*> fonts_;
  std::map<Key, Entry> entries_;
  uint64_t frame_ = 0;
  bool started_ = false;
};

}  // namespace desktop
