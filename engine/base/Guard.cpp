#include "engine/base/Guard.h"

#include <cstdio>

#include "engine/log/Log.h"

namespace engine {
namespace {
Log* gFaultLog = nullptr;
}

void setFaultLog(Log* log) { gFaultLog = log; }
Log* faultLog() { return gFaultLog; }

void reportFault(std::string_view what, std::string_view subject, std::string_view message) {
  std::string key = std::string(what) + "|" + std::string(subject) + "|" + std::string(message);
  std::string text = "fault in " + std::string(what) + " of '" + std::string(subject) + "': " + std::string(message);
  if (gFaultLog) {
    gFaultLog->fault(key, text);
  } else {
    std::fprintf(stderr, "[error] %s\n", text.c_str());
  }
}

}  // namespace engine
