#include "game/washing/PlayerFire.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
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

void PlayerFire::firewater() {
  if (input().getKeyDown(engine::Key::Z)) {
    if (SoundManager::_SoundManager) {
      SoundManager::_SoundManager->playGameplaySounds(0.5f);
      SoundManager::_SoundManager->playWaterParticalSounds();
    }
    if (waterparticle) setStream(*waterparticle, true);
    // A press and a release in one frame count as a press: the stream stays on until the next release.
    return;
  }
  if (input().getKeyUp(engine::Key::Z)) {
    if (SoundManager::_SoundManager) SoundManager::_SoundManager->playGameplaySounds(0.5f);
    if (waterparticle) setStream(*waterparticle, false);
  }
}
