/*
 * Tells whether a boot follows a fresh install, a version change or neither, by comparing the
 * running bundle version with the one kept in the engine prefs. GetContext only reads, while
 * MarkCurrentVersionBooted overwrites the stored version, so it has to come after the last
 * GetContext that should still see the change.
 */
#include "boot/profiling/BootContext.h"

#include "core/system_info/SystemInfoHelper.h"
#include "platform/engine/storage/PlayerPrefs.h"

namespace KorvaneModules::BootProfiler {

const char* ToString(Context context) {
    switch (context) {
    case Context::FirstInstall:
        return "FirstInstall";
    case Context::VersionChange:
        return "VersionChange";
    case Context::SameVersion:
        return "SameVersion";
    }
    // Reached only by a value outside the three enumerators.
    return "FirstInstall";
}

std::string CurrentVersionProvider::Value() {
    return SystemInfoHelperModule::SystemInfoHelper::BundleVersion();
}

bool LastBootedVersionStorage::HasValue() {
    return Engine::PlayerPrefs::HasKey(Key);
}
std::string LastBootedVersionStorage::Value() {
    return Engine::PlayerPrefs::GetString(Key);
}
void LastBootedVersionStorage::SetValue(const std::string& value) {
    Engine::PlayerPrefs::SetString(Key, value);
    Engine::PlayerPrefs::Save();
}

Context BootContextService::GetContext() {
    if (!lastBootedVersionStore_->HasValue()) return Context::FirstInstall;
    // With "1.2" stored and "1.3" running this gives VersionChange. A downgrade does too, since
    // the texts are only tested for inequality.
    return lastBootedVersionStore_->Value() != currentVersionProvider_->Value() ? Context::VersionChange
                                                                                : Context::SameVersion;
}

void BootContextService::MarkCurrentVersionBooted() {
    lastBootedVersionStore_->SetValue(currentVersionProvider_->Value());
}

} // namespace KorvaneModules::BootProfiler
