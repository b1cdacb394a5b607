/*
 * Fills the engine's table from sprite name to drawing, so an image needs only a name from
 * SpriteNames. Fixed names come first, then names built from the content's modes and avatars and
 * from the reward days. A new sprite name needs an entry here as well as its spelling there.
 */
#include "game/scenes/SpriteDrawings.h"

#include "engine/ui/SpriteShapes.h"
#include "game/rewards/DailyRewardPanel.h"
#include "game/scenes/SpriteNames.h"

void registerSpriteShapes(engine::Engine& engine, const GameContent& content) {
  using engine::ShapeKind;
  engine::SpriteShapes& shapes = engine::installSpriteShapes(engine);
  shapes.add(SpriteNames::Tick, {.kind = ShapeKind::Tick});
  shapes.add(SpriteNames::AudioOn, {.kind = ShapeKind::Tick});
  shapes.add(SpriteNames::AudioOff, {.kind = ShapeKind::Cross});
  shapes.add(SpriteNames::Lock, {.kind = ShapeKind::Lock});
  shapes.add(SpriteNames::LockBadge, {.kind = ShapeKind::LockBadge});
  shapes.add(SpriteNames::Coin, {.kind = ShapeKind::Coin});
  shapes.add(SpriteNames::SplashYard, {.kind = ShapeKind::YardScene});
  shapes.add(SpriteNames::VideoOffer, {.kind = ShapeKind::Star});
  shapes.add(SpriteNames::Wheel, {.kind = ShapeKind::Wheel, .colours = content.wheel.sectorColours});
  shapes.add(SpriteNames::Pointer, {.kind = ShapeKind::Pointer});
  for (const ModeDef& mode : content.modes) {
    shapes.add(SpriteNames::mode(mode.name),
               {.kind = ShapeKind::ModeCard, .night = mode.night, .bigWheels = mode.bigWheels});
    // Each mode gets two entries, so a mode named "x" is found as "mode:x" and "mode-locked:x";
    // both take the same night and wheel settings, and only the second sets the lock.
    shapes.add(SpriteNames::lockedMode(mode.name),
               {.kind = ShapeKind::ModeCard, .night = mode.night, .bigWheels = mode.bigWheels, .locked = true});
  }
  for (const AvatarDef& avatar : content.avatars) {
    shapes.add(SpriteNames::avatar(avatar.name), {.kind = ShapeKind::Face});
  }
  for (int day = 1; day <= DailyRewardPanel::kDays; ++day) {
    shapes.add(SpriteNames::daily(day), {.kind = ShapeKind::DayCard, .day = day});
  }
}
