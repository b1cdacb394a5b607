/*
 * Defines the washing events once, so raisers and listeners share the same three.
 */
#include "game/washing/Cleanliness.h"

namespace Cleanliness {

engine::Event<ParentObjectController&> cleanThisFrame;
engine::Event<ParentObjectController&, std::size_t> partCleaned;
engine::Event<ParentObjectController&> vehicleCleaned;

}  // namespace Cleanliness
