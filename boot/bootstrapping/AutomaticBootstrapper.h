#pragma once

#include "base/reflection/ObjectRef.h"
#include "platform/system/Exceptions.h"
#include "platform/system/OrderedMap.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

// Composes a plain list of entry points (composers and builders) without the container: each is
// built once the products of the ones before it can feed its constructor. The game itself boots
// through the container; this serves hosts that boot a list of entry points of their own.
namespace KorvaneModules::Bootstrapping {

using ReflectionUtilities::ObjectRef;
using ReflectionUtilities::TypeInfo;
using ReflectionUtilities::TypeRegistry;

// The products, in the order they were registered: lookups by exact type, scans in this order.
class BuildResults {
public:
    // Raises "<full name> is already created!" for a second product of one type.
    void Add(const TypeInfo* type, ObjectRef object);
    bool Contains(const TypeInfo* type) const { return entries_.find(type) != entries_.end(); }
    // Null when there is none (or the product registered is itself null).
    ObjectRef Find(const TypeInfo* type) const;
    const System::OrderedMap<const TypeInfo*, ObjectRef>& Entries() const { return entries_; }
    std::size_t Count() const { return entries_.size(); }

private:
    System::OrderedMap<const TypeInfo*, ObjectRef> entries_;
};

enum class ComposerType { SystemBuilder = 0, SystemComposer = 1 };

struct ComposerUtilities {
    // A type that is both counts as a builder; neither raises an argument-out-of-range error.
    static ComposerType GetComposerType(const TypeInfo* type);
};

struct ComposerInfo {
    const TypeInfo* ComposerType = nullptr;
    std::vector<const TypeInfo*> MissingArguments;
};

struct BootFailedData {
    std::vector<ComposerInfo> ComposerInfos;
};

class BootstrapException : public System::Exception {
public:
    using System::Exception::Exception;
};

struct BootstrapExceptionMessageGenerator {
    // The root causes (objects no waiting entry point provides) and who waits for them.
    static std::string Generate(const BootFailedData& data);
};

namespace Configuration {

struct ImplementationConfiguration {
    const TypeInfo* ComposerType = nullptr;
    const TypeInfo* Abstraction = nullptr;
    const TypeInfo* Implementation = nullptr;
};

struct ValueConfiguration {
    const TypeInfo* ComposerType = nullptr;
    const TypeInfo* Type = nullptr;
    ObjectRef Value;
    ValueConfiguration Clone() const { return *this; }
};

class IConfigurationRepository {
public:
    virtual ~IConfigurationRepository() = default;
    virtual void AddConfiguration(const ImplementationConfiguration& configuration) = 0;
    virtual void AddConfiguration(const ValueConfiguration& configuration) = 0;
    virtual const std::vector<ImplementationConfiguration>& GetImplementationConfigurations() const = 0;
    virtual const std::vector<ValueConfiguration>& GetValueConfigurations() const = 0;
};

class ConfigurationRepository final : public IConfigurationRepository {
public:
    void AddConfiguration(const ImplementationConfiguration& configuration) override {
        implementationConfigurations_.push_back(configuration);
    }
    void AddConfiguration(const ValueConfiguration& configuration) override {
        valueConfigurations_.push_back(configuration);
    }
    const std::vector<ImplementationConfiguration>& GetImplementationConfigurations() const override {
        return implementationConfigurations_;
    }
    const std::vector<ValueConfiguration>& GetValueConfigurations() const override {
        return valueConfigurations_;
    }

private:
    std::vector<ImplementationConfiguration> implementationConfigurations_;
    std::vector<ValueConfiguration> valueConfigurations_;
};

template <class TAbstraction> class Implementor {
public:
    Implementor(TypeRegistry& registry, ImplementationConfiguration configuration,
                std::shared_ptr<IConfigurationRepository> repository)
        : registry_(&registry), configuration_(configuration), repository_(std::move(repository)) {}

    template <class TImplementor> void UseImplementor();

private:
    TypeRegistry* registry_;
    ImplementationConfiguration configuration_;
    std::shared_ptr<IConfigurationRepository> repository_;
};

template <class TType> class Value {
public:
    Value(TypeRegistry& registry, ValueConfiguration configuration,
          std::shared_ptr<IConfigurationRepository> repository)
        : registry_(&registry), configuration_(std::move(configuration)), repository_(std::move(repository)) {
    }

    // The values feed the entry point's parameters of this type in order.
    template <class... Values> void UseValue(const Values&... values);

private:
    TypeRegistry* registry_;
    ValueConfiguration configuration_;
    std::shared_ptr<IConfigurationRepository> repository_;
};

// TType is the parameter's declared type: std::shared_ptr<X> configures parameters of X.
template <class TComposer> class ComposerResolverConfiguration {
public:
    ComposerResolverConfiguration(TypeRegistry& registry,
                                  std::shared_ptr<IConfigurationRepository> repository)
        : registry_(&registry), repository_(std::move(repository)) {}

    template <class TAbstraction> Implementor<TAbstraction> GivenAbstraction();
    template <class TType> Value<TType> GivenType();

private:
    TypeRegistry* registry_;
    std::shared_ptr<IConfigurationRepository> repository_;
};

class IInjectionConfiguration {
public:
    virtual ~IInjectionConfiguration() = default;
    template <class TComposer> ComposerResolverConfiguration<TComposer> ForComposer() {
        return ComposerResolverConfiguration<TComposer>(Registry(), Repository());
    }

protected:
    virtual TypeRegistry& Registry() const = 0;
    virtual std::shared_ptr<IConfigurationRepository> Repository() const = 0;
};

class InjectionConfiguration final : public IInjectionConfiguration {
public:
    InjectionConfiguration(TypeRegistry& registry, std::shared_ptr<IConfigurationRepository> repository)
        : registry_(&registry), repository_(std::move(repository)) {}

protected:
    TypeRegistry& Registry() const override { return *registry_; }
    std::shared_ptr<IConfigurationRepository> Repository() const override { return repository_; }

private:
    TypeRegistry* registry_;
    std::shared_ptr<IConfigurationRepository> repository_;
};

} // namespace Configuration

class IComposerRepository {
public:
    virtual ~IComposerRepository() = default;
    virtual std::vector<const TypeInfo*> ToList() const = 0;
    virtual void AddComposerTypes(const std::vector<const TypeInfo*>& composerTypes) = 0;
};

class ComposerRepository final : public IComposerRepository {
public:
    std::vector<const TypeInfo*> ToList() const override { return composerTypes_; }
    // Raises on the first type that is neither a builder nor a composer; those before it stay.
    void AddComposerTypes(const std::vector<const TypeInfo*>& composerTypes) override;

private:
    std::vector<const TypeInfo*> composerTypes_;
};

class ComposerEntitiesRepository {
public:
    BuildResults& Results() { return buildResults_; }
    const BuildResults& Results() const { return buildResults_; }
    std::vector<const TypeInfo*>& BuildOrder() { return buildOrder_; }
    const std::vector<const TypeInfo*>& BuildOrder() const { return buildOrder_; }
    // Registers the public instance fields, then the readable public instance properties, each
    // under its declared type; the object itself is not registered.
    void AddProductsOf(const ObjectRef& object);

private:
    BuildResults buildResults_;
    std::vector<const TypeInfo*> buildOrder_;
};

struct ParameterIndex {
    // How many earlier parameters of the constructor have exactly the type of parameter `index`.
    static int GetIndexForParameterOfType(const ReflectionUtilities::ConstructorInfo& constructor,
                                          std::size_t index);
};

class IDependencyToInstanceMapper {
public:
    virtual ~IDependencyToInstanceMapper() = default;
    // One argument (null when nothing resolves) per constructor parameter.
    virtual std::vector<ObjectRef> GetDependencies(const ReflectionUtilities::ConstructorInfo& constructor,
                                                   const TypeInfo* composerType) const = 0;
};

class DependencyToInstanceMapper final : public IDependencyToInstanceMapper {
public:
    DependencyToInstanceMapper(std::shared_ptr<const ComposerEntitiesRepository> entities,
                               std::shared_ptr<const Configuration::IConfigurationRepository> configuration)
        : entities_(std::move(entities)), configuration_(std::move(configuration)) {}
    std::vector<ObjectRef> GetDependencies(const ReflectionUtilities::ConstructorInfo& constructor,
                                           const TypeInfo* composerType) const override;

private:
    ObjectRef Resolve(const TypeInfo* parameterType, int index, const TypeInfo* composerType) const;

    std::shared_ptr<const ComposerEntitiesRepository> entities_;
    std::shared_ptr<const Configuration::IConfigurationRepository> configuration_;
};

class IMissingDependencies {
public:
    virtual ~IMissingDependencies() = default;
    virtual std::vector<ComposerInfo>
    GetComposersWithMissingDependencies(const std::vector<const TypeInfo*>& composerTypes) const = 0;
};

class MissingDependencies final : public IMissingDependencies {
public:
    explicit MissingDependencies(std::shared_ptr<const IDependencyToInstanceMapper> mapper)
        : mapper_(std::move(mapper)) {}
    std::vector<ComposerInfo>
    GetComposersWithMissingDependencies(const std::vector<const TypeInfo*>& composerTypes) const override;

private:
    std::shared_ptr<const IDependencyToInstanceMapper> mapper_;
};

class IComposerInstantiator {
public:
    virtual ~IComposerInstantiator() = default;
    // Null while a parameter cannot be resolved yet.
    virtual ObjectRef CreateInstance(const TypeInfo* type) = 0;
};

class ComposerInstantiator final : public IComposerInstantiator {
public:
    ComposerInstantiator(std::shared_ptr<const IDependencyToInstanceMapper> mapper,
                         std::shared_ptr<ComposerEntitiesRepository> entities)
        : mapper_(std::move(mapper)), entities_(std::move(entities)) {}
    ObjectRef CreateInstance(const TypeInfo* type) override;

private:
    std::shared_ptr<const IDependencyToInstanceMapper> mapper_;
    std::shared_ptr<ComposerEntitiesRepository> entities_;
};

} // namespace KorvaneModules::Bootstrapping

namespace KorvaneModules::Foundation {

class IAutomaticBootstrapper {
public:
    virtual ~IAutomaticBootstrapper() = default;
    // onProgress gets the share of entry points built so far, before each attempt; never 1.
    virtual const Bootstrapping::BuildResults& Boot(const std::function<void(float)>& onProgress) = 0;
    virtual void AddBuildResult(const Bootstrapping::ObjectRef& objectInstance) = 0;
    virtual void AddBuildResults(const std::vector<Bootstrapping::ObjectRef>& objectInstances) = 0;
    virtual const Bootstrapping::BuildResults& GetBuildResults() const = 0;
    virtual std::vector<const Bootstrapping::TypeInfo*> GetOrderAfterBuild() const = 0;
};

} // namespace KorvaneModules::Foundation

namespace KorvaneModules::Bootstrapping {

class AutomaticBootstrapper final : public Foundation::IAutomaticBootstrapper {
public:
    static constexpr int MAX_ITERATIONS = 10000;

    AutomaticBootstrapper(TypeRegistry& registry, std::shared_ptr<IComposerRepository> composerRepository,
                          std::shared_ptr<IMissingDependencies> missingDependencies,
                          std::shared_ptr<ComposerEntitiesRepository> composerEntitiesRepository,
                          std::shared_ptr<IComposerInstantiator> composerInstantiator)
        : registry_(&registry), composerRepository_(std::move(composerRepository)),
          missingDependencies_(std::move(missingDependencies)),
          composerEntitiesRepository_(std::move(composerEntitiesRepository)),
          composerInstantiator_(std::move(composerInstantiator)) {}

    const BuildResults& Boot(const std::function<void(float)>& onProgress) override;
    void AddBuildResult(const ObjectRef& objectInstance) override;
    void AddBuildResults(const std::vector<ObjectRef>& objectInstances) override;
    const BuildResults& GetBuildResults() const override { return composerEntitiesRepository_->Results(); }
    std::vector<const TypeInfo*> GetOrderAfterBuild() const override {
        return composerEntitiesRepository_->BuildOrder();
    }

private:
    bool TryBoot(const TypeInfo* type);

    TypeRegistry* registry_;
    std::shared_ptr<IComposerRepository> composerRepository_;
    std::shared_ptr<IMissingDependencies> missingDependencies_;
    std::shared_ptr<ComposerEntitiesRepository> composerEntitiesRepository_;
    std::shared_ptr<IComposerInstantiator> composerInstantiator_;
};

struct BootstrapperObjects {
    std::shared_ptr<Foundation::IAutomaticBootstrapper> automaticBootstrapper;
    std::shared_ptr<Configuration::IInjectionConfiguration> injectionConfiguration;
    std::shared_ptr<IComposerRepository> composerRepository;
    std::shared_ptr<Configuration::IConfigurationRepository> configurationRepository;
};

struct AutomaticBootstrapperFactory {
    // Over the registry the entry points are registered in; the constants provider of that
    // registry's constants types is the first product.
    static BootstrapperObjects Create(TypeRegistry& registry);
};

// ---- Injection configuration templates ---------------------------------------------------------

namespace Configuration {

void CheckAbstraction(const TypeInfo* abstraction);
void CheckImplementor(const TypeInfo* implementor);

} // namespace Configuration

} // namespace KorvaneModules::Bootstrapping

#include "base/reflection/Forward.h"
#include "base/reflection/TypeRegistry.h"

namespace KorvaneModules::Bootstrapping::Configuration {

template <class TComposer>
template <class TAbstraction>
Implementor<TAbstraction> ComposerResolverConfiguration<TComposer>::GivenAbstraction() {
    const TypeInfo* abstraction = registry_->TypeOf<TAbstraction>();
    CheckAbstraction(abstraction);
    return Implementor<TAbstraction>(*registry_, {registry_->TypeOf<TComposer>(), abstraction, nullptr},
                                     repository_);
}

template <class TComposer>
template <class TType>
Value<TType> ComposerResolverConfiguration<TComposer>::GivenType() {
    return Value<TType>(*registry_, {registry_->TypeOf<TComposer>(), registry_->DeclaredTypeOf<TType>(), {}},
                        repository_);
}

template <class TAbstraction> template <class TImplementor> void Implementor<TAbstraction>::UseImplementor() {
    const TypeInfo* implementor = registry_->TypeOf<TImplementor>();
    CheckImplementor(implementor);
    configuration_.Implementation = implementor;
    repository_->AddConfiguration(configuration_);
}

template <class TType> template <class... Values> void Value<TType>::UseValue(const Values&... values) {
    (
        [&] {
            ValueConfiguration copy = configuration_.Clone();
            copy.Value = registry_->ToObject(static_cast<const TType&>(values));
            repository_->AddConfiguration(copy);
        }(),
        ...);
}

} // namespace KorvaneModules::Bootstrapping::Configuration
