#pragma once

#include <optional>
#include <utility>

#include "game/content/ContentError.h"
#include "game/content/GameContent.h"

// Either validated content or the first fault found in it.
class ContentResult {
 public:
  ContentResult(GameContent content) : content_(std::move(content)) {}
  ContentResult(ContentError error) : error_(std::move(error)) {}

  // True when the content loaded and validated.
  bool ok() const { return !error_.has_value(); }
  // The content; only meaningful when ok().
  const GameContent& value() const { return content_; }
  GameContent& value() { return content_; }
  // The fault; only meaningful when !ok().
  const ContentError& error() const { return *error_; }

 private:
  GameContent content_;
  std::optional<ContentError> error_;
};
