/*
 * Plays the engine's audio sources through SDL_mixer. Each source gets a voice, found by its
 * object id, which holds a mixer channel and the source's last known volume and group. Clips are
 * synthesised into the device's own format on first use and cached in chunks_. Gains are worked
 * out again from the voices whenever a source, the master volume or a slider changes. Until open()
 * has succeeded, open_ keeps the playback calls from touching the mixer.
 */
#include "desktop/audio/MixerAudioBackend.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include "desktop/audio/Synthesizer.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/log/Log.h"
#include "engine/settings/PlayerSettings.h"

namespace desktop {

namespace {
// Both the channels allocated in open() and the search for a free one in voice() rely on this
// count.
constexpr int kChannels = 16;

// Sound libraries probing for a device print their own complaints straight to stderr; while probing,
// those go to /dev/null so a machine without sound gets our one line instead of a screenful.
class QuietStderr {
 public:
  // Flushes first so text already buffered still reaches the real stderr. Swapping the descriptor
  // itself also catches libraries that write to it directly, and it holds for the whole process.
  QuietStderr() {
    std::fflush(stderr);
    saved_ = dup(STDERR_FILENO);
    const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    // Without a saved copy stderr could not be put back, so it is then left alone.
    if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
    if (null >= 0) close(null);
  }
  ~QuietStderr() {
    // Flushed while still redirected, so that leftover complaints do not appear after the switch
    // back.
    std::fflush(stderr);
    if (saved_ >= 0) {
      dup2(saved_, STDERR_FILENO);
      close(saved_);
    }
  }
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int saved_ = -1;
};
}  // namespace

// Order matters: channels stop before their samples are freed, and chunks are freed while the
// mixer is still open.
MixerAudioBackend::~MixerAudioBackend() {
  if (!open_) return;
  Mix_HaltChannel(-1);
  chunks_.clear();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool MixerAudioBackend::open() {
  bool started = false, opened = false;
  {
    // This scope ends before the warnings below, so they are logged with stderr back in place.
    QuietStderr quiet;
    started = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    opened = started && Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) == 0;
  }
  if (!started) {
    log_.warn(std::string("no audio device, playing silent: ") + SDL_GetError());
    return false;
  }
  if (!opened) {
    log_.warn(std::string("no audio device, playing silent: ") + Mix_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  // The device may have settled on other values than those asked for; synthesis and sample writing
  // go by what is read back here.
  Mix_QuerySpec(&rate_, &format_, &channels_);
  if ((format_ != AUDIO_S16SYS && format_ != AUDIO_F32SYS) || channels_ < 1) {
    log_.warn("the audio device wants a sample format we do not write; playing silent");
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  Mix_AllocateChannels(kChannels);
  open_ = true;
  log_.info("audio: " + std::to_string(rate_) + " Hz, " + std::to_string(channels_) + " channels");
  return true;
}

MixerAudioBackend::Voice& MixerAudioBackend::voice(const engine::AudioSource& source) {
  auto found = voices_.find(key(source.objectId()));
  if (found != voices_.end()) return found->second;
  // Sources of unloaded scenes give their channels back before a new one is handed out.
  std::vector<bool> used(kChannels, false);
  // The sweep runs only when a source needs a new voice, and it also marks the channels still held
  // by live sources.
  for (auto it = voices_.begin(); it != voices_.end();) {
    if (!engine::lookupObject(it->second.source)) {
      Mix_HaltChannel(it->second.channel);
      it = voices_.erase(it);
    } else {
      used[static_cast<std::size_t>(it->second.channel)] = true;
      ++it;
    }
  }
  Voice v;
  v.source = source.objectId();
  // The lowest free channel wins: with 0, 1 and 3 in use it is 2. With 16 live voices the next
  // gets 16 % 16 = 0, and the one after that 1.
  auto freeChannel = std::find(used.begin(), used.end(), false);
  // With every channel taken (more live sources than channels) the oldest channels are shared.
  v.channel = freeChannel != used.end() ? static_cast<int>(freeChannel - used.begin())
                                        : static_cast<int>(voices_.size() % kChannels);
  return voices_.emplace(key(source.objectId()), v).first->second;
}

// A clip that gives no samples or fails to load is cached with a null chunk, so it is neither
// synthesised nor warned about again.
Mix_Chunk* MixerAudioBackend::chunk(const std::shared_ptr<engine::AudioClip>& clip) {
  auto it = chunks_.find(clip);
  if (it != chunks_.end()) return it->second.chunk.get();
  const std::vector<float> mono = synthesize(*clip, rate_);
  Chunk c;
  if (!mono.empty()) {
    const std::size_t frames = mono.size();
    const std::size_t bytesPerSample = format_ == AUDIO_F32SYS ? 4 : 2;
    // One second at 44100 Hz, stereo, 16-bit takes 44100 * 2 * 2 = 176400 bytes; the mono sample
    // is repeated for each channel.
    const std::size_t bytes = frames * static_cast<std::size_t>(channels_) * bytesPerSample;
    c.samples = std::make_unique<uint8_t[]>(bytes);
    uint8_t* out = c.samples.get();
    for (std::size_t i = 0; i < frames; ++i) {
      for (int ch = 0; ch < channels_; ++ch) {
        if (format_ == AUDIO_F32SYS) {
          std::memcpy(out, &mono[i], 4);
        } else {
          // Clamping comes before scaling so a loud sample cannot wrap round: 1.5 becomes 32767.
          const int16_t s = static_cast<int16_t>(std::lround(std::clamp(mono[i], -1.0f, 1.0f) * 32767.0f));
          std::memcpy(out, &s, 2);
        }
        out += bytesPerSample;
      }
    }
    // Mix_QuickLoad_RAW does not copy the samples, so the Chunk keeps the buffer alongside the
    // mixer's handle to it.
    c.chunk = std::unique_ptr<Mix_Chunk, void (*)(Mix_Chunk*)>(
        Mix_QuickLoad_RAW(c.samples.get(), static_cast<Uint32>(bytes)), &Mix_FreeChunk);
    if (!c.chunk) log_.warn("audio: cannot load the clip '" + clip->name() + "': " + Mix_GetError());
  }
  Mix_Chunk* raw = c.chunk.get();
  chunks_.emplace(clip, std::move(c));
  return raw;
}

// Source volume 0.5, master 0.8, group slider 0.5 and master slider 1 give 0.2, and 0.2 * 128
// rounds to 26. Without sliders the player's factor is 1.
void MixerAudioBackend::applyVolume(const Voice& v) const {
  const float player =
      sliders_ ? std::clamp(sliders_->of(v.group), 0.0f, 1.0f) * std::clamp(sliders_->master, 0.0f, 1.0f) : 1.0f;
  const float gain = std::clamp(v.volume * master_ * player, 0.0f, 1.0f);
  Mix_Volume(v.channel, static_cast<int>(std::lround(gain * MIX_MAX_VOLUME)));
}

void MixerAudioBackend::slidersChanged() {
  if (!open_) return;
  for (const auto& [k, v] : voices_) applyVolume(v);
}

// Gives -1 when there is no voice; passing -1 to Mix_Volume asks for the volume without changing
// it.
int MixerAudioBackend::mixerVolume(const engine::AudioSource& source) const {
  if (!open_) return -1;
  auto it = voices_.find(key(source.objectId()));
  return it == voices_.end() ? -1 : Mix_Volume(it->second.channel, -1);
}

void MixerAudioBackend::play(const engine::AudioSource& source) {
  if (!open_ || !source.clip()) return;
  Voice& v = voice(source);
  // Kept in the voice so that later slider or master changes can be applied without the source.
  v.volume = source.volume();
  v.group = source.group();
  Mix_Chunk* c = chunk(source.clip());
  // Halted before the null check, so switching to an empty clip still silences the old one.
  Mix_HaltChannel(v.channel);
  if (!c) return;
  applyVolume(v);
  if (Mix_PlayChannel(v.channel, c, source.loop() ? -1 : 0) < 0) {
    log_.warn("audio: cannot play '" + source.clip()->name() + "': " + Mix_GetError());
  }
}

// Looks the voice up without making one, so stopping a source that has no voice takes no channel.
void MixerAudioBackend::stop(const engine::AudioSource& source) {
  if (!open_) return;
  auto it = voices_.find(key(source.objectId()));
  if (it != voices_.end()) Mix_HaltChannel(it->second.channel);
}

void MixerAudioBackend::volumeChanged(const engine::AudioSource& source) {
  if (!open_) return;
  Voice& v = voice(source);
  v.volume = source.volume();
  v.group = source.group();
  applyVolume(v);
}

// The loop count is handed over when playback starts, so a changed flag counts from the next
// play().
void MixerAudioBackend::loopChanged(const engine::AudioSource&) {}

void MixerAudioBackend::masterVolumeChanged(float volume) {
  // Stored even while closed, so a volume set before open() still counts afterwards.
  master_ = std::clamp(volume, 0.0f, 1.0f);
  if (!open_) return;
  for (const auto& [k, v] : voices_) applyVolume(v);
}

void MixerAudioBackend::setPaused(bool paused) {
  if (!open_) return;
  // Channel -1 means all of them; unlike halting, pausing keeps their positions.
  if (paused) Mix_Pause(-1);
  else Mix_Resume(-1);
}

}  // namespace desktop
