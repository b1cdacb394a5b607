#pragma once

#include <vector>

#include "game/content/GameContent.h"
#include "game/content/JsonReader.h"

// The loader's readers, one per part of the document. Each validates what it reads and fails through the
// reader (ContentFault) on the first fault.

// "vehicleTypes": unique names, parts with shapes and sizes, at least one washable part each.
std::vector<VehicleDef> readVehicleTypes(const JsonReader& array);
// "box", "cylinder", "sphere" or "wheel".
PartShape readPartShape(const JsonReader& value);

// "levels", whose vehicles name entries of `types`.
std::vector<LevelDef> readLevels(const JsonReader& array, const std::vector<VehicleDef>& types);

// Store items, avatars, modes, wheel, free spin, rewarded grants and daily rewards into `content`.
void readMenuContent(const JsonReader& root, GameContent& content);

// Ads, links, loading panel, gameplay delays and the player into `content`.
void readServiceContent(const JsonReader& root, GameContent& content);
