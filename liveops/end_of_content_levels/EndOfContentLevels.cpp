/*
 * Keeps a saved place in a list of levels and turns it into a level to play. The progression owns
 * the saved position and a running count, the selector maps the position to a level database
 * index, and the verifier tells whether the feature runs. The event listener drives the
 * progression from won levels, feature activations and the host's reset call. Reading the current
 * position can also write and save the starting state, so a query is not free of side effects.
 */
#include "liveops/end_of_content_levels/EndOfContentLevels.h"

#include "levels/abstractions/LevelSession.h"
#include "levels/asset_databases/LevelAssetDatabases.h"
#include "liveops/feature_manager/IFeatureManager.h"
#include "services/user_settings/IUserSettings.h"

namespace KorvaneModules::EndOfContentLevelSelection {

std::shared_ptr<LevelAssetDatabases::ILevelAssetDatabase> EndOfContentLevelDatabase::Load() {
    return databases ? databases->Get(details->LevelDatabaseId()) : nullptr;
}

EndOfContentLevelsPersistableState& EndOfContentLevelProgression::State() {
    auto state = userSettings ? userSettings->GetSettings<EndOfContentLevelsPersistableState>() : nullptr;
    // Without settings, or without this state in them, the walk runs on a member that lasts only
    // as long as this object.
    return state ? *state : fallback_;
}

void EndOfContentLevelProgression::Save() {
    if (userSettings) userSettings->SaveLocalSettings();
}

void EndOfContentLevelProgression::SetState(std::int32_t position, std::int32_t progression,
                                            const EndOfContentLevels& levels) {
    std::string name;
    // If the database, proxy or asset is missing, the name stays empty and the position and count
    // are saved all the same.
    if (auto db = database ? database->Load() : nullptr)
        if (auto proxy = db->Get(levels.Levels[static_cast<std::size_t>(position)].LevelIndex, ""))
            if (auto asset = proxy->LoadAsset()) name = asset->Name();
    auto& state = State();
    state.CurrentProgression = progression;
    state.CurrentLevelName = name;
    state.CurrentLevelIndex = position;
    Save();
}

std::int32_t EndOfContentLevelProgression::GetCurrentTournamentLevelIndex() {
    if (!levelsProvider->HasData()) return -1;
    const auto levels = levelsProvider->GetLevels();
    if (levels.Levels.empty()) return -1;
    auto& state = State();
    // ResetAll clears the name too but leaves the count at 1, so a reset walk is not seeded again
    // here.
    if (state.CurrentProgression < 1 && state.CurrentLevelName.value_or("").empty()) SetState(0, 1, levels);
    return State().CurrentLevelIndex;
}

void EndOfContentLevelProgression::ProgressToNextTournamentLevel() {
    if (!levelsProvider->HasData()) return;
    const auto levels = levelsProvider->GetLevels();
    if (levels.Levels.empty()) return; // nowhere to move to
    // This read comes first because it may seed the state: in a list of three, a first win on a
    // fresh state goes from position 0, count 1 to position 1, count 2.
    std::int32_t next = GetCurrentTournamentLevelIndex() + 1;
    // With three levels, position 2 gives 3 and wraps to 0, while the count below goes on rising.
    if (next >= static_cast<std::int32_t>(levels.Levels.size()) || next < 0) next = 0;
    SetState(next, State().CurrentProgression + 1, levels);
}

void EndOfContentLevelProgression::ResetAll() {
    auto& state = State();
    // A walk already at its start is left alone, stored name included, and nothing is saved.
    if (state.CurrentLevelIndex == 0 && state.CurrentProgression == 1) return;
    state.CurrentLevelName = "";
    state.CurrentLevelIndex = 0;
    state.CurrentProgression = 1;
    Save();
}

void EndOfContentLevelProgression::ResetLevelIndex() {
    auto& state = State();
    state.CurrentLevelName = "";
    state.CurrentLevelIndex = 0;
    Save();
}

bool EndOfContentLevelsFeatureVerifier::IsFeatureActive() {
    if (details->IsFeatureBlocked()) return false;
    if (details->AllowWithoutActiveFeatures()) return true;
    // Matching handlers are kept once some are found; while there are none, each call that gets
    // here searches again.
    if (handlers_.empty() && featureManager)
        for (const auto& handler : featureManager->GetAllFeatureHandlers())
            if (handler && details->SupportsTournamentFeatureType(handler->FeatureType()))
                handlers_.push_back(handler);
    // The list is filled only through featureManager, so with a null manager this loop has nothing
    // to visit.
    for (const auto& handler : handlers_)
        if (featureManager->HasActiveFeature(handler)) return true;
    return false;
}

bool EndOfContentLevelSelector::HasAvailableLevel() {
    // The cheaper question of a level's existence ends here: GetCurrentLevelIndex can still answer
    // -1 if the chosen entry lies past the database.
    return database->IsAvailable() && verifier->IsFeatureActive() && levelsProvider->HasData() &&
           !levelsProvider->GetLevels().Levels.empty();
}

std::int32_t EndOfContentLevelSelector::GetCurrentLevelIndex() {
    auto db = database->Load();
    if (!db) return -1;
    std::int32_t position = progression->GetCurrentTournamentLevelIndex();
    if (position < 0) return -1;
    const auto levels = levelsProvider->GetLevels();
    if (levels.Levels.empty()) return -1;
    if (position >= static_cast<std::int32_t>(levels.Levels.size())) {
        // A saved position of 7 in a list cut to 5 goes back to 0; the running count is kept.
        progression->ResetLevelIndex();
        position = 0;
    }
    const std::int32_t index = levels.Levels[static_cast<std::size_t>(position)].LevelIndex;
    // An entry of 120 in a database holding 100 levels gives -1.
    return index < db->NumAvailable() ? index : -1;
}

EndOfContentLevelsEventListener::EndOfContentLevelsEventListener(
    std::shared_ptr<IEndOfContentLevelsClientDetails> details,
    std::shared_ptr<IEndOfContentLevelsFeatureVerifier> verifier,
    std::shared_ptr<IEndOfContentLevelProgression> progression,
    LevelAbstractions::ILevelSessionEvents& levelSessionEvents,
    FeatureManager::IFeatureManager* featureManager)
    : details_(std::move(details)), verifier_(std::move(verifier)), progression_(std::move(progression)) {
    finalResult_ = levelSessionEvents.AddFinalResult([this](const auto& data) {
        if (data && data->CompletedLevel() && verifier_->IsFeatureActive() &&
            details_->SupportsPlayingContext(data->Context().FlowContext()))
            progression_->ProgressToNextTournamentLevel();
    });
    if (featureManager != nullptr)
        activated_ = featureManager->OnFeatureActivated().Subscribe(
            [this](const FeatureManager::ActivatedFeatureInstanceData& instance) {
                if (details_->ResetProgressionOnFeatureActivation() &&
                    verifier_->IsActivatedInstanceOfTournamentType(instance.FeatureTypeName.value_or("")))
                    progression_->ResetAll();
            });
    // The listener lives as long as its composer, which outlives the host's calls.
    details_->ForceResetProgression() = [this] { progression_->ResetAll(); };
}

EndOfContentLevelsEventListener::~EndOfContentLevelsEventListener() {
    // The host's callback captures this object, and the shared details may live on after it, so
    // the callback is emptied here.
    details_->ForceResetProgression() = nullptr;
}

std::int32_t EndOfContentMovesAdjustment(IEndOfContentLevelsProvider& levelsProvider, std::int32_t position,
                                         std::int32_t basicMoves) {
    if (!levelsProvider.HasData()) return 0;
    const auto levels = levelsProvider.GetLevels();
    if (position < 0 || position >= static_cast<std::int32_t>(levels.Levels.size())) return 0;
    // The result may be negative: 25 listed moves against 30 basic ones give -5.
    return levels.Levels[static_cast<std::size_t>(position)].MovesAmount - basicMoves;
}

} // namespace KorvaneModules::EndOfContentLevelSelection
