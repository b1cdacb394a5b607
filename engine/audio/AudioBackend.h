#pragma once

namespace engine {

class AudioSource;

// Where sources' sound goes: a device (desktop) or a recorder (headless and tests). Called on the main
// thread; the source passed in already holds its new state. Key voices by source.objectId(): never keep
// the reference past the call.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  // Starts the source's clip from its beginning at the source's volume and loop flag, replacing whatever
  // the source was playing.
  virtual void play(const AudioSource& source) = 0;
  virtual void stop(const AudioSource& source) = 0;
  virtual void volumeChanged(const AudioSource& source) = 0;
  virtual void loopChanged(const AudioSource& source) = 0;
  // The listener's master volume, 0..1, applied on top of every source.
  virtual void masterVolumeChanged(float volume) = 0;
  // The application lost (true) or regained focus.
  virtual void setPaused(bool /*paused*/) {}
};

}  // namespace engine
