#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioGroup.h"
#include "engine/base/Object.h"

struct Mix_Chunk;

namespace engine {
class AudioClip;
class Log;
struct VolumeSliders;
}  // namespace engine

namespace desktop {

// Plays sources through SDL_mixer: each live source gets a mixer channel of its own, clips are
// synthesized from their recipes on first use and kept. Loop changes apply from the next play(). What a
// channel gets is the source's volume x the listener's x the player's slider of the source's group x the
// player's master slider, so a source the game set to 0 stays silent whatever the sliders say.
class MixerAudioBackend : public engine::AudioBackend {
 public:
  // `sliders` (may be null: all at 100 %) must outlive the backend.
  MixerAudioBackend(engine::Log& log, const engine::VolumeSliders* sliders) : log_(log), sliders_(sliders) {}
  ~MixerAudioBackend() override;

  // Opens the audio device. False (with one log line) when there is none; the caller then stays silent.
  bool open();

  void play(const engine::AudioSource& source) override;
  void stop(const engine::AudioSource& source) override;
  void volumeChanged(const engine::AudioSource& source) override;
  void loopChanged(const engine::AudioSource& source) override;
  void masterVolumeChanged(float volume) override;
  void setPaused(bool paused) override;
  // The sliders moved: every channel takes its new volume at once.
  void slidersChanged();
  // The volume the mixer holds for the source's channel (0..MIX_MAX_VOLUME); -1 when it has none.
  int mixerVolume(const engine::AudioSource& source) const;

 private:
  struct Voice {
    engine::ObjectId source;
    int channel = 0;
    float volume = 1.0f;
    engine::AudioGroup group = engine::AudioGroup::Effects;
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
  const engine::VolumeSliders* sliders_;
  bool open_ = false;
  int rate_ = 44100;
  int channels_ = 2;
  uint16_t format_ = 0;
  float master_ = 1.0f;
  std::map<uint64_t, Voice> voices_;
  std::map<std::shared_ptr<engine::AudioClip>, Chunk> chunks_;
};

}  // namespace desktop
