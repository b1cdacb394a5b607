#pragma once

#include <string>
#include <vector>

#include "engine/services/UrlOpener.h"

namespace engine {

// Headless: opens nothing, logs each address and keeps it for tests.
class RecordingUrlOpener : public UrlOpener {
 public:
  using UrlOpener::UrlOpener;

  // Every address accepted so far, oldest first.
  const std::vector<std::string>& opened() const { return opened_; }

 protected:
  bool launch(const std::string& url) override;

 private:
  std::vector<std::string> opened_;
};

}  // namespace engine
