/*
 * Keeps the list of visited maps in the player's settings record, fetched anew on each call, and
 * asks for a save only when an id is added.
 */
#include "story/decoration_map/state/MapStateController.h"

#include "services/user_settings/IUserSettings.h"

#include <algorithm>

namespace KorvaneModules::Map {

std::shared_ptr<MapState> MapStateController::State() {
    // Holding the record in a member keeps the reference returned by GetVisitedMaps valid after
    // that call ends.
    held_ = userSettings_ ? userSettings_->GetSettings<MapState>() : nullptr;
    if (held_ && !held_->VisitedMaps) held_->VisitedMaps.emplace();
    return held_;
}

void MapStateController::SetVisitedMap(const std::string& id) {
    auto state = State();
    if (!state) return;
    auto& visited = *state->VisitedMaps;
    if (std::find(visited.begin(), visited.end(), id) != visited.end()) return;
    visited.push_back(id);
    userSettings_->SaveLocalSettings();
}

const std::vector<std::string>& MapStateController::GetVisitedMaps() {
    static const std::vector<std::string> none;
    auto state = State();
    return state ? *state->VisitedMaps : none;
}

} // namespace KorvaneModules::Map
