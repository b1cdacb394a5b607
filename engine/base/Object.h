#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// Index plus generation: a slot in the object table that may have been reused since.
struct ObjectId {
  uint32_t index = 0;
  uint32_t generation = 0;
  bool operator==(const ObjectId&) const = default;
};

// Base of everything a Ref can point to (game objects and components). Each live object owns one slot of
// the process-wide object table; destroying the object frees the slot at once, so every Ref to it reads
// null from that moment, even though its memory lives until the end of the frame.
class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  ObjectId objectId() const { return id_; }
  // False once destroyed (or its scene unloaded).
  bool alive() const { return alive_; }
  // Engine internal: releases the table slot (the destroy path calls it once).
  void markDestroyed();

 private:
  ObjectId id_;
  bool alive_ = true;
};

// Looks an id up; nullptr when the object has been destroyed since. Main thread only.
Object* lookupObject(ObjectId id);

}  // namespace engine
