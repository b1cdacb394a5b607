#pragma once

namespace engine {

class AdScreen;
class Engine;

// Connects the engine's ad networks to the running engine: adds the ad screen and the network pump
// systems (once; later calls reuse them) and attaches both networks to the main-thread queue, the ad
// screen, the simulated clock and the log. Returns the ad screen.
AdScreen& installAdServices(Engine& engine);

}  // namespace engine
