/*
 * Records what to inject where and answers lookups of those records. Writing starts at
 * DIConfiguration: For or ForAll picks a TypeConfiguration, WhenInjecting names the target, and a
 * Use method stores a specification under it. Reading goes through ConfigurationQuery. Both sides
 * share the same TypeConfiguration objects, so an entry is visible to lookups as soon as the Use
 * method returns; a WhenInjecting step alone stores nothing.
 */
#pragma once

#include "base/reflection/ObjectRef.h"
#include "base/reflection/TypeRegistry.h"

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace KorvaneModules::DI {

using ReflectionUtilities::ObjectRef;
using ReflectionUtilities::TypeInfo;
using ReflectionUtilities::TypeRegistry;

class IProducer;

// What is wanted at one injection point: a type and, for a parameter, its name.
struct WantedInjection {
    // Compared by address, so two injections match only when they carry the same TypeInfo object.
    const TypeInfo* Type = nullptr;
    // In a stored entry, an absent label makes it the fallback for names that have no entry of
    // their own.
    std::optional<std::string> Label;

    WantedInjection() = default;
    WantedInjection(const TypeInfo* type, std::optional<std::string> label = std::nullopt)
        : Type(type), Label(std::move(label)) {}

    friend bool operator==(const WantedInjection& a, const WantedInjection& b) {
        return a.Type == b.Type && a.Label == b.Label;
    }
};

// Agrees with operator==, as the map requires: equal injections give equal hashes. A key without a
// label hashes by its type alone.
struct WantedInjectionHash {
    std::size_t operator()(const WantedInjection& w) const {
        const std::size_t typeHash = std::hash<const void*>()(w.Type);
        return w.Label ? typeHash + std::hash<std::string>()(*w.Label) : typeHash;
    }
};

// One concrete request: the wanted injection and the producer that needs it (none for a direct ask).
struct ConsumingInjection {
    WantedInjection parameter;
    // A borrowed pointer; null sends the lookup straight to the global configuration.
    IProducer* consumer = nullptr;
};

// The common base lets one map hold different kinds of specification. Its virtual destructor makes
// it polymorphic, which the dynamic_pointer_cast in TypeConfiguration needs.
class ITargetSpecification {
public:
    virtual ~ITargetSpecification() = default;
};

// Look for candidates of this type instead of the wanted one.
class TypeSpecification : public ITargetSpecification {
public:
    explicit TypeSpecification(const TypeInfo* typeToUse) : typeToUse(typeToUse) {}
    const TypeInfo* typeToUse;
};

// Inject this very object (may be absent), built by nobody.
class InstanceSpecification : public ITargetSpecification {
public:
    explicit InstanceSpecification(ObjectRef instanceToUse) : instanceToUse(std::move(instanceToUse)) {}
    ObjectRef instanceToUse;
};

// Inject a new list holding one resolved instance per listed type.
class TypeListSpecification : public ITargetSpecification {
public:
    explicit TypeListSpecification(std::vector<const TypeInfo*> typesToInject)
        : typesToInject(std::move(typesToInject)) {}
    std::vector<const TypeInfo*> typesToInject;
};

// The entries of one consumer type, or the global ones. A target has at most one specification, so
// UseObject after Use on the same target leaves only the object.
class TypeConfiguration {
public:
    template <class K> struct Result {
        std::shared_ptr<K> targetSpecification;
        // The key that matched, which may be the one without a label although the request had one.
        WantedInjection forTarget;
        // Null when the answer came from the global configuration.
        const TypeInfo* forType = nullptr;
    };

    explicit TypeConfiguration(const TypeInfo* configuredType) : ConfiguredType(configuredType) {}

    // Stores or replaces the entry, whatever the kinds.
    void AddSpecificationForTarget(const WantedInjection& target,
                                   std::shared_ptr<ITargetSpecification> targetSpecification) {
        specificationsPerType[target] = std::move(targetSpecification);
    }

    // The entry under the labelled key, or only when there is none the label-less one; an
    // answer only when that entry is of kind K.
    template <class K> std::optional<Result<K>> TryGetSpecification(const WantedInjection& target) const {
        // With entries for (IClock, "a") and plain IClock, a request for "a" finds the first, a
        // request for "b" falls back to the second, and a request without a label finds only the
        // second.
        auto it = specificationsPerType.find(target);
        if (it == specificationsPerType.end() && target.Label)
            it = specificationsPerType.find(WantedInjection(target.Type));
        if (it == specificationsPerType.end()) return std::nullopt;
        auto found = std::dynamic_pointer_cast<K>(it->second);
        if (!found) return std::nullopt;
        return Result<K>{found, it->first, ConfiguredType};
    }

    const TypeInfo* ConfiguredType;
    std::unordered_map<WantedInjection, std::shared_ptr<ITargetSpecification>, WantedInjectionHash>
        specificationsPerType;
};

// Keeps one configuration per consumer type, the global one, and the types marked for dependant
// systems. The three public lookups follow the same path and differ only in the kind of
// specification they accept.
class ConfigurationQuery {
public:
    ConfigurationQuery() : Global(std::make_shared<TypeConfiguration>(nullptr)) {}

    std::shared_ptr<TypeConfiguration> GetConfigurationForType(const TypeInfo* type);

    std::optional<TypeConfiguration::Result<TypeSpecification>>
    TryGetSpecifiedType(const ConsumingInjection& injection) const {
        return TryGetSpecification<TypeSpecification>(injection);
    }
    std::optional<TypeConfiguration::Result<InstanceSpecification>>
    TryGetCustomInstance(const ConsumingInjection& injection) const {
        return TryGetSpecification<InstanceSpecification>(injection);
    }
    std::optional<TypeConfiguration::Result<TypeListSpecification>>
    TryGetTypeList(const ConsumingInjection& injection) const {
        return TryGetSpecification<TypeListSpecification>(injection);
    }

    void AddTypeNeedingDependantSystems(const TypeInfo* type);
    const std::vector<const TypeInfo*>& TypesNeedingDependantSystems() const {
        return typesNeedingDependantSystems_;
    }

    // Lookups dereference this without a check, so it must not be emptied or replaced by null.
    std::shared_ptr<TypeConfiguration> Global;

private:
    template <class K>
    std::optional<TypeConfiguration::Result<K>>
    TryGetSpecification(const ConsumingInjection& injection) const;

    // GetConfigurationForType adds entries; lookups only read, so asking about an unconfigured
    // consumer leaves no empty entry behind.
    std::unordered_map<const TypeInfo*, std::shared_ptr<TypeConfiguration>> perType_;
    std::vector<const TypeInfo*> typesNeedingDependantSystems_;
};

// The last step of the chain, holding the target and the configuration to write to. A second Use
// call on the same step replaces what the first one stored.
class _WhenInjecting {
public:
    _WhenInjecting(WantedInjection target, std::shared_ptr<TypeConfiguration> typeConfiguration,
                   TypeRegistry* registry)
        : target(std::move(target)), typeConfiguration(std::move(typeConfiguration)), registry(registry) {}
    virtual ~_WhenInjecting() = default;

    void Use(const TypeInfo* typeToUse);
    template <class T> void Use() { Use(registry->TypeOf<T>()); }
    void UseObject(ObjectRef customObject);
    // Raises "Only IEnumerables can be configured using UseInstancesOfTypes" (an argument error)
    // unless the target is a sequence that is not an array.
    void UseInstancesOfTypes(const std::vector<const TypeInfo*>& typesToInject);

protected:
    WantedInjection target;
    std::shared_ptr<TypeConfiguration> typeConfiguration;
    // Borrowed, so it must outlive the step. The templated Use and the typed UseObject overloads
    // dereference it.
    TypeRegistry* registry;
};

// Adds typed UseObject overloads. They would hide the base's ObjectRef overload, so a
// using-declaration brings it back.
template <class T> class _WhenInjectingOf : public _WhenInjecting {
public:
    using _WhenInjecting::_WhenInjecting;
    using _WhenInjecting::UseObject;
    // A service object, or a plain value (boxed).
    void UseObject(std::shared_ptr<T> customObject) {
        _WhenInjecting::UseObject(registry->Wrap(std::move(customObject)));
    }
    // The constraint removes this overload for types that cannot be copied, such as abstract
    // classes; their objects go in through the shared_ptr or ObjectRef overload.
    void UseObject(const T& value)
        requires std::is_copy_constructible_v<T>
    {
        _WhenInjecting::UseObject(registry->Box(value));
    }
};

// The middle step, bound to one configuration but not yet to a target. It can be reused: each
// WhenInjecting call returns a separate step that writes to the same configuration.
class _For {
public:
    _For(std::shared_ptr<TypeConfiguration> typeConfiguration, TypeRegistry* registry)
        : typeConfiguration(std::move(typeConfiguration)), registry_(registry) {}

    // argumentName restricts the entry to the constructor or build-method parameter of that name.
    _WhenInjecting WhenInjecting(const TypeInfo* t, std::optional<std::string> argumentName = std::nullopt) {
        return _WhenInjecting(WantedInjection(t, std::move(argumentName)), typeConfiguration, registry_);
    }
    template <class T>
    _WhenInjectingOf<T> WhenInjecting(std::optional<std::string> argumentName = std::nullopt) {
        return _WhenInjectingOf<T>(WantedInjection(registry_->TypeOf<T>(), std::move(argumentName)),
                                   typeConfiguration, registry_);
    }

    std::shared_ptr<TypeConfiguration> typeConfiguration;

private:
    TypeRegistry* registry_;
};

// The template forms find the TypeInfo through Registry() and forward to the virtual ones, so an
// implementation overrides only the latter.
class IDIConfiguration {
public:
    virtual ~IDIConfiguration() = default;
    virtual _For For(const TypeInfo* t) = 0;
    // A new step over the global configuration on every read.
    virtual _For ForAll() = 0;
    virtual void ResolveDependantSystemsWhenResolving(const TypeInfo* t) = 0;
    virtual TypeRegistry& Registry() = 0;

    template <class T> _For For() { return For(Registry().TypeOf<T>()); }
    template <class T> void ResolveDependantSystemsWhenResolving() {
        ResolveDependantSystemsWhenResolving(Registry().TypeOf<T>());
    }
};

// Overriding For and ResolveDependantSystemsWhenResolving hides the base's templates of the same
// names; the using-declarations keep forms such as For<T>() callable on this class.
class DIConfiguration : public IDIConfiguration {
public:
    DIConfiguration(std::shared_ptr<ConfigurationQuery> configurationQuery, TypeRegistry* registry)
        : configurationQuery_(std::move(configurationQuery)), registry_(registry) {}
    using IDIConfiguration::For;
    using IDIConfiguration::ResolveDependantSystemsWhenResolving;
    _For For(const TypeInfo* t) override {
        // Calling For twice with the same type extends one set of entries instead of starting a
        // new one.
        return _For(configurationQuery_->GetConfigurationForType(t), registry_);
    }
    _For ForAll() override { return _For(configurationQuery_->Global, registry_); }
    void ResolveDependantSystemsWhenResolving(const TypeInfo* t) override {
        configurationQuery_->AddTypeNeedingDependantSystems(t);
    }
    TypeRegistry& Registry() override { return *registry_; }

private:
    std::shared_ptr<ConfigurationQuery> configurationQuery_;
    // Borrowed and dereferenced by Registry(), so it must be non-null there and outlive this
    // object and the steps made from it.
    TypeRegistry* registry_;
};

} // namespace KorvaneModules::DI
