#pragma once

#include <string>
#include <vector>

#include "app/Options.h"

namespace app_test {

// The options as the game would read these arguments (without the program's name).
inline ParsedOptions parse(std::vector<std::string> args) {
  args.insert(args.begin(), "washday");
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  return parseOptions(static_cast<int>(argv.size()), argv.data());
}

}  // namespace app_test
