/*
 * Turns each request into an entry in a growing list and, for sources, also updates a voice
 * holding the latest state. Both go by the source's name, so two sources sharing a name share one
 * voice. clear() empties the list only; voices and master volume stay.
 */
#include "engine/audio/NullAudioBackend.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"

namespace engine {

void NullAudioBackend::record(Kind kind, const AudioSource& source) {
  const std::string clip = source.clip() ? source.clip()->name() : std::string();
  entries_.push_back(Entry{kind, source.name(), clip, source.volume(), source.loop()});
  // Creates the voice on first mention, even if that is only a volume change.
  Voice& v = voices_[source.name()];
  v.clip = clip;
  v.volume = source.volume();
  v.loop = source.loop();
  // Volume and loop requests leave the playing flag as the last play or stop set it.
  if (kind == Kind::Play) v.playing = true;
  if (kind == Kind::Stop) v.playing = false;
}

void NullAudioBackend::play(const AudioSource& source) { record(Kind::Play, source); }
void NullAudioBackend::stop(const AudioSource& source) { record(Kind::Stop, source); }
void NullAudioBackend::volumeChanged(const AudioSource& source) { record(Kind::Volume, source); }
void NullAudioBackend::loopChanged(const AudioSource& source) { record(Kind::Loop, source); }

void NullAudioBackend::masterVolumeChanged(float volume) {
  masterVolume_ = volume;
  entries_.push_back(Entry{Kind::MasterVolume, "", "", volume, false});
}

std::vector<NullAudioBackend::Entry> NullAudioBackend::entriesFor(const std::string& source) const {
  std::vector<Entry> out;
  for (const Entry& e : entries_) {
    // Master volume entries belong to no source and are left out whatever name is asked for.
    if (e.kind != Kind::MasterVolume && e.source == source) out.push_back(e);
  }
  return out;
}

std::optional<NullAudioBackend::Voice> NullAudioBackend::voice(const std::string& source) const {
  auto it = voices_.find(source);
  if (it == voices_.end()) return std::nullopt;
  return it->second;
}

}  // namespace engine
