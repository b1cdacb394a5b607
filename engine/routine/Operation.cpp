/*
 * Names the kind an argument holds; the case numbers follow the order of OpArg's alternatives and
 * must change with it.
 */
#include "engine/routine/Operation.h"

namespace engine {

const char* opArgKind(const OpArg& arg) {
  switch (arg.index()) {
    case 0: return "nothing";
    case 1: return "int";
    case 2: return "float";
    case 3: return "bool";
    case 4: return "string";
    case 5: return "object";
  }
  return "?";
}

}  // namespace engine
