#pragma once

#include "engine/services/Reachability.h"

namespace engine {

// Reachability that tests and --ads offline set by hand. Starts on the local network.
class SimulatedReachability : public Reachability {
 public:
  NetworkReachability reachability() const override { return state_; }
  void set(NetworkReachability state) { state_ = state; }

 private:
  NetworkReachability state_ = NetworkReachability::ReachableViaLocalAreaNetwork;
};

}  // namespace engine
