#include "foundation/runtime_tools/InputSystem.h"

#include "platform/engine/loop/Input.h"

namespace KorvaneModules::InputSystemCompatibility {

bool InputSystem::AnyKey() {
    return Engine::Input::anyKey();
}
bool InputSystem::AnyKeyDown() {
    return Engine::Input::anyKeyDown();
}
std::int32_t InputSystem::TouchCount() {
    return Engine::Input::touchCount();
}
bool InputSystem::MultiTouchEnabled() {
    return Engine::Input::multiTouchEnabled();
}
bool InputSystem::GetMouseButton(int button) {
    return Engine::Input::GetMouseButton(button);
}
bool InputSystem::GetMouseButtonDown(int button) {
    return Engine::Input::GetMouseButtonDown(button);
}
bool InputSystem::GetKeyDown(Engine::KeyCode keyCode) {
    return Engine::Input::GetKeyDown(keyCode);
}
std::string InputSystem::GetTypedCharacters() {
    return Engine::Input::inputString();
}

} // namespace KorvaneModules::InputSystemCompatibility
