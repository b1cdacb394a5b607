#pragma once

#include <memory>
#include <string>

typedef struct _SDL_Joystick SDL_Joystick;

namespace engine {
class Log;
}

namespace desktop {

// A virtual game controller for tests and screenshots on machines without a pad: SDL reports it plugged
// in, with the ids of a real pad of the family asked for, so the game names and draws that family's
// buttons. Nothing presses it.
class TestPad {
 public:
  // The variable a window run reads: WASHDAY_TEST_PAD=xbox|playstation|nintendo.
  static constexpr const char* kVariable = "WASHDAY_TEST_PAD";

  // Attaches a pad of `family` (xbox, playstation or nintendo). Null, with a logged warning, when the
  // family is unknown or SDL cannot attach one; call after the game controller subsystem is up.
  static std::unique_ptr<TestPad> attach(const std::string& family, engine::Log& log);
  // The pad the variable asks for; null when it is unset.
  static std::unique_ptr<TestPad> fromEnvironment(engine::Log& log);

  ~TestPad();
  TestPad(const TestPad&) = delete;
  TestPad& operator=(const TestPad&) = delete;

 private:
  TestPad(int index, SDL_Joystick* joystick) : index_(index), joystick_(joystick) {}
  int index_;
  SDL_Joystick* joystick_;
};

}  // namespace desktop
