#pragma once

#include "base/reflection/ObjectRef.h"
#include "base/reflection/TypeInfo.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace KorvaneModules::ReflectionUtilities {

namespace Detail {
template <class T> struct SharedPtrTraits : std::false_type {};
template <class X> struct SharedPtrTraits<std::shared_ptr<X>> : std::true_type {
    using Element = std::remove_cv_t<X>;
};
template <class T> struct ListTraits : std::false_type {};
template <class X> struct ListTraits<std::vector<std::shared_ptr<X>>> : std::true_type {
    using Element = std::remove_cv_t<X>;
};
template <class T> using Plain = std::remove_cvref_t<T>;
} // namespace Detail

class TypeRegistry;

// An attribute to attach to a member at registration: Attr(MyAttribute{...}).
struct AttributeSpec {
    std::function<Attribute(TypeRegistry&)> Make;
};
template <class A> AttributeSpec Attr(A value);

// Options of a registered constructor, method, field or property.
struct MemberOptions {
    std::vector<std::string> Parameters; // parameter names, in order
    std::vector<AttributeSpec> Attributes;
    bool NonPublic = false;
    // A compile-time constant (a const static registered as such); otherwise a const field counts
    // as read-only.
    bool Literal = false;
};

template <class T> class TypeBuilder;
class AssemblyBuilder;

// The game's type registry: the explicit stand-in for run-time reflection. Every package fills
// it from its own Register...Types(TypeRegistry&) function; nothing registers itself from a
// static initialiser. Handles (TypeInfo) are stable for the registry's life. A type referenced
// before it is registered (as a base, parameter or field type) gets its handle at once and is
// filled in when it is registered, so the order of the registration functions does not matter.
class TypeRegistry {
public:
    // Comes with the "System" assembly: Object, ValueType, Enum, String, the number types, bool.
    TypeRegistry();
    ~TypeRegistry();
    TypeRegistry(const TypeRegistry&) = delete;
    TypeRegistry& operator=(const TypeRegistry&) = delete;

    // The registry the game composes itself from, kept for the engine's run: empty on first
    // use, and gone with the run's Player along with every handle it gave.
    static TypeRegistry& Default();

    // The assembly of that name, made on first use and listed in that order. A name without a
    // comma gets the version parts appended to make its full name.
    AssemblyBuilder Assembly(const std::string& name);
    const std::vector<const AssemblyInfo*>& Assemblies() const { return assemblyOrder_; }

    // The handle of a C++ type, registered or not yet. std::vector<std::shared_ptr<X>> is the
    // list of X ("List`1") and is made on demand.
    template <class T> const TypeInfo* TypeOf();
    const TypeInfo* Find(const std::type_info& typeId) const;
    const TypeInfo* Find(const std::type_index& typeId) const;
    const TypeInfo* FindByFullName(const std::string& fullName) const;
    const TypeInfo* ObjectType() const { return objectType_; }
    const TypeInfo* ListDefinition() const { return listDefinition_; }

    // Shared objects are wrapped by their own registered type when the class is polymorphic.
    template <class T> ObjectRef Wrap(std::shared_ptr<T> object);
    template <class T> ObjectRef Box(T value);

    // Between a declared C++ type (shared_ptr<X>, a list, a value, ObjectRef) and its handle and
    // ObjectRef form; these back the registered members.
    template <class T> const TypeInfo* DeclaredTypeOf();
    template <class T> ObjectRef ToObject(const T& value);
    template <class T> T FromObject(const ObjectRef& object);

    // Registration entry (used by AssemblyBuilder): null when the type was registered already,
    // in which case the first registration stays.
    TypeInfo* Register(const std::type_index& typeId, AssemblyInfo* assembly, const std::string& fullName,
                       TypeKind kind);
    TypeInfo* RegisterGenericDefinition(AssemblyInfo* assembly, const std::string& fullName, int arity);

private:
    TypeInfo* Entry(const std::type_index& typeId);
    TypeInfo* Entry(const std::type_info& typeId);
    TypeInfo* NewInfo();
    template <class T> void SetUpList(TypeInfo* info);
    void FinishList(TypeInfo* info, const TypeInfo* element);

    std::vector<std::unique_ptr<TypeInfo>> types_;
    std::unordered_map<std::type_index, TypeInfo*> byId_;
    // The same handles by the address of the type's type_info, which the program has one of for
    // each type: a lookup by it needs neither the hash nor the comparison of the type's mangled
    // name, which a start would otherwise spend on every one of its many thousand lookups. A type
    // met through another copy of its type_info is found by its name in byId_.
    std::unordered_map<const std::type_info*, TypeInfo*> byAddress_;
    std::vector<std::unique_ptr<AssemblyInfo>> assemblies_;
    std::vector<const AssemblyInfo*> assemblyOrder_;
    AssemblyInfo* systemAssembly_ = nullptr;
    const TypeInfo* objectType_ = nullptr;
    const TypeInfo* listDefinition_ = nullptr;
};

// Registers the types of one assembly:
//   auto assembly = registry.Assembly("com.zarozudidado.fibers");
//   assembly.Class<FiberPool>("KorvaneModules.Fibers.FiberPool").Implements<IFiberPool>().Constructor<>();
class AssemblyBuilder {
public:
    AssemblyBuilder(TypeRegistry& registry, AssemblyInfo* assembly)
        : registry_(&registry), assembly_(assembly) {}

    template <class T> TypeBuilder<T> Class(const std::string& fullName) {
        return Make<T>(fullName, TypeKind::Class);
    }
    template <class T> TypeBuilder<T> Interface(const std::string& fullName) {
        return Make<T>(fullName, TypeKind::Interface);
    }
    template <class T> TypeBuilder<T> Struct(const std::string& fullName) {
        return Make<T>(fullName, TypeKind::Struct);
    }
    template <class T> TypeBuilder<T> Enum(const std::string& fullName) {
        return Make<T>(fullName, TypeKind::Enum);
    }
    template <class T> TypeBuilder<T> Delegate(const std::string& fullName) {
        return Make<T>(fullName, TypeKind::Delegate);
    }
    // An attribute type is a class; Attr() values of it are attached to types and members.
    template <class T> TypeBuilder<T> AttributeType(const std::string& fullName) {
        return Make<T>(fullName, TypeKind::Class);
    }
    // A generic class or interface definition ("Ns.Foo`1"): no C++ type of its own; its closed
    // forms are registered one by one with TypeBuilder::GenericOf.
    const TypeInfo* GenericDefinition(const std::string& fullName, int arity, bool isInterface = false);

    const AssemblyInfo* Info() const { return assembly_; }
    TypeRegistry& Registry() const { return *registry_; }

private:
    template <class T> TypeBuilder<T> Make(const std::string& fullName, TypeKind kind);

    TypeRegistry* registry_;
    AssemblyInfo* assembly_;
};

// Fluent registration of one type. On a type that was registered already every call does nothing.
template <class T> class TypeBuilder {
public:
    TypeBuilder(TypeRegistry& registry, TypeInfo* info) : registry_(&registry), info_(info) {}

    template <class B> TypeBuilder& Base() {
        static_assert(std::is_base_of_v<B, T>, "Base<B>() needs B to be a base class of the type");
        if (info_) {
            info_->baseType_ = registry_->TypeOf<B>();
            info_->baseUpcast_ = [](void* p) -> void* { return static_cast<B*>(static_cast<T*>(p)); };
        }
        return *this;
    }
    template <class... I> TypeBuilder& Implements() {
        (AddInterface<I>(), ...);
        return *this;
    }
    template <class A> TypeBuilder& Attribute(A value) {
        if (info_) info_->attributes_.push_back(Attr(std::move(value)).Make(*registry_));
        return *this;
    }
    TypeBuilder& Abstract() {
        return Set([](TypeInfo& i) { i.isAbstract_ = true; });
    }
    TypeBuilder& Sealed() {
        return Set([](TypeInfo& i) { i.isSealed_ = true; });
    }
    // A static class: abstract and sealed.
    TypeBuilder& Static() {
        return Set([](TypeInfo& i) { i.isAbstract_ = i.isSealed_ = true; });
    }
    TypeBuilder& NonPublic() {
        return Set([](TypeInfo& i) { i.isPublic_ = false; });
    }
    TypeBuilder& CompilerGenerated() {
        return Set([](TypeInfo& i) { i.isCompilerGenerated_ = true; });
    }
    TypeBuilder& ArrayType() {
        return Set([](TypeInfo& i) { i.isArray_ = true; });
    }
    // For attribute types: not passed on to derived classes.
    TypeBuilder& NotInherited() {
        return Set([](TypeInfo& i) { i.attributeInherited_ = false; });
    }
    // A nested type: registered with its short name; namespace and full name follow the outer type.
    template <class Outer> TypeBuilder& NestedIn() {
        if (info_) info_->declaringType_ = registry_->TypeOf<Outer>();
        return *this;
    }
    // A closed generic type: Foo<X> registered as GenericOf<X>(fooDefinition).
    template <class... Args> TypeBuilder& GenericOf(const TypeInfo* definition) {
        if (info_) {
            info_->genericDefinition_ = definition;
            info_->genericArguments_ = {registry_->TypeOf<Args>()...};
            info_->genericArity_ = static_cast<int>(sizeof...(Args));
        }
        return *this;
    }

    // A constructor taking Args (shared_ptr<X> for services, values, lists). Its C++ form must
    // exist and be reachable; NonPublic only marks it for the queries.
    template <class... Args> TypeBuilder& Constructor(MemberOptions options = {}) {
        if (!info_) return *this;
        auto ctor = std::make_unique<ConstructorInfo>();
        FillMember(*ctor, "", false, options);
        ctor->parameters_ = MakeParameters<Args...>(options.Parameters);
        TypeRegistry* registry = registry_;
        ctor->factory_ = [registry](const std::vector<ObjectRef>& a) {
            return Construct<Args...>(registry, a, std::index_sequence_for<Args...>{});
        };
        info_->constructors_.push_back(std::move(ctor));
        return *this;
    }

    // An instance field (member pointer, possibly of a base class) or a static one (pointer).
    template <class M, class C>
    TypeBuilder& Field(const std::string& name, M C::*member, MemberOptions options = {}) {
        static_assert(std::is_base_of_v<C, T>);
        if (!info_) return *this;
        auto field = std::make_unique<FieldInfo>();
        FillMember(*field, name, false, options);
        // A read-only field is still a product of its declared type.
        field->fieldType_ = registry_->DeclaredTypeOf<std::remove_cv_t<M>>();
        field->isInitOnly_ = std::is_const_v<M>;
        TypeRegistry* registry = registry_;
        field->getter_ = [registry, member](void* self) {
            return registry->ToObject<std::remove_cv_t<M>>(static_cast<C*>(static_cast<T*>(self))->*member);
        };
        if constexpr (!std::is_const_v<M>) {
            field->setter_ = [registry, member](void* self, const ObjectRef& v) {
                static_cast<C*>(static_cast<T*>(self))->*member = registry->FromObject<M>(v);
            };
        }
        info_->fields_.push_back(std::move(field));
        return *this;
    }
    template <class M>
    TypeBuilder& StaticField(const std::string& name, M* variable, MemberOptions options = {}) {
        if (!info_) return *this;
        auto field = std::make_unique<FieldInfo>();
        FillMember(*field, name, true, options);
        field->fieldType_ = registry_->DeclaredTypeOf<std::remove_cv_t<M>>();
        field->isLiteral_ = options.Literal;
        field->isInitOnly_ = std::is_const_v<M> && !options.Literal;
        TypeRegistry* registry = registry_;
        field->getter_ = [registry, variable](void*) {
            return registry->ToObject<std::remove_cv_t<M>>(*variable);
        };
        if constexpr (!std::is_const_v<M>) {
            field->setter_ = [registry, variable](void*, const ObjectRef& v) {
                *variable = registry->FromObject<M>(v);
            };
        }
        info_->fields_.push_back(std::move(field));
        return *this;
    }

    // A property read through a const getter, optionally written through a setter.
    template <class R, class C>
    TypeBuilder& Property(const std::string& name, R (C::*getter)() const, MemberOptions options = {}) {
        return PropertyImpl<R, C, void (C::*)(R)>(name, getter, nullptr, std::move(options));
    }
    template <class R, class C, class S>
    TypeBuilder& Property(const std::string& name, R (C::*getter)() const, void (C::*setter)(S),
                          MemberOptions options = {}) {
        return PropertyImpl<R, C, void (C::*)(S)>(name, getter, setter, std::move(options));
    }
    // A static property read through a free or static function.
    template <class R>
    TypeBuilder& StaticProperty(const std::string& name, R (*getter)(), MemberOptions options = {}) {
        if (!info_) return *this;
        auto property = std::make_unique<PropertyInfo>();
        FillMember(*property, name, true, options);
        property->propertyType_ = registry_->DeclaredTypeOf<Detail::Plain<R>>();
        TypeRegistry* registry = registry_;
        property->getter_ = [registry, getter](void*) {
            return registry->ToObject<Detail::Plain<R>>(getter());
        };
        info_->properties_.push_back(std::move(property));
        return *this;
    }

    // Instance methods (const or not, possibly of a base class) and static methods.
    template <class R, class C, class... Args>
    TypeBuilder& Method(const std::string& name, R (C::*method)(Args...), MemberOptions options = {}) {
        return MethodImpl<R, Args...>(
            name, false, std::move(options), [method](void* self, auto&&... a) -> R {
                return (static_cast<C*>(static_cast<T*>(self))->*method)(std::forward<decltype(a)>(a)...);
            });
    }
    template <class R, class C, class... Args>
    TypeBuilder& Method(const std::string& name, R (C::*method)(Args...) const, MemberOptions options = {}) {
        return MethodImpl<R, Args...>(name, false, std::move(options),
                                      [method](void* self, auto&&... a) -> R {
                                          return (static_cast<const C*>(static_cast<T*>(self))->*method)(
                                              std::forward<decltype(a)>(a)...);
                                      });
    }
    template <class R, class... Args>
    TypeBuilder& StaticMethod(const std::string& name, R (*method)(Args...), MemberOptions options = {}) {
        return MethodImpl<R, Args...>(name, true, std::move(options), [method](void*, auto&&... a) -> R {
            return method(std::forward<decltype(a)>(a)...);
        });
    }

    const TypeInfo* Info() const { return info_; }

private:
    template <class F> TypeBuilder& Set(F f) {
        if (info_) f(*info_);
        return *this;
    }
    template <class I> void AddInterface() {
        static_assert(std::is_base_of_v<I, T>, "Implements<I>() needs I to be a base of the type");
        if (info_)
            info_->interfaces_.push_back({registry_->TypeOf<I>(), [](void* p) -> void* {
                                              return static_cast<I*>(static_cast<T*>(p));
                                          }});
    }
    void FillMember(MemberInfo& member, const std::string& name, bool isStatic,
                    const MemberOptions& options) {
        member.name_ = name;
        member.declaringType_ = info_;
        member.isStatic_ = isStatic;
        member.isPublic_ = !options.NonPublic;
        for (const AttributeSpec& attribute : options.Attributes)
            member.attributes_.push_back(attribute.Make(*registry_));
    }
    template <class... Args>
    std::vector<ParameterInfo> MakeParameters(const std::vector<std::string>& names) {
        std::vector<const TypeInfo*> types = {registry_->DeclaredTypeOf<Detail::Plain<Args>>()...};
        std::vector<ParameterInfo> parameters;
        for (std::size_t i = 0; i < types.size(); ++i)
            parameters.push_back({types[i], i < names.size() ? names[i] : "arg" + std::to_string(i)});
        return parameters;
    }
    template <class... Args, std::size_t... I>
    static ObjectRef Construct(TypeRegistry* registry, const std::vector<ObjectRef>& a,
                               std::index_sequence<I...>) {
        CheckCount(a.size(), sizeof...(Args));
        return registry->Wrap(std::make_shared<T>(registry->FromObject<Detail::Plain<Args>>(a[I])...));
    }
    static void CheckCount(std::size_t given, std::size_t wanted);

    template <class R, class C, class Setter>
    TypeBuilder& PropertyImpl(const std::string& name, R (C::*getter)() const, Setter setter,
                              MemberOptions options) {
        static_assert(std::is_base_of_v<C, T>);
        if (!info_) return *this;
        auto property = std::make_unique<PropertyInfo>();
        FillMember(*property, name, false, options);
        using V = Detail::Plain<R>;
        property->propertyType_ = registry_->DeclaredTypeOf<V>();
        TypeRegistry* registry = registry_;
        property->getter_ = [registry, getter](void* self) {
            return registry->ToObject<V>((static_cast<const C*>(static_cast<T*>(self))->*getter)());
        };
        if (setter != nullptr) {
            property->setter_ = [registry, setter](void* self, const ObjectRef& v) {
                (static_cast<C*>(static_cast<T*>(self))->*setter)(registry->FromObject<V>(v));
            };
        }
        info_->properties_.push_back(std::move(property));
        return *this;
    }

    template <class R, class... Args, class Call>
    TypeBuilder& MethodImpl(const std::string& name, bool isStatic, MemberOptions options, Call call) {
        if (!info_) return *this;
        auto method = std::make_unique<MethodInfo>();
        FillMember(*method, name, isStatic, options);
        method->parameters_ = MakeParameters<Args...>(options.Parameters);
        if constexpr (!std::is_void_v<R>) method->returnType_ = registry_->DeclaredTypeOf<Detail::Plain<R>>();
        TypeRegistry* registry = registry_;
        method->invoker_ = [registry, call](void* self, const std::vector<ObjectRef>& a) {
            return Invoke<R, Args...>(registry, call, self, a, std::index_sequence_for<Args...>{});
        };
        info_->methods_.push_back(std::move(method));
        return *this;
    }
    template <class R, class... Args, class Call, std::size_t... I>
    static ObjectRef Invoke(TypeRegistry* registry, const Call& call, void* self,
                            const std::vector<ObjectRef>& a, std::index_sequence<I...>) {
        CheckCount(a.size(), sizeof...(Args));
        if constexpr (std::is_void_v<R>) {
            call(self, registry->FromObject<Detail::Plain<Args>>(a[I])...);
            return {};
        } else {
            return registry->ToObject<Detail::Plain<R>>(
                call(self, registry->FromObject<Detail::Plain<Args>>(a[I])...));
        }
    }

    TypeRegistry* registry_;
    TypeInfo* info_;
};

void ThrowArgumentCount(std::size_t given, std::size_t wanted);

template <class T> void TypeBuilder<T>::CheckCount(std::size_t given, std::size_t wanted) {
    if (given != wanted) ThrowArgumentCount(given, wanted);
}

template <class A> AttributeSpec Attr(A value) {
    auto shared = std::make_shared<const A>(std::move(value));
    return {[shared](TypeRegistry& registry) { return Attribute{registry.TypeOf<A>(), shared, &typeid(A)}; }};
}

template <class T> TypeBuilder<T> AssemblyBuilder::Make(const std::string& fullName, TypeKind kind) {
    return TypeBuilder<T>(*registry_,
                          registry_->Register(std::type_index(typeid(T)), assembly_, fullName, kind));
}

template <class T> const TypeInfo* TypeRegistry::TypeOf() {
    using U = std::remove_cv_t<T>;
    TypeInfo* info = Entry(typeid(U));
    if constexpr (Detail::ListTraits<U>::value) {
        if (!info->IsRegistered()) SetUpList<U>(info);
    }
    return info;
}

template <class T> void TypeRegistry::SetUpList(TypeInfo* info) {
    using X = typename Detail::ListTraits<T>::Element;
    info->makeList_ = [this](const std::vector<ObjectRef>& elements) {
        T list;
        list.reserve(elements.size());
        for (const ObjectRef& e : elements)
            list.push_back(e.As<X>());
        return Box(std::move(list));
    };
    info->listElements_ = [this](const void* list) {
        std::vector<ObjectRef> elements;
        for (const auto& e : *static_cast<const T*>(list))
            elements.push_back(Wrap(e));
        return elements;
    };
    FinishList(info, TypeOf<X>());
}

template <class T> ObjectRef TypeRegistry::Wrap(std::shared_ptr<T> object) {
    using U = std::remove_cv_t<T>;
    if (!object) return {};
    U* raw = const_cast<U*>(object.get());
    if constexpr (std::is_polymorphic_v<U>) {
        const std::type_info& dynamicType = typeid(*raw);
        if (dynamicType != typeid(U)) {
            const TypeInfo* own = Find(dynamicType);
            if (own != nullptr && own->IsRegistered())
                return ObjectRef(std::shared_ptr<void>(object, dynamic_cast<void*>(raw)), own);
        }
    }
    return ObjectRef(std::shared_ptr<void>(object, static_cast<void*>(raw)), TypeOf<U>());
}

template <class T> ObjectRef TypeRegistry::Box(T value) {
    using U = std::remove_cvref_t<T>;
    return ObjectRef(std::make_shared<U>(std::move(value)), TypeOf<U>());
}

template <class T> const TypeInfo* TypeRegistry::DeclaredTypeOf() {
    if constexpr (std::is_same_v<T, ObjectRef>)
        return objectType_;
    else if constexpr (Detail::SharedPtrTraits<T>::value)
        return TypeOf<typename Detail::SharedPtrTraits<T>::Element>();
    else
        return TypeOf<T>();
}

template <class T> ObjectRef TypeRegistry::ToObject(const T& value) {
    if constexpr (std::is_same_v<T, ObjectRef>)
        return value;
    else if constexpr (Detail::SharedPtrTraits<T>::value)
        return Wrap(value);
    else
        return Box(value);
}

template <class T> T TypeRegistry::FromObject(const ObjectRef& object) {
    if constexpr (std::is_same_v<T, ObjectRef>) {
        return object;
    } else if constexpr (Detail::SharedPtrTraits<T>::value) {
        return object.As<typename Detail::SharedPtrTraits<T>::Element>();
    } else {
        static_assert(std::is_default_constructible_v<T>, "values passed through reflection need a default");
        auto value = object.As<T>();
        return value ? *value : T{};
    }
}

} // namespace KorvaneModules::ReflectionUtilities
