#pragma once

#include <string>
#include <string_view>
#include <vector>

// The command line a web page's address asks for: "?level=3&autoplay" gives {"--level", "3",
// "--autoplay"}. Keys and values are URL-decoded ("%20" and "+" are spaces; a piece whose decoded bytes
// are not printable UTF-8 is kept as written); empty pieces are skipped.
// What the result means is left to the command-line parser, so the page gets the same checks and
// messages as the command line.
std::vector<std::string> argsFromQuery(std::string_view query);
