/*
 * Turns tween progress into eased progress with closed-form curves, and translates between curves
 * and their names in content files. Evaluation keeps no state: the input is clamped once and then
 * a single formula applies, so callers may pass raw progress. Both name lookups scan the same
 * table, so a curve added to the enum needs a row there as well as a case in the switch.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <utility>

namespace engine {

namespace {

constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;
constexpr float kPi = std::numbers::pi_v<float>;

constexpr std::array<std::pair<Ease, std::string_view>, 16> kNames{{
    {Ease::Linear, "linear"},
    {Ease::InQuad, "inQuad"},
    {Ease::OutQuad, "outQuad"},
    {Ease::InOutQuad, "inOutQuad"},
    {Ease::InCubic, "inCubic"},
    {Ease::OutCubic, "outCubic"},
    {Ease::InOutCubic, "inOutCubic"},
    {Ease::InSine, "inSine"},
    {Ease::OutSine, "outSine"},
    {Ease::InOutSine, "inOutSine"},
    {Ease::InExpo, "inExpo"},
    {Ease::OutExpo, "outExpo"},
    {Ease::InOutExpo, "inOutExpo"},
    {Ease::InBack, "inBack"},
    {Ease::OutBack, "outBack"},
    {Ease::InOutBack, "inOutBack"},
}};

}  // namespace

float evaluateEase(Ease ease, float t) {
  // NaN would slip through std::clamp, as every comparison with it is false, so it becomes 0
  // first.
  t = std::isnan(t) ? 0.0f : std::clamp(t, 0.0f, 1.0f);
  // Progress still to go. The Out curves are the In formulas applied to u and subtracted from 1.
  const float u = 1.0f - t;
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return 1.0f - u * u;
    // The two halves mirror each other and meet at 0.5: t = 0.25 gives 0.125 and t = 0.75 gives
    // 0.875.
    case Ease::InOutQuad: return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * u * u;
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: return 1.0f - u * u * u;
    case Ease::InOutCubic: return t < 0.5f ? 4.0f * t * t * t : 1.0f - 4.0f * u * u * u;
    case Ease::InSine: return 1.0f - std::cos(t * kPi * 0.5f);
    case Ease::OutSine: return std::sin(t * kPi * 0.5f);
    case Ease::InOutSine: return 0.5f * (1.0f - std::cos(t * kPi));
    // The exponential curves are pinned at their ends: 2^-10 is close to, not at, 0.
    case Ease::InExpo: return t <= 0.0f ? 0.0f : std::exp2(10.0f * t - 10.0f);
    case Ease::OutExpo: return t >= 1.0f ? 1.0f : 1.0f - std::exp2(-10.0f * t);
    case Ease::InOutExpo:
      if (t <= 0.0f) return 0.0f;
      if (t >= 1.0f) return 1.0f;
      return t < 0.5f ? 0.5f * std::exp2(20.0f * t - 10.0f) : 1.0f - 0.5f * std::exp2(10.0f - 20.0f * t);
    // Dips below 0 before it rises: t = 0.5 gives 0.25 * (1.35079 - 1.70158), about -0.088.
    case Ease::InBack: return t * t * ((kBack + 1.0f) * t - kBack);
    case Ease::OutBack: return 1.0f - u * u * ((kBack + 1.0f) * u - kBack);
    case Ease::InOutBack:
      if (t < 0.5f) {
        const float s = 2.0f * t;
        return 0.5f * s * s * ((kBackInOut + 1.0f) * s - kBackInOut);
      } else {
        const float s = 2.0f * u;
        return 1.0f - 0.5f * s * s * ((kBackInOut + 1.0f) * s - kBackInOut);
      }
  }
  // Reached only by a value outside the enum, which then eases linearly.
  return t;
}

std::string_view easeName(Ease ease) {
  for (const auto& [e, name] : kNames) {
    if (e == ease) return name;
  }
  return "linear";
}

std::optional<Ease> easeFromName(std::string_view name) {
  for (const auto& [e, n] : kNames) {
    if (n == name) return e;
  }
  return std::nullopt;
}

}  // namespace engine
