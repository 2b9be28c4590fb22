#pragma once

#include "core/instantiator/InstantiatorBase.h"
#include "core/instantiator/InstantiatorTraits.h"

#include <type_traits>
#include <typeindex>
#include <utility>

// The marked properties of component types: the table the instantiator applies its parameters
// through. A component type describes its table in a free function found by argument-dependent
// lookup, and its package registers it once:
//
//   void DescribeInstantiatorProperties(InstantiatorPropertyBuilder<ButtonView>& p) {
//       p.Property("Label", &ButtonView::label, InstantiatorBase::SerializeLocalizableProperty())
//        .Property("Scale", &ButtonView::scale, InstantiatorBase::SerializeProperty(1.0f));
//   }
//   InstantiatorProperties::Register<ButtonView>();
//
// Value properties are any type the JSON layer describes; Engine::Ref<X> properties take the
// reference of the same name; MethodReference properties take a message and a receiver.
template <class C> class InstantiatorPropertyBuilder {
public:
    using MarkedProperty = InstantiatorBase::MarkedProperty;

    explicit InstantiatorPropertyBuilder(std::vector<MarkedProperty>& properties) : properties_(properties) {}

    // The marked properties of a registered base type, listed before this type's own.
    template <class B> InstantiatorPropertyBuilder& Base();

    template <class M, class D, class Marker = InstantiatorBase::SerializeProperty>
    InstantiatorPropertyBuilder& Property(std::string name, M D::*member, Marker marker = Marker()) {
        static_assert(std::is_base_of_v<D, C> && std::is_base_of_v<Engine::Component, D>);
        static_assert(std::is_base_of_v<InstantiatorBase::SerializeProperty, Marker>);
        MarkedProperty p;
        p.name = std::move(name);
        p.marker = std::make_shared<const Marker>(std::move(marker));
        p.address = [member](Engine::Component& component) -> void* {
            auto* owner = dynamic_cast<D*>(&component);
            return owner != nullptr ? &(owner->*member) : nullptr;
        };
        Describe<M>(p);
        properties_.push_back(std::move(p));
        return *this;
    }

private:
    template <class T> struct RefTraits : std::false_type {};
    template <class X> struct RefTraits<Engine::Ref<X>> : std::true_type {
        using Element = X;
    };

    template <class M> static void Describe(MarkedProperty& p) {
        if constexpr (std::is_same_v<M, InstantiatorBase::MethodReference>) {
            p.kind = MarkedProperty::Kind::MethodReference;
        } else if constexpr (RefTraits<M>::value) {
            using X = typename RefTraits<M>::Element;
            static_assert(std::is_base_of_v<Engine::Object, X>);
            p.kind = std::is_base_of_v<InstantiatorTraits, X> ? MarkedProperty::Kind::TraitsReference
                                                              : MarkedProperty::Kind::ObjectReference;
            p.accepts = [](Engine::Object* object) { return dynamic_cast<X*>(object) != nullptr; };
            p.assignObject = [](void* address, Engine::Object* object) {
                *static_cast<M*>(address) = M(dynamic_cast<X*>(object));
            };
            if constexpr (std::is_base_of_v<Engine::Component, X>) {
                p.traitsOf = [](InstantiatorBase& instantiator) -> Engine::Object* {
                    return instantiator.GetInstance<X>();
                };
            }
        } else {
            p.kind = MarkedProperty::Kind::Value;
            p.type = &KorvaneModules::JSON::TypeOf<M>();
            p.assign = [](void* address, const void* value) {
                *static_cast<M*>(address) = *static_cast<const M*>(value);
            };
        }
    }

    std::vector<MarkedProperty>& properties_;
};

class InstantiatorProperties {
public:
    template <class C> static void Register() {
        std::vector<InstantiatorBase::MarkedProperty> properties;
        InstantiatorPropertyBuilder<C> builder(properties);
        DescribeInstantiatorProperties(builder);
        Store(typeid(C), std::move(properties));
    }
    // The table of exactly this component type; null when it has none.
    static const std::vector<InstantiatorBase::MarkedProperty>* Find(std::type_index type);

private:
    static void Store(std::type_index type, std::vector<InstantiatorBase::MarkedProperty> properties);
};

template <class C> template <class B> InstantiatorPropertyBuilder<C>& InstantiatorPropertyBuilder<C>::Base() {
    static_assert(std::is_base_of_v<B, C>);
    // Every accessor finds its declaring type by dynamic_cast, so a base's entries serve as they are.
    if (const auto* base = InstantiatorProperties::Find(typeid(B)))
        properties_.insert(properties_.end(), base->begin(), base->end());
    return *this;
}
