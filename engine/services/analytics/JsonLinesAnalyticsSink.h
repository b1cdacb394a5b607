#pragma once

#include <cstdio>
#include <filesystem>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/services/analytics/AnalyticsSink.h"

namespace engine {

class Log;

// Appends every event to a file (usually <dataDir>/events.jsonl), one JSON object a line, flushed at
// once: {"ts": wall clock as UTC ISO 8601 with milliseconds, "t": simulated seconds, "kind":
// "progression" | "custom", "status" (progression) or "params" (custom, an object), "name"}.
class JsonLinesAnalyticsSink : public AnalyticsSink {
 public:
  // Opens (creates, with its folders) the file for appending. A file that cannot be opened is logged
  // and ok() is false; events are then dropped.
  explicit JsonLinesAnalyticsSink(std::filesystem::path file, Log* log = nullptr);
  ~JsonLinesAnalyticsSink() override;
  JsonLinesAnalyticsSink(const JsonLinesAnalyticsSink&) = delete;
  JsonLinesAnalyticsSink& operator=(const JsonLinesAnalyticsSink&) = delete;

  void write(const AnalyticsEvent& event) override;
  bool ok() const { return file_ != nullptr; }
  const std::filesystem::path& path() const { return path_; }

  // The line written for an event (without the newline).
  static nlohmann::json toJson(const AnalyticsEvent& event);

 private:
  std::filesystem::path path_;
  Log* log_;
  std::FILE* file_ = nullptr;
  bool reportedWriteError_ = false;
};

}  // namespace engine
