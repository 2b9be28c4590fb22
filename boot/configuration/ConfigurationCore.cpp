/*
 * Turns raw JSON configuration tables into typed records looked up by type. The module list is
 * gathered once, when the factory is built, from a baked list or, if that is refused, a scan of
 * registered types. PopulateRepository drives each update: the factory decodes the modules,
 * conflicts are reported and the resulting map goes to the repository. A module without a usable
 * record falls back to the embedded table, then the shipped one, then the record type's defaults.
 * The factory shares one instance map with the type maps it returns and writes to it only when a
 * whole pass succeeds.
 */
#include "boot/configuration/ConfigurationCore.h"

#include "base/hashing/StableHash.h"
#include "base/logging/Log.h"
#include "base/reflection/Type.h"
#include "boot/configuration/LogCategory.h"
#include "core/json/JsonSerializer.h"
#include "core/json/JsonText.h"
#include "core/system_info/SystemInfoHelper.h"
#include "platform/engine/storage/Resources.h"
#include "platform/engine/storage/TextAsset.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <mutex>
#include <stdexcept>

namespace KorvaneModules::Configuration {

namespace {

// A function-local static is built on first use, so codecs can be registered from static
// initialisers in other translation units whatever their order.
std::unordered_map<std::type_index, const JSON::TypeDescriptor*>& Codecs() {
    static std::unordered_map<std::type_index, const JSON::TypeDescriptor*> codecs;
    return codecs;
}

const ReflectionUtilities::TypeRegistry&
RegistryOrDefault(const ReflectionUtilities::TypeRegistry* registry) {
    return registry != nullptr ? *registry : ReflectionUtilities::TypeRegistry::Default();
}

// The whole text must be a number in range: "412" gives 412, while "", "12a", "+5" and
// "3000000000" (past the 32-bit maximum of 2147483647) give nullopt.
std::optional<std::int32_t> ParseInt32(const std::string& text) {
    std::int32_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Far beyond what the shipped files hold: a file this large is damaged, and the configuration would
// be stored in the signed prefs whole.
constexpr std::size_t kMaxEmbeddedConfigurationBytes = 4u << 20;
// 256 << 10 is 262144 bytes, and the limit above, 4 << 20, is 4194304. Both are tested with >, so
// a text of exactly that size passes.
constexpr std::size_t kMaxBakedListBytes = 256u << 10;

// The innermost reason of a module that did not decode, for its log line.
std::string ReasonOf(std::exception_ptr error) {
    // Rethrowing is the way to look inside an exception_ptr. DecodeModule wraps what it catches,
    // so the wrapper is unwrapped by recursion; a null pointer or an exception of a non-standard
    // type ends at the last return.
    try {
        if (error) std::rethrow_exception(error);
    } catch (const ConfigurationDeserializeException& e) {
        return e.InnerException ? ReasonOf(e.InnerException) : std::string(e.what());
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
    }
    return "an unknown error";
}

// Gives a copy, so a conflict report stays valid after the tables change; a missing key and a
// value that is no object both give nullopt.
std::optional<JSON::Hashtable> ObjectOf(const JSON::Hashtable& table, const std::string& key) {
    const JSON::Value* value = table.Find(key);
    if (value == nullptr || value->AsObject() == nullptr) return std::nullopt;
    return *value->AsObject();
}

} // namespace

// Adding a type again replaces its earlier descriptor. Only the pointer is kept, so the descriptor
// must outlive its use here.
void ConfigurationModuleCodecs::Add(std::type_index type, const JSON::TypeDescriptor* json) {
    Codecs()[type] = json;
}

const JSON::TypeDescriptor* ConfigurationModuleCodecs::Find(std::type_index type) {
    auto it = Codecs().find(type);
    return it == Codecs().end() ? nullptr : it->second;
}

// Type, RecordType and Json are set together or not at all. Callers test Type for null to reject a
// module, and the factory relies on that when it dereferences Json unchecked.
ConfigurationModule MakeConfigurationModule(std::string name, const ReflectionUtilities::TypeInfo* type) {
    ConfigurationModule module{std::move(name)};
    if (type == nullptr || !type->TypeId()) return module;
    const JSON::TypeDescriptor* json = ConfigurationModuleCodecs::Find(*type->TypeId());
    if (json == nullptr) return module;
    module.Type = type;
    module.RecordType = *type->TypeId();
    module.Json = json;
    return module;
}

void DescribeJson(JSON::RecordBuilder<ConfigurationVersion>& r) {
    r.Name("KorvaneModules.Configuration.ConfigurationVersion")
        .Field("Version", &ConfigurationVersion::Version);
}

// The field strings are the keys of the persisted text that Exists reads back, so renaming one
// breaks the match with copies already stored.
void DescribeJson(JSON::RecordBuilder<LastStoredBundleVersion>& r) {
    r.Name("KorvaneModules.Configuration.LastStoredBundleVersion")
        .Field("BundleVersion", &LastStoredBundleVersion::BundleVersion)
        .Field("EmbeddedDefault", &LastStoredBundleVersion::EmbeddedDefault);
}

// Hashes the written JSON text, so the result depends on what the writer emits, not just on the
// values. The hash is padded to 16 hex digits (0x1a becomes "000000000000001a"), which with the
// terminator fills the 17 characters.
std::string ConfigurationFingerprint(const JSON::Hashtable& configuration) {
    const std::uint64_t hash = Hashing::Fnv1a64Of(JSON::JsonText::Write(JSON::Value(configuration)));
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

ConfigurationData::ConfigurationData(JSON::Hashtable raw) : rawConfiguration_(std::move(raw)) {
    // The version is read from the top level of the table, beside the modules. The member is used
    // because raw has been moved from; if no object comes back, the default version stays.
    auto version = JsonSerializer::HashtableToObject<ConfigurationVersion>(JSON::Value(rawConfiguration_));
    if (version) configurationVersion_ = *version;
}

namespace {
// Has three outcomes: null when the key is missing or holds no object, a record when it decodes,
// and ConfigurationDeserializeException around the original error when it does not. Callers
// therefore need to catch just that one type.
std::shared_ptr<void> DecodeModule(const JSON::Hashtable& rawConfiguration, const std::string& key,
                                   const JSON::TypeDescriptor& type) {
    const JSON::Value* value = rawConfiguration.Find(key);
    if (value == nullptr || value->AsObject() == nullptr) return nullptr;
    try {
        return JsonSerializer::GetPartialSerialization().HashtableToObject(type, *value).object;
    } catch (...) {
        throw ConfigurationDeserializeException(std::current_exception());
    }
}
} // namespace

std::shared_ptr<void> ConfigurationData::GetJsonObject(const std::string& key,
                                                       const JSON::TypeDescriptor& type) const {
    return DecodeModule(rawConfiguration_, key, type);
}

// The map is shared with the factory, which assigns new contents in place, so a type map handed
// out earlier also finds the records of later passes.
std::shared_ptr<void> ConfigurationTypeMap::GetOfType(std::type_index type) const {
    auto it = typesToObjects_->find(type);
    return it == typesToObjects_->end() ? nullptr : it->second;
}

// A missing asset gives nullopt and an empty one gives an empty string, which lets callers tell
// the two apart.
std::optional<std::string> EngineResources::LoadText(const std::string& assetPath) {
    auto asset = Engine::Resources::Load<Engine::TextAsset>(assetPath);
    if (!asset) return std::nullopt;
    return asset->text();
}

std::string VersionCodeHelper::GetVersionCode() {
    return SystemInfoHelperModule::SystemInfoHelper::BundleVersion();
}

CsvConfigurationModuleReader::CsvConfigurationModuleReader(std::shared_ptr<IEngineResources> engineResources,
                                                           const ReflectionUtilities::TypeRegistry* registry)
    : engineResources_(std::move(engineResources)), registry_(registry) {}

// Each line is a module name, one ';' and the full type name, as in "lives;Game.Lives". The result
// is all or nothing: a single bad line throws, and BakedConfigurationTypesCollector then scans
// instead.
std::vector<ConfigurationModule> CsvConfigurationModuleReader::Read() {
    auto text = engineResources_->LoadText(resourcesPath_);
    if (!text || text->empty())
        throw System::InvalidOperationException(
            "Baked configuration modules file is empty or does not exist. Verify to "
            "run the configuration baking process at build time.");
    if (text->size() > kMaxBakedListBytes)
        throw System::InvalidOperationException("Baked configuration modules file is larger than " +
                                                std::to_string(kMaxBakedListBytes) + " bytes");
    std::vector<ConfigurationModule> modules;
    std::size_t start = 0;
    // For "a;b\n" (size 4) the first line ends at 3 and start becomes 4; the next pass yields an
    // empty line, which is skipped, and start becomes 5, ending the loop. A last line without a
    // newline is read too.
    while (start <= text->size()) {
        std::size_t end = text->find('\n', start);
        if (end == std::string::npos) end = text->size();
        std::string line = text->substr(start, end - start);
        start = end + 1;
        if (line.empty()) continue;
        std::size_t separator = line.find(';');
        if (separator == std::string::npos || line.find(';', separator + 1) != std::string::npos)
            throw System::InvalidOperationException("Invalid configuration module line: " + line);
        std::string typeName = line.substr(separator + 1);
        ConfigurationModule module = MakeConfigurationModule(
            line.substr(0, separator), RegistryOrDefault(registry_).FindByFullName(typeName));
        // Null covers both a type name the registry does not know and a known type that has no
        // codec.
        if (module.Type == nullptr)
            throw System::InvalidOperationException("Invalid configuration module type: " + typeName);
        modules.push_back(std::move(module));
    }
    return modules;
}

ConfigurationTypesCollector::ConfigurationTypesCollector(
    std::shared_ptr<ReflectionUtilities::IAssembliesScanner> assembliesScanner,
    const ReflectionUtilities::TypeRegistry* registry)
    : assembliesScanner_(std::move(assembliesScanner)), registry_(registry) {}

std::vector<ConfigurationModule> ConfigurationTypesCollector::Collect() {
    auto& types = const_cast<ReflectionUtilities::TypeRegistry&>(RegistryOrDefault(registry_));
    const ReflectionUtilities::TypeInfo* attribute = types.TypeOf<Korvane::ConfigProviderAttribute>();
    ReflectionUtilities::TypeQueryObject query;
    query.BindingFlags = ReflectionUtilities::BindingFlags{};
    query.HasAttributes = {attribute};
    std::vector<ConfigurationModule> modules;
    std::vector<const ReflectionUtilities::TypeInfo*> seen;
    // The scan and the registry walk below can both offer a type, so seen lets it through once. A
    // type carrying several provider attributes still gives one module for each, and a type
    // without a codec is dropped silently, where the baked reader would throw.
    const auto take = [&](const ReflectionUtilities::TypeInfo* info) {
        if (std::find(seen.begin(), seen.end(), info) != seen.end()) return;
        seen.push_back(info);
        for (const auto& a : info->GetAttributes()) {
            if (a.AttributeType != attribute) continue;
            if (const auto* provider = a.As<Korvane::ConfigProviderAttribute>()) {
                ConfigurationModule module = MakeConfigurationModule(provider->Name, info);
                if (module.Type != nullptr) modules.push_back(std::move(module));
            }
        }
    };
    for (const auto& type : assembliesScanner_->GetTypes(query))
        take(type->TypeHandle());
    // The scan stands in for the baked list, which names modules of every assembly: features also
    // register theirs in assemblies the scan's filter passes over (four-part package names, the
    // game's own ones), and a module missed here would run on no record at all.
    for (const auto* assembly : types.Assemblies())
        for (const auto* type : assembly->Types())
            if (type->GetAttribute<Korvane::ConfigProviderAttribute>() != nullptr) take(type);
    return modules;
}

std::vector<ConfigurationModule> BakedConfigurationTypesCollector::Collect() {
    try {
        return configurationModuleReader_->Read();
    } catch (const std::exception& e) {
        // The scan finds the same modules; the line tells that the shipped list was damaged.
        constexpr std::size_t kShown = 160;
        // The reader's message may quote a whole line of the list, which can be nearly as long as
        // the file, so the log gets at most 160 characters and "...".
        std::string reason = e.what();
        if (reason.size() > kShown) reason = reason.substr(0, kShown) + "...";
        KorvaneLogging::Log::Error(Logging::LogCategory::Instance(), [&] {
            return std::string("Baked configuration module list ") +
                   ConfigurationBakingPaths::BakedConfigurationModules + ".txt refused: " + reason +
                   "; the modules are found by scanning the registered types";
        });
        return fallbackCollector_->Collect();
    }
}

namespace {
constexpr const char* EmbeddedConfigurationFile = "Configuration/configuration.json";

// The text as a configuration object, or why it is none.
std::optional<JSON::Hashtable> ReadConfigurationText(std::string_view text, std::string& why) {
    // The size is checked before parsing, so an oversized text costs no parse. On each failure why
    // is filled in; on success it is left untouched.
    if (text.size() > kMaxEmbeddedConfigurationBytes) {
        why = "larger than " + std::to_string(kMaxEmbeddedConfigurationBytes) + " bytes";
        return std::nullopt;
    }
    std::optional<JSON::Value> parsed;
    JSON::JsonText::ReadError refusal;
    // The reader can refuse by returning nothing or by throwing; both end with parsed empty and
    // the reason in refusal.
    try {
        parsed = JSON::JsonText::Read(std::string(text), refusal);
    } catch (const std::exception& e) {
        refusal.reason = e.what();
    }
    if (!parsed) {
        why = "not valid JSON at " + refusal.ToString();
        return std::nullopt;
    }
    if (parsed->AsObject() == nullptr) {
        why = "not a JSON object";
        return std::nullopt;
    }
    return std::move(*parsed->AsObject());
}
} // namespace

const JSON::Hashtable& ShippedConfigurationGetter::Get() {
    if (configuration_) return *configuration_;
    std::string why;
    configuration_ = ReadConfigurationText(text_, why);
    if (!configuration_) {
        KorvaneLogging::Log::Error(Logging::LogCategory::Instance(), [&] {
            return "Shipped configuration refused: " + why + "; the built-in defaults are used";
        });
        // The empty table is cached like a good one, so a refused text is parsed and logged just
        // once.
        configuration_.emplace();
    }
    return *configuration_;
}

// Works on top-level keys only; fields missing inside a module that is present are not filled in.
void EmbeddedConfigurationRuntimeGetter::FillFromShipped(JSON::Hashtable& configuration) {
    std::string filled;
    for (const auto& [key, value] : shipped_->Get()) {
        const JSON::Value* own = configuration.Find(key);
        // The embedded value stays unless it is no object where the shipped one is. With own
        // {"A":5,"V":3} and shipped {"A":{},"B":{},"V":2}, A is replaced, B is added and V stays
        // 3.
        if (own != nullptr && (own->AsObject() != nullptr || value.AsObject() == nullptr)) continue;
        configuration.Set(key, value);
        filled += (filled.empty() ? "" : ", ") + key;
    }
    if (filled.empty()) return;
    KorvaneLogging::Log::Warning(Logging::LogCategory::Instance(), [&] {
        return std::string("Embedded configuration ") + EmbeddedConfigurationFile + " lacks " + filled +
               "; the shipped configuration's are used";
    });
}

const JSON::Hashtable& EmbeddedConfigurationRuntimeGetter::Get() {
    if (defaultConfiguration_) return *defaultConfiguration_;
    auto text = engineResources_->LoadText("Configuration/configuration");
    // This reason stands only if no text was loaded; otherwise ReadConfigurationText overwrites it
    // when it refuses the text.
    std::string why = "missing";
    if (text) defaultConfiguration_ = ReadConfigurationText(*text, why);
    if (defaultConfiguration_) {
        if (shipped_) FillFromShipped(*defaultConfiguration_);
        return *defaultConfiguration_;
    }
    // With no file and no shipped configuration the empty table is used without an error line; the
    // other failures are logged below.
    if (!text && !shipped_) {
        defaultConfiguration_.emplace();
        return *defaultConfiguration_;
    }
    KorvaneLogging::Log::Error(Logging::LogCategory::Instance(), [&] {
        return std::string("Embedded configuration ") + EmbeddedConfigurationFile + " refused: " + why +
               (shipped_ ? "; the shipped configuration built into the game is used"
                         : "; the built-in defaults are used");
    });
    defaultConfiguration_ = shipped_ ? shipped_->Get() : JSON::Hashtable();
    return *defaultConfiguration_;
}

// A version code that is not a plain integer, such as "1.2.0", gives nullopt; Save then records 0
// and Exists returns false.
std::optional<std::int32_t> PersistentConfiguration::CurrentVersionCode() {
    return ParseInt32(versionCodeHelper_->GetVersionCode());
}

// Empty, unparsable and non-object texts all give nullopt, with no reason kept; a caller that
// wants a log line writes its own.
std::optional<JSON::Hashtable> PersistentConfiguration::LoadStored() {
    std::string text = storedRawConfiguration_->Load();
    if (text.empty()) return std::nullopt;
    try {
        auto parsed = JSON::JsonText::Read(text);
        if (parsed && parsed->AsObject() != nullptr) return std::move(*parsed->AsObject());
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

const JSON::Hashtable& PersistentConfiguration::Get() {
    if (!cachedRawConfiguration_) {
        auto stored = LoadStored();
        cachedRawConfiguration_ = stored ? std::move(*stored) : JSON::Hashtable();
    }
    return *cachedRawConfiguration_;
}

// The version record is written after the configuration. If the first save stops between the two,
// Exists finds no record and returns false.
void PersistentConfiguration::Save(const JSON::Hashtable& rawConfiguration) {
    storedRawConfiguration_->Save(JSON::JsonText::Write(JSON::Value(rawConfiguration)));
    cachedRawConfiguration_ = rawConfiguration;
    LastStoredBundleVersion stored;
    stored.BundleVersion = CurrentVersionCode().value_or(0);
    if (embeddedFingerprint_) stored.EmbeddedDefault = embeddedFingerprint_();
    storedBundleVersion_->Save(JsonSerializer::Encode(stored));
}

// Returns true only if the version record decodes, its version and fingerprint match this build
// and a configuration is at hand. With 412 stored and 413 running it is false. A false result
// deletes nothing, and a true one leaves the table cached for Get.
bool PersistentConfiguration::Exists() {
    std::string text = storedBundleVersion_->Load();
    if (text.empty()) return false;
    std::shared_ptr<LastStoredBundleVersion> stored;
    try {
        stored = JsonSerializer::Decode<LastStoredBundleVersion>(text);
    } catch (const std::exception&) {
        return false;
    }
    auto current = CurrentVersionCode();
    if (!stored || !current || stored->BundleVersion != *current) return false;
    // Without a fingerprint function this check is skipped and the version alone decides.
    if (embeddedFingerprint_ && stored->EmbeddedDefault != embeddedFingerprint_()) {
        // Another build of the same version: its copy lacks what this build's default has.
        KorvaneLogging::Log::Info(Logging::LogCategory::Instance(), [] {
            return std::string(
                "Stored configuration was kept by another build; the embedded default is stored anew");
        });
        return false;
    }
    if (cachedRawConfiguration_) return true;
    auto raw = LoadStored();
    if (!raw) {
        // This is logged as an error because a matching version record promised a copy; the
        // earlier false results also occur in ordinary runs, such as the first one or after an
        // update.
        KorvaneLogging::Log::Error(Logging::LogCategory::Instance(), [] {
            return std::string("Stored configuration is missing or damaged; using the embedded default");
        });
        return false;
    }
    cachedRawConfiguration_ = std::move(*raw);
    return true;
}

// The cache is dropped with the stored texts; otherwise Get would go on returning the deleted
// configuration.
void PersistentConfiguration::Reset() {
    storedRawConfiguration_->Delete();
    storedBundleVersion_->Delete();
    cachedRawConfiguration_.reset();
}

void EventSender::SendConfigurationConflicts(const ConfigurationConflicts& conflicts) {
    if (!conflicts.Conflicts.empty() && configurationConflict_.Count() > 0)
        configurationConflict_.Raise(conflicts);
}

// The collector runs here and is not kept, so the module list is fixed for the factory's life. The
// embedded getter must not be null, while shipped may be.
ConfigurationFactory::ConfigurationFactory(
    std::shared_ptr<IConfigurationTypesCollector> collector,
    std::shared_ptr<IEmbeddedConfigurationGetter> embeddedConfiguration,
    std::shared_ptr<IEmbeddedConfigurationGetter> shipped)
    : configurationModules_(collector->Collect()), embeddedConfiguration_(std::move(embeddedConfiguration)),
      shipped_(std::move(shipped)) {}

// Tries the embedded table, then the shipped one. It returns null if neither holds an object for
// the module, and throws if a decode failed and no source gave a record. The name in from is set
// only along with a record.
std::shared_ptr<void> ConfigurationFactory::DecodeFallback(const ConfigurationModule& module,
                                                           const char*& from) {
    std::exception_ptr failure;
    try {
        if (auto record = DecodeModule(embeddedConfiguration_->Get(), module.Name, *module.Json)) {
            from = "the embedded default";
            return record;
        }
    } catch (const ConfigurationDeserializeException&) {
        failure = std::current_exception();
    }
    if (shipped_) {
        try {
            if (auto record = DecodeModule(shipped_->Get(), module.Name, *module.Json)) {
                from = "the shipped configuration";
                return record;
            }
        } catch (const ConfigurationDeserializeException&) {
            // The embedded table's error is kept over the shipped one's, so the first failure is
            // the one rethrown.
            if (!failure) failure = std::current_exception();
        }
    }
    if (failure) std::rethrow_exception(failure);
    return nullptr;
}

std::shared_ptr<void>
ConfigurationFactory::HandleDeserializeException(const ConfigurationModule& module,
                                                 const ConfigurationData& data, std::exception_ptr error,
                                                 std::vector<ConfigurationConflict>& conflicts) {
    const JSON::Hashtable& embedded = embeddedConfiguration_->Get();
    // Taken before error is moved into the conflict on the next statement. The conflict is
    // recorded even when a fallback then succeeds.
    const std::string reason = ReasonOf(error);
    conflicts.push_back(ConfigurationConflict{module, ObjectOf(data.RawConfiguration(), module.Name),
                                              ObjectOf(embedded, module.Name), std::move(error)});
    try {
        const char* from = nullptr;
        std::shared_ptr<void> fallback = DecodeFallback(module, from);
        KorvaneLogging::Log::Warning(Logging::LogCategory::Instance(), [&] {
            return "Configuration module " + module.Name + " refused: " + reason +
                   (fallback ? std::string("; ") + from + " is used" : "; the built-in defaults are used");
        });
        return fallback;
    } catch (const ConfigurationDeserializeException&) {
        // With a record in force the whole update is refused and the record kept; with none yet
        // (the first populate of a run) the module gets its built-in defaults, so the game still
        // composes on a damaged embedded copy.
        if (instancesByType_->contains(module.RecordType)) throw;
        KorvaneLogging::Log::Error(Logging::LogCategory::Instance(), [&] {
            return "Configuration module " + module.Name + " refused in the embedded default too: " + reason +
                   "; the built-in defaults are used";
        });
        return nullptr;
    }
}

ConfigurationMapResult ConfigurationFactory::GenerateInstances(const ConfigurationData& data) {
    std::vector<ConfigurationConflict> conflicts;
    // The pass fills a copy, so an exception part-way leaves the records in force untouched.
    InstancesByType next = *instancesByType_;
    for (const ConfigurationModule& module : configurationModules_) {
        const JSON::Value* value = data.RawConfiguration().Find(module.Name);
        // An update that omits a module keeps its current record; fallbacks are for a module that
        // has none yet, or whose value is present but unusable.
        if (value == nullptr && next.contains(module.RecordType)) continue;
        std::shared_ptr<void> record;
        if (value != nullptr && value->AsObject() != nullptr) {
            try {
                record = data.GetJsonObject(module.Name, *module.Json);
            } catch (const ConfigurationDeserializeException&) {
                record = HandleDeserializeException(module, data, std::current_exception(), conflicts);
            }
        } else {
            // A stored or downloaded copy that lost the module, or holds no object for it, must not
            // leave it on the record's built-in defaults (unlimited lives, no level rewards).
            const char* from = nullptr;
            // A fallback that does not decode is swallowed here, unlike in
            // HandleDeserializeException, and the module ends on the defaults created below.
            try {
                record = DecodeFallback(module, from);
            } catch (const ConfigurationDeserializeException&) {
            }
            if (record)
                KorvaneLogging::Log::Warning(Logging::LogCategory::Instance(), [&] {
                    return "Configuration module " + module.Name +
                           (value == nullptr ? " is missing" : " is not a JSON object") + "; " + from +
                           " is used";
                });
        }
        if (!record) record = module.Json->create();
        // Records are keyed by type, so if two modules share a record type, the later one in the
        // list wins.
        next[module.RecordType] = std::move(record);
    }
    *instancesByType_ = std::move(next);
    return ConfigurationMapResult{std::make_shared<ConfigurationTypeMap>(instancesByType_),
                                  std::move(conflicts)};
}

void ConfigurationTypesRepository::Set(const ConfigurationVersion& version,
                                       std::shared_ptr<IConfigurationTypeMap> map) {
    // Version and map are both in place before the event is raised, so a listener that queries the
    // repository gets the new state.
    configurationVersion_ = version;
    typeMap_ = std::move(map);
    if (configurationUpdated_.Count() > 0) configurationUpdated_.Raise();
}

// Null before the first Set, and for a type that has no record.
std::shared_ptr<void> ConfigurationTypesRepository::GetConfigOfType(std::type_index type) {
    return typeMap_ ? typeMap_->GetOfType(type) : nullptr;
}

void ConfigurationRepositoryController::PopulateRepository(const JSON::Hashtable& rawConfiguration) {
    ConfigurationData data(rawConfiguration);
    // If this throws, neither the conflicts nor the new map are published and the repository keeps
    // what it had. Conflict listeners run before Set, so the repository still holds the former
    // version at that point.
    ConfigurationMapResult result = factory_->GenerateInstances(data);
    if (result.ContainsConflicts())
        configurationEventSender_->SendConfigurationConflicts(ConfigurationConflicts{result.Conflicts});
    typesRepository_->Set(data.GetConfigurationVersion(), result.ConfigurationTypeMap);
}

// Merges top-level keys only, and a module in the update replaces the current one whole:
// {"A":{"x":1,"y":2},"B":{}} updated with {"A":{"x":5}} gives {"A":{"x":5},"B":{}}, without y. An
// update cannot remove a key, and two null inputs give an empty table.
JSON::Hashtable RawConfigurationMerger::Merge(const JSON::Hashtable* update, const JSON::Hashtable* current) {
    if (update == nullptr && current == nullptr) return {};
    if (current == nullptr) return *update;
    JSON::Hashtable merged = *current;
    if (update != nullptr)
        for (const auto& [key, value] : *update)
            merged.Set(key, value);
    return merged;
}

} // namespace KorvaneModules::Configuration
