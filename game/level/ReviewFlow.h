#pragma once

#include <optional>

#include "engine/routine/Routine.h"
#include "engine/services/ReviewService.h"

// The in-app review: ask the service for a review flow, then launch it with the token it gave. Ends
// quietly on an error or without a service. `token` holds the token while the flow is being launched.
engine::Routine runReviewFlow(engine::ReviewService* service, std::optional<engine::ReviewToken>& token);
