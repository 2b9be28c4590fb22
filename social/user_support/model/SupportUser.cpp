/*
 * Keeps the support user's name, stored message and translation choice in one record. The record
 * is loaded once, when the user is built, and the setters that save write the whole of it. With no
 * factory or store the user still works, from defaults and in memory only.
 */
#include "social/user_support/model/SupportUser.h"

#include "core/signed_prefs/PlayerPrefsSignedString.h"
#include "platform/system/Utf16.h"

namespace KorvaneModules::UserSupport {

void DescribeJson(KorvaneModules::JSON::RecordBuilder<UserDetails>& r) {
    r.Name("KorvaneModules.UserSupport.UserDetails")
        .Field("name", &UserDetails::Name)
        .Field("storedMessage", &UserDetails::StoredMessage)
        .Field("translation", &UserDetails::PrefersTranslation);
}

std::shared_ptr<KorvanePrefs::ILocalStorageObject<UserDetails>>
UserStorageFactory::GetStorage(const std::string& domain, const std::string& key) {
    // operator[] adds a null entry for a new key, and the reference lets the new store go straight
    // into the map.
    auto& store = stores_[domain + key];
    if (store == nullptr) {
        store = std::make_shared<KorvanePrefs::LocalStorageJSONObject<UserDetails>>(
            std::make_shared<KorvanePrefs::PlayerPrefsSignedString>(domain, key));
    }
    return store;
}

User::User(std::shared_ptr<IUserStorageFactory> storageFactory, std::size_t maxNameLength)
    : storageFactory_(std::move(storageFactory)), maxNameLength_(maxNameLength) {
    if (storageFactory_ != nullptr)
        storage_ = storageFactory_->GetStorage(PLAYER_PREFS_DOMAIN, PLAYER_PREFS_USER_KEY);
    if (storage_ != nullptr) details_ = storage_->Load();
}

std::string User::GetName() const {
    const std::string name = details_.Name.value_or("");
    // The limit counts UTF-16 units, not bytes: "é" can count as one though UTF-8 takes two bytes
    // for it.
    if (System::Utf16::CodeUnitCount(name) <= maxNameLength_) return name;
    return System::Utf16::Substring(name, 0, maxNameLength_);
}

void User::SetName(const std::string& name) {
    details_.Name = name;
    Save();
}

void User::SetPrefersTranslation(bool prefersTranslation) {
    details_.PrefersTranslation = prefersTranslation;
    Save();
}

void User::Clear() {
    if (storage_ != nullptr) storage_->Delete();
}

void User::Save() {
    if (storage_ != nullptr) storage_->Save(details_);
}

} // namespace KorvaneModules::UserSupport
