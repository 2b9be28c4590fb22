/*
 * Turns scanned types into producers and finds the producers that can supply a wanted type. An
 * enumerator picks types by assembly and namespace, each creator decides whether it can handle a
 * type, and Producers keeps the result of the first creator that does. A producer states up front
 * what it yields and which injections it needs; Construct then takes those injections in the same
 * order and wraps the object in a Product. A composite Product also offers the public members of
 * its object, a single one just the object itself.
 */
#include "core/di/Producers.h"

#include "base/reflection/AssemblyFilter.h"
#include "core/di/Errors.h"
#include "core/di/SystemComposition.h"
#include "platform/system/Exceptions.h"

#include <algorithm>

namespace KorvaneModules::DI {

using ReflectionUtilities::BindingFlags;

namespace {

constexpr BindingFlags PublicMembers = BindingFlags::Public | BindingFlags::Instance | BindingFlags::Static;
constexpr BindingFlags PublicConstructors = BindingFlags::Public | BindingFlags::Instance;
constexpr BindingFlags AnyConstructors =
    BindingFlags::Public | BindingFlags::NonPublic | BindingFlags::Instance;

std::string NoPublicConstructor(const std::string& kind, const TypeInfo* type) {
    return kind + " '" + type->FullName() + "' in assembly '" +
           (type->Assembly() ? type->Assembly()->SimpleName() : "") +
           "' has no public constructors. Ensure the class has a public constructor, or if the constructor "
           "was stripped by "
           "the linker's code stripping, list the type in the build's file of types to keep.";
}

// Keeps the first position of an item. The search is linear, which suits the short candidate lists
// it is used for.
template <class T> void AppendOnce(std::vector<T>& list, const T& item) {
    if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

} // namespace

// ---- Products --------------------------------------------------------------------------------

Product::Product(ObjectRef wrappedObject, DI::Anatomy anatomy) : wrapped(std::move(wrappedObject)) {
    // Members are read once, here, so the object must be fully built by now; a member assigned
    // later is not seen. Properties that can't be read are passed over.
    if (anatomy != DI::Anatomy::Composite || !wrapped) return;
    const TypeInfo* actual = wrapped.GetType();
    for (const auto* field : actual->GetFields(PublicMembers))
        instances.push_back(field->GetValue(wrapped));
    for (const auto* property : actual->GetProperties(PublicMembers))
        if (property->CanRead()) instances.push_back(property->GetValue(wrapped));
}

// The wrapped object itself goes before its members, and among members the first match wins,
// fields before properties. An empty answer is remembered as well, so a type that wasn't found is
// not searched for again.
ObjectRef Product::GetInstance(const TypeInfo* type) {
    auto it = lookupCache.find(type);
    if (it != lookupCache.end()) return it->second;
    ObjectRef answer;
    if (wrapped.IsInstanceOf(type)) {
        answer = wrapped;
    } else {
        for (const ObjectRef& instance : instances)
            if (instance.IsInstanceOf(type)) {
                answer = instance;
                break;
            }
    }
    lookupCache.emplace(type, answer);
    return answer;
}

std::string Product::ToString() const {
    return wrapped ? wrapped.GetType()->Name() + " (Wrapped)" : "Null (Wrapped)";
}

// Treated as Single, so the members of a supplied object are not offered separately. It owns its
// producer, and the raw pointer in the base refers to that.
CustomInstance::CustomInstance(ObjectRef instance)
    : Product(std::move(instance), DI::Anatomy::Single),
      ownProducer_(std::make_shared<CustomInstanceProducer>()) {
    producer = ownProducer_.get();
}

std::string CustomInstance::GetTypeName() const {
    return wrapped ? wrapped.GetType()->Name() : "null";
}

// This producer marks an object that already exists. It can neither construct nor be matched, so
// it must not be put among the producers that FindProducers searches.
std::shared_ptr<IProduct> CustomInstanceProducer::Construct(const std::vector<ObjectRef>&) {
    throw System::NotImplementedException("The method or operation is not implemented.");
}

std::optional<ProducedType> CustomInstanceProducer::FindMatchingOutput(const TypeInfo*) const {
    throw System::NotImplementedException("The method or operation is not implemented.");
}

// ---- Producers -------------------------------------------------------------------------------

std::string Producer::Name() const {
    return constructingType ? constructingType->Name() : "";
}
std::string Producer::ToString() const {
    return Name() + " wrapped by (" + KindName() + ")";
}

// Outputs are tried in the order they were added, and the first fit is returned with its label.
std::optional<ProducedType> Producer::FindMatchingOutput(const TypeInfo* wantedType) const {
    for (const ProducedType& produced : producingTypes) {
        // Covers the exact type as well as base types and interfaces. The generic test below is
        // reached only when this fails.
        if (wantedType->IsAssignableFrom(produced.Type)) return produced;
        // A wanted open generic definition against a generic class implementing it.
        if (wantedType->IsGenericType() && produced.Type->IsGenericType() &&
            wantedType->GenericArity() == produced.Type->GenericArity()) {
            // For a wanted open IRepo<T>, a produced Repo<Foo> implementing IRepo<Foo> fits,
            // because the interface's definition is the wanted type. A produced Pair<A, B> with
            // the same interface does not get here, since its arity is 2 and not 1.
            for (const TypeInfo* i : produced.Type->GetInterfaces())
                if (i->IsGenericType() && i->GenericTypeDefinition() == wantedType) return produced;
        }
    }
    return std::nullopt;
}

// Works from the type alone, so a producer can announce its outputs before anything is built. The
// member name becomes the label that distinguishes outputs of equal type.
void Producer::AddPublicMembersOf(const TypeInfo* type) {
    for (const auto* field : type->GetFields(PublicMembers))
        producingTypes.push_back({field->FieldType(), field->Name()});
    for (const auto* property : type->GetProperties(PublicMembers))
        producingTypes.push_back({property->PropertyType(), property->Name()});
}

// Keeps the parameter order. Construct passes its values on by position, so they have to arrive in
// this order.
void Producer::AddInjections(const std::vector<ReflectionUtilities::ParameterInfo>& parameters) {
    for (const auto& parameter : parameters)
        injectionsNeeded.emplace_back(parameter.ParameterType, parameter.Name);
}

// Non-public constructors count too, unlike for builders and composers. With several constructors
// the first listed one is used, and its parameters become the injections.
ClassProducer::ClassProducer(const TypeInfo* type) {
    constructingType = type;
    producingTypes.push_back({type, type->Name()});
    const auto constructors = type->GetConstructors(AnyConstructors);
    if (constructors.empty()) throw System::Exception("Cannot find constructor for " + type->Name());
    constructorInfo_ = constructors.front();
    AddInjections(constructorInfo_->Parameters());
}

std::shared_ptr<IProduct> ClassProducer::Construct(const std::vector<ObjectRef>& injections) {
    return std::make_shared<Product>(constructorInfo_->Invoke(injections), DI::Anatomy::Single);
}

// The outputs belong to the system and not to the builder, so the system's type has to be known
// during the scan. The builder's constructor is therefore run once extra and must cope with empty
// arguments.
AutoSystemBuilderProducer::AutoSystemBuilderProducer(const TypeInfo* builderType) {
    constructingType = builderType;
    const auto constructors = builderType->GetConstructors(PublicConstructors);
    if (constructors.empty())
        throw System::InvalidOperationException(NoPublicConstructor("ISystemBuilder", builderType));
    constructorInfo_ = constructors.front();
    // A throw-away builder made with absent arguments names the system it builds.
    const ObjectRef scratch =
        constructorInfo_->Invoke(std::vector<ObjectRef>(constructorInfo_->Parameters().size()));
    auto builder = scratch.As<Foundation::ISystemBuilder>();
    if (!builder)
        throw System::InvalidCastException(builderType->FullName() +
                                           " is not registered as an ISystemBuilder");
    // Looked up in the builder's own registry, so the system type must be registered there before
    // the scan.
    const TypeInfo* systemType = builderType->Registry().Find(builder->GetSystemType());
    if (systemType == nullptr)
        throw System::InvalidOperationException("The system type of " + builderType->FullName() +
                                                " is not registered");
    AddPublicMembersOf(systemType);
    AddInjections(constructorInfo_->Parameters());
}

// The cast was checked in the constructor. What is wrapped is the system returned by Build; the
// builder is used for this call and not kept by the product.
std::shared_ptr<IProduct> AutoSystemBuilderProducer::Construct(const std::vector<ObjectRef>& injections) {
    auto builder = constructorInfo_->Invoke(injections).As<Foundation::ISystemBuilder>();
    return std::make_shared<Product>(constructingType->Registry().Wrap(builder->Build()),
                                     DI::Anatomy::Composite);
}

StaticSystemBuilderAsProducer::StaticSystemBuilderAsProducer(const TypeInfo* type) {
    constructingType = type;
    // Whatever fails in this block, including the two throws below, leaves as one
    // ReflectionGatheringException that names the type and drops the detailed cause.
    try {
        // A method named Build is preferred; failing that, the first public static method listed
        // is taken, whatever its name.
        buildMethod_ = type->GetMethod("Build", PublicMembers);
        if (buildMethod_ == nullptr)
            for (const auto* m : type->GetMethods(BindingFlags::Public | BindingFlags::Static)) {
                buildMethod_ = m;
                break;
            }
        if (buildMethod_ == nullptr) throw System::Exception("no public static method");
        // Checked before AddPublicMembersOf, which would dereference the missing type.
        if (buildMethod_->ReturnType() == nullptr) throw System::Exception("no return type");
        AddInjections(buildMethod_->Parameters());
        AddPublicMembersOf(buildMethod_->ReturnType());
    } catch (const std::exception&) {
        throw ReflectionGatheringException("Error building info on " + type->ToString());
    }
}

std::shared_ptr<IProduct> StaticSystemBuilderAsProducer::Construct(const std::vector<ObjectRef>& injections) {
    return std::make_shared<Product>(buildMethod_->Invoke(ObjectRef(), injections), DI::Anatomy::Composite);
}

// A composer is itself the system: its own public members are the outputs, so no trial object is
// needed to learn them.
SystemComposerProducer::SystemComposerProducer(const TypeInfo* type) {
    constructingType = type;
    AddPublicMembersOf(type);
    const auto constructors = type->GetConstructors(PublicConstructors);
    if (constructors.empty())
        throw System::InvalidOperationException(NoPublicConstructor("ISystemComposer", type));
    constructorInfo_ = constructors.front();
    AddInjections(constructorInfo_->Parameters());
}

std::shared_ptr<IProduct> SystemComposerProducer::Construct(const std::vector<ObjectRef>& injections) {
    return std::make_shared<Product>(constructorInfo_->Invoke(injections), DI::Anatomy::Composite);
}

// Asks for one injection per element type. For types A and B the producer needs two values, and
// Construct makes a list of those two.
ListOfInstancesProducer::ListOfInstancesProducer(const TypeInfo* typeOfList,
                                                 const std::vector<const TypeInfo*>& typesToInject) {
    constructingType = typeOfList;
    producingTypes.push_back({typeOfList, typeOfList->Name()});
    for (const TypeInfo* t : typesToInject)
        injectionsNeeded.emplace_back(t, t->Name());
}

std::shared_ptr<IProduct> ListOfInstancesProducer::Construct(const std::vector<ObjectRef>& injections) {
    // Single, because consumers want the list as a whole and not its members.
    return std::make_shared<Product>(constructingType->MakeList(injections), DI::Anatomy::Single);
}

// ---- Creators --------------------------------------------------------------------------------

std::shared_ptr<IProducer> CreatorOfAutoSystemBuilders::MakeProducerFromScannedType(const TypeInfo* type) {
    const TypeInfo* builder = type->Registry().TypeOf<Foundation::ISystemBuilder>();
    // The interface test is needed because ISystemBuilder is assignable from itself and would
    // otherwise be taken for a builder.
    if (type->IsInterface() || !builder->IsAssignableFrom(type)) return nullptr;
    return std::make_shared<AutoSystemBuilderProducer>(type);
}

std::shared_ptr<IProducer> CreatorOfStaticSystemBuilders::MakeProducerFromScannedType(const TypeInfo* type) {
    const std::string suffix = "SystemBuilder";
    const std::string& name = type->Name();
    // The length test has to come first, or the unsigned subtraction would wrap for short names.
    // AudioSystemBuilder has 18 characters and the suffix 13, so the comparison starts at 5 and
    // matches; Builder, with 7, is turned down.
    if (type->IsInterface() || name.size() < suffix.size() ||
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
        return nullptr;
    // A public constructor with parameters suggests an object meant to be created, so the type is
    // left to the creators that follow.
    for (const auto* c : type->GetConstructors(PublicConstructors))
        if (!c->Parameters().empty()) return nullptr;
    if (type->GetMethods(BindingFlags::Public | BindingFlags::Static).empty()) return nullptr;
    return std::make_shared<StaticSystemBuilderAsProducer>(type);
}

std::shared_ptr<IProducer> CreatorOfSystemComposers::MakeProducerFromScannedType(const TypeInfo* type) {
    const TypeInfo* composer = type->Registry().TypeOf<SystemComposition::ISystemComposer>();
    if (type->IsInterface() || !composer->IsAssignableFrom(type)) return nullptr;
    return std::make_shared<SystemComposerProducer>(type);
}

std::shared_ptr<IProducer> CreatorOfNormalClasses::MakeProducerFromScannedType(const TypeInfo* type) {
    if (!type->IsClass() || type->IsInterface() || type->IsPrimitive() || type->IsAbstract() ||
        type->IsEnum() || type->IsDelegate())
        return nullptr;
    // ClassProducer throws for a type without constructors; leaving such types out here keeps the
    // scan going.
    if (type->GetConstructors(AnyConstructors).empty()) return nullptr;
    return std::make_shared<ClassProducer>(type);
}

// ---- Registry --------------------------------------------------------------------------------

Producers::Producers(const std::vector<const TypeInfo*>& typeCollection,
                     const std::vector<std::shared_ptr<IProducerCreator>>& producerCreators) {
    const std::vector<std::shared_ptr<IProducerCreator>> creators = producerCreators;
    for (const TypeInfo* type : typeCollection) {
        if (type == nullptr || type->IsCompilerGenerated()) continue;
        std::shared_ptr<IProducer> made;
        for (const auto& creator : creators) {
            // The first creator to return a producer decides, so a type gets at most one and the
            // order of creators sets priority.
            made = creator->MakeProducerFromScannedType(type);
            if (made) break;
        }
        if (!made) continue;
        producers_.push_back(made);
        // Keeps scan order for GetAllProducers, while producers_ is sorted below.
        scanned_.push_back(made);
        directTypeSupport_[type] = made.get();
        if (auto* producer = dynamic_cast<Producer*>(made.get());
            producer != nullptr && UseCachedCandidates) {
            // Indexes the producer under the type it is made from, the types it yields and the
            // interfaces of those. These keys often coincide, as for a plain class that yields
            // itself, so AppendOnce prevents a double entry that would look like two candidates.
            AppendOnce(cachedCandidatesPerProducer_[producer->ConstructingType()], made.get());
            for (const ProducedType& produced : producer->ProducingTypes()) {
                AppendOnce(cachedCandidatesPerProducer_[produced.Type], made.get());
                for (const TypeInfo* i : produced.Type->GetInterfaces())
                    AppendOnce(cachedCandidatesPerProducer_[i], made.get());
            }
        }
    }
    // Higher categories come first, and equal ones keep scan order because the sort is stable.
    // Moving the shared pointers leaves the raw pointers in the maps valid. The candidate lists
    // filled above stay in scan order.
    std::stable_sort(producers_.begin(), producers_.end(),
                     [](const auto& a, const auto& b) { return a->Category() > b->Category(); });
}

// Tries the index from the scan, then answers remembered from earlier searches, and only then
// searches all producers. An entry in the index ends the lookup without a search.
const std::vector<IProducer*>& Producers::FindProducers(const TypeInfo* t) {
    if (UseCachedCandidates) {
        auto cached = cachedCandidatesPerProducer_.find(t);
        if (cached != cachedCandidatesPerProducer_.end()) return cached->second;
    }
    auto remembered = cachedProducersForType_.find(t);
    if (remembered != cachedProducersForType_.end()) return remembered->second;
    std::vector<IProducer*> found;
    auto direct = directTypeSupport_.find(t);
    // The producer made from this very type goes first, ahead of category order; AppendOnce keeps
    // the loop below from adding it again.
    if (direct != directTypeSupport_.end()) found.push_back(direct->second);
    for (const auto& producer : producers_)
        if (producer->FindMatchingOutput(t)) AppendOnce(found, producer.get());
    // Assigning returns the stored vector, so the caller gets a reference into the map and not to
    // the local list. An empty result is stored too, which spares a repeated search.
    return cachedProducersForType_[t] = std::move(found);
}

// Compares types exactly, so a producer that wants a base type of t is not found. One that wants t
// in two parameters appears twice.
std::vector<IProducer*> Producers::FindProducersInjectingType(const TypeInfo* t) const {
    std::vector<IProducer*> result;
    for (const auto& producer : producers_)
        for (const WantedInjection& injection : producer->InjectionsNeeded())
            if (injection.Type == t) result.push_back(producer.get());
    return result;
}

std::vector<IProducer*> Producers::GetAllProducers() const {
    std::vector<IProducer*> result;
    for (const auto& p : scanned_)
        result.push_back(p.get());
    return result;
}

// ---- Type enumeration --------------------------------------------------------------------------

std::vector<const ReflectionUtilities::AssemblyInfo*> ConfigurableTypeEnumeratorBase::GetAssemblies() {
    assemblyWhiteList = GetAssemblyNameWhiteList();
    const TypeRegistry& r = registry_ != nullptr ? *registry_ : TypeRegistry::Default();
    std::vector<const ReflectionUtilities::AssemblyInfo*> result;
    for (const auto* assembly : r.Assemblies()) {
        const std::string simple = assembly->SimpleName();
        for (const std::string& entry : assemblyWhiteList)
            if (simple.find(entry) != std::string::npos) {
                result.push_back(assembly);
                break;
            }
    }
    return result;
}

std::vector<const TypeInfo*> ConfigurableTypeEnumeratorBase::Enumerate() {
    namespaceBlackList = GetNamespaceBlackList();
    std::vector<const TypeInfo*> result;
    for (const auto* assembly : GetAssemblies())
        for (const TypeInfo* type : assembly->Types()) {
            const std::string& ns = type->Namespace();
            // Types without a namespace are kept. Entries match as substrings, so ".UnitTest"
            // leaves out "Game.UnitTests" but not a namespace that is just "UnitTest", as the dot
            // is part of the entry.
            const bool excluded =
                !ns.empty() &&
                std::any_of(namespaceBlackList.begin(), namespaceBlackList.end(),
                            [&](const std::string& e) { return ns.find(e) != std::string::npos; });
            if (!excluded) result.push_back(type);
        }
    return result;
}

// Two kinds of assembly are scanned by default: the game's own and those with this text in their
// name.
std::vector<std::string> DefaultKorvaneTypeEnumerator::GetAssemblyNameWhiteList() const {
    return {ReflectionUtilities::GameAssemblySimpleName, "com.korvane"};
}

std::vector<std::string> DefaultKorvaneTypeEnumerator::GetNamespaceBlackList() const {
    return {".UnitTest"};
}

} // namespace KorvaneModules::DI
