#pragma once

#include <cstddef>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/FaultSink.h"

namespace spdlog {
class logger;
}

namespace engine {

enum class LogLevel { Debug, Info, Warn, Error };

// The one log of a run: stderr (warnings and up unless verbose), an optional file, and a short memory of
// recent lines that tests read. Safe to call from any thread.
class Log final : public FaultSink {
 public:
  // `name` names the log's sinks (the app's name; tests leave the default).
  explicit Log(const std::string& name = "log");
  ~Log();
  Log(const Log&) = delete;
  Log& operator=(const Log&) = delete;

  // Also write every line to this file (created with its folders). Returns false if it cannot be opened.
  bool openFile(const std::filesystem::path& file);
  // Lines at or above this level go to stderr. Usually Warn; Info with --verbose.
  void setConsoleLevel(LogLevel level);
  // Silence stderr entirely (tests).
  void setConsoleEnabled(bool enabled);

  void debug(std::string_view message);
  void info(std::string_view message);
  void warn(std::string_view message);
  void error(std::string_view message);
  void write(LogLevel level, std::string_view message);
  // A line at `level` for the file and the memory that reaches the console only when it shows info lines
  // (--verbose): one the program has already told the player itself, or one the game writes by design.
  void quiet(LogLevel level, std::string_view message);

  // A fault caught by the engine's guard. The same fault (same key) is logged the first time and then
  // counted; it is logged again at the 10th, 100th, 1000th... occurrence so a fault every frame never
  // floods the log.
  void fault(const std::string& key, std::string_view message) override;
  std::size_t faultCount(const std::string& key) const;
  std::size_t totalFaults() const;

  // The most recent lines, oldest first, each "level: message".
  std::vector<std::string> recent() const;
  // True when a recent line contains this text.
  bool contains(std::string_view text) const;
  void clearRecent();

 private:
  void remember(LogLevel level, std::string_view message);

  static constexpr std::size_t kRecentLines = 2000;
  mutable std::mutex mutex_;
  std::shared_ptr<spdlog::logger> console_;
  std::shared_ptr<spdlog::logger> file_;
  std::string name_;
  bool consoleEnabled_ = true;
  LogLevel consoleLevel_ = LogLevel::Warn;
  std::deque<std::string> recent_;
  std::map<std::string, std::size_t> faults_;
  std::size_t totalFaults_ = 0;
};

}  // namespace engine
