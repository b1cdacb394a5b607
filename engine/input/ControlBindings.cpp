/*
 * Keeps the table of actions with their keyboard and pad inputs, and the dialogue that rebinds
 * them. A rebind starts with a capture, which remembers action, device and slot; the next offered
 * input ends it and goes through the same checks as a direct bind. An input belongs to at most one
 * action per device, and lookups rely on that by taking the first holder. Changes to bindings,
 * capture or message raise the version, so a reader can compare it to know when to refresh.
 */
#include "engine/input/ControlBindings.h"

#include <algorithm>
#include <set>

namespace engine {

std::vector<ControlAction> ControlBindings::defaults() {
  return {
      {"move_up", "Move up", Key::W, {"W", "Up"}, {"dpup", ""}},
      {"move_down", "Move down", Key::S, {"S", "Down"}, {"dpdown", ""}},
      {"move_left", "Move left", Key::A, {"A", "Left"}, {"dpleft", ""}},
      {"move_right", "Move right", Key::D, {"D", "Right"}, {"dpright", ""}},
      {"spray", "Spray", Key::Z, {"Z", "Space"}, {"righttrigger", "a"}},
      {"back", "Back / pause", Key::Escape, {"Escape", ""}, {"b", "back"}},
      {"show_dirt", "Show dirt", Key::H, {"H", ""}, {"y", ""}},
  };
}

bool ControlBindings::reserved(BindDevice device, const std::string& name) {
  return device == BindDevice::Keyboard && (name == "F11" || name == "Return" || name == "Backspace");
}

const ControlAction* ControlBindings::find(const std::string& id) const {
  for (const auto& a : actions_) {
    if (a.id == id) return &a;
  }
  return nullptr;
}

ControlAction* ControlBindings::findMutable(const std::string& id) {
  return const_cast<ControlAction*>(static_cast<const ControlBindings*>(this)->find(id));
}

// Unused slots hold an empty string, so an empty name has to be turned away here or it would match
// the first action with a free slot.
const ControlAction* ControlBindings::holderOf(BindDevice device, const std::string& name) const {
  if (name.empty()) return nullptr;
  for (const auto& a : actions_) {
    const auto& slots = device == BindDevice::Keyboard ? a.keys : a.pad;
    if (std::find(slots.begin(), slots.end(), name) != slots.end()) return &a;
  }
  return nullptr;
}

// Returns the action's fixed key, not the input pressed: with the defaults, "Up" gives Key::W.
std::vector<Key> ControlBindings::keysFor(BindDevice device, const std::string& name) const {
  std::vector<Key> keys;
  if (const ControlAction* a = holderOf(device, name)) keys.push_back(a->key);
  return keys;
}

// Returns the reason for a refusal, or nullopt on success. All checks come before the first write,
// so a refused bind leaves the slots as they were. An empty name passes them and clears the slot.
std::optional<std::string> ControlBindings::bind(const std::string& id, BindDevice device, std::size_t slot,
                                                 const std::string& name) {
  ControlAction* action = findMutable(id);
  if (!action) return "there is no action called " + id;
  if (slot >= ControlAction::kSlots) return "there is no slot " + std::to_string(slot + 1) + " for " + action->label;
  if (reserved(device, name)) return name + " is kept for the game itself";
  auto& slots = device == BindDevice::Keyboard ? action->keys : action->pad;
  if (const ControlAction* other = holderOf(device, name); other && other != action) {
    return name + " is already " + other->label + "'s " + (device == BindDevice::Keyboard ? "key" : "button");
  }
  // The same input in the action's other slot moves here rather than standing twice.
  for (auto& s : slots) {
    // Binding "Up" to the first slot of W and Up clears the second, then overwrites W, leaving
    // only Up.
    if (!name.empty() && s == name) s.clear();
  }
  slots[slot] = name;
  ++version_;
  return std::nullopt;
}

void ControlBindings::resetToDefaults() {
  actions_ = defaults();
  capture_.reset();
  message_ = "Controls reset to the defaults";
  ++version_;
}

// Checks the whole table before taking it, so a refusal keeps the current bindings. The prefixes
// keep the devices apart: a key and a pad button may share a name, but an input repeated on one
// device is refused, even within one action.
bool ControlBindings::replace(std::vector<ControlAction> actions) {
  std::set<std::string> seen;
  for (const auto& a : actions) {
    for (const auto& k : a.keys) {
      if (!k.empty() && (!seen.insert("k:" + k).second || reserved(BindDevice::Keyboard, k))) return false;
    }
    for (const auto& p : a.pad) {
      if (!p.empty() && !seen.insert("p:" + p).second) return false;
    }
  }
  actions_ = std::move(actions);
  ++version_;
  return true;
}

void ControlBindings::startCapture(const std::string& id, BindDevice device, std::size_t slot) {
  const ControlAction* action = find(id);
  if (!action || slot >= ControlAction::kSlots) return;
  capture_ = Capture{id, device, slot};
  message_ = device == BindDevice::Keyboard
                 ? "Press a key for " + action->label + " (Escape cancels, Backspace clears)"
                 : "Press a pad button for " + action->label + " (Start or Escape cancels, Backspace clears)";
  ++version_;
}

void ControlBindings::offer(const std::string& name) {
  if (!capture_) return;
  // Copied first because the reset destroys the capture, which ends even when the bind is refused.
  const Capture c = *capture_;
  capture_.reset();
  const ControlAction* action = find(c.id);
  const std::string label = action ? action->label : c.id;
  if (auto refused = bind(c.id, c.device, c.slot, name)) message_ = "Not changed: " + *refused;
  else message_ = name.empty() ? label + ": slot cleared" : label + ": " + name;
  // A successful bind has already raised the version, so it goes up by two here; compare it for
  // change, not as a count of edits.
  ++version_;
}

void ControlBindings::cancelCapture() {
  if (!capture_) return;
  capture_.reset();
  message_ = "Cancelled";
  ++version_;
}

}  // namespace engine
