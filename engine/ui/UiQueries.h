#pragma once

#include <optional>
#include <string>
#include <vector>

namespace engine {

class Button;
class Engine;
class GameObject;
class Image;
class InputField;
class Text;

// Lookups for bots and tests. Each name is an object name, found among active objects of every loaded
// scene (Engine::find); nullptr or nullopt when there is no such object or component.

// The object's own Text, or else the first enabled Text among its active descendants.
Text* findText(const Engine& engine, const std::string& objectName);
// The string that text shows.
std::optional<std::string> readText(const Engine& engine, const std::string& objectName);
Button* findButton(const Engine& engine, const std::string& objectName);
// Whether that button is interactable (nullopt without one).
std::optional<bool> buttonInteractable(const Engine& engine, const std::string& objectName);
Image* findImage(const Engine& engine, const std::string& objectName);
InputField* findInputField(const Engine& engine, const std::string& objectName);
// Object names of every button that UiSystem::click would press now, in draw order.
std::vector<std::string> pressableButtons(const Engine& engine);
// Every active object with this name, persistent scene first, then in scene order.
std::vector<GameObject*> findAllActive(const Engine& engine, const std::string& objectName);

}  // namespace engine
