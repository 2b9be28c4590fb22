#pragma once

#include "core/di/Configuration.h"

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace KorvaneModules::DI {

class IProducer;

enum class Anatomy { Single = 0, Composite = 1 };

// One type a producer's product can hand out, with its field or property name (or the type's name).
struct ProducedType {
    const TypeInfo* Type = nullptr;
    std::string Label;
};

class IProduct {
public:
    virtual ~IProduct() = default;
    virtual IProducer* Producer() const = 0;
    virtual void SetProducer(IProducer* producer) = 0;
    // The instance of the type this product hands out, or null.
    virtual ObjectRef GetInstance(const TypeInfo* type) = 0;
    virtual ObjectRef WrappedInstance() const = 0;
    virtual bool CanBeNull() const = 0;
    virtual std::string ToString() const = 0;
};

class Product : public IProduct {
public:
    // A composite reads every public field, then every public property, of the wrapped object's
    // own type, once, now.
    Product(ObjectRef wrapped, Anatomy anatomy);

    IProducer* Producer() const override { return producer; }
    void SetProducer(IProducer* p) override { producer = p; }
    ObjectRef GetInstance(const TypeInfo* type) override;
    ObjectRef WrappedInstance() const override { return wrapped; }
    bool CanBeNull() const override { return false; }
    std::string ToString() const override;
    const std::vector<ObjectRef>& Instances() const { return instances; }

protected:
    ObjectRef wrapped;
    std::vector<ObjectRef> instances;
    std::unordered_map<const TypeInfo*, ObjectRef> lookupCache;
    IProducer* producer = nullptr;
};

// A configured object; never cached, never seen by the locator.
class CustomInstance : public Product {
public:
    explicit CustomInstance(ObjectRef instance);
    bool CanBeNull() const override { return true; }
    std::string GetTypeName() const;

private:
    std::shared_ptr<IProducer> ownProducer_;
};

// A failed match or build.
class BadProduct : public IProduct {
public:
    IProducer* Producer() const override { return producer_; }
    void SetProducer(IProducer* p) override { producer_ = p; }
    ObjectRef GetInstance(const TypeInfo*) override { return {}; }
    ObjectRef WrappedInstance() const override { return {}; }
    bool CanBeNull() const override { return true; }
    std::string ToString() const override { return "Null (Wrapped)"; }

private:
    IProducer* producer_ = nullptr;
};

class IProducer {
public:
    virtual ~IProducer() = default;
    virtual std::string ToString() const = 0;
    virtual std::string Name() const = 0;
    virtual const std::vector<WantedInjection>& InjectionsNeeded() const = 0;
    virtual const TypeInfo* ConstructingType() const = 0;
    virtual DI::Anatomy Anatomy() const = 0;
    virtual std::shared_ptr<IProduct> Construct(const std::vector<ObjectRef>& injections) = 0;
    virtual std::optional<ProducedType> FindMatchingOutput(const TypeInfo* wantedType) const = 0;
    // For the selection strategy and the sort: 3 auto builders, 2 static builders, 1 composers, 0 others.
    virtual int Category() const { return 0; }
    virtual bool IsClassProducer() const { return false; }
};

class Producer : public IProducer {
public:
    std::string ToString() const override;
    std::string Name() const override;
    const std::vector<WantedInjection>& InjectionsNeeded() const override { return injectionsNeeded; }
    const TypeInfo* ConstructingType() const override { return constructingType; }
    std::optional<ProducedType> FindMatchingOutput(const TypeInfo* wantedType) const override;
    const std::vector<ProducedType>& ProducingTypes() const { return producingTypes; }

protected:
    virtual std::string KindName() const = 0;
    void AddPublicMembersOf(const TypeInfo* type);
    void AddInjections(const std::vector<ReflectionUtilities::ParameterInfo>& parameters);

    std::vector<ProducedType> producingTypes;
    std::vector<WantedInjection> injectionsNeeded;
    const TypeInfo* constructingType = nullptr;
};

class ClassProducer : public Producer {
public:
    // Raises "Cannot find constructor for <name>" when the class has no constructor.
    explicit ClassProducer(const TypeInfo* type);
    DI::Anatomy Anatomy() const override { return DI::Anatomy::Single; }
    std::shared_ptr<IProduct> Construct(const std::vector<ObjectRef>& injections) override;
    bool IsClassProducer() const override { return true; }

protected:
    std::string KindName() const override { return "ClassProducer"; }

private:
    const ReflectionUtilities::ConstructorInfo* constructorInfo_;
};

class AutoSystemBuilderProducer : public Producer {
public:
    explicit AutoSystemBuilderProducer(const TypeInfo* builderType);
    DI::Anatomy Anatomy() const override { return DI::Anatomy::Composite; }
    std::shared_ptr<IProduct> Construct(const std::vector<ObjectRef>& injections) override;
    int Category() const override { return 3; }

protected:
    std::string KindName() const override { return "AutoSystemBuilderProducer"; }

private:
    const ReflectionUtilities::ConstructorInfo* constructorInfo_;
};

class StaticSystemBuilderAsProducer : public Producer {
public:
    explicit StaticSystemBuilderAsProducer(const TypeInfo* type);
    DI::Anatomy Anatomy() const override { return DI::Anatomy::Composite; }
    std::shared_ptr<IProduct> Construct(const std::vector<ObjectRef>& injections) override;
    int Category() const override { return 2; }

protected:
    std::string KindName() const override { return "StaticSystemBuilderAsProducer"; }

private:
    const ReflectionUtilities::MethodInfo* buildMethod_ = nullptr;
};

class SystemComposerProducer : public Producer {
public:
    explicit SystemComposerProducer(const TypeInfo* type);
    DI::Anatomy Anatomy() const override { return DI::Anatomy::Composite; }
    std::shared_ptr<IProduct> Construct(const std::vector<ObjectRef>& injections) override;
    int Category() const override { return 1; }

protected:
    std::string KindName() const override { return "SystemComposerProducer"; }

private:
    const ReflectionUtilities::ConstructorInfo* constructorInfo_;
};

class ListOfInstancesProducer : public Producer {
public:
    ListOfInstancesProducer(const TypeInfo* typeOfList, const std::vector<const TypeInfo*>& typesToInject);
    DI::Anatomy Anatomy() const override { return DI::Anatomy::Single; }
    std::shared_ptr<IProduct> Construct(const std::vector<ObjectRef>& injections) override;

protected:
    std::string KindName() const override { return "ListOfInstancesProducer"; }
};

// Stands for a custom instance; never asked to build or match.
class CustomInstanceProducer : public IProducer {
public:
    std::string ToString() const override { return "CustomInstanceProducer"; }
    std::string Name() const override { return "CustomInstance"; }
    const std::vector<WantedInjection>& InjectionsNeeded() const override { return none_; }
    const TypeInfo* ConstructingType() const override { return nullptr; }
    DI::Anatomy Anatomy() const override { return DI::Anatomy::Single; }
    std::shared_ptr<IProduct> Construct(const std::vector<ObjectRef>& injections) override;
    std::optional<ProducedType> FindMatchingOutput(const TypeInfo* wantedType) const override;

private:
    std::vector<WantedInjection> none_;
};

class IProducerCreator {
public:
    virtual ~IProducerCreator() = default;
    // A producer for the type, or null when this creator does not take it.
    virtual std::shared_ptr<IProducer> MakeProducerFromScannedType(const TypeInfo* type) = 0;
};

class CreatorOfAutoSystemBuilders : public IProducerCreator {
public:
    std::shared_ptr<IProducer> MakeProducerFromScannedType(const TypeInfo* type) override;
};
class CreatorOfStaticSystemBuilders : public IProducerCreator {
public:
    std::shared_ptr<IProducer> MakeProducerFromScannedType(const TypeInfo* type) override;
};
class CreatorOfSystemComposers : public IProducerCreator {
public:
    std::shared_ptr<IProducer> MakeProducerFromScannedType(const TypeInfo* type) override;
};
class CreatorOfNormalClasses : public IProducerCreator {
public:
    std::shared_ptr<IProducer> MakeProducerFromScannedType(const TypeInfo* type) override;
};

// The registry of all producers, built by scanning the candidate types at once.
class Producers {
public:
    static inline bool UseCachedCandidates = true;

    Producers(const std::vector<const TypeInfo*>& typeCollection,
              const std::vector<std::shared_ptr<IProducerCreator>>& producerCreators);

    // The candidates for t; the same list for the same t.
    const std::vector<IProducer*>& FindProducers(const TypeInfo* t);
    // The producers with an injection of exactly type t, once per such injection.
    std::vector<IProducer*> FindProducersInjectingType(const TypeInfo* t) const;
    // Every producer made for a scanned type, in scan order.
    std::vector<IProducer*> GetAllProducers() const;

private:
    std::vector<std::shared_ptr<IProducer>> producers_;
    std::vector<std::shared_ptr<IProducer>> scanned_;
    std::unordered_map<const TypeInfo*, std::vector<IProducer*>> cachedCandidatesPerProducer_;
    std::unordered_map<const TypeInfo*, IProducer*> directTypeSupport_;
    std::unordered_map<const TypeInfo*, std::vector<IProducer*>> cachedProducersForType_;
};

// The candidate types of the loaded code modules whose simple names contain a white-list entry,
// skipping types whose namespace contains a black-list entry.
class ConfigurableTypeEnumeratorBase {
public:
    explicit ConfigurableTypeEnumeratorBase(const TypeRegistry* registry = nullptr) : registry_(registry) {}
    virtual ~ConfigurableTypeEnumeratorBase() = default;
    std::vector<const TypeInfo*> Enumerate();
    std::vector<const ReflectionUtilities::AssemblyInfo*> GetAssemblies();

protected:
    virtual std::vector<std::string> GetAssemblyNameWhiteList() const = 0;
    virtual std::vector<std::string> GetNamespaceBlackList() const = 0;

    std::vector<std::string> assemblyWhiteList;
    std::vector<std::string> namespaceBlackList;

private:
    const TypeRegistry* registry_;
};

class DefaultKorvaneTypeEnumerator : public ConfigurableTypeEnumeratorBase {
public:
    using ConfigurableTypeEnumeratorBase::ConfigurableTypeEnumeratorBase;

protected:
    std::vector<std::string> GetAssemblyNameWhiteList() const override;
    std::vector<std::string> GetNamespaceBlackList() const override;
};

} // namespace KorvaneModules::DI
