#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"
#include "engine/base/Object.h"

struct Mix_Chunk;

namespace engine {
class AudioClip;
class Log;
}  // namespace engine

namespace desktop {

// Plays sources through SDL_mixer: each live source gets a mixer channel of its own, clips are
// synthesized from their recipes on first use and kept. Loop changes apply from the next play().
class MixerAudioBackend : public engine::AudioBackend {
 public:
  explicit MixerAudioBackend(engine::Log& log) : log_(log) {}
  ~MixerAudioBackend() override;

  // Opens the audio device. False (with one log line) when there is none; the caller then stays silent.
  bool open();

  void play(const engine::AudioSource& source) override;
  void stop(const engine::AudioSource& source) override;
  void volumeChanged(const engine::AudioSource& source) override;
  void loopChanged(const engine::AudioSource& source) override;
  void masterVolumeChanged(float volume) override;
  void setPaused(bool paused) override;

 private:
  struct Voice {
    engine::ObjectId source;
    int channel = 0;
    float volume = 1.0f;
  };
  struct Chunk {
    std::unique_ptr<Mix_Chunk, void (*)(Mix_Chunk*)> chunk{nullptr, nullptr};
    std::unique_ptr<uint8_t[]> samples;
  };
  static uint64_t key(engine::ObjectId id) { return (static_cast<uint64_t>(id.generation) << 32) | id.index; }
  Voice& voice(const engine::AudioSource& source);
  Mix_Chunk* chunk(const std::shared_ptr<engine::AudioClip>& clip);
  void applyVolume(const Voice& v) const;

  engine::Log& log_;
  bool open_ = false;
  int rate_ = 44100;
  int channels_ = 2;
  uint16_t format_ = 0;
  float master_ = 1.0f;
  std::map<uint64_t, Voice> voices_;
  std::map<std::shared_ptr<engine::AudioClip>, Chunk> chunks_;
};

}  // namespace desktop
