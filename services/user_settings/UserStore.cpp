/*
 * Holds one user id in memory, filled from a stored JSON record at construction, so reads never
 * touch storage again.
 */
#include "services/user_settings/UserStore.h"

#include "core/json/JsonText.h"
#include "core/json/Value.h"

namespace Korvane {

namespace {
constexpr const char* kAttachedUserId = "attachedUserId";
}

UserStore::UserStore(std::shared_ptr<KorvaneModules::KorvanePrefs::ILocalStorageString> record)
    : record_(std::move(record)) {
    const auto parsed = KorvaneModules::JSON::JsonText::Read(record_->Load());
    if (!parsed) return;
    if (const auto* object = parsed->AsObject())
        if (const auto* id = object->Find(kAttachedUserId))
            if (const auto* text = id->AsString()) attachedUserId_ = *text;
}

void UserStore::SetAttachedUserId(const std::string& userId) {
    attachedUserId_ = userId;
    // The text saved holds this key alone; nothing from the record read at construction is merged
    // in.
    KorvaneModules::JSON::Hashtable data;
    data.Set(kAttachedUserId, KorvaneModules::JSON::Value(userId));
    record_->Save(KorvaneModules::JSON::JsonText::Write(KorvaneModules::JSON::Value(std::move(data))));
}

} // namespace Korvane
