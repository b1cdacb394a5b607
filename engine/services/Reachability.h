#pragma once

namespace engine {

// How the device reaches the internet.
enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

// Whether the internet can be reached (ad loads check it first).
class Reachability {
 public:
  virtual ~Reachability() = default;
  // The current state; a desktop on a network reads ReachableViaLocalAreaNetwork.
  virtual NetworkReachability reachability() const = 0;
};

}  // namespace engine
