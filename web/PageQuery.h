#pragma once

#include <string>

namespace web {

// The page address's query ("?level=3&autoplay"), empty when it has none.
std::string pageQuery();

}  // namespace web
