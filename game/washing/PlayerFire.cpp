#include "game/washing/PlayerFire.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/settings/PlayerSettings.h"
#include "game/audio/SoundManager.h"

engine::Ref<PlayerFire> PlayerFire::Instance;

void PlayerFire::Awake() {
  if (!Instance) Instance = this;
}

void PlayerFire::Update() { firewater(); }

void PlayerFire::setStream(engine::GameObject& stream, bool on) {
  if (stream.activeSelf() == on) return;
  stream.setActive(on);
  stream.engine().transcript().record("fire", {{"on", on}});
}

PlayerFire::FireEdge PlayerFire::fireEdge() const {
  const bool down = input().getKeyDown(engine::Key::Z);
  const bool up = input().getKeyUp(engine::Key::Z);
  const auto* settings = engine::playerSettings(engine());
  if (!settings || settings->spray == engine::SprayMode::Hold) {
    return down ? FireEdge::Pressed : up ? FireEdge::Released : FireEdge::None;
  }
  // Toggle: each press flips the stream and releases mean nothing. The stream's own state decides, so when
  // the game puts it out (a clean vehicle) the next press lights it again.
  if (!down) return FireEdge::None;
  const bool on = waterparticle && waterparticle->activeSelf();
  return on ? FireEdge::Released : FireEdge::Pressed;
}

void PlayerFire::firewater() {
  const FireEdge edge = fireEdge();
  if (edge == FireEdge::Pressed) {
    if (SoundManager::_SoundManager) {
      SoundManager::_SoundManager->playGameplaySounds(0.5f);
      SoundManager::_SoundManager->playWaterParticalSounds();
    }
    if (waterparticle) setStream(*waterparticle, true);
    // A press and a release in one frame count as a press: the stream stays on until the next release.
    return;
  }
  if (edge == FireEdge::Released) {
    if (SoundManager::_SoundManager) SoundManager::_SoundManager->playGameplaySounds(0.5f);
    if (waterparticle) setStream(*waterparticle, false);
  }
}
