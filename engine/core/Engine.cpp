/*
 * Drives the frame loop and takes scripts from waking to their quit hook. A registered script
 * enters scripts_, is woken once its object is active, then gets Start, Update and LateUpdate from
 * walks over cached index lists. objectsVersion_ ties these together: a bump makes a list rebuild
 * before its next use and turns a walk under way into a checked one. Destroyed scripts leave
 * scripts_ only in freeRetired, so indices stay put while hooks run.
 */
#include "engine/core/Engine.h"

#include <algorithm>

#include "engine/base/Guard.h"
#include "engine/core/Script.h"
#include "engine/core/System.h"
#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/services/AppQuit.h"

namespace engine {

Engine::Engine(Config config, std::unique_ptr<Prefs> prefs, Services services, Log& log)
    : config_(config),
      log_(log),
      clock_(config.realTime ? std::unique_ptr<FrameClock>(std::make_unique<RealClock>())
                             : std::make_unique<SimulatedClock>(config.fixedDeltaTime)),
      prefs_(std::move(prefs)),
      services_(std::move(services)),
      routines_(time_),
      scenes_(*this) {
  setFaultSink(&log_);
  transcript_.setClock([this] { return time_.unscaledTime(); });
}

// Scenes are unloaded in the body, while systems_ and scripts_ still exist; member destruction
// would reach scenes_ after both. The sink is cleared only if it is still this engine's log, so
// one installed later stays.
Engine::~Engine() {
  if (!shutDown_) shutdown();
  scenes_.unloadAll();
  freeRetired();
  if (faultSink() == &log_) setFaultSink(nullptr);
}

void Engine::step() {
  if (shutDown_) return;
  stepping_ = true;
  // 1. time
  const double delta = clock_->nextDelta();
  time_.advance(delta);
  runSystems(FramePhase::Time);
  // Takes the clock's delta, not the scaled one, so loads progress even at a timeScale of 0.
  scenes_.advance(delta);
  // 2. main-thread queue
  mainThread_.drain();
  // 3. input
  input_.beginFrame();
  runSystems(FramePhase::Input);
  // 4-5.
  runStarts();
  runHook("Update", &Script::Update, Script::kUpdateHook, updating_);
  // 6.
  routines_.step();
  // 7.
  runSystems(FramePhase::Physics);
  // 8.
  runHook("LateUpdate", &Script::LateUpdate, Script::kLateUpdateHook, lateUpdating_);
  // 9-10.
  runSystems(FramePhase::Tweens);
  runSystems(FramePhase::Render);
  // 11.
  endOfFrame();
  stepping_ = false;
}

void Engine::stepFrames(int n) {
  for (int i = 0; i < n && !quitRequested(); ++i) step();
}

// Most scripts sit in inactive levels, and most leave some hooks empty: each walk visits only the scripts of
// its list. Every change of activity, enabling, parenting or destruction moves the version, so while it
// stands the listed scripts are known to be active and enabled (`known`). A change during the walk sends the
// rest of it over every script, each checked, as if there were no list.
template <class Keep, class F>
void Engine::forEachLiveScript(LiveList& list, Keep&& keep, F&& visit) {
  // Fixed up front: scripts added by a hook land past count and wait for a later walk.
  const std::size_t count = scripts_.size();
  if (list.version != objectsVersion_) {
    list.indices.clear();
    for (std::size_t i = 0; i < count; ++i) {
      if (keep(*scripts_[i]) && scripts_[i]->isActiveAndEnabled()) list.indices.push_back(static_cast<uint32_t>(i));
    }
    list.version = objectsVersion_;
  }
  // Compared before each visit. With indices {2, 5, 9} and a count of 12, a change made while
  // visiting 5 ends the list walk with next at 6; the second loop then offers 6 to 11 with `known`
  // false, so the visitor must check activity itself.
  const uint64_t version = objectsVersion_;
  std::size_t next = 0;
  for (const uint32_t i : list.indices) {
    if (objectsVersion_ != version) break;
    visit(scripts_[i], true);
    next = i + 1;
  }
  if (objectsVersion_ == version) return;
  for (std::size_t i = next; i < count; ++i) visit(scripts_[i], false);
}

void Engine::runStarts() {
  bool waiting = false;
  forEachLiveScript(
      unstarted_, [](const Script& s) { return !s.started_; },
      [&waiting](Script* s, bool known) {
        if (s->started_) return;
        if (!s->awoken_ || !(known || s->isActiveAndEnabled())) {
          waiting = true;
          return;
        }
        // Set before the call, so a Start that throws is not tried again next frame.
        s->started_ = true;
        runGuarded("Start", s->name(), [s] { s->Start(); });
      });
  // Everyone listed has started: nothing to walk until the objects change.
  if (!waiting && unstarted_.version == objectsVersion_) unstarted_.indices.clear();
}

// The started_ test keeps hooks from running before Start: a script created during Update is
// within LateUpdate's count but is skipped there, as its Start comes next frame.
void Engine::runHook(const char* what, void (Script::*hook)(), uint8_t hookBit, LiveList& list) {
  bool unusedFound = false;
  forEachLiveScript(
      list, [hookBit](const Script& s) { return !(s.unusedHooks_ & hookBit); },
      [&](Script* s, bool known) {
        if (!s->started_ || !(known || s->isActiveAndEnabled())) return;
        if (s->unusedHooks_ & hookBit) {
          unusedFound = true;
          return;
        }
        runGuarded(what, s->name(), [s, hook] { (s->*hook)(); });
      });
  // Scripts found to leave the hook empty leave its list.
  if (unusedFound) list.version = ~uint64_t{0};
}

void Engine::runSystems(FramePhase phase) {
  for (auto& system : systems_) runGuarded("engine system", "engine", [&] { system->run(phase, *this); });
}

void Engine::endOfFrame() {
  // Runs before the pending load, so a scene retired by that load keeps its memory until the next
  // sweep.
  freeRetired();
  scenes_.performPendingLoad();
  prefs_->commitFrame();
}

void Engine::freeRetired() {
  // A frame that destroyed nothing has nothing to sweep.
  if (!destroyedSinceFree_ && retiredScenes_.empty()) return;
  destroyedSinceFree_ = false;
  // Scripts destroyed this frame leave the walks first, then the scenes free their memory.
  std::erase_if(scripts_, [](Script* s) { return !s->alive(); });
  // The live lists hold indices into scripts_.
  for (LiveList* list : {&unstarted_, &updating_, &lateUpdating_}) list->version = ~uint64_t{0};
  scenes_.persistentScene().sweepDestroyed();
  if (Scene* active = scenes_.activeScene()) active->sweepDestroyed();
  retiredScenes_.clear();
}

void Engine::registerComponent(Component& component) {
  ++objectsVersion_;
  if (auto* s = dynamic_cast<Script*>(&component)) scripts_.push_back(s);
  for (auto& system : systems_) system->componentAdded(component);
}

void Engine::wake(GameObject& object) {
  // getComponents returns its own vector, so an Awake that adds components does not disturb this
  // loop.
  for (Script* s : object.getComponents<Script>()) wakeScript(*s);
}

void Engine::wakeScript(Script& s) {
  GameObject& o = s.gameObject();
  if (!s.alive() || !o.activeInHierarchy()) return;
  // Marked before the call, so a throwing Awake is not repeated. Awake needs only an active
  // object: a disabled script gets it too, but not OnEnable.
  if (!s.awoken_) {
    s.awoken_ = true;
    runGuarded("Awake", o.name(), [&s] { s.Awake(); });
  }
  // Checked afresh, because Awake may have destroyed, disabled or deactivated the script.
  if (s.alive() && s.enabled() && o.activeInHierarchy()) s.raiseEnable();
}

void Engine::retire(std::unique_ptr<Scene> scene) { retiredScenes_.push_back(std::move(scene)); }

void Engine::setApplicationPaused(bool paused) {
  // Walks by index because a hook may add scripts, and growing scripts_ can invalidate iterators.
  // Scripts still waiting for Start are told too, as only awoken_ is asked.
  const std::size_t count = scripts_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Script* s = scripts_[i];
    if (!s->awoken_ || !s->isActiveAndEnabled()) continue;
    runGuarded("OnApplicationPause", s->name(), [s, paused] { s->OnApplicationPause(paused); });
  }
  prefs_->save();
}

void Engine::shutdown() {
  if (shutDown_) return;
  // Set first, so a shutdown() called from OnApplicationQuit returns at once instead of raising
  // the hooks again.
  shutDown_ = true;
  const std::size_t count = scripts_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Script* s = scripts_[i];
    if (!s->awoken_ || !s->isActiveAndEnabled()) continue;
    runGuarded("OnApplicationQuit", s->name(), [s] { s->OnApplicationQuit(); });
  }
  prefs_->save();
}

bool Engine::quitRequested() const { return quitRequested_ || (services_.quit && services_.quit->quitRequested()); }

GameObject* Engine::find(const std::string& name) const {
  auto& self = const_cast<Engine&>(*this);
  // The persistent scene is asked first, so its object wins when both scenes hold the name.
  for (Scene* scene : {&self.scenes_.persistentScene(), self.scenes_.activeScene()}) {
    if (!scene) continue;
    if (GameObject* found = scene->find(name)) return found;
  }
  return nullptr;
}

void Engine::forEachObject(const std::function<void(GameObject&)>& visit) const {
  auto& self = const_cast<Engine&>(*this);
  for (GameObject* o : self.scenes_.persistentScene().objects()) visit(*o);
  if (Scene* active = self.scenes_.activeScene()) {
    for (GameObject* o : active->objects()) visit(*o);
  }
}

}  // namespace engine
