#pragma once

#include <filesystem>
#include <optional>

// The temporary data folder a demo run plays in, so the bot never plays into the player's own save.
// Removed with everything in it when this goes away, unless kept.
class DemoFolder {
 public:
  // A fresh, empty folder under the system's temporary folder; nullopt when none can be made.
  static std::optional<DemoFolder> create(bool keep);

  DemoFolder(DemoFolder&& other) noexcept;
  DemoFolder& operator=(DemoFolder&& other) noexcept;
  DemoFolder(const DemoFolder&) = delete;
  DemoFolder& operator=(const DemoFolder&) = delete;
  ~DemoFolder();

  const std::filesystem::path& path() const { return path_; }
  bool kept() const { return keep_; }

 private:
  DemoFolder(std::filesystem::path path, bool keep) : path_(std::move(path)), keep_(keep) {}
  void remove();

  std::filesystem::path path_;
  bool keep_ = false;
};
