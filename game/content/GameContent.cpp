/*
 * Looks up vehicle types by exact name, pointing into vehicleTypes, and gives store item kinds
 * their words.
 */
#include "game/content/GameContent.h"

const VehicleDef* GameContent::findVehicleType(std::string_view name) const {
  for (const VehicleDef& type : vehicleTypes) {
    if (type.name == name) return &type;
  }
  return nullptr;
}

const char* storeItemKindName(StoreItemKind kind) {
  return kind == StoreItemKind::Character ? "character" : "gun";
}
