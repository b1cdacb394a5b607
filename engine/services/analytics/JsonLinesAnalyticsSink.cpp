/*
 * Writes events to a text file as JSON lines. The constructor opens the file once, and write()
 * builds each line through toJson(), then appends and flushes it. Failures never reach the caller:
 * they are reported to the log, or to stderr when there is none, and the game goes on without the
 * file.
 */
#include "engine/services/analytics/JsonLinesAnalyticsSink.h"

#include <chrono>
#include <ctime>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "engine/services/analytics/AnalyticsEvent.h"

namespace engine {

namespace {

// Gives an empty string when the time cannot be split into calendar fields.
std::string isoUtc(WallTime t) {
  using namespace std::chrono;
  const auto ms = duration_cast<milliseconds>(t.time_since_epoch()).count();
  auto seconds = static_cast<std::time_t>(ms / 1000);
  int millis = static_cast<int>(ms % 1000);
  // Division truncates towards zero, so a time before 1970 leaves a negative remainder. For -1 ms,
  // seconds is 0 and millis is -1; borrowing a second gives -1 and 999, which prints as
  // 23:59:59.999 on the last day of 1969.
  if (millis < 0) {
    millis += 1000;
    --seconds;
  }
  std::tm utc{};
  if (!gmtime_r(&seconds, &utc)) return "";
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900, utc.tm_mon + 1,
                utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, millis);
  return buffer;
}

}  // namespace

JsonLinesAnalyticsSink::JsonLinesAnalyticsSink(std::filesystem::path file, Log* log)
    : path_(std::move(file)), log_(log) {
  std::error_code ec;
  // The error code keeps a failed folder creation from throwing; the fopen below then fails and
  // reports it.
  if (path_.has_parent_path()) std::filesystem::create_directories(path_.parent_path(), ec);
  file_ = std::fopen(path_.c_str(), "a");
  if (!file_) {
    const std::string message = "analytics: cannot open " + path_.string() + "; events will not be written";
    if (log_) {
      // Only an unwritable data folder does this, and the prefs store has said so on the console.
      log_->quiet(LogLevel::Error, message);
    } else {
      std::fprintf(stderr, "%s\n", message.c_str());
    }
  }
}

JsonLinesAnalyticsSink::~JsonLinesAnalyticsSink() {
  if (file_) std::fclose(file_);
}

nlohmann::json JsonLinesAnalyticsSink::toJson(const AnalyticsEvent& event) {
  // This JSON type sorts its keys by name, so the order of the assignments does not show in the
  // file.
  nlohmann::json line = nlohmann::json::object();
  line["ts"] = isoUtc(event.wallTime);
  line["t"] = event.simulatedTime;
  if (event.kind == AnalyticsEvent::Kind::Progression) {
    line["kind"] = "progression";
    line["status"] = progressionStatusName(event.status);
    line["name"] = event.name;
  } else {
    line["kind"] = "custom";
    line["name"] = event.name;
    nlohmann::json params = nlohmann::json::object();
    for (const auto& p : event.parameters) {
      // An integer stays a JSON number and a text a JSON string. If two parameters share a name,
      // the later one wins.
      std::visit([&](const auto& v) { params[p.name] = v; }, p.value);
    }
    line["params"] = std::move(params);
  }
  return line;
}

void JsonLinesAnalyticsSink::write(const AnalyticsEvent& event) {
  if (!file_) return;
  // Replacement of invalid UTF-8 keeps one odd event name from losing the whole line.
  const std::string text = toJson(event).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
  const bool written = std::fwrite(text.data(), 1, text.size(), file_) == text.size() && std::fflush(file_) == 0;
  // Reported once per sink, so a full disk does not flood the log; later events are still tried.
  if (!written && !reportedWriteError_) {
    reportedWriteError_ = true;
    const std::string message = "analytics: writing " + path_.string() + " failed; later events may be lost";
    if (log_) {
      // Only an unwritable data folder does this, and the prefs store has said so on the console.
      log_->quiet(LogLevel::Error, message);
    } else {
      std::fprintf(stderr, "%s\n", message.c_str());
    }
  }
}

}  // namespace engine
