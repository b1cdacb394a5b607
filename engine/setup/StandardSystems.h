#pragma once

namespace engine {

class Engine;

// Installs the engine systems every run uses, in frame order: the service ticker, the player's settings,
// UI input and hit tests, physics, tweens, audio (with the recording null backend). Front ends swap in their audio
// backend with installAudio and add their renderer after this.
void installStandardSystems(Engine& engine);

}  // namespace engine
