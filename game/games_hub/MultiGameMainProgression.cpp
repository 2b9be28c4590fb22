/*
 * Keeps a zero-based level index per game in the user settings record and derives level numbers,
 * completion and the total from it. Registration ties a game id to a level database id, and both
 * advancing and setting a level ignore an unregistered game. Those writes go through Store, which
 * saves before it raises the signal, so GameCoreProgression and other subscribers already read the
 * new index.
 */
#include "game/games_hub/MultiGameMainProgression.h"

#include "services/user_settings/IUserSettings.h"

#include <algorithm>

namespace KorvaneModules::GamesHub::Progression {

// Fetches the record anew at each call. Without settings or without the record, progress lives in
// fallbackState_, in memory only. The returned reference does not own the record, so use it at
// once and do not keep it.
MultiGameMainProgressionState& MultiGameMainProgressionModel::State() {
    std::shared_ptr<MultiGameMainProgressionState> state =
        userSettings_ ? userSettings_->GetSettings<MultiGameMainProgressionState>() : nullptr;
    MultiGameMainProgressionState& live = state ? *state : fallbackState_;
    // Callers dereference the map without a check, so it must exist from here on.
    if (!live.LevelIndexByGameId) live.LevelIndexByGameId = MultiGameMainProgressionState::LevelIndexes();
    return live;
}

void MultiGameMainProgressionModel::RegisterGame(const GameId& gameId, const std::string& levelDatabaseId) {
    // Registering a game again replaces its database id but does not list it twice, so
    // TotalProgression counts it once.
    auto [at, added] = levelDatabaseIdByGame_.insert_or_assign(gameId, levelDatabaseId);
    if (added) registeredGameIds_.push_back(gameId);
}

std::string MultiGameMainProgressionModel::GetLevelDatabaseId(const GameId& gameId) const {
    auto found = levelDatabaseIdByGame_.find(gameId);
    return found != levelDatabaseIdByGame_.end() ? found->second : std::string();
}

std::int32_t MultiGameMainProgressionModel::GetCurrentLevelIndex(const GameId& gameId) {
    if (!gameId.IsValid()) return 0;
    const std::int32_t* stored = State().LevelIndexByGameId->TryGetValue(*gameId.Value());
    // A negative index in the save data can only be damage: such a player starts over.
    return stored != nullptr ? std::max(*stored, 0) : 0;
}

std::int32_t MultiGameMainProgressionModel::NumAvailableLevels(const GameId& gameId) {
    auto found = levelDatabaseIdByGame_.find(gameId);
    if (found == levelDatabaseIdByGame_.end()) return 0;
    std::shared_ptr<LevelAbstractions::ILevelDatabase> database = levelDatabaseGetter_->Get(found->second);
    return database ? database->NumAvailableLevels() : 0;
}

bool MultiGameMainProgressionModel::CompletedAllAvailableLevels(const GameId& gameId) {
    if (!gameId.IsValid() || !IsRegistered(gameId)) return false;
    const std::int32_t available = NumAvailableLevels(gameId);
    // With 50 levels, index 49 is level 50 and not complete; one more step gives level 51, and 50
    // < 51 is true.
    return available > 0 && available < GetCurrentLevelNumber(gameId);
}

std::int32_t MultiGameMainProgressionModel::TotalProgression() {
    std::int32_t total = 0;
    for (const GameId& gameId : registeredGameIds_)
        total += GetCurrentLevelIndex(gameId);
    return total;
}

// Expects a valid id, since its value is dereferenced; both callers check that first.
void MultiGameMainProgressionModel::Store(const GameId& gameId, std::int32_t index) {
    State().LevelIndexByGameId->insert_or_assign(*gameId.Value(), index);
    if (userSettings_) userSettings_->SaveLocalSettings();
    progressionChanged_.Raise(gameId);
}

void MultiGameMainProgressionModel::ProgressToNextLevel(const GameId& gameId) {
    if (!gameId.IsValid() || !IsRegistered(gameId)) return;
    // There is no upper limit here: stepping past the last level is what makes
    // CompletedAllAvailableLevels true.
    Store(gameId, GetCurrentLevelIndex(gameId) + 1);
}

void MultiGameMainProgressionModel::SetLevelNumber(const GameId& gameId, std::int32_t levelNumber) {
    if (!gameId.IsValid() || !IsRegistered(gameId)) return;
    const std::int32_t available = NumAvailableLevels(gameId);
    // std::clamp needs its lower bound not above its upper one, so zero levels must leave here.
    if (available < 1) return;
    // With 50 levels, 0 becomes index 0 and 80 becomes index 49, so this call cannot mark the game
    // complete.
    Store(gameId, std::clamp(levelNumber, 1, available) - 1);
}

} // namespace KorvaneModules::GamesHub::Progression

namespace KorvaneModules::GamesHub::GameCore {

GameCoreProgression::GameCoreProgression(
    std::shared_ptr<Progression::IMultiGameMainProgressionModel> multiGameProgression, GameId gameId)
    : multiGameProgression_(std::move(multiGameProgression)), gameId_(std::move(gameId)) {
    // The model signals for every game; only changes to this object's own game are passed on.
    modelChanged_ = multiGameProgression_->ProgressionChanged().Subscribe([this](const GameId& changed) {
        if (changed == gameId_ && progressionChanged_) progressionChanged_();
    });
}

} // namespace KorvaneModules::GamesHub::GameCore
