/*
 * Copies the page's query string from JavaScript into a C++ string through a heap buffer.
 */
#include "web/PageQuery.h"

#include <cstdlib>

#include <emscripten.h>

namespace web {
namespace {

EM_JS(char*, washdayPageQuery, (), {
  const text = location.search || "";
  const size = lengthBytesUTF8(text) + 1;
  const buffer = _malloc(size);
  stringToUTF8(text, buffer, size);
  return buffer;
});

}  // namespace

std::string pageQuery() {
  char* text = washdayPageQuery();
  std::string query(text ? text : "");
  // The JavaScript side allocated this with _malloc, so it is released here once copied.
  std::free(text);
  return query;
}

}  // namespace web
