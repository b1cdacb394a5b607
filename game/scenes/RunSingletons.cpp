/*
 * Builds the run-long objects and synthesises their sounds in code. Small helpers each fill a
 * synth recipe and wrap it in a shared clip; the sound manager's builder hands those clips and
 * three audio sources to its component. The public entry point runs the builders in turn without
 * looking for an existing copy, so a repeat call builds the wallet, clips and channels again
 * before the extras can go.
 */
#include "game/scenes/RunSingletons.h"

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SynthRecipe.h"
#include "game/ads/RunServices.h"
#include "game/audio/SoundManager.h"
#include "game/scenes/SaveFailedNoticePanel.h"
#include "game/state/StoreScriptHandler.h"

namespace {

std::shared_ptr<engine::AudioClip> tone(const std::string& name, float seconds, float frequency,
                                        engine::Waveform wave = engine::Waveform::Sine, float gain = 0.5f) {
  engine::SynthRecipe r;
  r.kind = engine::SynthKind::Tone;
  r.waveform = wave;
  r.frequency = frequency;
  r.gain = gain;
  return std::make_shared<engine::AudioClip>(name, seconds, r);
}

// The pitch runs from `from` to `to` over the clip: the claim sound goes from 600 to 1400 Hz in
// 0.4 s. Waveform and gain are fixed, unlike in tone().
std::shared_ptr<engine::AudioClip> sweep(const std::string& name, float seconds, float from, float to) {
  engine::SynthRecipe r;
  r.kind = engine::SynthKind::Sweep;
  r.waveform = engine::Waveform::Triangle;
  r.frequency = from;
  r.endFrequency = to;
  r.gain = 0.45f;
  return std::make_shared<engine::AudioClip>(name, seconds, r);
}

// Takes no clip length, unlike the other helpers: the factory gets only the name and the recipe.
// `notes` is taken by value and moved, so a braced list is not copied again.
std::shared_ptr<engine::AudioClip> melody(const std::string& name, std::vector<float> notes, float noteSeconds,
                                          float harmony, float gain) {
  engine::SynthRecipe r;
  r.kind = engine::SynthKind::Melody;
  r.waveform = engine::Waveform::Triangle;
  r.notes = std::move(notes);
  r.noteSeconds = noteSeconds;
  r.harmony = harmony;
  r.gain = gain;
  return engine::AudioClip::melody(name, r);
}

std::shared_ptr<engine::AudioClip> spray() {
  engine::SynthRecipe r;
  r.kind = engine::SynthKind::Noise;
  r.frequency = 2400.0f;
  r.gain = 0.35f;
  return std::make_shared<engine::AudioClip>("spray loop", 2.0f, r);
}

// The source sits on its own child object, which owns it; the caller only gets a reference.
engine::AudioSource& channel(engine::Scene& scene, engine::GameObject& parent, const std::string& name,
                             engine::AudioGroup group) {
  engine::GameObject& object = scene.createObject(name, &parent);
  auto& source = object.addComponent<engine::AudioSource>();
  // Without this the channel could start by itself instead of waiting to be played.
  source.setPlayOnAwake(false);
  source.setGroup(group);
  return source;
}

void buildWallet(engine::Scene& scene, const GameContent& content) {
  engine::GameObject& object = scene.createObject("StoreScript");
  auto& wallet = object.addComponent<StoreScriptHandler>();
  // Set once addComponent has returned, so the component's constructor cannot rely on these
  // values.
  wallet.rewardPerLevels = content.rewardPerLevels;
  wallet.costOfProduct = content.costOfProduct;
}

void buildSoundManager(engine::Scene& scene) {
  engine::GameObject& object = scene.createObject("SoundManager");
  auto& sound = object.addComponent<SoundManager>();
  // Notes in Hz: a bright major tune for the menu, a busier one for play.
  sound.mainMenuSound = melody("menu music", {523.3f, 659.3f, 784.0f, 659.3f, 587.3f, 698.5f, 880.0f, 698.5f}, 0.3f,
                               1.5f, 0.3f);
  sound.gamePlaySound = melody("gameplay music", {392.0f, 440.0f, 493.9f, 587.3f, 493.9f, 440.0f, 392.0f, 0.0f},
                               0.22f, 1.25f, 0.3f);
  sound.buttonClick = tone("button click", 0.06f, 880.0f, engine::Waveform::Square, 0.3f);
  sound.levelFailed = melody("level failed", {392.0f, 349.2f, 311.1f, 261.6f}, 0.3f, 0.0f, 0.5f);
  sound.levelComplete = melody("level complete", {523.3f, 659.3f, 784.0f, 1046.5f}, 0.18f, 1.5f, 0.5f);
  sound.WaterParticalSound = spray();
  sound.claimSound = sweep("claim", 0.4f, 600.0f, 1400.0f);
  sound.wrongInput = tone("wrong input", 0.25f, 180.0f, engine::Waveform::Saw, 0.4f);
  sound.correctInput = sweep("correct input", 0.2f, 700.0f, 1100.0f);
  sound.scanSound = sweep("scan", 0.6f, 300.0f, 900.0f);
  sound.calculatorBtn = tone("keypad click", 0.05f, 1200.0f, engine::Waveform::Square, 0.25f);
  // One source per group, so a level-end clip need not share the source that plays music or
  // effects.
  sound.musicSource = channel(scene, object, "MusicChannel", engine::AudioGroup::Music);
  sound.sfxSource = channel(scene, object, "EffectsChannel", engine::AudioGroup::Effects);
  sound.levelFail_CompleteSource = channel(scene, object, "LevelEndChannel", engine::AudioGroup::LevelEnd);
}

}  // namespace

void buildRunSingletons(engine::Scene& scene, const GameContent& content) {
  buildWallet(scene, content);
  buildSoundManager(scene);
  buildAdsAndStats(scene, content);
  buildSaveFailedNotice(scene);
}
