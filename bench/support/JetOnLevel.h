#pragma once

// A level of the shipped game with the player standing at a car and the jet on, for the benches that
// measure whole frames of play.

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/physics/ParticleSystem.h"
#include "engine/prefs/MemoryPrefsBackend.h"
#include "engine/prefs/Prefs.h"
#include "engine/setup/StandardSystems.h"
#include "game/bots/Autoplay.h"
#include "game/content/ContentLoader.h"
#include "game/scenes/GameScenes.h"

namespace bench_support {

// The water jet of the player's gun while it sprays.
inline engine::ParticleSystem* liveStream(engine::Engine& eng) {
  for (engine::ParticleSystem* stream : eng.findObjectsOfType<engine::ParticleSystem>()) {
    if (stream->gameObject().name() == "WaterStream" && stream->isPlaying()) return stream;
  }
  return nullptr;
}

class JetOnLevel {
 public:
  JetOnLevel() { log_.setConsoleEnabled(false); }

  // The shipped content, or the reason it did not load.
  const GameContent* loadContent(std::string& error) {
    content_ = std::make_unique<ContentResult>(loadContentFile(WASHDAY_SOURCE_DIR "/content/game.json"));
    if (content_->ok()) return &content_->value();
    error = describe(content_->error());
    return nullptr;
  }

  // Opens `level` and lets the bot walk up to a car and start spraying; from then on the player stands
  // and holds the jet. Returns the stream, or nullptr with the reason in `error`.
  engine::ParticleSystem* start(int level, std::string& error) {
    eng_ = std::make_unique<engine::Engine>(
        engine::Engine::Config{}, std::make_unique<engine::Prefs>(std::make_unique<engine::MemoryPrefsBackend>()),
        engine::Services::simulated(1), log_);
    engine::installStandardSystems(*eng_);
    registerGameScenes(*eng_, content_->value());
    eng_->prefs().setInt("SelectedLevel", level);
    if (!openGameplayScene(*eng_)) {
      error = "the gameplay scene did not open";
      return nullptr;
    }
    AutoplayOptions options;
    options.level = level;
    Autoplay bot(*eng_, options);
    engine::ParticleSystem* stream = nullptr;
    for (int frame = 0; frame < 60 * 120 && !stream; ++frame) {
      bot.update();
      eng_->step();
      stream = liveStream(*eng_);
    }
    if (!stream) {
      error = "the bot never sprayed";
      return nullptr;
    }
    eng_->input().setAnalogueMove(glm::vec2(0.0f));
    return stream;
  }

  engine::Engine& engine() { return *eng_; }

 private:
  engine::Log log_;
  std::unique_ptr<ContentResult> content_;
  std::unique_ptr<engine::Engine> eng_;
};

}  // namespace bench_support
