#pragma once

namespace engine {

class Engine;

struct StandardSystemsOptions {
  // No window or audio device. Front ends swap in their audio backend with installAudio afterwards.
  bool headless = true;
};

// Installs the engine systems every run uses, in frame order: UI input and hit tests, physics, tweens,
// audio (with the recording null backend). Front ends add their renderer after this.
void installStandardSystems(Engine& engine, const StandardSystemsOptions& options);

}  // namespace engine
