#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>

namespace Engine {

class Component;

// Component types by name, so code can add "a component of this class" and copy components when
// an object is instantiated from a live original. Registration is an explicit call in a
// package's registration function.
class ComponentTypes {
public:
    using Factory = std::function<std::shared_ptr<Component>()>;
    using Cloner = std::function<std::shared_ptr<Component>(const Component&)>;

    template <typename T> static void Register(const std::string& name) {
        static_assert(std::is_base_of_v<Component, T>);
        Factory factory;
        Cloner cloner;
        if constexpr (std::is_default_constructible_v<T>) {
            factory = [] { return std::shared_ptr<Component>(std::make_shared<T>()); };
        }
        if constexpr (std::is_copy_constructible_v<T>) {
            cloner = [](const Component& c) {
                return std::shared_ptr<Component>(std::make_shared<T>(static_cast<const T&>(c)));
            };
        }
        Register(name, std::type_index(typeid(T)), std::move(factory), std::move(cloner));
    }
    static void Register(const std::string& name, std::type_index type, Factory factory, Cloner cloner);

    // Null when the name is unknown or the type has no default constructor.
    static std::shared_ptr<Component> Create(const std::string& name);
    // Null when the component's exact type is unregistered or not copyable.
    static std::shared_ptr<Component> Clone(const Component& component);
    // The registered name of the component's exact type, empty when unregistered.
    static std::string NameOf(const Component& component);
    static bool Contains(const std::string& name);
};

} // namespace Engine
