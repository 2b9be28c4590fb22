/*
 * Serves the installation id from a memory copy filled from storage on first use; an empty string
 * there means no id.
 */
#include "services/analytics/InstallId.h"

namespace KorvaneModules::Analytics {

InstallId::InstallId(std::shared_ptr<KorvanePrefs::ILocalStorageString> storage)
    : storage_(std::move(storage)) {}

void InstallId::EnsureLoaded() {
    if (!value_) value_ = storage_->Load();
}

std::optional<std::string> InstallId::Get() {
    EnsureLoaded();
    if (value_->empty()) return std::nullopt;
    return value_;
}

bool InstallId::IsSet() {
    EnsureLoaded();
    return !value_->empty();
}

void InstallId::Set(const std::string& id) {
    // Memory and storage change before the event is raised, so a handler calling Get sees the new
    // id.
    value_ = id;
    storage_->Save(id);
    valueSet_.Raise(id);
}

} // namespace KorvaneModules::Analytics
