#pragma once

#include <memory>

#include "engine/audio/AudioGroup.h"
#include "engine/core/Script.h"

namespace engine {

class AudioBackend;
class AudioClip;

// A channel that plays one clip at a time. It keeps its own state (clip, loop, volume, playing, position)
// and tells the engine's AudioSystem backend about every change; without an AudioSystem it still keeps
// that state. Backends and recordings name a source by its object's name, so give each channel's object
// a name of its own. Playback runs on real time: it goes on while game time is paused.
class AudioSource : public Script {
 public:
  AudioSource() = default;
  explicit AudioSource(std::shared_ptr<AudioClip> clip) : clip_(std::move(clip)) {}

  const std::shared_ptr<AudioClip>& clip() const { return clip_; }
  // A different clip stops what is playing (the new one starts with play()).
  void setClip(std::shared_ptr<AudioClip> clip);
  // Usually false.
  bool loop() const { return loop_; }
  void setLoop(bool loop);
  // 0..1 (clamped). Usually 1.
  float volume() const { return volume_; }
  void setVolume(float volume);
  // Starts playing when the source becomes enabled and active. Usually true.
  bool playOnAwake() const { return playOnAwake_; }
  void setPlayOnAwake(bool playOnAwake) { playOnAwake_ = playOnAwake; }
  // The player's volume slider this source follows. Usually Effects.
  AudioGroup group() const { return group_; }
  void setGroup(AudioGroup group);

  // Starts the clip from its beginning. Without a clip, or on an inactive or disabled source, it logs a
  // warning and plays nothing.
  void play();
  void stop();
  // True from play() until stop(), or until a clip that does not loop has run its length.
  bool isPlaying() const;
  // Seconds into the clip; 0 when not playing.
  float time() const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  AudioBackend* backend() const;
  double now() const;
  void halt();

  std::shared_ptr<AudioClip> clip_;
  bool loop_ = false;
  float volume_ = 1.0f;
  bool playOnAwake_ = true;
  AudioGroup group_ = AudioGroup::Effects;
  bool playing_ = false;
  double startedAt_ = 0.0;
};

}  // namespace engine
