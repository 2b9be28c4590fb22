#include "core/di/DIContainer.h"

#include "core/di/Diagnostics.h"
#include "core/di/SystemComposition.h"
#include "platform/system/Exceptions.h"

namespace KorvaneModules::DI {

std::shared_ptr<IProduct> ProductCache::TryGetValue(const IProducer* producer) const {
    auto it = byProducer.find(producer);
    return it == byProducer.end() ? nullptr : it->second;
}

void ProductCache::Add(const IProducer* producer, std::shared_ptr<IProduct> product) {
    if (byProducer.count(producer) != 0) return;
    byProducer.emplace(producer, product);
    products.push_back(std::move(product));
}

ObjectRef DIInstanceLocator::Get(const TypeInfo* type) const {
    for (const auto& product : productCache.GetProducts())
        if (ObjectRef instance = product->GetInstance(type)) return instance;
    throw System::NullReferenceException("No instance in DI cache for type " + type->FullName());
}

std::vector<ObjectRef> DIInstanceLocator::GetAll(const TypeInfo* type) const {
    std::vector<ObjectRef> result;
    for (const auto& product : productCache.GetProducts())
        if (ObjectRef instance = product->GetInstance(type)) result.push_back(instance);
    return result;
}

void MethodInvoker::ResolveStaticMethod(const IDIInstanceLocator& reader, const TypeInfo* classType, const std::string& methodName) {
    using ReflectionUtilities::BindingFlags;
    const auto* method = classType->GetMethod(methodName, BindingFlags::Public | BindingFlags::Static | BindingFlags::Instance);
    if (method == nullptr) throw System::NullReferenceException("No public method " + methodName + " on " + classType->FullName());
    std::vector<ObjectRef> arguments;
    for (const auto& parameter : method->Parameters()) arguments.push_back(reader.Get(parameter.ParameterType));
    method->Invoke(ObjectRef(), arguments);
}

class DIContainer::Access : public DIContainer::IFullAccess {
public:
    explicit Access(DIContainer& container) : container(container) {}
    ProductCache& GetProductCache() override { return *container.productCache; }
    DI::Producers& GetProducers() override { return *container.producers; }

private:
    DIContainer& container;
};

DIContainer::DIContainer(std::optional<std::vector<const TypeInfo*>> typeCollection,
                         std::optional<std::vector<std::shared_ptr<IProducerCreator>>> producerCreators, TypeRegistry* registryToUse)
    : registry(registryToUse != nullptr ? registryToUse : &TypeRegistry::Default()) {
    if (!typeCollection) typeCollection = DefaultKorvaneTypeEnumerator(registry).Enumerate();
    if (!producerCreators)
        producerCreators = std::vector<std::shared_ptr<IProducerCreator>>{
            std::make_shared<CreatorOfAutoSystemBuilders>(), std::make_shared<CreatorOfStaticSystemBuilders>(),
            std::make_shared<CreatorOfSystemComposers>(), std::make_shared<CreatorOfNormalClasses>()};
    producers = std::make_unique<DI::Producers>(*typeCollection, *producerCreators);
    configurationQuery = std::make_shared<ConfigurationQuery>();
    productCache = std::make_unique<ProductCache>();
    resolver = std::make_unique<DIResolver>(configurationQuery, *producers, *productCache, *registry);
    configuration = std::make_unique<DIConfiguration>(configurationQuery, registry);
    instanceLocator = std::make_shared<DIInstanceLocator>(*productCache, *registry);
    inferredDependantsResolver = std::make_unique<InferredDependantsResolver>(configurationQuery, *producers, resolver->GetRecursiveResolver());
    debugData = std::make_shared<EmptyDebugData>();
    fullAccess = std::make_unique<Access>(*this);
}

DIContainer::~DIContainer() = default;

void RegisterDITypes(TypeRegistry& registry) {
    auto di = registry.Assembly("com.zarozudidado.di");
    di.Interface<SystemComposition::ISystemComposer>("KorvaneModules.SystemComposition.ISystemComposer");
    di.Interface<Foundation::ISystem>("KorvaneModules.Foundation.ISystem");
    di.Interface<Foundation::ISystemBuilder>("KorvaneModules.Foundation.ISystemBuilder");
    di.Interface<IDIInstanceLocator>("KorvaneModules.DI.IDIInstanceLocator");
    di.Class<DIInstanceLocator>("KorvaneModules.DI.DIInstanceLocator").Implements<IDIInstanceLocator>();
}

} // namespace KorvaneModules::DI
