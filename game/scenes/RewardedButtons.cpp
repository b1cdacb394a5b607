/*
 * Makes buttons that offer a reward for watching a video. The three named builders choose an
 * object name, label and ad type, then pass them to buildRewardedButton, which creates the widget
 * and hands it to attachRewardedBtn. That last step adds the RewardedBtn and wires the click, so a
 * button made elsewhere can join in there.
 */
#include "game/scenes/RewardedButtons.h"

#include "engine/ui/Button.h"
#include "game/rewards/RewardedBtn.h"
#include "game/scenes/UiNames.h"
#include "game/scenes/UiWidgets.h"

namespace {

const glm::vec4 kVideoColour{0.85f, 0.45f, 0.1f, 1.0f};
const glm::vec2 kButtonSize{300.0f, 70.0f};

}  // namespace

RewardedBtn& attachRewardedBtn(engine::Button& button, AdType type, const GameContent& content) {
  auto& rewarded = button.gameObject().addComponent<RewardedBtn>();
  rewarded.buttonType = type;
  // Set whatever the type is, so the amount comes from the content and not from the name of an ad
  // type.
  rewarded.freeCoins = content.rewardedGrants.freeCoins;
  // The operation is given as a string, which the compiler cannot check: renaming it on
  // RewardedBtn means changing it here too.
  bindOperation(button, rewarded, "ShowRewardedAd");
  return rewarded;
}

RewardedBtn& buildRewardedButton(engine::Scene& scene, engine::GameObject& parent, const std::string& name,
                                 const std::string& label, AdType type, const GameContent& content,
                                 glm::vec2 anchor, glm::vec2 position) {
  engine::Button& button = makeButton(scene, parent, name, label, anchor, position, kButtonSize, kVideoColour);
  return attachRewardedBtn(button, type, content);
}

RewardedBtn& buildFreeCoinsButton(engine::Scene& scene, engine::GameObject& parent, const GameContent& content,
                                  glm::vec2 anchor, glm::vec2 position) {
  // Uses the same content value that attachRewardedBtn stores, so label and grant stay in step; a
  // value of 250 reads "250 Coins (Video)".
  const std::string label = std::to_string(content.rewardedGrants.freeCoins) + " Coins (Video)";
  return buildRewardedButton(scene, parent, UiNames::FreeCoinsVideoButton, label, AdType::free250, content, anchor, position);
}

RewardedBtn& buildDoubleRewardButton(engine::Scene& scene, engine::GameObject& parent, const GameContent& content,
                                     glm::vec2 anchor, glm::vec2 position) {
  return buildRewardedButton(scene, parent, UiNames::DoubleRewardButton, "x2 Coins (Video)", AdType::DoubleReward,
                             content, anchor, position);
}

RewardedBtn& buildReviveVideoButton(engine::Scene& scene, engine::GameObject& parent, const GameContent& content,
                                    glm::vec2 anchor, glm::vec2 position) {
  return buildRewardedButton(scene, parent, "ReviveVideoButton", "Revive (Video)", AdType::RevivePlayer, content,
                             anchor, position);
}
