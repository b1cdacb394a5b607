/*
 * Holds a source's playback state and passes changes on to the audio backend when an AudioSystem
 * is installed. Nothing is reported back: playing_ means that play was asked for and not stopped,
 * and isPlaying works out from the start time and clip length whether the sound has run out.
 * Playback state therefore works without a backend too.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"

namespace engine {

AudioBackend* AudioSource::backend() const {
  AudioSystem* audio = engine().system<AudioSystem>();
  return audio ? &audio->backend() : nullptr;
}

double AudioSource::now() const { return engine().time().unscaledTime(); }

void AudioSource::setClip(std::shared_ptr<AudioClip> clip) {
  if (clip == clip_) return;
  // Stopped while clip_ is still the old clip; the new one waits for a play call.
  halt();
  clip_ = std::move(clip);
}

void AudioSource::setLoop(bool loop) {
  if (loop == loop_) return;
  // A clip that already ran out does not come back by turning looping on.
  if (playing_ && !isPlaying()) playing_ = false;
  loop_ = loop;
  if (auto* b = backend()) b->loopChanged(*this);
}

void AudioSource::setVolume(float volume) {
  // NaN would pass through clamp unchanged, so it is turned into 0 first.
  volume_ = std::clamp(std::isnan(volume) ? 0.0f : volume, 0.0f, 1.0f);
  if (auto* b = backend()) b->volumeChanged(*this);
}

void AudioSource::setGroup(AudioGroup group) {
  if (group == group_) return;
  group_ = group;
  // The group decides which slider applies, so the backend hears of it as a volume change.
  if (auto* b = backend()) b->volumeChanged(*this);
}

void AudioSource::play() {
  if (!clip_) {
    log().warn("AudioSource '" + name() + "': play() without a clip");
    return;
  }
  if (!isActiveAndEnabled()) {
    log().warn("AudioSource '" + name() + "': cannot play a disabled or inactive source");
    return;
  }
  playing_ = true;
  startedAt_ = now();
  if (auto* b = backend()) b->play(*this);
}

void AudioSource::stop() {
  playing_ = false;
  if (auto* b = backend()) b->stop(*this);
}

void AudioSource::halt() {
  // playing_ stays true after a clip runs out, so the backend is still told to stop then.
  if (!playing_) return;
  stop();
}

bool AudioSource::isPlaying() const {
  if (!playing_ || !clip_) return false;
  return loop_ || now() - startedAt_ < clip_->length();
}

float AudioSource::time() const {
  if (!isPlaying()) return 0.0f;
  const double elapsed = now() - startedAt_;
  const double length = clip_->length();
  if (length <= 0.0) return 0.0f;
  // A looping 2 second clip reads 1 when 5 seconds have passed.
  return static_cast<float>(loop_ ? std::fmod(elapsed, length) : elapsed);
}

void AudioSource::OnEnable() {
  if (playOnAwake_ && clip_) play();
}

void AudioSource::OnDisable() { halt(); }

void AudioSource::OnDestroy() { halt(); }

}  // namespace engine
