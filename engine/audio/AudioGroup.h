#pragma once

namespace engine {

// Which volume slider a source answers to besides its own volume and the listener's.
enum class AudioGroup { Music, Effects, LevelEnd };

}  // namespace engine
