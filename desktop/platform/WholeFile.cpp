/*
 * Writes the text to a side file with ".new" added to the name, then renames that over the target.
 */
#include "desktop/platform/WholeFile.h"

#include <fstream>

#include "engine/log/Log.h"

namespace desktop {

namespace fs = std::filesystem;

bool writeWholeFile(const fs::path& file, const std::string& text, const std::string& what, engine::Log& log) {
  const fs::path side = file.string() + ".new";
  {
    std::ofstream out(side, std::ios::trunc);
    out << text;
    // Flushing brings out write errors still hidden by buffering. The block's end closes the
    // stream before the rename.
    out.flush();
    if (!out) {
      log.warn("cannot write " + what + " to " + side.string());
      return false;
    }
  }
  std::error_code ec;
  fs::rename(side, file, ec);
  if (ec) {
    log.warn("cannot save " + what + " as " + file.string() + ": " + ec.message());
    return false;
  }
  return true;
}

}  // namespace desktop
