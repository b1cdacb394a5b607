/*
 * Checks audio sources from two sides: the state they report themselves, and the commands and
 * voices recorded by a null backend that stands in for real output. A test that inspects the
 * backend calls install() first and then makes its source, so that everything the source sends
 * lands in the record. Clips advance as the fixture steps the engine, which lets the tests place a
 * clip's end exactly. One test builds an engine without any audio system and shows that a source
 * still keeps its own state there.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/prefs/Prefs.h"
#include "tests/support/SceneTest.h"

namespace {

using engine::AudioClip;
using engine::AudioSource;
using engine::NullAudioBackend;
using Kind = NullAudioBackend::Kind;

class AudioSourceTest : public testing_support::SceneTest {
 protected:
  // The engine takes ownership of the backend, so the raw pointer is taken before the move, which
  // leaves `owned` empty. `backend` may be used only while the engine keeps that backend
  // installed.
  void install() {
    auto owned = std::make_unique<NullAudioBackend>();
    backend = owned.get();
    engine::installAudio(engine(), std::move(owned));
  }
  // The builder runs before open() returns, so `src` is set by the time it is dereferenced.
  // playOnAwake has to be set inside the builder, because the object wakes as part of opening the
  // scene.
  AudioSource& makeSource(const char* name, std::shared_ptr<AudioClip> clip = nullptr, bool playOnAwake = false) {
    AudioSource* src = nullptr;
    open([&](engine::Scene& s) {
      src = &s.createObject(name).addComponent<AudioSource>(clip);
      src->setPlayOnAwake(playOnAwake);
    });
    return *src;
  }

  // The timing tests depend on these lengths in seconds; changing `click` from 0.5 moves every end
  // and wrap point they expect.
  std::shared_ptr<AudioClip> music = std::make_shared<AudioClip>("menu", 2.0f);
  std::shared_ptr<AudioClip> click = std::make_shared<AudioClip>("click", 0.5f);
  // Null until install() runs; a test that skips install() must not read it.
  NullAudioBackend* backend = nullptr;
};

// The order of the calls is the subject here: each row of `want` matches one recorded command, in
// sequence. setClip() on a source that is not playing adds no row of its own.
TEST_F(AudioSourceTest, BackendRecordsChannelClipVolumeAndLoop) {
  install();
  AudioSource& src = makeSource("musicSource");
  src.setLoop(true);
  src.setClip(music);
  src.play();
  src.setVolume(0.65f);
  // Out of range on purpose: volume is clamped to 1, so the second Volume row expects 1.0 and not
  // 7.0.
  src.setVolume(7.0f);
  src.stop();
  engine::AudioListener::setVolume(engine(), 0.4f);

  struct Want {
    Kind kind;
    const char* source;
    const char* clip;
    float volume;
    bool loop;
  };
  // Each row holds the source's whole state at that moment, not just what changed. The Loop row
  // has an empty clip because setLoop() ran before setClip(). Master volume belongs to no source,
  // so its rows have empty names.
  const Want want[] = {
      // The swapped-in backend first hears the current master volume.
      {Kind::MasterVolume, "", "", 1.0f, false},
      {Kind::Loop, "musicSource", "", 1.0f, true},
      {Kind::Play, "musicSource", "menu", 1.0f, true},
      {Kind::Volume, "musicSource", "menu", 0.65f, true},
      {Kind::Volume, "musicSource", "menu", 1.0f, true},
      {Kind::Stop, "musicSource", "menu", 1.0f, true},
      {Kind::MasterVolume, "", "", 0.4f, false},
  };
  const auto& got = backend->entries();
  // Must stop the test on a mismatch, since the loop indexes `want` by the size of `got`.
  ASSERT_EQ(got.size(), std::size(want));
  for (std::size_t i = 0; i < got.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(got[i].kind, want[i].kind);
    EXPECT_EQ(got[i].source, want[i].source);
    EXPECT_EQ(got[i].clip, want[i].clip);
    EXPECT_FLOAT_EQ(got[i].volume, want[i].volume);
    EXPECT_EQ(got[i].loop, want[i].loop);
  }
  auto voice = backend->voice("musicSource");
  // A stopped source keeps its voice in the backend; only the playing flag drops.
  ASSERT_TRUE(voice);
  EXPECT_FALSE(voice->playing);
  EXPECT_FLOAT_EQ(backend->masterVolume(), 0.4f);
  EXPECT_FLOAT_EQ(engine::AudioListener::volume(engine()), 0.4f);
}

TEST_F(AudioSourceTest, OneShotEndsAfterItsLengthWhileLoopKeepsGoing) {
  install();
  AudioSource& src = makeSource("sfx", click);
  src.play();
  EXPECT_TRUE(src.isPlaying());
  stepSeconds(0.25);
  EXPECT_NEAR(src.time(), 0.25f, 0.02f);
  // 0.25 + 0.3 = 0.55 seconds, just past the 0.5 second clip, so it has ended and its position is
  // back at 0.
  stepSeconds(0.3);
  EXPECT_FALSE(src.isPlaying());
  EXPECT_FLOAT_EQ(src.time(), 0.0f);

  // play() always starts from the beginning, and a looping clip wraps.
  src.setLoop(true);
  // Turning looping on does not restart a clip that has already ended.
  EXPECT_FALSE(src.isPlaying());
  src.play();
  stepSeconds(0.7);
  EXPECT_TRUE(src.isPlaying());
  // 0.7 seconds into a looping 0.5 second clip is one full pass plus 0.2.
  EXPECT_NEAR(src.time(), 0.2f, 0.02f);
}

TEST_F(AudioSourceTest, PlaybackRunsOnRealTimeWhenGameIsPaused) {
  AudioSource& src = makeSource("sfx", click);
  // With game time frozen, the 0.5 second clip can end within 0.6 seconds only if playback follows
  // the unscaled clock.
  engine().time().setTimeScale(0.0f);
  src.play();
  stepSeconds(0.6);
  EXPECT_FALSE(src.isPlaying());
}

// An engine with no systems at all (the fixture installs the standard ones, audio among them).
TEST(AudioWithoutSystem, SourceKeepsItsStateAndListenerVolumeIsRefused) {
  // Declared before the engine that writes to it, so it is destroyed after it.
  engine::Log log;
  log.setConsoleEnabled(false);
  engine::Engine bare(engine::Engine::Config{},
                      std::make_unique<engine::Prefs>(std::make_unique<engine::MemoryPrefsBackend>()),
                      engine::Services::simulated(1), log);
  // Guards the premise: with an audio system present, the rest would prove nothing.
  ASSERT_EQ(bare.system<engine::AudioSystem>(), nullptr);
  AudioSource* src = nullptr;
  bare.scenes().openNow("Bare", [&](engine::Scene& s) {
    src = &s.createObject("sfx").addComponent<AudioSource>(std::make_shared<AudioClip>("menu", 2.0f));
  });
  // The lower end of the volume clamp: -1 becomes 0.
  src->setVolume(-1.0f);
  EXPECT_FLOAT_EQ(src->volume(), 0.0f);
  src->play();
  EXPECT_TRUE(src->isPlaying());
  src->stop();
  EXPECT_FALSE(src->isPlaying());
  engine::AudioListener::setVolume(bare, 0.2f);
  // The refused 0.2 is not stored; the reading stays at the default of 1.
  EXPECT_FLOAT_EQ(engine::AudioListener::volume(bare), 1.0f);
  EXPECT_TRUE(log.contains("no audio system"));
}

TEST_F(AudioSourceTest, RefusalsAreLoggedAndPlayNothing) {
  install();
  AudioSource& noClip = makeSource("empty");
  noClip.play();
  EXPECT_FALSE(noClip.isPlaying());
  EXPECT_TRUE(log().contains("without a clip"));

  AudioSource& hidden = makeSource("hidden", click);
  hidden.gameObject().setActive(false);
  hidden.play();
  EXPECT_FALSE(hidden.isPlaying());
  EXPECT_TRUE(log().contains("cannot play"));
  // No voice under either name shows that the refusals happened before anything reached the
  // backend.
  EXPECT_FALSE(backend->voice("empty").has_value());
  EXPECT_FALSE(backend->voice("hidden").has_value());
}

TEST_F(AudioSourceTest, LifecycleStartsAndStopsPlayback) {
  install();
  AudioSource& src = makeSource("ambience", music, /*playOnAwake=*/true);
  // No play() was called; waking alone started it.
  EXPECT_TRUE(src.isPlaying());
  EXPECT_TRUE(backend->voice("ambience")->playing);

  // Changing the clip cuts the old one off; the new one waits for play().
  src.setClip(click);
  EXPECT_FALSE(src.isPlaying());
  EXPECT_FALSE(backend->voice("ambience")->playing);
  src.play();
  EXPECT_EQ(backend->voice("ambience")->clip, "click");

  src.gameObject().setActive(false);
  EXPECT_FALSE(src.isPlaying());
  EXPECT_FALSE(backend->voice("ambience")->playing);
  // Activating again plays on awake once more.
  src.gameObject().setActive(true);
  EXPECT_TRUE(backend->voice("ambience")->playing);
  engine::destroy(src.gameObject());
  // Looked up by name in the backend, because `src` must not be touched once its object is
  // destroyed. No step runs in between, so destroying has to silence the voice at once.
  EXPECT_FALSE(backend->voice("ambience")->playing);
}

}  // namespace
