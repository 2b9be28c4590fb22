/*
 * Assembles the container: the constructor scans types into producers, then wires the resolver,
 * configuration, locator and debug data over one shared product cache. The cache keeps one product
 * per producer, and the locator answers a type request by asking the cached products in the order
 * they were added. The locator builds nothing itself, so a type whose product is not cached yet is
 * not found. MethodInvoker uses such a locator to supply the arguments of a method it calls.
 */
#include "core/di/DIContainer.h"

#include "core/di/Diagnostics.h"
#include "core/di/SystemComposition.h"
#include "platform/system/Exceptions.h"

namespace KorvaneModules::DI {

std::shared_ptr<IProduct> ProductCache::TryGetValue(const IProducer* producer) const {
    auto it = byProducer_.find(producer);
    return it == byProducer_.end() ? nullptr : it->second;
}

// The first product stored for a producer stays and a second Add for it is dropped, so the map and
// the ordered list hold the same products.
void ProductCache::Add(const IProducer* producer, std::shared_ptr<IProduct> product) {
    if (byProducer_.count(producer) != 0) return;
    byProducer_.emplace(producer, product);
    products_.push_back(std::move(product));
}

// When several products hold a match, the one cached earliest wins. No match is an error here,
// while GetAll answers with an empty list.
ObjectRef DIInstanceLocator::Get(const TypeInfo* type) const {
    for (const auto& product : productCache_.GetProducts())
        if (ObjectRef instance = product->GetInstance(type)) return instance;
    throw System::NullReferenceException("No instance in DI cache for type " + type->FullName());
}

std::vector<ObjectRef> DIInstanceLocator::GetAll(const TypeInfo* type) const {
    std::vector<ObjectRef> result;
    for (const auto& product : productCache_.GetProducts())
        if (ObjectRef instance = product->GetInstance(type)) result.push_back(instance);
    return result;
}

// Each argument is looked up by its parameter's declared type, in declaration order. With
// DIInstanceLocator as the reader, one missing instance throws before the method is invoked.
void MethodInvoker::ResolveStaticMethod(const IDIInstanceLocator& reader, const TypeInfo* classType,
                                        const std::string& methodName) {
    using ReflectionUtilities::BindingFlags;
    const auto* method = classType->GetMethod(methodName, BindingFlags::Public | BindingFlags::Static |
                                                              BindingFlags::Instance);
    if (method == nullptr)
        throw System::NullReferenceException("No public method " + methodName + " on " +
                                             classType->FullName());
    std::vector<ObjectRef> arguments;
    for (const auto& parameter : method->Parameters())
        arguments.push_back(reader.Get(parameter.ParameterType));
    method->Invoke(ObjectRef(), arguments);
}

// Reads the container's pointers at the time of each call. The container owns this object, which
// holds a plain reference back, so it must not be used after the container is gone.
class DIContainer::Access : public DIContainer::IFullAccess {
public:
    explicit Access(DIContainer& container) : container_(container) {}
    ProductCache& GetProductCache() override { return *container_.productCache_; }
    DI::Producers& GetProducers() override { return *container_.producers_; }

private:
    DIContainer& container_;
};

DIContainer::DIContainer(std::optional<std::vector<const TypeInfo*>> typeCollection,
                         std::optional<std::vector<std::shared_ptr<IProducerCreator>>> producerCreators,
                         TypeRegistry* registryToUse)
    : registry_(registryToUse != nullptr ? registryToUse : &TypeRegistry::Default()) {
    // registry_ is settled in the initializer list, before this scan uses it. Only an absent
    // collection starts the scan; an empty one that was passed in is used as it is.
    if (!typeCollection) typeCollection = DefaultKorvaneTypeEnumerator(registry_).Enumerate();
    // Order matters, because Producers takes the first creator that accepts a type.
    // CreatorOfNormalClasses accepts concrete classes in general, so placed earlier it would claim
    // builders and composers as plain classes.
    if (!producerCreators)
        producerCreators = std::vector<std::shared_ptr<IProducerCreator>>{
            std::make_shared<CreatorOfAutoSystemBuilders>(),
            std::make_shared<CreatorOfStaticSystemBuilders>(), std::make_shared<CreatorOfSystemComposers>(),
            std::make_shared<CreatorOfNormalClasses>()};
    producers_ = std::make_unique<DI::Producers>(*typeCollection, *producerCreators);
    configurationQuery_ = std::make_shared<ConfigurationQuery>();
    productCache_ = std::make_unique<ProductCache>();
    // Dereferences the producers and the cache made above, so those must exist first.
    resolver_ = std::make_unique<DIResolver>(configurationQuery_, *producers_, *productCache_, *registry_);
    configuration_ = std::make_unique<DIConfiguration>(configurationQuery_, registry_);
    instanceLocator_ = std::make_shared<DIInstanceLocator>(*productCache_, *registry_);
    inferredDependantsResolver_ = std::make_unique<InferredDependantsResolver>(
        configurationQuery_, *producers_, resolver_->GetRecursiveResolver());
    debugData_ = std::make_shared<EmptyDebugData>();
    fullAccess_ = std::make_unique<Access>(*this);
}

DIContainer::~DIContainer() = default;

// The creators look up ISystemBuilder and ISystemComposer in the registry and use the result at
// once, so register these before a container scans its types.
void RegisterDITypes(TypeRegistry& registry) {
    auto di = registry.Assembly("com.zarozudidado.di");
    di.Interface<SystemComposition::ISystemComposer>("KorvaneModules.SystemComposition.ISystemComposer");
    di.Interface<Foundation::ISystem>("KorvaneModules.Foundation.ISystem");
    di.Interface<Foundation::ISystemBuilder>("KorvaneModules.Foundation.ISystemBuilder");
    di.Interface<IDIInstanceLocator>("KorvaneModules.DI.IDIInstanceLocator");
    di.Class<DIInstanceLocator>("KorvaneModules.DI.DIInstanceLocator").Implements<IDIInstanceLocator>();
}

} // namespace KorvaneModules::DI
