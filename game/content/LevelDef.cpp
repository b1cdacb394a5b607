/*
 * Turns a role into its lower-case word, with "none" for values outside the enum.
 */
#include "game/content/LevelDef.h"

const char* vehicleRoleName(VehicleRole role) {
  switch (role) {
    case VehicleRole::None: return "none";
    case VehicleRole::Car: return "car";
    case VehicleRole::Bike: return "bike";
    case VehicleRole::Cycle: return "cycle";
  }
  return "none";
}
