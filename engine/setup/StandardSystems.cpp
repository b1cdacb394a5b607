/*
 * Registers the engine's shared systems one after another, the service ticker directly and the
 * rest through their own installers. The sequence of calls is the frame order, so moving a line
 * can change which system acts first.
 */
#include "engine/setup/StandardSystems.h"

#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/dirt/DirtStamper.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/settings/PlayerSettings.h"
#include "engine/setup/ServiceTicker.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void installStandardSystems(Engine& engine) {
  engine.addSystem(std::make_unique<ServiceTicker>());
  installPlayerSettings(engine);
  installUi(engine);
  installPhysics(engine);
  installDirtStamping(engine);
  installTweens(engine);
  installAudio(engine, std::make_unique<NullAudioBackend>());
}

}  // namespace engine
