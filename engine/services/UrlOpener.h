#pragma once

#include <string>
#include <string_view>

namespace engine {

class Log;

// Opens web pages (store page, privacy policy, social pages) in the user's browser. Only http and
// https addresses are opened; anything else is refused with a logged error.
class UrlOpener {
 public:
  // Messages go to log; without one, to stderr.
  explicit UrlOpener(Log* log = nullptr) : log_(log) {}
  virtual ~UrlOpener() = default;

  // True when the address was handed on. Refuses empty addresses, other schemes (file:, javascript:),
  // a missing host, spaces and control characters.
  bool open(const std::string& url);
  // The rule open() applies.
  static bool isOpenable(std::string_view url);

  void setLog(Log* log) { log_ = log; }

  // How many addresses open() was asked for, and whether the last one was handed on: what a button that
  // opens a page tells the player it did.
  int attempts() const { return attempts_; }
  bool lastHandedOn() const { return lastHandedOn_; }

 protected:
  // Hands a checked address on; false (with a logged reason) when that fails.
  virtual bool launch(const std::string& url) = 0;
  void logInfo(const std::string& message);
  void logError(const std::string& message);

 private:
  Log* log_;
  int attempts_ = 0;
  bool lastHandedOn_ = false;
};

}  // namespace engine
