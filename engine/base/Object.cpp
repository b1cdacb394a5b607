/*
 * Hands each object a slot in one shared table and resolves ids back to pointers. Freed slots are
 * reused, the last freed first, and the generation tells the occupants apart. The table has no
 * lock.
 */
#include "engine/base/Object.h"

namespace engine {
namespace {

struct Slot {
  Object* object = nullptr;
  uint32_t generation = 1;
};

struct ObjectTable {
  std::vector<Slot> slots{Slot{}};  // slot 0 is never used, so a default ObjectId is always null
  std::vector<uint32_t> freeSlots;
};

ObjectTable& table() {
  static ObjectTable instance;
  return instance;
}

}  // namespace

Object::Object() {
  ObjectTable& t = table();
  uint32_t index;
  if (!t.freeSlots.empty()) {
    index = t.freeSlots.back();
    t.freeSlots.pop_back();
  } else {
    index = static_cast<uint32_t>(t.slots.size());
    t.slots.push_back(Slot{});
  }
  t.slots[index].object = this;
  id_ = ObjectId{index, t.slots[index].generation};
}

Object::~Object() { markDestroyed(); }

void Object::markDestroyed() {
  // The destructor calls this again after an explicit destroy; without the check the slot would be
  // freed twice and given to two objects.
  if (!alive_) return;
  alive_ = false;
  ObjectTable& t = table();
  Slot& slot = t.slots[id_.index];
  slot.object = nullptr;
  // Outdates ids already handed out: after {5, 1} dies, the next object in slot 5 gets {5, 2}, and
  // looking up {5, 1} gives null.
  ++slot.generation;
  t.freeSlots.push_back(id_.index);
}

Object* lookupObject(ObjectId id) {
  ObjectTable& t = table();
  if (id.index == 0 || id.index >= t.slots.size()) return nullptr;
  const Slot& slot = t.slots[id.index];
  return slot.generation == id.generation ? slot.object : nullptr;
}

}  // namespace engine
