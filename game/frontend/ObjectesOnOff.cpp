/*
 * Applies both lists once in Start, skipping empty references in either.
 */
#include "game/frontend/ObjectesOnOff.h"

void ObjectesOnOff::Start() {
  for (const auto& object : onProjects) {
    if (object) object->setActive(true);
  }
  for (const auto& object : OffProjects) {
    if (object) object->setActive(false);
  }
}
