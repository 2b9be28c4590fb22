#include "boot/bootstrapping/AutomaticBootstrapper.h"

#include "base/reflection/BindingFlags.h"
#include "base/reflection/TypeInfo.h"
#include "boot/constants/ConstantsProvider.h"
#include "core/di/SystemComposition.h"
#include "platform/system/Format.h"

#include <algorithm>
#include <deque>

namespace KorvaneModules::Bootstrapping {

using ReflectionUtilities::BindingFlags;
using ReflectionUtilities::ConstructorInfo;

namespace {

constexpr BindingFlags PublicInstance = BindingFlags::Public | BindingFlags::Instance;

const ConstructorInfo* FirstConstructor(const TypeInfo* type) {
    const auto constructors = type->GetConstructors(PublicInstance);
    return constructors.empty() ? nullptr : constructors.front();
}

// The declared types of an object type's public instance fields and properties.
std::vector<const TypeInfo*> ProvidedTypes(const TypeInfo* type) {
    std::vector<const TypeInfo*> provided;
    for (const auto* field : type->GetFields(PublicInstance))
        provided.push_back(field->FieldType());
    for (const auto* property : type->GetProperties(PublicInstance))
        if (property->CanRead()) provided.push_back(property->PropertyType());
    return provided;
}

// What an entry point offers: its own members, or for a builder those of the system it names. The
// builder is asked on a throw-away instance made with absent arguments.
std::vector<const TypeInfo*> ProvidedBy(const TypeInfo* entryPoint) {
    if (ComposerUtilities::GetComposerType(entryPoint) == ComposerType::SystemComposer)
        return ProvidedTypes(entryPoint);
    const ConstructorInfo* constructor = FirstConstructor(entryPoint);
    if (constructor == nullptr) return {};
    try {
        const ObjectRef scratch =
            constructor->Invoke(std::vector<ObjectRef>(constructor->Parameters().size()));
        auto builder = scratch.As<Foundation::ISystemBuilder>();
        if (!builder) return {};
        const TypeInfo* system = entryPoint->Registry().Find(builder->GetSystemType());
        return system != nullptr ? ProvidedTypes(system) : std::vector<const TypeInfo*>{};
    } catch (const std::exception&) {
        // A builder that cannot even be made empty provides nothing the report can name.
        return {};
    }
}

} // namespace

// ---- Build results -----------------------------------------------------------------------------

void BuildResults::Add(const TypeInfo* type, ObjectRef object) {
    if (!entries_.try_emplace(type, std::move(object)).second)
        throw System::ArgumentException(type->FullName() + " is already created!");
}

ObjectRef BuildResults::Find(const TypeInfo* type) const {
    const ObjectRef* object = entries_.TryGetValue(type);
    return object != nullptr ? *object : ObjectRef();
}

ComposerType ComposerUtilities::GetComposerType(const TypeInfo* type) {
    TypeRegistry& registry = type->Registry();
    if (registry.TypeOf<Foundation::ISystemBuilder>()->IsAssignableFrom(type))
        return ComposerType::SystemBuilder;
    if (registry.TypeOf<SystemComposition::ISystemComposer>()->IsAssignableFrom(type))
        return ComposerType::SystemComposer;
    throw System::ArgumentOutOfRangeException("type");
}

void ComposerRepository::AddComposerTypes(const std::vector<const TypeInfo*>& composerTypes) {
    for (const TypeInfo* type : composerTypes) {
        TypeRegistry& registry = type->Registry();
        if (!registry.TypeOf<Foundation::ISystemBuilder>()->IsAssignableFrom(type) &&
            !registry.TypeOf<SystemComposition::ISystemComposer>()->IsAssignableFrom(type))
            throw System::ArgumentException("Type " + type->Name() +
                                            " does not implement ISystemBuilder or ISystemComposer!");
        composerTypes_.push_back(type);
    }
}

void ComposerEntitiesRepository::AddProductsOf(const ObjectRef& object) {
    if (!object) return;
    const TypeInfo* type = object.GetType();
    for (const auto* field : type->GetFields(PublicInstance))
        buildResults_.Add(field->FieldType(), field->GetValue(object));
    for (const auto* property : type->GetProperties(PublicInstance))
        if (property->CanRead()) buildResults_.Add(property->PropertyType(), property->GetValue(object));
}

// ---- Resolution --------------------------------------------------------------------------------

int ParameterIndex::GetIndexForParameterOfType(const ConstructorInfo& constructor, std::size_t index) {
    const auto& parameters = constructor.Parameters();
    const TypeInfo* type = parameters[index].ParameterType;
    return static_cast<int>(std::count_if(parameters.begin(),
                                          parameters.begin() + static_cast<std::ptrdiff_t>(index),
                                          [type](const auto& p) { return p.ParameterType == type; }));
}

std::vector<ObjectRef> DependencyToInstanceMapper::GetDependencies(const ConstructorInfo& constructor,
                                                                   const TypeInfo* composerType) const {
    std::vector<ObjectRef> arguments;
    const auto& parameters = constructor.Parameters();
    arguments.reserve(parameters.size());
    for (std::size_t i = 0; i < parameters.size(); ++i)
        arguments.push_back(Resolve(parameters[i].ParameterType,
                                    ParameterIndex::GetIndexForParameterOfType(constructor, i),
                                    composerType));
    return arguments;
}

ObjectRef DependencyToInstanceMapper::Resolve(const TypeInfo* parameterType, int index,
                                              const TypeInfo* composerType) const {
    int seen = 0;
    for (const auto& value : configuration_->GetValueConfigurations()) {
        if (value.ComposerType != composerType || value.Type != parameterType) continue;
        if (seen++ == index) {
            if (value.Value) return value.Value;
            break;
        }
    }
    seen = 0;
    for (const auto& implementation : configuration_->GetImplementationConfigurations()) {
        if (implementation.ComposerType != composerType || implementation.Abstraction != parameterType)
            continue;
        if (seen++ != index) continue;
        const BuildResults& results = entities_->Results();
        if (results.Contains(implementation.Implementation))
            return results.Find(implementation.Implementation);
        for (const auto& [type, object] : results.Entries())
            if (object && object.GetType() == implementation.Implementation) return object;
        return {};
    }
    const BuildResults& results = entities_->Results();
    if (results.Contains(parameterType)) return results.Find(parameterType);
    if (!parameterType->IsInterface()) return {};
    ObjectRef found;
    int matches = 0;
    for (const auto& [type, object] : results.Entries()) {
        if (!parameterType->IsAssignableFrom(type)) continue;
        if (++matches > 1)
            throw System::InvalidOperationException(
                System::Format("Found more than one build result implementing from type {0} for usage as "
                               "parameter for a {1}. "
                               "Use InjectionConfiguration to specify the type to use.",
                               parameterType->FullName(), composerType->FullName()));
        found = object;
    }
    return found;
}

std::vector<ComposerInfo> MissingDependencies::GetComposersWithMissingDependencies(
    const std::vector<const TypeInfo*>& composerTypes) const {
    std::vector<ComposerInfo> infos;
    for (const TypeInfo* type : composerTypes) {
        const ConstructorInfo* constructor = FirstConstructor(type);
        if (constructor == nullptr) continue;
        const auto arguments = mapper_->GetDependencies(*constructor, type);
        ComposerInfo info{type, {}};
        for (std::size_t i = 0; i < arguments.size(); ++i)
            if (!arguments[i]) info.MissingArguments.push_back(constructor->Parameters()[i].ParameterType);
        if (!info.MissingArguments.empty()) infos.push_back(std::move(info));
    }
    return infos;
}

ObjectRef ComposerInstantiator::CreateInstance(const TypeInfo* type) {
    const auto constructors = type->GetConstructors(PublicInstance);
    if (constructors.size() > 1)
        throw System::InvalidOperationException("Composers can not have more than 1 constructor");
    if (constructors.empty())
        throw System::InvalidOperationException("Composers must have a constructor: " + type->FullName());
    const auto arguments = mapper_->GetDependencies(*constructors.front(), type);
    for (const ObjectRef& argument : arguments)
        if (!argument) return {};
    ObjectRef instance = constructors.front()->Invoke(arguments);
    entities_->BuildOrder().push_back(type);
    return instance;
}

// ---- The report ----------------------------------------------------------------------------------

std::string BootstrapExceptionMessageGenerator::Generate(const BootFailedData& data) {
    // Objects that a waiting entry point would provide once built are not root causes.
    std::vector<const TypeInfo*> provided;
    for (const ComposerInfo& info : data.ComposerInfos)
        for (const TypeInfo* type : ProvidedBy(info.ComposerType))
            provided.push_back(type);
    std::vector<ComposerInfo> roots;
    for (const ComposerInfo& info : data.ComposerInfos) {
        ComposerInfo root{info.ComposerType, {}};
        for (const TypeInfo* missing : info.MissingArguments)
            if (std::find(provided.begin(), provided.end(), missing) == provided.end())
                root.MissingArguments.push_back(missing);
        if (!root.MissingArguments.empty()) roots.push_back(std::move(root));
    }
    std::string message =
        "Failed booting. The following objects was not provided by any booted composer, nor "
        "provided as initialization objects:\n";
    for (const ComposerInfo& root : roots)
        for (const TypeInfo* missing : root.MissingArguments)
            message += "\t" + missing->FullName() + "\n";
    message += "The following composers failed booting due to these missing objects:\n";
    for (const ComposerInfo& root : roots) {
        message += "\t" + root.ComposerType->FullName() + ", missing parameters:\n";
        for (const TypeInfo* missing : root.MissingArguments)
            message += "\t\t" + missing->FullName() + "\n";
    }
    return message;
}

// ---- The boot loop -----------------------------------------------------------------------------

const BuildResults& AutomaticBootstrapper::Boot(const std::function<void(float)>& onProgress) {
    const std::vector<const TypeInfo*> entryPoints = composerRepository_->ToList();
    std::deque<const TypeInfo*> work(entryPoints.begin(), entryPoints.end());
    const std::size_t total = work.size();
    int attempt = 1;
    while (!work.empty()) {
        if (onProgress) onProgress(static_cast<float>(total - work.size()) / static_cast<float>(total));
        if (attempt > MAX_ITERATIONS) {
            const std::vector<const TypeInfo*> waiting(work.begin(), work.end());
            throw BootstrapException(BootstrapExceptionMessageGenerator::Generate(
                {missingDependencies_->GetComposersWithMissingDependencies(waiting)}));
        }
        const TypeInfo* type = work.front();
        work.pop_front();
        if (!TryBoot(type)) work.push_back(type);
        ++attempt;
    }
    return composerEntitiesRepository_->Results();
}

bool AutomaticBootstrapper::TryBoot(const TypeInfo* type) {
    const ObjectRef instance = composerInstantiator_->CreateInstance(type);
    if (!instance) return false;
    if (ComposerUtilities::GetComposerType(type) == ComposerType::SystemBuilder) {
        auto builder = instance.As<Foundation::ISystemBuilder>();
        composerEntitiesRepository_->AddProductsOf(registry_->Wrap(builder->Build()));
    } else {
        composerEntitiesRepository_->AddProductsOf(instance);
    }
    return true;
}

void AutomaticBootstrapper::AddBuildResult(const ObjectRef& objectInstance) {
    // Registered under its run-time type, which a null object does not have.
    if (!objectInstance) throw System::ArgumentNullException("objectInstance");
    composerEntitiesRepository_->Results().Add(objectInstance.GetType(), objectInstance);
}

void AutomaticBootstrapper::AddBuildResults(const std::vector<ObjectRef>& objectInstances) {
    for (const ObjectRef& object : objectInstances)
        AddBuildResult(object);
}

BootstrapperObjects AutomaticBootstrapperFactory::Create(TypeRegistry& registry) {
    auto configurationRepository = std::make_shared<Configuration::ConfigurationRepository>();
    auto injectionConfiguration =
        std::make_shared<Configuration::InjectionConfiguration>(registry, configurationRepository);
    auto composerRepository = std::make_shared<ComposerRepository>();
    auto entities = std::make_shared<ComposerEntitiesRepository>();
    auto mapper = std::make_shared<DependencyToInstanceMapper>(entities, configurationRepository);
    auto missing = std::make_shared<MissingDependencies>(mapper);
    auto instantiator = std::make_shared<ComposerInstantiator>(mapper, entities);
    auto bootstrapper = std::make_shared<AutomaticBootstrapper>(registry, composerRepository, missing,
                                                                entities, instantiator);
    auto constants = std::make_shared<Foundation::ConstantsProvider>();
    constants->AddConstantRepositories(Foundation::ConstantsTypeIterator(&registry).GetConstantsTypes());
    entities->Results().Add(registry.TypeOf<Foundation::ConstantsProvider>(), registry.Wrap(constants));
    return {bootstrapper, injectionConfiguration, composerRepository, configurationRepository};
}

// ---- Configuration checks ------------------------------------------------------------------------

namespace Configuration {

void CheckAbstraction(const TypeInfo* abstraction) {
    if (!abstraction->IsAbstract())
        throw System::ArgumentException(System::Format(
            "Type {0} is not abstract. Please provide a abstract type or an interface type as an abstraction",
            abstraction->FullName()));
}

void CheckImplementor(const TypeInfo* implementor) {
    if (implementor->IsAbstract())
        throw System::ArgumentException(
            System::Format("Type {0} cannot be abstract. Please provide the type of an implementation",
                           implementor->FullName()));
}

} // namespace Configuration

} // namespace KorvaneModules::Bootstrapping
