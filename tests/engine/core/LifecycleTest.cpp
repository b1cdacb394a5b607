/*
 * Checks the order in which scripts get their hooks. Recorders write each hook into one journal,
 * step() runs frames, and the journal is compared with an expected list. Within a frame the
 * entries come in phases, first Start, then Update, then LateUpdate, each walking the scripts in
 * creation order. The other tests check when a Ref turns null, how long destroyed memory stays
 * readable, and that lookups skip inactive objects. Recorders refer to the fixture's journal, so
 * their scenes must be unloaded before it is gone.
 */
#include <gtest/gtest.h>

#include "engine/base/Ref.h"
#include "engine/core/Engine.h"
#include "tests/engine/core/Recorder.h"
#include "tests/support/SceneTest.h"

using engine::GameObject;
using engine::Scene;
using Journal = std::vector<std::string>;

namespace {

class Lifecycle : public testing_support::SceneTest {
 public:
  // Unload while the journal still lives: scripts note their OnDisable/OnDestroy into it.
  ~Lifecycle() override { open([](Scene&) {}, "Empty"); }

  Journal journal;

  // The object is switched off before the recorder is added, so that a hidden one never gets a
  // chance to wake. While a scene is being built waking waits for the builder to return, so
  // callers can still set onAwake on the result.
  Recorder& add(Scene& s, const std::string& name, bool active = true, GameObject* parent = nullptr) {
    GameObject& o = s.createObject(name, parent);
    o.setActive(active);
    return o.addComponent<Recorder>(journal);
  }
  // Empties the journal as it returns it, so the next comparison starts from nothing.
  Journal take() { return std::exchange(journal, {}); }
};

struct HookCase {
  const char* label;
  std::function<void(Lifecycle&, Scene&)> build;  // builds the scene
  int frames;
  Journal expected;
};

}  // namespace

TEST_F(Lifecycle, HookOrderTable) {
  const std::vector<HookCase> cases = {
      {"load wakes active objects only, Start before first Update",
       [](Lifecycle& t, Scene& s) {
         t.add(s, "a");
         t.add(s, "hidden", false);
       },
       1,
       {"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}},
      {"disable then enable inside Update",
       [](Lifecycle& t, Scene& s) {
         Recorder& a = t.add(s, "a");
         Recorder& b = t.add(s, "b");
         // b is itself a reference, so capturing it by reference binds to the component and stays
         // valid after this builder returns.
         a.onUpdate = [&b] {
           if (b.enabled()) {
             // Switching off and on gives b its OnDisable and OnEnable at once but no second
             // Start, and b still gets its Update in the same frame.
             b.setEnabled(false);
             b.setEnabled(true);
           }
         };
       },
       1,
       {"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "a.Start", "b.Start", "a.Update", "b.OnDisable",
        "b.OnEnable", "b.Update", "a.LateUpdate", "b.LateUpdate"}},
      {"destroy inside Update stops further hooks at once",
       [](Lifecycle& t, Scene& s) {
         Recorder& a = t.add(s, "a");
         // A Ref and not a plain reference, because the hook runs again in frame 2, when b's
         // memory is gone; the Ref then reads null and the destroy is skipped.
         engine::Ref<Recorder> b = t.add(s, "b");
         a.onUpdate = [b] {
           if (b) engine::destroy(b->gameObject());
         };
       },
       2,
       {"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "a.Start", "b.Start", "a.Update", "b.OnDisable",
        "b.OnDestroy", "a.LateUpdate", "a.Update", "a.LateUpdate"}},
      {"object created inside Start starts on the next frame, before its first Update",
       [](Lifecycle& t, Scene& s) {
         Recorder& a = t.add(s, "a");
         // Added during the Start phase of frame 1, the new script wakes in that frame but gets
         // its Start and first Update only in frame 2.
         a.onStart = [&t, &s] { t.add(s, "late"); };
       },
       2,
       {"a.Awake", "a.OnEnable", "a.Start", "late.Awake", "late.OnEnable", "a.Update", "a.LateUpdate",
        "late.Start", "a.Update", "late.Update", "a.LateUpdate", "late.LateUpdate"}},
      {"activating a child wakes it inside SetActive",
       [](Lifecycle& t, Scene& s) {
         Recorder& a = t.add(s, "a");
         Recorder& kid = t.add(s, "kid", false, &a.gameObject());
         // The child wakes during a's Update, too late for this frame's Start, and so it gets no
         // Update or LateUpdate either.
         a.onUpdate = [&kid] { kid.gameObject().setActive(true); };
       },
       1,
       {"a.Awake", "a.OnEnable", "a.Start", "a.Update", "kid.Awake", "kid.OnEnable", "a.LateUpdate"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // Unloading the previous case writes its OnDisable and OnDestroy entries; doing it before the
    // clear keeps them out of this case's journal.
    open([](Scene&) {}, "Empty");
    journal.clear();
    open([&](Scene& s) { c.build(*this, s); });
    step(c.frames);
    EXPECT_EQ(take(), c.expected);
  }
}

TEST_F(Lifecycle, DuplicateDestroyedInAwakeNeverStarts) {
  static engine::Ref<Recorder> registered;
  // The variable is static and outlives the test body, so a repeated run in the same process must
  // begin with it null.
  registered.reset();
  open([&](Scene& s) {
    for (const char* name : {"first", "second"}) {
      Recorder& r = add(s, name);
      r.onAwake = [&r] {
        if (registered) {
          // The second object finds the slot taken and destroys itself inside Awake. It then gets
          // OnDestroy but neither OnEnable, OnDisable nor Start.
          engine::destroy(r.gameObject());
        } else {
          registered = &r;
        }
      };
    }
  });
  step();
  EXPECT_EQ(take(), (Journal{"first.Awake", "first.OnEnable", "second.Awake", "second.OnDestroy", "first.Start",
                             "first.Update", "first.LateUpdate"}));
}

TEST_F(Lifecycle, RefGoesNullOnDestroyAndOnUnload) {
  engine::Ref<Recorder> a, b, kept;
  open([&](Scene& s) {
    a = &add(s, "a");
    b = &add(s, "b");
    Recorder& k = add(s, "kept");
    kept = &k;
    engine::dontDestroyOnLoad(k.gameObject());
  });
  step();
  // Three lifetimes are compared: a turns null with its destroy, b when its scene is unloaded, and
  // kept survives because it was made persistent.
  engine::destroy(a->gameObject());
  EXPECT_FALSE(a);
  EXPECT_TRUE(b);
  open([](Scene&) {}, "Other");
  EXPECT_FALSE(b);
  EXPECT_TRUE(kept);
  EXPECT_EQ(engine().find("kept"), &kept->gameObject());
}

TEST_F(Lifecycle, DestroyedMemoryLivesUntilEndOfFrame) {
  Recorder* raw = nullptr;
  engine::Ref<Recorder> victim;
  bool sawDeadButReadable = false;
  open([&](Scene& s) {
    Recorder& a = add(s, "a");
    raw = &add(s, "victim");
    victim = *raw;
    a.onUpdate = [&] {
      // Only the frame of the destroy may touch the raw pointer; the memory goes at its end.
      if (!victim) return;
      engine::destroy(raw->gameObject());
      // Still safe to read in the same frame; Refs already read null.
      sawDeadButReadable = !raw->alive() && raw->gameObject().name() == "victim";
    };
  });
  step(2);
  EXPECT_TRUE(sawDeadButReadable);
}

TEST_F(Lifecycle, LookupsSeeOnlyActiveObjects) {
  open([&](Scene& s) {
    add(s, "shown");
    add(s, "hidden", false);
  });
  EXPECT_NE(engine().find("shown"), nullptr);
  EXPECT_EQ(engine().find("hidden"), nullptr);
  EXPECT_EQ(engine().findObjectsOfType<Recorder>().size(), 1u);
  GameObject* parent = engine().find("shown");
  // Asking for a child that does not exist gives null and a log line, not an exception.
  EXPECT_EQ(parent->child(0), nullptr);
  EXPECT_TRUE(log().contains("has no child 0"));
}

namespace {
// Has a LateUpdate only: the engine learns that its Update is empty and stops calling it.
class LateOnly : public engine::Script {
 public:
  explicit LateOnly(Journal& journal) : journal_(journal) {}
  void LateUpdate() override { journal_.push_back(name() + ".LateUpdate"); }

 private:
  Journal& journal_;
};
}  // namespace

TEST_F(Lifecycle, ScriptsThatLeaveAHookEmptyStillGetTheirOthersEveryFrame) {
  Recorder* b = nullptr;
  open([&](Scene& s) {
    add(s, "a");
    s.createObject("late").addComponent<LateOnly>(journal);
    b = &add(s, "b", false);
  });
  // Lets the Start calls and first frames pass, and take() then drops them, so that only the
  // settled pattern is compared.
  step(3);
  take();
  const Journal steady{"a.Update", "a.LateUpdate", "late.LateUpdate"};
  for (int frame = 0; frame < 3; ++frame) {
    step();
    EXPECT_EQ(take(), steady) << "frame " << frame;
  }
  // An object switched on after the walks settled joins them.
  b->gameObject().setActive(true);
  // Drops the Awake and OnEnable that switching on has just written. b was created last, so it
  // comes last in each phase.
  take();
  step(2);
  EXPECT_EQ(take(), (Journal{"b.Start", "a.Update", "b.Update", "a.LateUpdate", "late.LateUpdate", "b.LateUpdate",
                             "a.Update", "b.Update", "a.LateUpdate", "late.LateUpdate", "b.LateUpdate"}));
}
