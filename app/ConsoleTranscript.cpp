#include "app/ConsoleTranscript.h"

#include <cstdio>

namespace {

std::string str(const nlohmann::json& e, const char* key) {
  if (!e.contains(key)) return "?";
  const auto& v = e[key];
  return v.is_string() ? v.get<std::string>() : v.dump();
}

}  // namespace

ConsoleTranscript::ConsoleTranscript(engine::Transcript& transcript, bool enabled) {
  if (!enabled) return;
  transcript.addListener([](const nlohmann::json& entry) {
    const std::string line = describe(entry);
    if (line.empty()) return;
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "[%8.2f] ", entry.value("t", 0.0));
    std::fputs((stamp + line + "\n").c_str(), stdout);
    std::fflush(stdout);
  });
}

std::string ConsoleTranscript::describe(const nlohmann::json& e) {
  const std::string event = e.value("event", "");
  if (event == "scene") return "screen: " + str(e, "name");
  if (event == "panel") return "panel: " + str(e, "name");
  if (event == "button") return "press: " + str(e, "name");
  if (event == "coins") return "coins: " + str(e, "total");
  if (event == "grant") return "grant: " + str(e, "type") + " +" + str(e, "amount");
  if (event == "level_complete") return "level " + str(e, "level") + " complete (event)";
  if (event == "level_failed") return "level " + str(e, "level") + " failed";
  if (event == "ad") return "ad: " + str(e, "kind") + " " + str(e, "result");
  if (event == "fire") return e.value("on", false) ? "spray on" : "spray off";
  return {};
}
