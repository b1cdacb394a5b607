/*
 * Plugs a virtual controller into SDL under the vendor and product ids of a real pad, chosen by
 * family name from a small table. fromEnvironment reads the family from the variable and hands it
 * to attach, which attaches the device and then opens it. The returned object owns both the
 * attachment and the open joystick, and its destructor undoes them.
 */
#include "desktop/platform/TestPad.h"

#include <cstdlib>

#include <SDL.h>

#include "engine/log/Log.h"

namespace desktop {

namespace {

struct Family {
  const char* name;
  Uint16 vendor, product;
  const char* padName;
};

// Ids of one well-known pad of each family, which SDL's controller database knows by type.
constexpr Family kFamilies[] = {
    {"xbox", 0x045e, 0x02ea, "Test pad (Xbox)"},
    {"playstation", 0x054c, 0x09cc, "Test pad (PlayStation)"},
    {"nintendo", 0x057e, 0x2009, "Test pad (Nintendo)"},
};

}  // namespace

std::unique_ptr<TestPad> TestPad::attach(const std::string& family, engine::Log& log) {
  const Family* chosen = nullptr;
  for (const Family& f : kFamilies) {
    if (family == f.name) chosen = &f;
  }
  if (!chosen) {
    std::string line = kVariable;
    line.append("=").append(family).append(" names no pad family (xbox, playstation or nintendo): no test pad");
    log.warn(line);
    return nullptr;
  }
  SDL_VirtualJoystickDesc desc{};
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  desc.naxes = SDL_CONTROLLER_AXIS_MAX;
  desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
  desc.vendor_id = chosen->vendor;
  desc.product_id = chosen->product;
  desc.name = chosen->padName;
  // Attaching gives a negative index on failure, and opening can still fail after it succeeds, so
  // the failure branch detaches only when the index is valid.
  const int index = SDL_JoystickAttachVirtualEx(&desc);
  SDL_Joystick* joystick = index >= 0 ? SDL_JoystickOpen(index) : nullptr;
  if (!joystick) {
    log.warn(std::string("cannot attach the test pad: ") + SDL_GetError());
    if (index >= 0) SDL_JoystickDetachVirtual(index);
    return nullptr;
  }
  log.info(std::string("test pad attached: ") + chosen->padName);
  return std::unique_ptr<TestPad>(new TestPad(index, joystick));
}

std::unique_ptr<TestPad> TestPad::fromEnvironment(engine::Log& log) {
  const char* family = std::getenv(kVariable);
  // An empty value counts as unset and passes silently, while an unknown family gets attach's
  // warning.
  if (!family || !*family) return nullptr;
  return attach(family, log);
}

TestPad::~TestPad() {
  // Undone in the reverse order of attach: the joystick is closed while its device still exists.
  SDL_JoystickClose(joystick_);
  SDL_JoystickDetachVirtual(index_);
}

}  // namespace desktop
