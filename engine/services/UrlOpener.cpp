/*
 * Checks an address before a subclass's launch() sees it, and records the outcome. open() counts
 * the attempt, applies isOpenable(), then either logs a refusal or hands the address on. Messages
 * go to the log if one is set, otherwise to stderr.
 */
#include "engine/services/UrlOpener.h"

#include <cctype>
#include <cstdio>

#include "engine/log/Log.h"

namespace engine {
namespace {

constexpr std::size_t kMaxUrlLength = 4096;

// Only text is lowercased, so prefix must be given in lower case.
bool startsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  }
  return true;
}

// Shown in the log without letting control characters rewrite the line.
std::string printable(std::string_view url) {
  std::string shown;
  for (char c : url.substr(0, 200)) {
    auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7f) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02x", u);
      shown += escaped;
    } else {
      shown += c;
    }
  }
  // The limit counts input bytes, before escaping: each control byte grows to four characters,
  // such as \x0a for a newline.
  if (url.size() > 200) shown += "...";
  return shown;
}

}  // namespace

bool UrlOpener::isOpenable(std::string_view url) {
  if (url.empty() || url.size() > kMaxUrlLength) return false;
  std::size_t hostStart = 0;
  if (startsWithNoCase(url, "https://")) {
    hostStart = 8;
  } else if (startsWithNoCase(url, "http://")) {
    hostStart = 7;
  } else {
    return false;
  }
  if (hostStart >= url.size() || url[hostStart] == '/' || url[hostStart] == '?' || url[hostStart] == '#') return false;
  for (char c : url) {
    auto u = static_cast<unsigned char>(c);
    // The unsigned cast matters: with a signed char, UTF-8 bytes from 0x80 up would be negative
    // and be refused as control characters.
    if (u <= 0x20 || u == 0x7f) return false;
  }
  return true;
}

bool UrlOpener::open(const std::string& url) {
  ++attempts_;
  // Cleared first so that a refusal does not leave the previous call's true behind.
  lastHandedOn_ = false;
  if (!isOpenable(url)) {
    logError("refusing to open \"" + printable(url) + "\": only http and https addresses are opened");
    return false;
  }
  lastHandedOn_ = launch(url);
  return lastHandedOn_;
}

void UrlOpener::logInfo(const std::string& message) {
  if (log_) {
    log_->info(message);
  } else {
    std::fprintf(stderr, "%s\n", message.c_str());
  }
}

void UrlOpener::logError(const std::string& message) {
  if (log_) {
    log_->error(message);
  } else {
    std::fprintf(stderr, "%s\n", message.c_str());
  }
}

}  // namespace engine
