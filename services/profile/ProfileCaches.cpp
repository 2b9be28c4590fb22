/*
 * Keeps the player's profile across starts: the constructor loads the stored record, and
 * SetProfile replaces it in memory and storage together.
 */
#include "services/profile/ProfileCaches.h"

#include "base/logging/Log.h"
#include "services/profile/LogCategory.h"

namespace KorvaneModules::ProfileSynchronization {

LocalProfileCache::LocalProfileCache(std::shared_ptr<KorvanePrefs::ILocalStorageObject<ProfileData>> storage)
    : storage_(std::move(storage)) {
    // Stays null when loading throws; Profile then builds a null record, whose empty id leads to
    // the reset below.
    std::shared_ptr<ProfileData> stored;
    try {
        stored = std::make_shared<ProfileData>(storage_->Load());
    } catch (const std::exception& error) {
        KorvaneLogging::Log::Error(Logging::LogCategory::Instance(), [message = std::string(error.what())] {
            return "The stored local profile could not be read: " + message;
        });
    }
    auto profile = std::make_shared<Profile>(std::move(stored));
    if (profile->Id().empty()) {
        SetProfile(Profile::Null());
        return;
    }
    // Not saved again, since storage already holds this copy.
    profile_ = std::move(profile);
}

void LocalProfileCache::SetProfile(std::shared_ptr<IProfile> profile) {
    profile_ = profile ? std::move(profile) : Profile::Null();
    storage_->Save(*profile_->GetProfileData());
}

} // namespace KorvaneModules::ProfileSynchronization
