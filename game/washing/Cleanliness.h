#pragma once

#include <cstddef>

#include "engine/event/Event.h"

class ParentObjectController;

// When washing counts as done. Every threshold the game judges clean by lives here, and the washable object
// (ParentObjectController, each frame after its ProgressBar) raises the events below; the gameplay controller,
// the sparkle, the objective checklist and the bot read the answer here instead of deciding for themselves.
namespace Cleanliness {

// A washable object, and a part a task asks for, is clean once its progress is above this (strictly).
inline constexpr float kClean = 0.922f;
// A part is fully washed at this progress: its dirt layer is gone.
inline constexpr float kPartWashed = 1.0f;
// The multi-vehicle check: a vehicle's tick at these, the level once the three values add up to kLevelDone.
inline constexpr float kCarDone = 0.97f;
inline constexpr float kBikeDone = 0.97f;
inline constexpr float kCycleDone = 0.95f;
inline constexpr float kLevelDone = 2.91f;
// The bot leaves a part whose dirt layer shows less than this.
inline constexpr float kDirtLeftUnseen = 0.03f;

inline bool vehicleClean(float totalProgress) { return totalProgress > kClean; }
inline bool partCleanForTask(float progress) { return progress > kClean; }
inline bool partWashed(float progress) { return progress >= kPartWashed; }
inline bool dirtUnseen(float dirtAlpha) { return dirtAlpha < kDirtLeftUnseen; }

// Raised on every frame a washable object stays clean (there is no latch: the stream is kept off and the
// level end reported every frame). A lone vehicle has already hidden its marker and shown its effect.
extern engine::Event<ParentObjectController&> cleanThisFrame;
// Raised once per part, on the first frame its washable object finds it fully washed (index into SubObjects).
extern engine::Event<ParentObjectController&, std::size_t> partCleaned;
// Raised once per washable object, on the first frame it is clean, after that frame's cleanThisFrame.
extern engine::Event<ParentObjectController&> vehicleCleaned;

}  // namespace Cleanliness
