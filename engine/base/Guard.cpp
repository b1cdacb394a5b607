/*
 * Sends caught faults to the installed sink, or to stderr without one. The sink is a plain pointer
 * that is not owned, so it must be replaced or cleared before its object is destroyed.
 */
#include "engine/base/Guard.h"

#include <cstdio>

#include "engine/base/FaultSink.h"

namespace engine {
namespace {
FaultSink* gFaultSink = nullptr;
}

void setFaultSink(FaultSink* sink) { gFaultSink = sink; }
FaultSink* faultSink() { return gFaultSink; }

void reportFault(std::string_view what, std::string_view subject, std::string_view message) {
  std::string key = std::string(what) + "|" + std::string(subject) + "|" + std::string(message);
  std::string text = "fault in " + std::string(what) + " of '" + std::string(subject) + "': " + std::string(message);
  if (gFaultSink) {
    gFaultSink->fault(key, text);
  } else {
    std::fprintf(stderr, "[error] %s\n", text.c_str());
  }
}

}  // namespace engine
