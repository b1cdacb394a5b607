/*
 * Sends each line to the console, an optional file and a bounded list of recent lines, all under
 * one mutex. The console has its own threshold, while the file and the list take every level.
 * Faults are counted by key first, and only selected counts go on to be written as error lines.
 */
#include "engine/log/Log.h"

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <atomic>

namespace engine {
namespace {

spdlog::level::level_enum toSpd(LogLevel level) {
  switch (level) {
    case LogLevel::Debug: return spdlog::level::debug;
    case LogLevel::Info: return spdlog::level::info;
    case LogLevel::Warn: return spdlog::level::warn;
    case LogLevel::Error: return spdlog::level::err;
  }
  return spdlog::level::info;
}

const char* levelName(LogLevel level) {
  switch (level) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warn: return "warn";
    case LogLevel::Error: return "error";
  }
  return "info";
}

// spdlog keeps a registry of names; every Log gets its own unregistered loggers.
std::string uniqueName(const std::string& base) {
  static std::atomic<int> counter{0};
  return base + "-" + std::to_string(counter++);
}

// Strips trailing zeros: 100 becomes 10, then 1, and passes; 120 stops at 12 and fails. Zero fails
// and 1 passes.
bool isPowerOfTen(std::size_t n) {
  while (n >= 10 && n % 10 == 0) n /= 10;
  return n == 1;
}

}  // namespace

Log::Log(const std::string& name) : name_(name) {
  auto sink = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
  console_ = std::make_shared<spdlog::logger>(uniqueName(name_), sink);
  console_->set_pattern("%^[%l]%$ %v");
  // The logger itself lets every level through, because write and quiet decide what reaches the
  // console.
  console_->set_level(spdlog::level::trace);
}

Log::~Log() {
  if (file_) file_->flush();
}

bool Log::openFile(const std::filesystem::path& file) {
  try {
    std::error_code ec;
    // The error code keeps a folder failure from throwing here; if the file then cannot be opened,
    // the sink's constructor throws and the catch below handles it.
    std::filesystem::create_directories(file.parent_path(), ec);
    // False means append, so lines from earlier runs stay in the file.
    auto sink = std::make_shared<spdlog::sinks::basic_file_sink_mt>(file.string(), false);
    auto logger = std::make_shared<spdlog::logger>(uniqueName(name_ + "-file"), sink);
    logger->set_pattern("%Y-%m-%d %H:%M:%S.%e [%l] %v");
    logger->set_level(spdlog::level::trace);
    // Lines below warn may stay buffered until a warning, an error or the destructor flushes them.
    logger->flush_on(spdlog::level::warn);
    // Locked only once the logger is complete, so a failed open leaves the previous file in use.
    // The catch block can call quiet, which takes this same mutex.
    std::lock_guard lock(mutex_);
    file_ = std::move(logger);
    return true;
  } catch (const std::exception& e) {
    // Off the console: the folder is not writable, and the prefs store tells the player that once.
    quiet(LogLevel::Warn, std::string("cannot open log file ") + file.string() + ": " + e.what());
    return false;
  }
}

void Log::setConsoleLevel(LogLevel level) {
  std::lock_guard lock(mutex_);
  consoleLevel_ = level;
}

void Log::setConsoleEnabled(bool enabled) {
  std::lock_guard lock(mutex_);
  consoleEnabled_ = enabled;
}

void Log::debug(std::string_view message) { write(LogLevel::Debug, message); }
void Log::info(std::string_view message) { write(LogLevel::Info, message); }
void Log::warn(std::string_view message) { write(LogLevel::Warn, message); }
void Log::error(std::string_view message) { write(LogLevel::Error, message); }

void Log::write(LogLevel level, std::string_view message) {
  std::lock_guard lock(mutex_);
  // The message is passed as an argument, not as the format, so braces in it are printed as they
  // are. One lock over all three outputs keeps their lines in the same order.
  if (consoleEnabled_ && level >= consoleLevel_) console_->log(toSpd(level), "{}", message);
  if (file_) file_->log(toSpd(level), "{}", message);
  remember(level, message);
}

void Log::quiet(LogLevel level, std::string_view message) {
  std::lock_guard lock(mutex_);
  // Tests the console's threshold, not the line's level: even an error stays off a console set to
  // Warn.
  if (consoleEnabled_ && consoleLevel_ <= LogLevel::Info) console_->log(toSpd(level), "{}", message);
  if (file_) file_->log(toSpd(level), "{}", message);
  remember(level, message);
}

// The caller must hold the mutex. Once the list is full, each new line drops the oldest.
void Log::remember(LogLevel level, std::string_view message) {
  recent_.push_back(std::string(levelName(level)) + ": " + std::string(message));
  if (recent_.size() > kRecentLines) recent_.pop_front();
}

void Log::fault(const std::string& key, std::string_view message) {
  std::size_t count;
  {
    // The lock must end with this block, because write locks the same non-recursive mutex and
    // would otherwise deadlock. The local count stays valid after the release.
    std::lock_guard lock(mutex_);
    count = ++faults_[key];
    ++totalFaults_;
  }
  if (count == 1) {
    write(LogLevel::Error, message);
  } else if (isPowerOfTen(count)) {
    write(LogLevel::Error, std::string(message) + " (repeated " + std::to_string(count) + " times)");
  }
}

std::size_t Log::faultCount(const std::string& key) const {
  std::lock_guard lock(mutex_);
  auto it = faults_.find(key);
  return it == faults_.end() ? 0 : it->second;
}

std::size_t Log::totalFaults() const {
  std::lock_guard lock(mutex_);
  return totalFaults_;
}

std::vector<std::string> Log::recent() const {
  std::lock_guard lock(mutex_);
  return {recent_.begin(), recent_.end()};
}

// Searches the stored text, level prefix included, so "warn: " finds any warning still remembered.
bool Log::contains(std::string_view text) const {
  std::lock_guard lock(mutex_);
  for (const auto& line : recent_) {
    if (line.find(text) != std::string::npos) return true;
  }
  return false;
}

void Log::clearRecent() {
  std::lock_guard lock(mutex_);
  recent_.clear();
}

}  // namespace engine
