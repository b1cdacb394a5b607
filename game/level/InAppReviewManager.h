#pragma once

#include <optional>

#include "engine/core/Script.h"
#include "engine/routine/Routine.h"
#include "engine/services/ReviewService.h"

// Asks the platform's review service for its rating dialog, from any scene. Nothing starts it by itself.
class InAppReviewManager : public engine::Script {
 public:
  InAppReviewManager();

  // The service the last request went to.
  engine::ReviewService* _reviewManager = nullptr;
  // Held from a successful request until the dialog has closed.
  std::optional<engine::ReviewToken> _playReviewInfo;

  // Requests a review flow and, without an error, launches it and waits until it is done.
  engine::Routine RequestReview();
};
