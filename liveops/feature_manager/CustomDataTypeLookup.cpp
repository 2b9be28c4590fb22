/*
 * Turns the class names stored with feature states into the JSON descriptors that decode them, and
 * back. FeatureTypeLookup asks Find, which corrects the stored name against a map of known
 * classes, has FeatureStateClasses resolve it and caches both answers until a generation counter
 * moves. FeatureStateClasses learns assembly-qualified names from the baked text list and can fall
 * back on a reflection registry. The other classes produce the table from feature type to its two
 * state classes, out of the baked text, the codecs' records or the handler classes. Lookup, names
 * and baked table are held per engine context, each behind its own mutex.
 */
#include "liveops/feature_manager/CustomDataTypeLookup.h"

#include "base/logging/Log.h"
#include "base/reflection/AssembliesScanner.h"
#include "base/reflection/TypeRegistry.h"
#include "core/json/Record.h"
#include "liveops/feature_manager/FeatureCustomDataTypes.h"
#include "liveops/feature_manager/FeatureDataClasses.h"
#include "liveops/feature_manager/IFeatureManager.h"
#include "liveops/feature_manager/LogCategory.h"
#include "platform/engine/storage/Resources.h"
#include "platform/engine/storage/TextAsset.h"
#include "platform/system/Context.h"
#include "platform/system/Format.h"

#include <algorithm>
#include <memory>
#include <mutex>

namespace KorvaneModules::FeatureManager {

namespace {

using JSON::TypeDescriptor;
using JSON::TypeOf;
using ReflectionUtilities::TypeInfo;
using ReflectionUtilities::TypeRegistry;

const TypeDescriptor& InstanceBase() {
    return TypeOf<DataClasses::FeatureInstanceCustomData>();
}
const TypeDescriptor& TypeBase() {
    return TypeOf<DataClasses::FeatureTypeCustomData>();
}

// A missing and an empty list throw different exceptions. EnsureLearnt logs them and goes on;
// BakedCustomDataTypes lets them reach its caller.
std::string ReadResourceText() {
    const std::string path = Constants::ResourcesCustomDataTypesPath();
    const auto asset = Engine::Resources::Load<Engine::TextAsset>(path);
    if (!asset) throw CustomDataTypesFileNotFoundException(path);
    if (asset->text().empty()) throw EmptyCustomDataTypesException(path);
    return asset->text();
}

// The state classes the codecs baked, named as the save data names them: the shape of the baked
// list, with the records this build decodes.
class BakedRecordsCustomDataTypes final : public ICustomDataTypesMap {
public:
    const CustomDataTypesTable& GetCustomDataTypes() override {
        const std::uint64_t generation = FeatureCustomDataTypes::Instance().Generation();
        // built_ is needed beside the counter because generation_ starts at 0, which may also be
        // the source's first value. The class has no lock of its own: Find uses it with the
        // lookup's mutex held.
        if (!built_ || generation != generation_) {
            FeatureStateClasses& names = FeatureStateClasses::Instance();
            table_ = CustomDataTypesTable();
            for (const auto& entry : FeatureCustomDataTypes::Instance().Entries()) {
                CustomDataTypes types;
                if (entry.instanceData)
                    types.FeatureInstanceCustomData = {names.AssemblyQualifiedNameOf(*entry.instanceData),
                                                       entry.instanceData};
                if (entry.typeData)
                    types.FeatureTypeCustomData = {names.AssemblyQualifiedNameOf(*entry.typeData),
                                                   entry.typeData};
                // An entry without records still gets a row with empty classes, and a later entry
                // of the same feature type replaces an earlier one.
                table_.insert_or_assign(entry.featureTypeName, std::move(types));
            }
            built_ = true;
            generation_ = generation;
        }
        return table_;
    }

private:
    CustomDataTypesTable table_;
    bool built_ = false;
    std::uint64_t generation_ = 0;
};

// The generation starts at the largest value, so the first Find sees a mismatch and adopts the
// current one. There are two descriptor caches because the same name can be right for one kind and
// null for the other.
struct Lookup {
    std::mutex mutex;
    std::uint64_t generation = ~std::uint64_t{0};
    std::map<std::string, std::string> corrected;
    std::map<std::string, const TypeDescriptor*> instanceTypes;
    std::map<std::string, const TypeDescriptor*> typeTypes;
    std::shared_ptr<ICustomDataTypesMap> handlerMap;
    std::size_t registryLookups = 0;

    void DropWhenStale() {
        // Folds two counters into one, so a step of either makes the caches stale. The factor
        // keeps pairs apart that a plain sum would merge: (2, 6) gives 2000012 and (3, 5) gives
        // 3000014. The handler map and the lookup count survive the clearing.
        const std::uint64_t now = FeatureCustomDataTypes::Instance().Generation() * 1000003u +
                                  FeatureStateClasses::Instance().Generation();
        if (now == generation) return;
        generation = now;
        corrected.clear();
        instanceTypes.clear();
        typeTypes.clear();
    }
};

// Per engine context, as the baked table below: a test's handlers and answers go with it.
Lookup& TheLookup() {
    return System::Context::Get<Lookup>();
}

// The optional tells a list not read yet from one that was read and has no rows.
struct Baked {
    std::mutex mutex;
    std::optional<CustomDataTypesTable> table;
};

Baked& TheBaked() {
    return System::Context::Get<Baked>();
}

// Whether a resolved record is a state of the asked kind.
bool IsOfKind(const TypeDescriptor* type, bool instance) {
    if (type == nullptr) return false;
    if (type == &InstanceBase()) return instance;
    if (type == &TypeBase()) return !instance;
    const std::string fullName = FeatureCustomDataTypes::NameOf(*type);
    const FeatureCustomDataTypes& table = FeatureCustomDataTypes::Instance();
    if (table.FindInstanceDataType(fullName) == type) return instance;
    if (table.FindTypeDataType(fullName) == type) return !instance;
    // A record in neither table, such as one known only to the reflection registry, cannot be
    // sorted and passes for both kinds.
    return true;
}

// Answers null for an empty name, for one that does not resolve and for a state known to be of the
// other kind. The mutex is held to the end, also while the handler map is asked, so a map must not
// call back into FeatureTypeLookup: std::mutex is not recursive. Resolving may load the name list
// and raise the generation; the next call then drops what this one cached and works it out again.
const TypeDescriptor* Find(const std::string& name, bool instance) {
    if (name.empty()) return nullptr;
    Lookup& lookup = TheLookup();
    std::lock_guard lock(lookup.mutex);
    lookup.DropWhenStale();
    std::string correctedName;
    if (auto found = lookup.corrected.find(name); found != lookup.corrected.end()) {
        correctedName = found->second;
    } else {
        if (!lookup.handlerMap) lookup.handlerMap = std::make_shared<BakedRecordsCustomDataTypes>();
        correctedName = AssemblyQualifiedNameResolver(lookup.handlerMap).GetCorrectQualifiedNameFor(name);
        lookup.corrected.emplace(name, correctedName);
    }
    auto& cache = instance ? lookup.instanceTypes : lookup.typeTypes;
    // A cached null is an answer as well, so an unknown name is not resolved again until the
    // generation changes.
    if (auto found = cache.find(correctedName); found != cache.end()) return found->second;
    ++lookup.registryLookups;
    const TypeDescriptor* type = FeatureStateClasses::Instance().Resolve(correctedName).Descriptor;
    if (!IsOfKind(type, instance)) type = nullptr;
    cache.emplace(correctedName, type);
    return type;
}

} // namespace

std::string Constants::ResourcesCustomDataTypesPath() {
    return "FeatureManager/FeatureManagerBakedCustomDataTypes";
}

// The resource path has no extension, but the file on disk does: a dataPath of "Data" gives
// Data/Resources/FeatureManager/FeatureManagerBakedCustomDataTypes.txt.
std::string Constants::AbsoluteResourcesCustomDataTypesPath(const std::string& dataPath) {
    return dataPath + "/Resources/" + ResourcesCustomDataTypesPath() + ".txt";
}

// ---- FeatureStateClasses ---------------------------------------------------------------------

FeatureStateClasses::FeatureStateClasses() = default;

namespace {
// Per engine context: the names a test learns go with it; made on first ask, from any thread.
struct ClassesHeld {
    std::once_flag made;
    std::unique_ptr<FeatureStateClasses> classes;
};
} // namespace

FeatureStateClasses& FeatureStateClasses::Instance() {
    ClassesHeld& held = System::Context::Get<ClassesHeld>();
    std::call_once(held.made, [&held] { held.classes.reset(new FeatureStateClasses()); });
    return *held.classes;
}

// The flag is claimed under the lock, but the list is read after its release, because LearnNames
// takes the same mutex. Setting it before the read also means that a failed read is not repeated
// on every call; Reset clears it for another try. With no resource root the flag stays false, so
// later calls check again.
void FeatureStateClasses::EnsureLearnt() {
    {
        std::lock_guard lock(mutex_);
        if (learntResource_) return;
        // Without a resource folder (a headless test) there is nothing to learn; the game sets it
        // before anything is read.
        if (Engine::Resources::Root().empty()) return;
        learntResource_ = true;
    }
    try {
        LearnNames(ReadResourceText());
    } catch (const std::exception& e) {
        // Without the list the classes keep their full names alone; nothing stored is lost.
        const std::string error = e.what();
        KorvaneLogging::Log::Error(FeatureManagerLogCategory::Instance(), [error] { return error; });
    }
}

// Each line is split at semicolons; the first field is skipped and the others are class names,
// stored under their full name. From "Race;Game.RaceState, Game" the field "Game.RaceState, Game"
// is kept under "Game.RaceState". Names add to those learnt before, and a repeated full name takes
// the latest spelling.
void FeatureStateClasses::LearnNames(const std::string& bakedText) {
    std::lock_guard lock(mutex_);
    std::size_t start = 0;
    // start equals the size when the text ends in a line break: "a;X" plus a break has size 4, and
    // start becomes 4. substr still accepts that position and gives an empty line, after which the
    // loop breaks.
    while (start <= bakedText.size()) {
        const auto end = bakedText.find('\n', start);
        const std::string line =
            bakedText.substr(start, end == std::string::npos ? std::string::npos : end - start);
        std::size_t fieldStart = line.find(';');
        while (fieldStart != std::string::npos) {
            const auto fieldEnd = line.find(';', fieldStart + 1);
            const std::string field =
                line.substr(fieldStart + 1,
                            fieldEnd == std::string::npos ? std::string::npos : fieldEnd - fieldStart - 1);
            if (!field.empty()) namesByFullName_[StateClass::FullNameOf(field)] = field;
            fieldStart = fieldEnd;
        }
        if (end == std::string::npos) break;
        start = end + 1;
    }
    // Names given directly count as learnt, so the resource is not read on top of them. The new
    // generation makes Find drop answers based on the old names.
    learntResource_ = true;
    ++generation_;
}

// The registry is not owned and must outlive its use here; null detaches it.
void FeatureStateClasses::SetReflectionRegistry(const ReflectionUtilities::TypeRegistry* registry) {
    std::lock_guard lock(mutex_);
    reflection_ = registry;
    ++generation_;
}

void FeatureStateClasses::Reset() {
    std::lock_guard lock(mutex_);
    namesByFullName_.clear();
    reflection_ = nullptr;
    learntResource_ = false;
    // The counter goes on rising instead of returning to 0, since the lookup compares it with the
    // value it last saw.
    ++generation_;
}

std::uint64_t FeatureStateClasses::Generation() {
    std::lock_guard lock(mutex_);
    return generation_;
}

// Reads reflection_ without locking, so the caller must hold mutex_, as Resolve does. The
// reflection registry is asked last and helps only for a class with a type id.
const TypeDescriptor* FeatureStateClasses::DescriptorByFullName(const std::string& fullName) const {
    if (fullName == FeatureCustomDataTypes::NameOf(InstanceBase())) return &InstanceBase();
    if (fullName == FeatureCustomDataTypes::NameOf(TypeBase())) return &TypeBase();
    const FeatureCustomDataTypes& table = FeatureCustomDataTypes::Instance();
    if (const TypeDescriptor* found = table.FindInstanceDataType(fullName)) return found;
    if (const TypeDescriptor* found = table.FindTypeDataType(fullName)) return found;
    if (reflection_ != nullptr) {
        const TypeInfo* info = reflection_->FindByFullName(fullName);
        if (info != nullptr && info->TypeId()) return JSON::Detail::FindRuntimeType(*info->TypeId());
    }
    return nullptr;
}

// Needs mutex_ held. The learnt spelling wins, then the fixed assembly of the two bases, then the
// assembly from reflection; failing these, the bare full name stands for the class.
std::string FeatureStateClasses::KnownNameLocked(const std::string& fullName) {
    if (auto found = namesByFullName_.find(fullName); found != namesByFullName_.end()) return found->second;
    if (fullName == FeatureCustomDataTypes::NameOf(InstanceBase()) ||
        fullName == FeatureCustomDataTypes::NameOf(TypeBase()))
        return fullName + ", " + FEATURE_MANAGER_ASSEMBLY;
    if (reflection_ != nullptr) {
        const TypeInfo* info = reflection_->FindByFullName(fullName);
        if (info != nullptr && info->Assembly() != nullptr)
            return fullName + ", " + info->Assembly()->FullName();
    }
    return fullName;
}

// The match is exact: if "Game.RaceState, Game" is the known name, "Game.RaceState" alone finds
// the descriptor but fails the comparison and yields an empty StateClass. Find therefore corrects
// names before it asks. EnsureLearnt must run before the lock, as it takes the same mutex.
StateClass FeatureStateClasses::Resolve(const std::string& assemblyQualifiedName) {
    EnsureLearnt();
    const std::string fullName = StateClass::FullNameOf(assemblyQualifiedName);
    std::lock_guard lock(mutex_);
    const TypeDescriptor* type = DescriptorByFullName(fullName);
    if (type == nullptr || KnownNameLocked(fullName) != assemblyQualifiedName) return {};
    return {assemblyQualifiedName, type};
}

std::string FeatureStateClasses::AssemblyQualifiedNameOf(const TypeDescriptor& type) {
    EnsureLearnt();
    std::lock_guard lock(mutex_);
    return KnownNameLocked(FeatureCustomDataTypes::NameOf(type));
}

// ---- Baked list ------------------------------------------------------------------------------

const CustomDataTypesTable& BakedCustomDataTypes::GetCustomDataTypes() {
    Baked& baked = TheBaked();
    {
        // Reading and parsing happen without the lock, so two threads may both do it; the first to
        // store wins and the other's copy is dropped, which keeps references already handed out
        // intact. Do not hold such a reference across LoadFromText, which replaces the contents,
        // or Reset, which destroys them.
        std::lock_guard lock(baked.mutex);
        if (baked.table) return *baked.table;
    }
    const std::string text = ReadResourceText();
    FeatureStateClasses::Instance().LearnNames(text);
    CustomDataTypesTable table = CsvCustomDataTypeSerializer().Deserialize(text);
    std::lock_guard lock(baked.mutex);
    if (!baked.table) baked.table = std::move(table);
    return *baked.table;
}

// Parsing comes before the assignment, so if it throws, the former table stays, though the names
// are learnt by then.
void BakedCustomDataTypes::LoadFromText(const std::string& text) {
    FeatureStateClasses::Instance().LearnNames(text);
    CustomDataTypesTable table = CsvCustomDataTypeSerializer().Deserialize(text);
    std::lock_guard lock(TheBaked().mutex);
    TheBaked().table = std::move(table);
}

void BakedCustomDataTypes::Reset() {
    std::lock_guard lock(TheBaked().mutex);
    TheBaked().table.reset();
}

std::optional<CustomDataTypes> HandlerCustomDataTypesRepository::Get(const std::string& featureTypeName) {
    // The codecs bake each listed type's records into the game; the list names them.
    const FeatureCustomDataTypes& table = FeatureCustomDataTypes::Instance();
    const TypeDescriptor* instance = table.InstanceDataFor(featureTypeName);
    const TypeDescriptor* type = table.TypeDataFor(featureTypeName);
    // Tells apart two cases that both lack records: a listed feature type gets empty classes, an
    // unlisted one nullopt.
    if (instance == nullptr && type == nullptr) {
        bool listed = false;
        for (const auto& entry : table.Entries())
            listed = listed || entry.featureTypeName == featureTypeName;
        if (!listed) return std::nullopt;
    }
    FeatureStateClasses& names = FeatureStateClasses::Instance();
    CustomDataTypes types;
    if (instance) types.FeatureInstanceCustomData = {names.AssemblyQualifiedNameOf(*instance), instance};
    if (type) types.FeatureTypeCustomData = {names.AssemblyQualifiedNameOf(*type), type};
    return types;
}

// ---- Handler classes -------------------------------------------------------------------------

FeatureTypeHandlerTypeCollector::FeatureTypeHandlerTypeCollector(
    std::shared_ptr<ReflectionUtilities::IAssembliesScanner> scanner, TypeRegistry* registry)
    : scanner_(std::move(scanner)), registry_(registry ? registry : &TypeRegistry::Default()) {}

std::vector<const TypeInfo*> FeatureTypeHandlerTypeCollector::GetFeatureTypeHandlerTypes() {
    ReflectionUtilities::TypeQueryObject query;
    query.AssemblyFilter = ReflectionUtilities::AssemblyFilter::Runtime;
    query.IncludeNonKorvaneAssemblies = true;
    query.CanBeAbstract = false;
    query.CanBeInterface = false;
    query.ImplementsInterfaces = {registry_->TypeOf<IFeatureTypeHandler>()};
    std::vector<const TypeInfo*> types;
    for (const auto& type : scanner_->GetTypes(query))
        if (type && type->TypeHandle() != nullptr) types.push_back(type->TypeHandle());
    return types;
}

AssemblyScannerCustomDataTypes::AssemblyScannerCustomDataTypes(
    std::shared_ptr<ReflectionUtilities::IAssembliesScanner> scanner,
    ReflectionUtilities::TypeRegistry* registry)
    : collector_(std::make_shared<FeatureTypeHandlerTypeCollector>(std::move(scanner), registry)) {}

// Looks for the generic handler interface, known by having more than two type arguments and
// extending IFeatureTypeHandler, then takes the first argument derived from baseClass. Position
// does not matter: with arguments (Config, RaceState, RaceType), asking for the instance base
// gives RaceState if that is the one derived from it. Only the first such interface is searched,
// and no match throws.
const TypeInfo* AssemblyScannerCustomDataTypes::GetTypeOfFeatureHandlerGeneric(const TypeInfo& handlerClass,
                                                                               const TypeInfo* baseClass) {
    const TypeInfo* handlerInterface = handlerClass.Registry().TypeOf<IFeatureTypeHandler>();
    for (const TypeInfo* candidate : handlerClass.GetInterfaces()) {
        if (candidate == handlerInterface || candidate->GenericArguments().size() <= 2) continue;
        const auto bases = candidate->GetInterfaces();
        if (std::find(bases.begin(), bases.end(), handlerInterface) == bases.end()) continue;
        for (const TypeInfo* argument : candidate->GenericArguments())
            if (argument->IsSubclassOf(baseClass)) return argument;
        break;
    }
    throw System::InvalidOperationException(System::Format("FeatureHandler {0} does not implement type {1}",
                                                           handlerClass.FullName(), baseClass->FullName()));
}

// Spells the name as KnownNameLocked does, full name, comma, assembly, so the two can be compared.
// A class without a type id keeps its name but gets no descriptor.
StateClass AssemblyScannerCustomDataTypes::ToStateClass(const TypeInfo* type) {
    if (type == nullptr) return {};
    StateClass state;
    state.AssemblyQualifiedName =
        type->FullName() + (type->Assembly() ? ", " + type->Assembly()->FullName() : std::string());
    if (type->TypeId()) state.Descriptor = JSON::Detail::FindRuntimeType(*type->TypeId());
    return state;
}

// Built once and kept. The work goes into a local table that is stored at the end, so an exception
// leaves table_ empty and the next call scans again.
const CustomDataTypesTable& AssemblyScannerCustomDataTypes::GetCustomDataTypes() {
    if (table_) return *table_;
    CustomDataTypesTable table;
    for (const TypeInfo* handler : collector_->GetFeatureTypeHandlerTypes()) {
        TypeRegistry& registry = handler->Registry();
        const auto* field =
            handler->GetField(FEATURE_TYPE_FIELD, ReflectionUtilities::BindingFlags::Static |
                                                      ReflectionUtilities::BindingFlags::Public |
                                                      ReflectionUtilities::BindingFlags::NonPublic);
        const auto name = field ? field->GetValue({}).As<std::string>() : nullptr;
        if (!name)
            throw System::InvalidOperationException("FeatureHandler " + handler->FullName() + " names no " +
                                                    FEATURE_TYPE_FIELD);
        CustomDataTypes types;
        types.FeatureInstanceCustomData = ToStateClass(GetTypeOfFeatureHandlerGeneric(
            *handler, registry.TypeOf<DataClasses::FeatureInstanceCustomData>()));
        types.FeatureTypeCustomData = ToStateClass(
            GetTypeOfFeatureHandlerGeneric(*handler, registry.TypeOf<DataClasses::FeatureTypeCustomData>()));
        // Two handlers may not claim one feature type: try_emplace keeps the first and reports the
        // clash, which is raised as an error.
        if (!table.try_emplace(*name, std::move(types)).second)
            throw System::ArgumentException("An item with the same key has already been added. Key: " +
                                            *name);
    }
    table_ = std::move(table);
    return *table_;
}

// ---- Stored names ----------------------------------------------------------------------------

const TypeDescriptor* FeatureTypeLookup::GetInstanceDataType(const std::string& name) {
    return Find(name, true);
}

// Asks for the state kept per feature type, where GetInstanceDataType asks for that of a single
// instance.
const TypeDescriptor* FeatureTypeLookup::GetCustomDataType(const std::string& name) {
    return Find(name, false);
}

void FeatureTypeLookup::SetHandlerMap(std::shared_ptr<ICustomDataTypesMap> map) {
    Lookup& lookup = TheLookup();
    std::lock_guard lock(lookup.mutex);
    lookup.handlerMap = std::move(map);
    // Resetting the generation stands in for clearing the maps: the next Find sees a mismatch and
    // drops them, so answers from the old map are not reused. A null map makes Find build the
    // default one.
    lookup.generation = ~std::uint64_t{0};
}

std::size_t FeatureTypeLookup::RegistryLookups() {
    std::lock_guard lock(TheLookup().mutex);
    return TheLookup().registryLookups;
}

void FeatureTypeLookup::Reset() {
    Lookup& lookup = TheLookup();
    std::lock_guard lock(lookup.mutex);
    lookup.handlerMap.reset();
    lookup.generation = ~std::uint64_t{0};
    lookup.registryLookups = 0;
}

} // namespace KorvaneModules::FeatureManager
