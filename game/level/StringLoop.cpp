/*
 * Types _String into the widget: ShowTextondialoge splits it into ch, then the ShowText routine
 * appends one character per 0.2 s.
 */
#include "game/level/StringLoop.h"

#include "engine/ui/Text.h"

StringLoop::StringLoop() {
  defineOperation("ShowTextondialoge", &StringLoop::ShowTextondialoge);
  defineRoutine("ShowText", &StringLoop::ShowText);
}

void StringLoop::Start() { ShowTextondialoge(); }

void StringLoop::ShowTextondialoge() {
  // Filled before the routine starts, because ShowText reads ch.
  ch.assign(_String.begin(), _String.end());
  startRoutine("ShowText", _String);
}

engine::Routine StringLoop::ShowText(std::string /*Discuss*/) {
  for (std::size_t i = 0; i < ch.size(); ++i) {
    if (_text) _text->text = _text->text + ch[i];
    co_await engine::WaitForSeconds(0.2);
  }
}
