#pragma once

namespace Engine {

class Component;
class ScriptBehaviour;
class Transform;

// The two casts the scene asks of every component it is given, remembered per thread by the
// component's class: a failed dynamic_cast walks the whole hierarchy, and boards add the same
// few component classes by the dozen. Same answers as dynamic_cast.
namespace ComponentCasts {
struct Kinds {
    Transform* transform = nullptr;
    ScriptBehaviour* behaviour = nullptr;
};
Kinds Of(Component& component);
inline ScriptBehaviour* AsScriptBehaviour(Component& component) {
    return Of(component).behaviour;
}
inline Transform* AsTransform(Component& component) {
    return Of(component).transform;
}
} // namespace ComponentCasts

} // namespace Engine
