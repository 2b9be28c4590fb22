#pragma once

#include "platform/engine/core/Component.h"

#include <cstddef>
#include <type_traits>
#include <typeinfo>

namespace Engine {

class ScriptBehaviour;
class Transform;

// Casts of components remembered per thread by the component's class: with our standard library
// a dynamic_cast compares class names as text at each step of its walk, and frames ask the same
// few questions of the same few classes thousands of times. Same answers as dynamic_cast.
namespace ComponentCasts {
struct Kinds {
    Transform* transform = nullptr;
    ScriptBehaviour* behaviour = nullptr;
};
// The two casts the scene asks of every component it is given, in one look-up.
Kinds Of(Component& component);
inline ScriptBehaviour* AsScriptBehaviour(Component& component) {
    return Of(component).behaviour;
}
inline Transform* AsTransform(Component& component) {
    return Of(component).transform;
}

namespace Detail {
inline constexpr std::ptrdiff_t kFails = PTRDIFF_MIN;
using Cast = std::ptrdiff_t (*)(Component&);
// The distance from `component` to its `target` sub-object (kFails for none), asking `cast`
// only the first time this thread meets the component's class.
std::ptrdiff_t DistanceTo(Component& component, const std::type_info& target, Cast cast);
template <class T> std::ptrdiff_t DynamicDistance(Component& component) {
    const void* found = dynamic_cast<T*>(&component);
    if (found == nullptr) return kFails;
    return static_cast<const char*>(found) - reinterpret_cast<const char*>(&component);
}
} // namespace Detail

// dynamic_cast<T*>(component), remembered.
template <class T> T* As(Component* component) {
    if constexpr (std::is_base_of_v<std::remove_cv_t<T>, Component>) {
        return component;
    } else {
        if (component == nullptr) return nullptr;
        const std::ptrdiff_t distance =
            Detail::DistanceTo(*component, typeid(T), &Detail::DynamicDistance<std::remove_cv_t<T>>);
        if (distance == Detail::kFails) return nullptr;
        return reinterpret_cast<T*>(reinterpret_cast<char*>(component) + distance);
    }
}
template <class T> const T* As(const Component* component) {
    return As<const T>(const_cast<Component*>(component));
}
} // namespace ComponentCasts

} // namespace Engine
