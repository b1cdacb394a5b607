#pragma once

#include <optional>
#include <string_view>

namespace engine {

// Easing curves: each maps progress t in [0, 1] to 0 at t = 0 and 1 at t = 1 (the Back curves overshoot
// in between).
enum class Ease {
  Linear,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InSine,
  OutSine,
  InOutSine,
  InExpo,
  OutExpo,
  InOutExpo,
  InBack,
  OutBack,
  InOutBack,
};

// The eased value of t; t outside [0, 1] is clamped first.
float evaluateEase(Ease ease, float t);
// Lower camel case name of a curve ("outQuad"), as content files write it.
std::string_view easeName(Ease ease);
// The curve with that name; nullopt for an unknown name.
std::optional<Ease> easeFromName(std::string_view name);

}  // namespace engine
