/*
 * Maps each PartShape to its content word; a value outside the enumerators gives "box".
 */
#include "game/content/VehicleDef.h"

const char* partShapeName(PartShape shape) {
  switch (shape) {
    case PartShape::Box: return "box";
    case PartShape::Cylinder: return "cylinder";
    case PartShape::Sphere: return "sphere";
    case PartShape::Wheel: return "wheel";
  }
  return "box";
}
