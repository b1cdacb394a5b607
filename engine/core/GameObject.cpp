/*
 * Implements the nodes of the scene tree: activation, parenting, attaching components and
 * destruction. These operations bump the engine's objectsVersion, which makes its cached script
 * lists rebuild. Destruction has two stages: destroy() runs the script hooks and marks things dead
 * at once, and Scene::sweepDestroyed frees the memory later. Parent and child links are plain
 * pointers; ownership lies with the scene's objects_.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/base/Guard.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Script.h"
#include "engine/log/Log.h"

namespace engine {
namespace {
// Shared by objects of all scenes, so attach numbers compare across objects: the later attachment
// has the higher number.
uint64_t nextAttachOrder = 1;
}  // namespace

GameObject::GameObject(Scene& scene, std::string name)
    : scene_(&scene), sceneOrder_(scene.nextOrder()), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

Engine& GameObject::engine() const { return scene_->engine(); }

void GameObject::setName(std::string name) {
  if (name == name_) return;
  // Has to run under the old name, because the index is looked up by name(); after the change the
  // old entry would stay behind.
  scene_->unindexName(*this);
  name_ = std::move(name);
  scene_->indexName(*this);
}

// Walks up to the root on each call. A destroyed ancestor counts as inactive.
bool GameObject::activeInHierarchy() const {
  for (const GameObject* o = this; o; o = o->parent_) {
    if (!o->activeSelf_ || !o->alive()) return false;
  }
  return true;
}

void GameObject::collectSubtree(std::vector<GameObject*>& out) {
  out.push_back(this);
  for (GameObject* c : children_) c->collectSubtree(out);
}

void GameObject::setActive(bool active) {
  if (!alive() || activeSelf_ == active) return;
  engine().noteObjectsChanged();
  std::vector<GameObject*> subtree;
  collectSubtree(subtree);
  std::vector<char> wasActive;
  wasActive.reserve(subtree.size());
  // Recorded before the flag flips, since only objects whose effective state changes get hooks. A
  // child with its own flag off stays inactive when its parent is activated, so it is not woken.
  for (GameObject* o : subtree) wasActive.push_back(o->activeInHierarchy() ? 1 : 0);
  activeSelf_ = active;
  // A scene still being built runs no hooks; buildAndWake later wakes whatever is active by then.
  if (!scene_->live()) return;

  Engine& eng = engine();
  for (std::size_t i = 0; i < subtree.size(); ++i) {
    GameObject* o = subtree[i];
    // A hook of an earlier object may have destroyed this one or switched it, so both states are
    // read afresh. The pointer still holds, as memory is freed only by the sweep.
    if (!o->alive()) continue;
    const bool now = o->activeInHierarchy();
    if (active && !wasActive[i] && now) {
      eng.wake(*o);
    } else if (!active && wasActive[i] && !now) {
      for (Script* s : o->getComponents<Script>()) {
        eng.routines().stopAll(*s);
        s->raiseDisable();
      }
    }
  }
}

bool GameObject::setParent(GameObject* parent) {
  if (parent == parent_) return true;
  // Climbs from the new parent to its root. With A above B above C, A.setParent(C) visits C, B,
  // then A itself and is refused. A null parent skips the loop.
  for (GameObject* p = parent; p; p = p->parent_) {
    if (p == this) {
      engine().log().error("setParent refused: '" + parent->name() + "' is '" + name_ + "' or below it, so the " +
                           "tree would loop; move '" + parent->name() + "' out from under '" + name_ + "' first");
      return false;
    }
  }
  detachFromParent();
  parent_ = parent;
  if (parent) parent->children_.push_back(this);
  // The local transform is kept, so the world pose may change. detachFromParent marks this only if
  // there was a parent; a former root needs the mark here.
  transform_.markChanged();
  engine().noteObjectsChanged();
  return true;
}

void GameObject::detachFromParent() {
  if (!parent_) return;
  // The world pose follows the parent.
  transform_.markChanged();
  auto& siblings = parent_->children_;
  // Keeps the order of the remaining siblings, so later indices move down by one: with child 1
  // removed, child 2 becomes child 1.
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  parent_ = nullptr;
}

GameObject* GameObject::child(std::size_t index) const {
  if (index >= children_.size()) {
    const_cast<GameObject*>(this)->engine().log().error("'" + name_ + "' has no child " + std::to_string(index) +
                                                        " (it has " + std::to_string(children_.size()) + ")");
    return nullptr;
  }
  return children_[index];
}

// A match deep below the first child wins over a direct second child of the same name.
GameObject* GameObject::findChild(const std::string& name) const {
  for (GameObject* c : children_) {
    if (c->name() == name) return c;
    if (GameObject* deeper = c->findChild(name)) return deeper;
  }
  return nullptr;
}

void GameObject::attach(std::unique_ptr<Component> component) {
  Component& c = *component;
  // Owner and order are set before registerComponent, which hands the component to the systems.
  c.gameObject_ = this;
  c.attachOrder_ = nextAttachOrder++;
  components_.push_back(std::move(component));
  engine().registerComponent(c);
  if (auto* script = dynamic_cast<Script*>(&c); script && scene_->live() && activeInHierarchy()) {
    engine().wakeScript(*script);
  }
}

namespace {

void refuseSecondDestroy(Engine& engine, const std::string& what) {
  engine.log().error("destroy refused: " + what + " is already destroyed; destroy it once and test its Ref, " +
                     "which reads null from then on");
}

}  // namespace

// The destroy path without the refusal: an object's components go with it, some already destroyed.
void retireComponent(Component& component) {
  if (!component.alive()) return;
  GameObject& owner = component.gameObject();
  if (auto* s = dynamic_cast<Script*>(&component)) {
    owner.engine().routines().stopAll(*s);
    // A script that never had Awake gets neither OnDisable nor OnDestroy.
    if (s->awoken()) {
      s->raiseDisable();
      runGuarded("OnDestroy", owner.name(), [s] { s->OnDestroy(); });
    }
  }
  // Marked after the hooks, so the component still reads as alive inside them. The guard keeps an
  // exception in OnDestroy from skipping this.
  component.markDestroyed();
  owner.engine().noteDestroyed();
}

bool destroy(Component& component) {
  if (!component.alive()) {
    refuseSecondDestroy(component.gameObject().engine(), "a component of '" + component.gameObject().name() + "'");
    return false;
  }
  retireComponent(component);
  return true;
}

bool destroy(GameObject& object) {
  if (!object.alive()) {
    refuseSecondDestroy(object.engine(), "'" + object.name() + "'");
    return false;
  }
  std::vector<GameObject*> subtree;
  object.collectSubtree(subtree);
  // Hooks of the whole subtree run before any of its objects is marked dead, parents before
  // children.
  for (GameObject* o : subtree) {
    for (auto& c : o->components_) retireComponent(*c);
  }
  object.detachFromParent();
  for (GameObject* o : subtree) o->markDestroyed();
  object.engine().noteDestroyed();
  return true;
}

void dontDestroyOnLoad(GameObject& object) {
  if (!object.alive()) return;
  object.detachFromParent();
  Scene& from = *object.scene_;
  Scene& to = object.engine().scenes().persistentScene();
  if (&from == &to) return;
  std::vector<GameObject*> subtree;
  object.collectSubtree(subtree);
  for (GameObject* o : subtree) {
    auto it = std::find_if(from.objects_.begin(), from.objects_.end(), [o](const auto& p) { return p.get() == o; });
    if (it == from.objects_.end()) continue;
    from.unindexName(*o);
    to.objects_.push_back(std::move(*it));
    from.objects_.erase(it);
    // unindexName needs the old scene and name list, indexName the new rank it sorts by. Ranks
    // count per scene: if the persistent scene last gave out 7, the object becomes 8 there.
    o->scene_ = &to;
    o->sceneOrder_ = to.nextOrder();
    to.indexName(*o);
  }
  object.engine().noteObjectsChanged();
}

}  // namespace engine
