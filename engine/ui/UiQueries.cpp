/*
 * Answers questions about the UI by object name without changing anything. The single lookups go
 * through Engine::find and then read a component, reporting a missing object and a missing
 * component alike as empty. The list queries walk the laid-out elements or all objects instead, so
 * they can return the same name more than once.
 */
#include "engine/ui/UiQueries.h"

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {

// Searches depth first: a child's own Text comes before those below it, and a whole branch is
// searched before the next sibling. A disabled Text is passed over, but the objects under it are
// still searched.
Text* firstShownText(const GameObject& o) {
  for (GameObject* child : o.children()) {
    if (!child->alive() || !child->activeSelf()) continue;
    if (Text* t = child->getComponent<Text>(); t && t->enabled()) return t;
    if (Text* t = firstShownText(*child)) return t;
  }
  return nullptr;
}

template <class T>
T* componentOn(const Engine& engine, const std::string& objectName) {
  GameObject* o = engine.find(objectName);
  return o ? o->getComponent<T>() : nullptr;
}

}  // namespace

Text* findText(const Engine& engine, const std::string& objectName) {
  GameObject* o = engine.find(objectName);
  if (!o) return nullptr;
  // The object's own Text is returned even when disabled; only descendants have to be enabled.
  if (Text* own = o->getComponent<Text>()) return own;
  return firstShownText(*o);
}

std::optional<std::string> readText(const Engine& engine, const std::string& objectName) {
  if (Text* t = findText(engine, objectName)) return t->text;
  return std::nullopt;
}

Button* findButton(const Engine& engine, const std::string& objectName) {
  return componentOn<Button>(engine, objectName);
}

std::optional<bool> buttonInteractable(const Engine& engine, const std::string& objectName) {
  if (Button* b = findButton(engine, objectName)) return b->interactable();
  return std::nullopt;
}

Image* findImage(const Engine& engine, const std::string& objectName) {
  return componentOn<Image>(engine, objectName);
}

InputField* findInputField(const Engine& engine, const std::string& objectName) {
  return componentOn<InputField>(engine, objectName);
}

std::vector<std::string> pressableButtons(const Engine& engine) {
  std::vector<std::string> names;
  // Without a UI system nothing can be pressed, so the list is empty.
  const UiSystem* ui = engine.system<UiSystem>();
  if (!ui) return names;
  for (const UiElement& e : collectUiElements(engine)) {
    const Button* b = e.rect->gameObject().getComponent<Button>();
    // Each pressBlocker call that gets as far as the cover check gathers the layout again, so the
    // cost grows with buttons times elements.
    if (b && !ui->pressBlocker(*b)) names.push_back(b->name());
  }
  return names;
}

std::vector<GameObject*> findAllActive(const Engine& engine, const std::string& objectName) {
  std::vector<GameObject*> found;
  engine.forEachObject([&](GameObject& o) {
    if (o.activeInHierarchy() && o.name() == objectName) found.push_back(&o);
  });
  return found;
}

}  // namespace engine
