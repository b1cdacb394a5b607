#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

// A backend with no device that records what it was asked to do, so tests and headless runs can tell
// what plays on which channel, at what volume, looping or not.
class NullAudioBackend : public AudioBackend {
 public:
  enum class Kind { Play, Stop, Volume, Loop, MasterVolume };
  // One request. `source` is the source's object name ("" for the master volume), `clip` the clip's name
  // ("" without a clip).
  struct Entry {
    Kind kind;
    std::string source;
    std::string clip;
    float volume;
    bool loop;
  };
  // What a source was last told: its clip, volume and loop flag, and whether it was started and not
  // stopped since (a clip that ran out on its own still reads as playing here; ask the source).
  struct Voice {
    std::string clip;
    float volume = 1.0f;
    bool loop = false;
    bool playing = false;
  };

  void play(const AudioSource& source) override;
  void stop(const AudioSource& source) override;
  void volumeChanged(const AudioSource& source) override;
  void loopChanged(const AudioSource& source) override;
  void masterVolumeChanged(float volume) override;
  void setPaused(bool paused) override { paused_ = paused; }

  const std::vector<Entry>& entries() const { return entries_; }
  // Entries of one source, oldest first.
  std::vector<Entry> entriesFor(const std::string& source) const;
  // The named source's state; nullopt when it was never mentioned.
  std::optional<Voice> voice(const std::string& source) const;
  float masterVolume() const { return masterVolume_; }
  bool paused() const { return paused_; }
  void clear() { entries_.clear(); }

 private:
  void record(Kind kind, const AudioSource& source);

  std::vector<Entry> entries_;
  std::map<std::string, Voice> voices_;
  float masterVolume_ = 1.0f;
  bool paused_ = false;
};

}  // namespace engine
