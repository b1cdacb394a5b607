#pragma once

#include "engine/base/Ref.h"
#include "engine/core/GameObject.h"
#include "engine/core/Script.h"

// Turns the player's water stream on while the fire button (reported as the Z key) is held, with the
// spray loop on the music channel; releasing brings the gameplay music back. With the player's toggle
// setting, one press starts the stream and the next stops it.
class PlayerFire : public engine::Script {
 public:
  // The live spray control; null when none is loaded.
  static engine::Ref<PlayerFire> Instance;

  // The water stream (scene-set; its particle system carries the tag "MAT").
  engine::Ref<engine::GameObject> waterparticle;

  void Awake() override;
  void Update() override;

  // Per-frame step: Z down lights the stream (and a press wins over a release in the same frame), Z up
  // puts it out; in toggle mode a press does either, by the stream's state. Without a sound manager the
  // stream still toggles, silently.
  void firewater();

  // Sets the stream's activation and records a "fire" event when it changes.
  static void setStream(engine::GameObject& stream, bool on);

 private:
  enum class FireEdge { None, Pressed, Released };
  // What the fire input did this frame, read through the player's hold or toggle setting: the one place
  // the game reads the fire button.
  FireEdge fireEdge() const;
};
