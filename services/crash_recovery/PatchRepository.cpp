#include "services/crash_recovery/PatchRepository.h"

#include "base/logging/Log.h"
#include "core/json/JsonText.h"
#include "platform/engine/storage/PlayerPrefs.h"
#include "platform/system/Base64.h"
#include "services/crash_recovery/LogCategory.h"

#include <cmath>
#include <limits>

namespace KorvaneModules::CrashRecovery {

using JSON::Hashtable;
using JSON::Value;

namespace {

Value OptionalText(const std::optional<std::string>& text) {
    return text ? Value(*text) : Value();
}

// A text key: null or a text; anything else refuses the record.
bool ReadText(const Hashtable& table, const char* key, std::optional<std::string>& into) {
    const Value* value = table.Find(key);
    if (value == nullptr || value->IsNull()) return true;
    if (const std::string* text = value->AsString()) {
        into = *text;
        return true;
    }
    return false;
}

} // namespace

PatchRepository::PatchRepository() {
    const std::string text = Engine::PlayerPrefs::GetString(Key, "{}");
    if (auto patch = FromJson(text)) {
        stored_ = std::move(*patch);
    } else {
        KorvaneLogging::Log::Error(CrashRecoveryLogCategory::Instance(), [] {
            return std::string("The stored patch does not read; it is ignored");
        });
    }
}

std::string PatchRepository::ToJson(const Patch& patch) {
    Hashtable table;
    table.Append("hash", OptionalText(patch.hash));
    table.Append("applicationRevision", Value(patch.applicationRevision));
    table.Append("assetBundle",
                 patch.assetBundle ? Value(System::Base64::Encode(*patch.assetBundle)) : Value());
    table.Append("assetBundleName", OptionalText(patch.assetBundleName));
    table.Append("signature", OptionalText(patch.signature));
    return JSON::JsonText::Write(Value(std::move(table)));
}

std::optional<Patch> PatchRepository::FromJson(const std::string& text) {
    auto value = JSON::JsonText::Read(text);
    if (!value) return std::nullopt;
    if (value->IsNull()) return Patch{};
    const Hashtable* table = value->AsObject();
    if (table == nullptr) return std::nullopt;
    Patch patch;
    std::optional<std::string> bundle;
    if (!ReadText(*table, "hash", patch.hash) || !ReadText(*table, "assetBundle", bundle) ||
        !ReadText(*table, "assetBundleName", patch.assetBundleName) ||
        !ReadText(*table, "signature", patch.signature))
        return std::nullopt;
    if (const Value* revision = table->Find("applicationRevision"); revision && !revision->IsNull()) {
        const auto number = revision->AsFiniteNumber();
        if (!number || std::trunc(*number) != *number || *number < std::numeric_limits<std::int32_t>::min() ||
            *number > std::numeric_limits<std::int32_t>::max())
            return std::nullopt;
        patch.applicationRevision = static_cast<std::int32_t>(*number);
    }
    if (bundle) {
        auto bytes = System::Base64::Decode(*bundle);
        if (!bytes) return std::nullopt;
        patch.assetBundle = std::move(*bytes);
    }
    return patch;
}

void PatchRepository::SetPatch(const Patch& patch) {
    if (patch.hash == stored_.hash) return;
    onPatchSaved_.Raise(PatchSaved{patch.hash, patch.assetBundleName});
    stored_ = patch;
    Write();
}

void PatchRepository::Delete() {
    onPatchDeleted_.Raise(PatchDeleted{stored_.hash, stored_.assetBundleName});
    stored_ = Patch{};
    Write();
}

void PatchRepository::Write() {
    Engine::PlayerPrefs::SetString(Key, ToJson(stored_));
    Engine::PlayerPrefs::Save();
}

} // namespace KorvaneModules::CrashRecovery
