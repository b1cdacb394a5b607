#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/Input.h"

namespace engine {

enum class BindDevice { Keyboard, Pad };

// One thing the player does, and the keys and pad buttons that do it. Names are the front end's own:
// keyboard keys by their layout-independent names ("Z", "Space", "Left"), pad inputs by the controller
// database's names ("a", "dpup", "righttrigger"). An empty name is a free slot.
struct ControlAction {
  static constexpr std::size_t kSlots = 2;
  std::string id;     // the settings file's key: "spray"
  std::string label;  // what the controls list says: "Spray"
  Key key;            // the game key the action holds
  std::array<std::string, kSlots> keys;
  std::array<std::string, kSlots> pad;
};

// The player's table of actions and what triggers each, with the rebinding the settings card drives: the
// card asks for a capture, the front end offers the next key or button pressed, and the outcome is a
// line the card shows. No key or button serves two actions.
class ControlBindings {
 public:
  ControlBindings() : actions_(defaults()) {}

  // Every action the game knows, in the order the controls list shows them, with its default inputs.
  static std::vector<ControlAction> defaults();

  const std::vector<ControlAction>& actions() const { return actions_; }
  const ControlAction* find(const std::string& id) const;
  // The game keys a key (or pad input) name holds; empty when it is bound to nothing.
  std::vector<Key> keysFor(BindDevice device, const std::string& name) const;
  // The action that holds this name, if any.
  const ControlAction* holderOf(BindDevice device, const std::string& name) const;

  // Puts `name` into a slot; an empty name frees the slot. Refused (nullopt is success) with a line that
  // names the other action when another action holds the name, or when the name is reserved.
  std::optional<std::string> bind(const std::string& id, BindDevice device, std::size_t slot, const std::string& name);
  void resetToDefaults();
  // Replaces the whole table (a loaded file); false, leaving the table as it was, when it has conflicts.
  bool replace(std::vector<ControlAction> actions);

  struct Capture {
    std::string id;
    BindDevice device;
    std::size_t slot;
  };
  // Waits for the next key (or pad input) the front end offers.
  void startCapture(const std::string& id, BindDevice device, std::size_t slot);
  const std::optional<Capture>& capture() const { return capture_; }
  // The captured input: bound or refused, with the outcome in message(). Ends the capture.
  void offer(const std::string& name);
  // Ends the capture without a change ("Cancelled").
  void cancelCapture();
  // The last outcome, for the card: "Spray: X", "Space is already Move up's key", "Press a key for Spray".
  const std::string& message() const { return message_; }
  // Counts every change to the table, so savers and lists can tell when to look again.
  unsigned version() const { return version_; }

  // Names no action may take: the front end's own keys (full screen).
  static bool reserved(BindDevice device, const std::string& name);

 private:
  ControlAction* findMutable(const std::string& id);

  std::vector<ControlAction> actions_;
  std::optional<Capture> capture_;
  std::string message_;
  unsigned version_ = 0;
};

}  // namespace engine
