#include "ui/user_settings_mock/UserSettingsUXScenarioMock.h"

namespace Client::UXScenarios {

std::shared_ptr<void> UserSettingsUXScenarioMock::GetSettingsOfType(std::type_index type) {
    // Without the type's constructor only a state made before can be handed out.
    auto found = settings_.find(type);
    return found == settings_.end() ? nullptr : found->second;
}

std::shared_ptr<void> UserSettingsUXScenarioMock::GetOrCreateSettingsOfType(std::type_index type,
                                                                            StateFactory create) {
    auto [entry, added] = settings_.try_emplace(type);
    if (added) entry->second = create();
    return entry->second;
}

} // namespace Client::UXScenarios
