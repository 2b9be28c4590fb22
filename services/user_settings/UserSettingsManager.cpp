/*
 * Keeps one live state object per settings provider and moves it between memory, local storage and
 * the cloud document. The constructor gives every provider a fresh state, and Initialize must
 * follow to read the cached cloud document and the stored records. Callers then change the states
 * in place and ask for a save, which only sets flags until ApplyPendingSave runs the pass that
 * writes dirty providers. Towards the cloud, the states are encoded into a private and a public
 * table and compared with the cached document. providers_, states_, unreadable_ and saveRequested_
 * share one index, so the provider order must stay fixed.
 */
#include "services/user_settings/UserSettingsManager.h"

#include "base/logging/Log.h"
#include "core/json/HashtableDifference.h"
#include "core/json/JsonText.h"
#include "services/user_settings/LogCategory.h"
#include "services/user_settings/UserSettingsCloudSynchronizer.h"

#include <charconv>
#include <exception>

namespace Korvane {

namespace {

using KorvaneModules::JSON::JsonText;
using KorvaneModules::JSON::Value;
using KorvaneModules::KorvaneLogging::Log;
using Logging::UserSettingsLogCategory;

// Returned by reference so that the constructor and destructor can assign the same static pointer
// that Instance() reads.
UserSettingsManager*& CurrentInstance() {
    static UserSettingsManager* instance = nullptr;
    return instance;
}

// A null table reads like a table without the member, so callers can pass on a missing half
// unchecked. The result points into the table and lasts only as long as that entry does.
const Value* Member(const KorvaneModules::JSON::Hashtable* table, const std::string& name) {
    return table == nullptr ? nullptr : table->Find(name);
}

// Gives a copy, so the half stays usable after the parsed document is gone. A document that is no
// object, a missing member and a member that is no object all give nullopt.
std::optional<KorvaneModules::JSON::Hashtable> ObjectMember(const Value& document, const char* name) {
    if (const auto* object = document.AsObject())
        if (const auto* member = object->Find(name))
            if (const auto* half = member->AsObject()) return *half;
    return std::nullopt;
}

void LogDroppedKey(const std::string& full) {
    Log::Error(UserSettingsLogCategory::Instance(), [full] {
        return "Settings member \"" + full + "\" holds \".\" or \"$\" and is not sent to the cloud";
    });
}

// The table without members whose names the cloud document cannot keep, at any depth of objects;
// their full paths go to `dropped` when it is given.
void DropInvalidKeys(KorvaneModules::JSON::Hashtable& table, const std::string& path,
                     std::vector<std::string>* dropped) {
    // Names are gathered first and removed after the loop, because removing an entry while
    // iterating could invalidate the iterator.
    std::vector<std::string> invalid;
    for (auto& [name, value] : table) {
        // An invalid name takes its whole value with it, and nothing below it is visited. With
        // path "publicSettings.", a member "a.b" inside "st" is reported as
        // "publicSettings.st.a.b".
        if (IsInvalidSettingsKey(name)) {
            invalid.push_back(name);
        } else if (auto* nested = value.AsObject()) {
            DropInvalidKeys(*nested, path + name + ".", dropped);
        }
    }
    for (const std::string& name : invalid) {
        table.Remove(name);
        if (dropped != nullptr) dropped->push_back(path + name);
    }
}

// The type of the third argument picks the overload: a bool comes here and logs at once or not at
// all, while a pointer goes to the collecting version above and leaves the logging to the caller.
void DropInvalidKeys(KorvaneModules::JSON::Hashtable& table, const std::string& path, bool log) {
    std::vector<std::string> dropped;
    DropInvalidKeys(table, path, log ? &dropped : nullptr);
    for (const std::string& full : dropped)
        LogDroppedKey(full);
}

void LogLocalSettingsModified(bool changed) {
    Log::Info(UserSettingsLogCategory::Instance(), [changed] {
        return std::string("[USERSETTINGS] LocalSettingsModified = ") + (changed ? "True" : "False");
    });
}

// A missing or non-object half becomes an empty table, so a comparison then sees each local member
// as absent from the cloud.
KorvaneModules::JSON::Hashtable CloudHalf(const KorvaneModules::JSON::Hashtable& document, const char* name) {
    if (const auto* half = document.Find(name))
        if (const auto* table = half->AsObject()) return *table;
    return {};
}

} // namespace

UserSettingsManager::UserSettingsManager(
    int dataVersion, std::shared_ptr<IUserSettingsCloudSynchronizer> cloudSynchronizer,
    std::shared_ptr<IUserSettingsDataValidation> dataValidation, std::shared_ptr<IStorage> storage,
    std::shared_ptr<IDirtyTracking> dirtyTracking, std::shared_ptr<ISettingsProviderRepository> providers,
    UserSettingsInitializationData initializationData, std::shared_ptr<IUserStore> userStore)
    : dirtyTracking_(std::move(dirtyTracking)), currentDataVersion_(dataVersion),
      cloudSynchronizer_(std::move(cloudSynchronizer)), dataValidation_(std::move(dataValidation)),
      storage_(std::move(storage)), userStore_(std::move(userStore)), providers_(providers->GetAll()),
      initializationData_(std::move(initializationData)) {
    // Calling an empty std::function throws, so absent handlers become no-ops here and
    // LoadLocalStates can call both without a check.
    if (!initializationData_.defaultSettingsHandler)
        initializationData_.defaultSettingsHandler = [](auto&) {};
    if (!initializationData_.versionConverter) initializationData_.versionConverter = [](auto*, auto*) {};
    // emplace keeps the first entry, so if two providers share a type, lookups by type reach the
    // one listed first.
    for (std::size_t i = 0; i < providers_.size(); ++i)
        byType_.emplace(providers_[i].Type, i);
    // Until Initialize loads the stored ones, every provider has its fresh state.
    states_.reserve(providers_.size());
    for (const auto& provider : providers_)
        states_.push_back(provider.Create());
    CurrentInstance() = this;
}

UserSettingsManager::~UserSettingsManager() {
    // Terminated rather than dropped, so a run cut short still marks its synchronizer idle.
    syncFibers_.Terminate();
    // Only the current instance clears the pointer. If A and then B are constructed, destroying A
    // leaves B in place, while destroying B gives null and does not bring A back.
    if (CurrentInstance() == this) CurrentInstance() = nullptr;
}

UserSettingsManager* UserSettingsManager::Instance() {
    return CurrentInstance();
}

std::string UserSettingsManager::LocalName(const SettingsProviderAttribute& attribute) {
    return std::string(attribute.IsPublic ? PublicPrefix : PrivatePrefix) + "_" + attribute.Name;
}

void UserSettingsManager::Initialize() {
    const std::string cached = storage_->GetSecuredString(CachedCloudKey, "");
    // Empty text is what Set writes when there is no document, so it counts as nothing cached and
    // is not logged as an error.
    if (!cached.empty()) {
        const auto parsed = JsonText::Read(cached);
        if (parsed && parsed->AsObject() != nullptr) {
            // Assigned directly rather than through Set, which would write the text just read back
            // to storage.
            cloudSettings_ = *parsed->AsObject();
        } else {
            Log::Error(UserSettingsLogCategory::Instance(), [] {
                return std::string("The cached cloud user settings are unreadable and are ignored");
            });
        }
    }
    LoadLocalStates();
    // The outcome is passed on through the store's own signal, so listeners need not know the
    // synchronizer. The subscription is kept in a member because its callback captures this.
    if (cloudSynchronizer_)
        cloudSynced_ = cloudSynchronizer_->SettingsSynced().Subscribe([this] { settingsSynced_.Raise(); });
}

void UserSettingsManager::LoadLocalStates() {
    bool anyStored = false;
    for (const auto& provider : providers_)
        anyStored = anyStored || storage_->Has(LocalName(provider.Attribute));
    // The default handler runs only when no provider has a record. A single stored record is
    // enough to take the path below, where a provider without one just gets a fresh state. The
    // states are created anew first, so the handler starts from untouched ones.
    if (!anyStored) {
        for (std::size_t i = 0; i < providers_.size(); ++i)
            states_[i] = providers_[i].Create();
        initializationData_.defaultSettingsHandler(*this);
        return;
    }
    // Index 0 is the private table and index 1 the public one, here and in the IsPublic lookups
    // below.
    Hashtable tables[2];
    for (int half = 0; half < 2; ++half)
        SetDataVersionOnSettingsTable(&tables[half], currentDataVersion_);
    std::unordered_map<std::size_t, std::string> texts;
    // A text that fails to parse leaves only a default Value in the table, from which StateFrom
    // cannot tell that something was stored. This flag carries that fact past the conversion.
    std::vector<bool> notJson(providers_.size(), false);
    for (std::size_t i = 0; i < providers_.size(); ++i) {
        const auto& provider = providers_[i];
        const std::string text = storage_->GetSecuredString(LocalName(provider.Attribute), "");
        Value member;
        if (!text.empty()) {
            if (auto parsed = JsonText::Read(text)) {
                member = std::move(*parsed);
            } else {
                notJson[i] = true;
            }
            texts.emplace(i, text);
        }
        tables[provider.Attribute.IsPublic ? 1 : 0].Set(provider.Attribute.Name, std::move(member));
    }
    // The converter sees both complete tables before any state is decoded, so it can move members
    // between them. Decoding therefore needs a second loop and reads the members again from the
    // tables.
    initializationData_.versionConverter(&tables[0], &tables[1]);
    for (std::size_t i = 0; i < providers_.size(); ++i) {
        const auto& provider = providers_[i];
        bool unreadable = false;
        states_[i] =
            StateFrom(provider, Member(&tables[provider.Attribute.IsPublic ? 1 : 0], provider.Attribute.Name),
                      unreadable);
        // A stored text that does not read as a state is kept aside until the provider is written.
        if ((unreadable || notJson[i]) && texts.count(i) != 0) unreadable_[i] = texts[i];
    }
}

// Never returns the reason for a failure: a value that is no object, a null state from FromTable
// and a std::exception thrown by it all end in a fresh state with the flag set. Other exception
// types pass through.
std::shared_ptr<void> UserSettingsManager::StateFrom(const SettingsProvider& provider, const Value* member,
                                                     bool& unreadable) {
    unreadable = false;
    if (member == nullptr || member->IsNull()) return provider.Create();
    if (member->AsObject() != nullptr) {
        try {
            if (auto state = provider.FromTable(*member)) return state;
        } catch (const std::exception&) {
        }
    }
    unreadable = true;
    return provider.Create();
}

std::optional<std::size_t> UserSettingsManager::IndexOf(std::type_index type) const {
    auto found = byType_.find(type);
    if (found == byType_.end()) return std::nullopt;
    return found->second;
}

// The map shares the live states, so changes made through it reach the store. Reset, SetHalf and
// Restore put new objects into states_, and a pointer taken before them then no longer refers to
// the store's state. Where two providers have the same name, the first one is kept.
std::map<std::string, std::shared_ptr<void>> UserSettingsManager::GetAllSettings() {
    std::map<std::string, std::shared_ptr<void>> all;
    for (std::size_t i = 0; i < providers_.size(); ++i)
        all.emplace(providers_[i].Attribute.Name, states_[i]);
    return all;
}

// An unknown type is logged and gives null here, whereas GetSettingsFromRawDataOfType throws for
// it.
std::shared_ptr<void> UserSettingsManager::GetSettingsOfType(std::type_index type) {
    if (auto index = IndexOf(type)) return states_[*index];
    const std::string name = SimpleTypeName(type.name());
    Log::Error(UserSettingsLogCategory::Instance(), [name] {
        return "UserSettingsManager does not recognize class as settings provider : " + name;
    });
    return nullptr;
}

Fibers::Routine UserSettingsManager::SynchronizeOnLogin(
    std::string loggedInAccountType,
    std::shared_ptr<Fibers::EnumeratorResult<UserSettingsSyncResult>> result) {
    // Set before the download starts, so the caller finds a default result when there is no
    // synchronizer. It must also come before result is moved away below.
    result->value = UserSettingsSyncResult{};
    if (cloudSynchronizer_)
        co_yield cloudSynchronizer_->DownloadOnLogin(std::move(loggedInAccountType), std::move(result));
}

void UserSettingsManager::SyncUserSettings() {
    if (!cloudSynchronizer_) return;
    syncFibers_.RecycleTerminated();
    syncFibers_.Run(cloudSynchronizer_->Synchronize());
}

// The run is yielded to the caller's fiber instead of being placed in syncFibers_, so the caller
// resumes only after it.
Fibers::Routine UserSettingsManager::SyncUserSettingsAndWaitForFinish() {
    if (cloudSynchronizer_) co_yield cloudSynchronizer_->Synchronize();
}

// Encodes the live states on each call, so unsaved changes are included. The version member is
// part of the table and so takes part in the comparisons with the cloud document as well.
UserSettingsManager::Hashtable UserSettingsManager::SettingsTable(bool isPublic) {
    Hashtable table;
    SetDataVersionOnSettingsTable(&table, currentDataVersion_);
    for (std::size_t i = 0; i < providers_.size(); ++i)
        if (providers_[i].Attribute.IsPublic == isPublic)
            table.Set(providers_[i].Attribute.Name, providers_[i].ToTable(states_[i].get()));
    return table;
}

void UserSettingsManager::UserSettingsToHashTable(Hashtable& privateSettings, Hashtable& publicSettings) {
    privateSettings = SettingsTable(false);
    publicSettings = SettingsTable(true);
}

// Works provider by provider: a member that is missing or cannot be decoded resets just that
// provider, and the others still take their values. This differs from Restore, which keeps the old
// half on a decoding exception. No save is requested here; the caller does that through Save().
void UserSettingsManager::SetHalf(bool isPublic, const Hashtable* table) {
    for (std::size_t i = 0; i < providers_.size(); ++i) {
        if (providers_[i].Attribute.IsPublic != isPublic) continue;
        bool unreadable = false;
        states_[i] = StateFrom(providers_[i], Member(table, providers_[i].Attribute.Name), unreadable);
    }
}

bool UserSettingsManager::Restore(const std::string& userSettingsJson) {
    // Text that does not parse leaves both halves null, so the overload below returns false
    // without replacing a state.
    const auto document = JsonText::Read(userSettingsJson);
    const Value empty;
    const auto publicSettings = ObjectMember(document ? *document : empty, "publicSettings");
    const auto privateSettings = ObjectMember(document ? *document : empty, "privateSettings");
    return Restore(publicSettings ? &*publicSettings : nullptr,
                   privateSettings ? &*privateSettings : nullptr);
}

bool UserSettingsManager::Restore(const Hashtable* publicSettings, const Hashtable* privateSettings) {
    // Each half is replaced only when every provider of it decodes; both are always attempted.
    auto restoreHalf = [this](bool isPublic, const Hashtable* table) {
        if (table == nullptr) return false;
        // New states are staged here and moved into states_ only after the loop. If the third
        // provider throws, the first two keep their old states too.
        std::vector<std::pair<std::size_t, std::shared_ptr<void>>> replaced;
        try {
            for (std::size_t i = 0; i < providers_.size(); ++i) {
                if (providers_[i].Attribute.IsPublic != isPublic) continue;
                const Value* member = table->Find(providers_[i].Attribute.Name);
                std::shared_ptr<void> state;
                if (member == nullptr) {
                    state = providers_[i].Create();
                } else {
                    // A member that is no object, such as the number 5, is decoded as an empty
                    // table instead of failing the half. Only an exception fails it; a null state
                    // is replaced by a fresh one.
                    state =
                        providers_[i].FromTable(member->AsObject() != nullptr ? *member : Value(Hashtable()));
                    if (!state) state = providers_[i].Create();
                }
                replaced.emplace_back(i, std::move(state));
            }
        } catch (const std::exception& e) {
            const std::string error = e.what();
            Log::Error(UserSettingsLogCategory::Instance(),
                       [error] { return "Could not restore user settings: " + error; });
            return false;
        }
        for (auto& [i, state] : replaced)
            states_[i] = std::move(state);
        return true;
    };
    // Kept as the game has it: a half that succeeded stays replaced even when the other fails.
    const bool publicRestored = restoreHalf(true, publicSettings);
    const bool privateRestored = restoreHalf(false, privateSettings);
    // The save request below is made only when both halves were replaced; a false result requests
    // none.
    if (!publicRestored || !privateRestored) return false;
    SaveLocalSettings();
    return true;
}

std::shared_ptr<void> UserSettingsManager::GetSettingsFromRawDataOfType(std::type_index type,
                                                                        const std::string& userSettingsJson) {
    const auto document = JsonText::Read(userSettingsJson);
    const Value empty;
    const auto publicSettings = ObjectMember(document ? *document : empty, "publicSettings");
    const auto privateSettings = ObjectMember(document ? *document : empty, "privateSettings");
    return GetSettingsFromRawDataOfType(type, publicSettings ? &*publicSettings : nullptr,
                                        privateSettings ? &*privateSettings : nullptr);
}

// Decodes a separate state and leaves states_ alone, so a caller can look into foreign data
// without changing the store. The provider's IsPublic decides which table is read, and the other
// may be null.
std::shared_ptr<void> UserSettingsManager::GetSettingsFromRawDataOfType(std::type_index type,
                                                                        const Hashtable* publicSettings,
                                                                        const Hashtable* privateSettings) {
    const auto index = IndexOf(type);
    if (!index)
        throw System::KeyNotFoundException(
            "UserSettingsManager does not recognize class as settings provider : " +
            SimpleTypeName(type.name()));
    const auto& provider = providers_[*index];
    // Required by StateFrom but not passed on: the caller gets a fresh state for undecodable data,
    // just as for absent data.
    bool unreadable = false;
    return StateFrom(
        provider,
        Member(provider.Attribute.IsPublic ? publicSettings : privateSettings, provider.Attribute.Name),
        unreadable);
}

// An unknown type is ignored silently, and no save is requested for the reset state.
void UserSettingsManager::ResetSettingsOfType(std::type_index type) {
    if (auto index = IndexOf(type)) states_[*index] = providers_[*index].Create();
}

void UserSettingsManager::HandleUserSwitched(const std::string& newUserId) {
    const auto attached = userStore_ ? userStore_->GetAttachedUserId() : std::nullopt;
    // Both ids must be known and differ. With "A" attached, a switch to "B" drops the cached cloud
    // document, while an empty new id or no attached id keeps it. The local states are not touched
    // in either case.
    const bool switched = !newUserId.empty() && attached && !attached->empty() && *attached != newUserId;
    if (switched) Set(std::nullopt);
}

void UserSettingsManager::SaveLocalSettingsOfType(std::type_index type) {
    const auto index = IndexOf(type);
    // A type without a provider cannot be marked alone, so the request widens to a check of every
    // provider.
    if (!index) {
        SaveLocalSettings();
        return;
    }
    // The vector stays empty until the first request of this kind. Later calls find the size
    // already right and keep the marks set earlier in the frame.
    saveRequested_.resize(providers_.size(), 0);
    saveRequested_[*index] = 1;
    savePending_ = true;
}

void UserSettingsManager::ApplyPendingSave(bool everything) {
    if (!savePending_) return;
    if (everything || saveAllPending_) {
        SaveLocalSettingsForAllTypes();
    } else {
        // Marks become indices in ascending order, so several requests for one provider in a frame
        // cost a single check.
        std::vector<std::size_t> requested;
        for (std::size_t i = 0; i < saveRequested_.size(); ++i)
            if (saveRequested_[i]) requested.push_back(i);
        SaveProviders(requested);
        saveRequested_.assign(saveRequested_.size(), 0);
    }
    // The flags are cleared only after the pass has returned. An exception from SaveProviders
    // skips these lines, which is what keeps the request pending.
    savePending_ = false;
    saveAllPending_ = false;
}

void UserSettingsManager::SaveLocalSettingsForAllTypes() {
    std::vector<std::size_t> all(providers_.size());
    for (std::size_t i = 0; i < all.size(); ++i)
        all[i] = i;
    SaveProviders(all);
    // A full pass covers the single requests too, so their marks are dropped, but only once it has
    // succeeded.
    saveRequested_.assign(saveRequested_.size(), 0);
}

// For each index the state is encoded once, and the same table serves the checksum, the validation
// and the written text. Storage is flushed once for the whole batch, however many providers were
// dirty.
void UserSettingsManager::SaveProviders(const std::vector<std::size_t>& indices) {
    std::vector<std::size_t> written;
    for (const std::size_t i : indices) {
        const auto& provider = providers_[i];
        const Value table = provider.ToTable(states_[i].get());
        // Must precede IsDirty, which would otherwise answer without regard to the current content
        // of the state.
        dirtyTracking_->RecalculateState(provider.Attribute.Name, table);
        if (!dirtyTracking_->IsDirty(provider.Attribute.Name)) continue;
        // Validation comes before the first write for this provider, so if it throws, the stored
        // record is still the old one.
        dataValidation_->Validate(table);
        const std::string localName = LocalName(provider.Attribute);
        // The old text must be copied aside before its record is overwritten below. Erasing the
        // entry afterwards limits this to the first write, so later saves do not replace the kept
        // text.
        if (auto bad = unreadable_.find(i); bad != unreadable_.end()) {
            storage_->SetSecuredString(localName + UnreadableSuffix, bad->second);
            Log::Error(UserSettingsLogCategory::Instance(), [localName] {
                return "Stored settings \"" + localName +
                       "\" could not be read; their text is kept under \"" + localName + UnreadableSuffix +
                       "\"";
            });
            unreadable_.erase(bad);
        }
        storage_->SetSecuredString(localName, table.IsNull() ? std::string() : JsonText::Write(table));
        written.push_back(i);
    }
    // With nothing dirty, storage is not flushed and SettingsSaved is not raised.
    if (written.empty()) return;
    storage_->Save();
    // Marked only after the flush: if Save throws, none of the batch counts as saved and a later
    // pass writes it again. The signal comes last, so its listeners run when the records are
    // stored and marked.
    for (const std::size_t i : written)
        dirtyTracking_->MarkSaved(providers_[i].Attribute.Name);
    settingsSaved_.Raise();
}

void UserSettingsManager::Set(const std::optional<Hashtable>& userSettingsDto) {
    // Memory and storage change together, so the next Initialize finds the same document. No
    // document is stored as an empty text.
    cloudSettings_ = userSettingsDto;
    storage_->SetSecuredString(CachedCloudKey,
                               userSettingsDto ? JsonText::Write(Value(*userSettingsDto)) : std::string());
}

bool UserSettingsManager::AnyLocalChanges() {
    // Without a cached document there is nothing to compare with, and that counts as unchanged.
    if (!cloudSettings_) return false;
    using KorvaneModules::CollectionUtilities::HashtableDifference;
    Hashtable local = GetPublicSettings();
    DropInvalidKeys(local, "publicSettings.", false);
    bool changed = HashtableDifference::AnyDifference(CloudHalf(*cloudSettings_, "publicSettings"), local);
    // The private half is encoded only when the public one is equal, since one difference already
    // settles the answer.
    if (!changed) {
        local = GetPrivateSettings();
        DropInvalidKeys(local, "privateSettings.", false);
        changed = HashtableDifference::AnyDifference(CloudHalf(*cloudSettings_, "privateSettings"), local);
    }
    LogLocalSettingsModified(changed);
    return changed;
}

bool UserSettingsManager::CollectLocalChanges(Hashtable& valuesToSet, Hashtable& valuesToUnset) {
    using KorvaneModules::CollectionUtilities::HashtableDifference;
    valuesToSet = Hashtable();
    valuesToUnset = Hashtable();
    if (!cloudSettings_) return false;
    // As GetChanges, but the dropped members are logged only when a patch comes of it.
    std::vector<std::string> dropped;
    for (const char* half : {"privateSettings", "publicSettings"}) {
        const std::string root = std::string(half) + ".";
        // The second letter tells the halves apart: "privateSettings" has 'r' there and
        // "publicSettings" has 'u'.
        Hashtable local = half[1] == 'r' ? GetPrivateSettings() : GetPublicSettings();
        DropInvalidKeys(local, root, &dropped);
        HashtableDifference::CollectDiffPaths(CloudHalf(*cloudSettings_, half), local, root, valuesToSet,
                                              valuesToUnset);
    }
    const bool changed = !valuesToSet.empty() || !valuesToUnset.empty();
    LogLocalSettingsModified(changed);
    // Returning here keeps a store without changes from logging the same dropped names on each
    // check.
    if (!changed) return false;
    for (const std::string& full : dropped)
        LogDroppedKey(full);
    return true;
}

void UserSettingsManager::GetChanges(Hashtable& valuesToSet, Hashtable& valuesToUnset) {
    using KorvaneModules::CollectionUtilities::HashtableDifference;
    valuesToSet = Hashtable();
    valuesToUnset = Hashtable();
    // A missing document counts as an empty one, so the whole local content comes out as values to
    // set. CollectLocalChanges instead reports no change in that case.
    const Hashtable cloud = cloudSettings_ ? *cloudSettings_ : Hashtable();
    for (const char* half : {"privateSettings", "publicSettings"}) {
        const std::string root = std::string(half) + ".";
        Hashtable local = half[1] == 'r' ? GetPrivateSettings() : GetPublicSettings();
        DropInvalidKeys(local, root, true);
        HashtableDifference::CollectDiffPaths(CloudHalf(cloud, half), local, root, valuesToSet,
                                              valuesToUnset);
    }
}

int UserSettingsManager::GetDataVersionFromSettingsTable(const Hashtable* table) {
    const Value* member = Member(table, DataVersionKey);
    if (member == nullptr) return 0;
    std::string text;
    if (const auto* s = member->AsString()) {
        text = *s;
    } else if (member->IsNumber()) {
        text = KorvaneModules::JSON::JsonText::Write(*member);
    }
    int version = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), version);
    // The whole text must be one integer. "12" gives 12, while "12a" stops at the 'a' and throws.
    // A member that is neither string nor number leaves the text empty and throws as well, as does
    // a value too large for int.
    if (result.ec != std::errc() || result.ptr != text.data() + text.size())
        throw System::FormatException("The settings version is not an integer: " + text);
    return version;
}

void UserSettingsManager::SetDataVersionOnSettingsTable(Hashtable* table, int version) {
    // A null table is skipped, matching the getter, which reads one as version 0.
    if (table != nullptr) table->Set(DataVersionKey, Value(static_cast<std::int32_t>(version)));
}

} // namespace Korvane
