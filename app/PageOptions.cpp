#include "app/PageOptions.h"

#include <algorithm>
#include <iterator>

namespace {

// Options that name no file: the level, the bot and its switches, the pace, the seed, the ads, the look.
const char* const kPageOptions[] = {"--level",     "--stop-after-level", "--autoplay", "--max-seconds",
                                    "--no-fire",   "--revive",           "--steps-per-frame", "--seed",
                                    "--ads",       "--quality",          "--help"};

bool isOption(const std::string& arg) { return arg.size() > 2 && arg.rfind("--", 0) == 0; }

}  // namespace

bool pageTakesOption(const std::string& name) {
  return std::find(std::begin(kPageOptions), std::end(kPageOptions), name) != std::end(kPageOptions);
}

std::optional<std::string> refuseOptionsThePageDoesNotTake(const std::vector<std::string>& args) {
  for (const std::string& arg : args) {
    if (!isOption(arg)) continue;
    // "--level=3" as well as "--level", "3".
    const std::string name = arg.substr(0, arg.find('='));
    if (pageTakesOption(name)) continue;
    std::string allowed;
    for (const char* option : kPageOptions) allowed += std::string(allowed.empty() ? "" : ", ") + (option + 2);
    return name.substr(2) + " is not an option of the page (it takes " + allowed + ")";
  }
  return std::nullopt;
}
