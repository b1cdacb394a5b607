#include "app/OutputPaths.h"

#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The path opening `path` for writing would reach: a link at the end is followed even when its target does
// not exist yet (opening it would create the target), then the rest is resolved as far as it exists.
fs::path resolved(fs::path path) {
  std::error_code ec;
  path = fs::absolute(path, ec);
  // Bounded like the system's own limit on links in a row.
  for (int hops = 0; hops < 40; ++hops) {
    if (!fs::is_symlink(fs::symlink_status(path, ec))) break;
    const fs::path target = fs::read_symlink(path, ec);
    if (ec) break;
    path = target.is_absolute() ? target : path.parent_path() / target;
  }
  fs::path canonical = fs::weakly_canonical(path, ec);
  if (ec) canonical = path.lexically_normal();
  // "/saves/" and "/saves" are one folder.
  if (!canonical.has_filename() && canonical != canonical.root_path()) canonical = canonical.parent_path();
  return canonical;
}

}  // namespace

bool liesInside(const fs::path& path, const fs::path& folder) {
  const fs::path inner = resolved(path), outer = resolved(folder);
  auto i = inner.begin();
  for (auto o = outer.begin(); o != outer.end(); ++o, ++i) {
    if (i == inner.end() || *i != *o) return false;
  }
  return true;
}

std::optional<std::string> refuseOutputsInDataDir(const AppOptions& o) {
  std::vector<std::pair<const char*, fs::path>> outputs;
  if (o.transcriptFile) outputs.emplace_back("--transcript", *o.transcriptFile);
  if (o.screenshot) outputs.emplace_back("--screenshot", *o.screenshot);
  for (const auto& [flag, path] : outputs) {
    if (liesInside(path, o.dataDir)) {
      return std::string(flag) + ": " + path.string() + " is inside the data folder " + o.dataDir.string() +
             " (it could overwrite the saved game); write it somewhere else";
    }
  }
  return std::nullopt;
}
