#pragma once

#include <optional>
#include <string>
#include <vector>

// A page's address is anyone's link, so the page takes only options that name no file: a link must never
// be able to write over the saved game or read another file. The line refusing the first other option of
// `args` (as argsFromQuery gives them), or nullopt when every one is allowed.
std::optional<std::string> refuseOptionsThePageDoesNotTake(const std::vector<std::string>& args);

// Whether the page takes this option ("--level"), for its help to list only those.
bool pageTakesOption(const std::string& name);
