/*
 * Lets a test act from inside a hook: the entry is written first and the callback set for that
 * hook runs after it, so whatever the callback causes appears later in the journal.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Script.h"

// A script that writes every hook it receives, as "name.Hook", into a shared journal.
class Recorder : public engine::Script {
 public:
  explicit Recorder(std::vector<std::string>& journal) : journal_(journal) {}

  std::function<void()> onAwake, onStart, onUpdate, onEnable;

  void Awake() override { note("Awake", onAwake); }
  void OnEnable() override { note("OnEnable", onEnable); }
  void OnDisable() override { note("OnDisable", nullptr); }
  void Start() override { note("Start", onStart); }
  void Update() override { note("Update", onUpdate); }
  void LateUpdate() override { note("LateUpdate", nullptr); }
  void OnDestroy() override { note("OnDestroy", nullptr); }

 private:
  void note(const char* hook, const std::function<void()>& extra) {
    journal_.push_back(name() + "." + hook);
    if (extra) extra();
  }
  // Not owned: it has to outlive the script, which still writes OnDisable and OnDestroy while its
  // scene unloads.
  std::vector<std::string>& journal_;
};
