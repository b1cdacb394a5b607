#pragma once

#include <string>

// What is wrong with a content file: the JSON path of the offending value and what is wrong with it.
// The path is empty when the fault concerns the whole file (unreadable, not JSON).
struct ContentError {
  // E.g. "levels[3].vehicles[0].parts".
  std::string path;
  // E.g. "must not be empty".
  std::string message;
};

// "path: message", or just the message when the path is empty.
std::string describe(const ContentError& error);
