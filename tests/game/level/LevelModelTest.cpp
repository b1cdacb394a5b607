/*
 * Tests a level's own logic: objectives, cut scenes, the countdown, the objective panel and its
 * typed text. Two setups are used. buildStage() assembles a bare scene around one controller and
 * one level model, for cases that call the model or fire a trigger directly; start() loads the
 * full gameplay scene where panels and timer have to work together. Many checks depend on the time
 * scale, because an open objective dialog sets it to zero and holds back whatever runs on game
 * time.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "game/level/CtsceneCollider.h"
#include "game/level/StringLoop.h"
#include "tests/game/level/LevelRig.h"

namespace {

using level_rig::LevelTest;
using level_rig::smallGame;

// A controller that runs the scene's own level (canRunLevel), with two HUD buttons and a joystick.
struct Stage {
  // These pointers refer to objects of the scene being built and own nothing, so a Stage is of use
  // only while that scene is open. Tests with several cases fill a new one per case.
  GameplayScript_Handler* gp = nullptr;
  LevelModel_Handler* model = nullptr;
  std::vector<engine::GameObject*> objectives;
};

Stage buildStage(engine::Scene& s, int objectives, bool taskBased) {
  Stage st;
  st.gp = &s.createObject("GameplayController").addComponent<GameplayScript_Handler>();
  // Makes the controller take the level placed in this scene rather than look one up by the stored
  // index.
  st.gp->canRunLevel = true;
  for (const char* name : {"PauseButton", "InfoButton"}) st.gp->gpButtons.emplace_back(s.createObject(name));
  st.gp->joystick = s.createObject("Joystick");
  st.gp->FireButton = s.createObject("FireButton");
  st.gp->objDialoug = s.createObject("ObjDialog");
  st.gp->objDialoug->setActive(false);
  engine::GameObject& level = s.createObject("Level");
  st.model = &level.addComponent<LevelModel_Handler>();
  st.model->isTaskBasedLevel = taskBased;
  // Keeps the objective dialog from opening and stopping time; the cut-scene test turns it back on
  // because it checks that dialog.
  st.model->ShowPrimaryObjective = false;
  for (int i = 0; i < objectives; ++i) {
    st.objectives.push_back(&s.createObject("Objective" + std::to_string(i), &level));
    st.model->objectivesForThisLevel.emplace_back(*st.objectives.back());
  }
  st.gp->currentLevelModel = *st.model;
  return st;
}

TEST_F(LevelTest, ATaskBasedLevelCompletesWithItsLastObjective) {
  struct Case {
    const char* what;
    int objectives;
    bool taskBased;
    int completesOnCall;  // 0: never
  };
  // Three objectives need three calls. An empty list has nothing left after the first call and
  // completes there. Without the task flag, four calls must still leave the outcome open.
  const Case cases[] = {
      {"three objectives", 3, true, 3},
      {"a task list without objectives", 0, true, 1},
      {"not task-based", 2, false, 0},
  };
  for (const Case& c : cases) {
    Stage st;
    open([&](engine::Scene& s) { st = buildStage(s, c.objectives, c.taskBased); });
    step();
    // Calling four times goes past the end of the three-objective list, so a surplus report must
    // leave the decision standing.
    for (int call = 1; call <= 4; ++call) {
      st.model->ObjectiveComplete();
      step();
      const bool done = c.completesOnCall > 0 && call >= c.completesOnCall;
      // The outcome is an optional: empty means undecided, so its presence is checked before its
      // value is read as success.
      EXPECT_EQ(st.gp->decidedOutcome().has_value(), done) << c.what << ", call " << call;
      if (done) {
        EXPECT_TRUE(*st.gp->decidedOutcome()) << c.what;
      }
    }
    if (c.taskBased) {
      for (auto* o : st.objectives) EXPECT_FALSE(o->activeSelf()) << c.what;
    }
  }
}

TEST_F(LevelTest, ASkippedCutSceneEndsOnceWhenItsTimeComes) {
  Stage st;
  int ended = 0;
  open([&](engine::Scene& s) {
    st = buildStage(s, 0, false);
    st.model->containsCutScene = true;
    st.model->cutSceneDuration = 2.0f;
    st.model->ShowPrimaryObjective = true;
    st.model->primaryObjective = "Wash it";
    st.gp->skipCutScene = s.createObject("SkipButton");
    st.gp->skipCutScene->setActive(false);
    st.model->onCutSceneEndEvent.addSceneListener([&ended] { ++ended; });
  });
  step();
  EXPECT_FALSE(st.gp->gpButtons[0]->activeSelf());
  // About halfway through the 2 s cut scene: late enough for the skip button to have appeared,
  // early enough for the scene's own end to be still ahead.
  stepSeconds(1.05);
  EXPECT_TRUE(st.gp->skipCutScene->activeSelf());
  st.model->skipCutSceneHandler();
  EXPECT_TRUE(st.gp->gpButtons[0]->activeSelf());
  EXPECT_TRUE(st.gp->objDialoug->activeSelf());
  EXPECT_FLOAT_EQ(timeScale(), 0.0f);
  // Closes the dialog and lets time run again. The 1.05 s before the skip and the 1.5 s after it
  // make 2.55 s, past the 2 s duration, so a second ending would show up in the counter.
  st.gp->OkB();
  stepSeconds(1.5);
  EXPECT_EQ(ended, 1);
  // The routine's own end found the cut scene skipped: no second objective dialog stops the game.
  EXPECT_FLOAT_EQ(timeScale(), 1.0f);
  EXPECT_FALSE(st.gp->objDialoug->activeSelf());
}

TEST_F(LevelTest, InitSetsTheCountdownUpOrHidesTheTimer) {
  start(smallGame({0, 0, 0, 90}), 3);
  // Called directly and checked without a step in between, so the countdown is read at its full 90
  // s before a frame can take anything off.
  model().Init();
  EXPECT_FLOAT_EQ(timer().time, 90.0f);
  EXPECT_EQ(timer().timerText.get(), controller().timerText.get());
  EXPECT_FLOAT_EQ(timeScale(), 1.0f);

  start(smallGame({0, 0, 0, 0}), 3);
  EXPECT_FALSE(shown("TimerObj"));
}

TEST_F(LevelTest, TheObjectivePanelReleasesTheCountdownFromLevelThreeOn) {
  struct Case {
    int level;
    bool timerShown;
    bool held;
  };
  // All four levels have 20 s on the clock, so the difference between the two rows comes from the
  // level index and not from a missing countdown.
  const Case cases[] = {{2, false, true}, {3, true, false}};
  for (const Case& c : cases) {
    // This static outlives the app restart inside start(), so the value left by the first row has
    // to be cleared.
    TimerScript::canRunTimer = false;
    start(smallGame({20, 20, 20, 20}), c.level);
    // Hidden by hand so that seeing it after the intro proves that closing the panel brought it
    // back.
    controller().timerObj->setActive(false);
    step();
    EXPECT_EQ(text("ObjectiveText"), "Objective " + std::to_string(c.level)) << c.level;
    EXPECT_EQ(text("ObjDialogText"), "Wash crate " + std::to_string(c.level)) << c.level;
    dismissIntro();
    EXPECT_FALSE(shown("ObjectivePanel")) << c.level;
    EXPECT_EQ(shown("TimerObj"), c.timerShown) << c.level;
    // The flag reads opposite to its name: true goes with a held countdown, false with a running
    // one.
    EXPECT_EQ(TimerScript::canRunTimer, c.held) << c.level;
    for (const char* hud : {"PauseButton", "InfoButton", "Joystick", "FireButton"}) {
      EXPECT_TRUE(shown(hud)) << c.level << " " << hud;
    }
    // The primary objective is shown once per load; the info button shows it again on request.
    controller().ObjectiveDialoug();
    EXPECT_FLOAT_EQ(timeScale(), 1.0f) << c.level;
    controller().ObjectiveDialoug("Mind the mud");
    EXPECT_EQ(text("ObjDialogText"), "Mind the mud") << c.level;
    EXPECT_FLOAT_EQ(timeScale(), 0.0f) << c.level;
    press("ObjOkButton");
    // The info button must bring back the level's primary objective, not the "Mind the mud" text
    // shown last.
    press("InfoButton");
    EXPECT_EQ(text("ObjDialogText"), "Wash crate " + std::to_string(c.level)) << c.level;
    EXPECT_FLOAT_EQ(timeScale(), 0.0f) << c.level;
  }
}

TEST_F(LevelTest, TheObjectivePanelTypesTheLevelsNameOverItsTaskWhileTheGameRuns) {
  start(smallGame({0, 0}), 1);
  step(3);
  ASSERT_TRUE(shown("ObjOkButton"));
  // The task and the tip (the controller's dialog) never say the same thing.
  EXPECT_EQ(text("ObjectiveText"), "Objective 1");
  EXPECT_EQ(text("ObjDialogText"), "Wash crate 1");
  // The controller's dialog stops the game: the name waits after its first letter.
  EXPECT_EQ(text("ObjectiveStoryText"), "L");
  press("ObjOkButton");
  // One letter stands already, and 1.0 s at 0.2 s per letter adds five: "L" becomes "Level ", six
  // characters with the space. The seventh arrives during the next wait.
  stepSeconds(1.0);
  EXPECT_EQ(text("ObjectiveStoryText"), "Level ");
  stepSeconds(2.0);
  EXPECT_EQ(text("ObjectiveStoryText"), "Level 1");
}

TEST_F(LevelTest, TheTypewriterAddsACharacterEveryFifthOfASecondOfGameTime) {
  engine::Text* shownText = nullptr;
  open([&](engine::Scene& s) {
    shownText = &s.createObject("Line").addComponent<engine::Text>();
    // Text already in the label must survive: the typewriter appends to it, so the first letter
    // gives ">a".
    shownText->text = ">";
    auto& loop = s.createObject("Typewriter").addComponent<StringLoop>();
    loop._String = "abc";
    loop._text = *shownText;
  });
  step();
  EXPECT_EQ(shownText->text, ">a");
  // Just over the 0.2 s interval, enough for one more letter but not two.
  stepSeconds(0.21);
  EXPECT_EQ(shownText->text, ">ab");
  engine().time().setTimeScale(0.0f);
  stepSeconds(1.0);
  EXPECT_EQ(shownText->text, ">ab");
  engine().time().setTimeScale(1.0f);
  stepSeconds(0.21);
  EXPECT_EQ(shownText->text, ">abc");
  // With the string used up, further time must add nothing.
  stepSeconds(1.0);
  EXPECT_EQ(shownText->text, ">abc");
}

TEST_F(LevelTest, OnlyTheCutSceneCameraEndsTheCutSceneAtTheTrigger) {
  struct Case {
    const char* tag;
    bool ends;
  };
  const Case cases[] = {{"Player", false}, {"cam", true}};
  for (const Case& c : cases) {
    Stage st;
    engine::GameObject* rig = nullptr;
    engine::GameObject* visitor = nullptr;
    open([&](engine::Scene& s) {
      st = buildStage(s, 0, false);
      rig = &s.createObject("CutSceneRig");
      engine::GameObject& volume = s.createObject("CutSceneEnd");
      volume.addComponent<engine::BoxCollider>(glm::vec3(0.0f), glm::vec3(2.0f)).setTrigger(true);
      volume.addComponent<CtsceneCollider>().Cutscene = *rig;
      visitor = &s.createObject("Visitor");
      visitor->setTag(c.tag);
      // Starts well outside the volume so that moving it to the origin later counts as an entry.
      visitor->transform().setPosition({10.0f, 0.0f, 0.0f});
      visitor->addComponent<engine::SphereCollider>(glm::vec3(0.0f), 0.3f);
    });
    step(2);
    // buildStage() creates the joystick and buttons active, so finding them off here shows that
    // they were hidden before the visitor came in. Without this check, the later "still hidden"
    // and "shown again" results would mean little.
    EXPECT_FALSE(st.gp->joystick->activeSelf()) << c.tag;
    EXPECT_FALSE(st.gp->gpButtons[0]->activeSelf()) << c.tag;
    visitor->transform().setPosition({0.0f, 0.0f, 0.0f});
    // Gives physics time to notice the overlap. The tag is the one difference between the rows, so
    // "cam" must switch the rig off and the controls on, while "Player" leaves both as they were.
    step(2);
    EXPECT_EQ(rig->activeSelf(), !c.ends) << c.tag;
    EXPECT_EQ(st.gp->joystick->activeSelf(), c.ends) << c.tag;
    EXPECT_EQ(st.gp->gpButtons[1]->activeSelf(), c.ends) << c.tag;
  }
}

}  // namespace
