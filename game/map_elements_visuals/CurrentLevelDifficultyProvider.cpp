/*
 * Keeps the difficulty of the running level session in one field that two session event handlers
 * write and the getter reads. It is translated once, at the session's start, so a later change in
 * the session's context is not picked up.
 */
#include "game/map_elements_visuals/CurrentLevelDifficultyProvider.h"

#include "game/map_elements_visuals/MapLevelDifficultyTranslator.h"
#include "levels/abstractions/LevelSession.h"

namespace Client::MapElementsVisuals {

using KorvaneModules::LevelAbstractions::ILevelSessionData;

LevelSessionCurrentLevelDifficultyProvider::LevelSessionCurrentLevelDifficultyProvider(
    KorvaneModules::LevelAbstractions::ILevelSessionEvents* levelSessionEvents) {
    if (levelSessionEvents == nullptr) return;
    sessionStarted_ =
        levelSessionEvents->AddSessionStarted([this](const std::shared_ptr<ILevelSessionData>& data) {
            // A session that starts without data counts as Normal, which also clears any value
            // left from before.
            currentLevelDifficulty_ =
                data != nullptr ? MapLevelDifficultyTranslator::Translate(data->Context().Difficulty())
                                : MapLevelDifficulty::Normal;
        });
    sessionEnded_ = levelSessionEvents->AddSessionEnded([this](const std::shared_ptr<ILevelSessionData>&) {
        currentLevelDifficulty_ = MapLevelDifficulty::Normal;
    });
}

} // namespace Client::MapElementsVisuals
