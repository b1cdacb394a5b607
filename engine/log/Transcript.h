#pragma once

#include <cstdio>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

// What happened in a run, one JSON object a line: every entry has "t" (simulated seconds) and "event"
// (the engine records "scene" and "button"; the game adds its own). Entries go to an optional file, to listeners (the
// console printer) and to memory for tests.
class Transcript {
 public:
  Transcript() = default;
  ~Transcript();
  Transcript(const Transcript&) = delete;
  Transcript& operator=(const Transcript&) = delete;

  // Writes every later entry to this file as JSON lines. Returns false when it cannot be opened.
  bool openFile(const std::filesystem::path& file);
  // Where "t" comes from (the engine: simulated seconds since start, unscaled). Without one "t" is 0.
  void setClock(std::function<double()> clock) { clock_ = std::move(clock); }

  // Records an event; `fields` (a JSON object) adds its members after "t" and "event".
  void record(const std::string& event, const nlohmann::json& fields = nlohmann::json::object());
  // Called for every entry (e.g. to print a readable line).
  void addListener(std::function<void(const nlohmann::json&)> listener);

  const std::vector<nlohmann::json>& entries() const { return entries_; }
  // Entries with this event name.
  std::vector<nlohmann::json> entries(const std::string& event) const;
  void clear() { entries_.clear(); }

 private:
  static constexpr std::size_t kMaxMemoryEntries = 200000;
  std::function<double()> clock_;
  std::FILE* file_ = nullptr;
  std::vector<nlohmann::json> entries_;
  std::vector<std::function<void(const nlohmann::json&)>> listeners_;
};

}  // namespace engine
