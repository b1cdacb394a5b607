#pragma once

#include <memory>

#include "app/ConsoleTranscript.h"
#include "app/RunPlan.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "game/content/GameContent.h"

// Everything a run needs, opened: the log (to the data folder), the content, the engine on the saved
// progress with its standard systems, and the transcript (file and console). Members in the order they
// must be torn down last to first.
struct OpenRun {
  std::unique_ptr<engine::Log> log;
  GameContent content;
  std::unique_ptr<engine::Engine> engine;
  std::unique_ptr<ConsoleTranscript> console;
  // The data folder could not take saves from the start, and the console was told so.
  bool dataFolderSaidUnusable = false;
};

// An open run, or the exit code of what could not be opened (said on stderr): 1 the data folder or the
// saves cannot be used, 2 a transcript that cannot be written. Takes the plan's content.
struct RunOpening {
  std::unique_ptr<OpenRun> run;
  int exitCode = 0;
};

RunOpening openRun(RunPlan& plan);
