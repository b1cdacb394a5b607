#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/content/GameContent.h"
#include "game/rewards/AdType.h"

namespace engine {
class Button;
}  // namespace engine

class RewardedBtn;

// Builders of the rewarded-video buttons. A press asks for a video; a watched one grants the type's
// reward. Object names the bot presses:
//   FreeCoinsVideoButton   250 coins (main menu)
//   DoubleRewardButton     the doubled level reward (level-complete panel), usable once per level
//   ReviveVideoButton      a revive (level-failed panel; the gameplay controller's replay does the revive)
// Other types get the name their caller gives buildRewardedButton.

// Puts a RewardedBtn of `type` on an existing button (the lock overlay of a level, say) and makes its
// click ask for the video.
RewardedBtn& attachRewardedBtn(engine::Button& button, AdType type, const GameContent& content);

// A new button named `name` under `parent` with a RewardedBtn of `type`.
RewardedBtn& buildRewardedButton(engine::Scene& scene, engine::GameObject& parent, const std::string& name,
                                 const std::string& label, AdType type, const GameContent& content,
                                 glm::vec2 anchor, glm::vec2 position);

// "FreeCoinsVideoButton": the free-coins video (AdType free250).
RewardedBtn& buildFreeCoinsButton(engine::Scene& scene, engine::GameObject& parent, const GameContent& content,
                                  glm::vec2 anchor, glm::vec2 position);
// "DoubleRewardButton": doubles the level's reward once (AdType DoubleReward).
RewardedBtn& buildDoubleRewardButton(engine::Scene& scene, engine::GameObject& parent, const GameContent& content,
                                     glm::vec2 anchor, glm::vec2 position);
// "ReviveVideoButton": a revive for a video (AdType RevivePlayer).
RewardedBtn& buildReviveVideoButton(engine::Scene& scene, engine::GameObject& parent, const GameContent& content,
                                    glm::vec2 anchor, glm::vec2 position);
