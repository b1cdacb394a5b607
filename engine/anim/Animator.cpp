/*
 * Keeps the latest value of each named integer in a map and logs each set, even of an unchanged
 * value.
 */
#include "engine/anim/Animator.h"

#include "engine/core/Engine.h"

namespace engine {

void Animator::setInteger(const std::string& name, int value) {
  integers_[name] = value;
  history_.push_back(Change{name, value, engine().frameCount()});
  // The 257th set drops the oldest record; integers_ still keeps that parameter's value.
  if (history_.size() > kHistory) history_.pop_front();
}

int Animator::getInteger(const std::string& name) const {
  const auto it = integers_.find(name);
  return it == integers_.end() ? 0 : it->second;
}

}  // namespace engine
