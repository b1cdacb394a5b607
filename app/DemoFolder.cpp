/*
 * Makes a uniquely named temporary folder and ties its removal to a single owner: an empty path
 * means nothing is owned, so the destructor of a moved-from object leaves the folder alone.
 */
#include "app/DemoFolder.h"

#include <cstdlib>
#include <iostream>
#include <string>
#include <utility>

std::optional<DemoFolder> DemoFolder::create(bool keep) {
  std::error_code ec;
  std::filesystem::path base = std::filesystem::temp_directory_path(ec);
  if (ec) base = "/tmp";
  std::string pattern = (base / "washday-demo-XXXXXX").string();
  // mkdtemp replaces the X's inside the buffer itself, so afterwards pattern holds the real folder
  // name.
  if (!mkdtemp(pattern.data())) return std::nullopt;
  return DemoFolder(std::filesystem::path(pattern), keep);
}

DemoFolder::DemoFolder(DemoFolder&& other) noexcept
    : path_(std::exchange(other.path_, {})), keep_(other.keep_) {}

DemoFolder& DemoFolder::operator=(DemoFolder&& other) noexcept {
  if (this != &other) {
    // The folder owned so far goes first, before its path is overwritten.
    remove();
    path_ = std::exchange(other.path_, {});
    keep_ = other.keep_;
  }
  return *this;
}

DemoFolder::~DemoFolder() { remove(); }

void DemoFolder::remove() {
  if (path_.empty() || keep_) return;
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
  // Left behind in the temporary folder, where the system clears it some day; worth a line all the same.
  if (ec) {
    std::cerr << "washday: the demo's data folder " << path_.string() << ": cannot be removed (" << ec.message()
              << ")\n";
  }
  path_.clear();
}
