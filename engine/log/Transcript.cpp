/*
 * Builds one JSON object per event and passes it to the file, then memory, then the listeners,
 * each listener under a guard so that its fault does not stop the next.
 */
#include "engine/log/Transcript.h"

#include <cmath>

#include "engine/base/Guard.h"

namespace engine {

Transcript::~Transcript() {
  if (file_) std::fclose(file_);
}

bool Transcript::openFile(const std::filesystem::path& file) {
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  // Opened before the old file is closed, so a failure leaves recording as it was. Mode "w"
  // empties an existing file.
  std::FILE* f = std::fopen(file.c_str(), "w");
  if (!f) return false;
  if (file_) std::fclose(file_);
  file_ = f;
  return true;
}

void Transcript::record(const std::string& event, const nlohmann::json& fields) {
  nlohmann::json entry = nlohmann::json::object();
  const double t = clock_ ? clock_() : 0.0;
  // Rounds to milliseconds: 1.23456 becomes 1.235.
  entry["t"] = std::round(t * 1000.0) / 1000.0;
  entry["event"] = event;
  if (fields.is_object()) {
    for (auto it = fields.begin(); it != fields.end(); ++it) entry[it.key()] = it.value();
  }
  if (file_) {
    const std::string line = entry.dump() + "\n";
    std::fwrite(line.data(), 1, line.size(), file_);
    // Flushed per line, so entries already recorded survive a crash of the program.
    std::fflush(file_);
  }
  // At the limit memory keeps the earliest entries, while the file and listeners still get new
  // ones.
  if (entries_.size() < kMaxMemoryEntries) entries_.push_back(entry);
  for (auto& l : listeners_) runGuarded("transcript listener", event, [&] { l(entry); });
}

void Transcript::addListener(std::function<void(const nlohmann::json&)> listener) {
  listeners_.push_back(std::move(listener));
}

std::vector<nlohmann::json> Transcript::entries(const std::string& event) const {
  std::vector<nlohmann::json> out;
  for (const auto& e : entries_) {
    if (e.value("event", "") == event) out.push_back(e);
  }
  return out;
}

}  // namespace engine
