/*
 * Stands in for a game in the hub, answering each getter from a plain field. The public fields can
 * be changed between calls and the next call sees the new value, while the game id and RaviZezu
 * identifier are fixed at construction.
 */
#pragma once

#include "game/games_hub/IGame.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

namespace TestSupport {

// A game core with settable answers and no views of its own unless given.
class FakeGame final : public KorvaneModules::GamesHub::IGame {
public:
    explicit FakeGame(KorvaneModules::GamesHub::GameId id, std::string raviZezuIdentifier = {})
        : id_(std::move(id)), raviZezuIdentifier_(std::move(raviZezuIdentifier)) {}
    // Returns shared ownership as the concrete FakeGame, so a test can go on setting fields after
    // passing it on as an IGame.
    static std::shared_ptr<FakeGame> Make(const char* id, std::string raviZezuIdentifier = {}) {
        return std::make_shared<FakeGame>(KorvaneModules::GamesHub::GameId(id),
                                          std::move(raviZezuIdentifier));
    }

    KorvaneModules::GamesHub::GameId Id() const override { return id_; }
    // An empty displayName falls back to the text of the id, so a game made with id "a" and no
    // name shows the text of that id.
    std::string DisplayName() const override { return displayName.empty() ? id_.ToString() : displayName; }
    std::shared_ptr<Engine::Sprite> Icon() const override { return icon; }
    std::string RaviZezuIdentifier() const override { return raviZezuIdentifier_; }
    std::int32_t CurrentLevelNumber() const override { return currentLevelNumber; }
    std::shared_ptr<KorvaneModules::GamesHub::IGameHubMapAssets> HubMapAssets() const override {
        return hubMapAssets;
    }
    std::shared_ptr<KorvaneModules::GamesHub::ILevelWonBackgroundAssets>
    LevelWonBackgroundAssets() const override {
        return levelWonBackgroundAssets;
    }
    bool HasEocLoop() const override { return hasEocLoop; }

    std::string displayName;
    std::shared_ptr<Engine::Sprite> icon;
    std::int32_t currentLevelNumber = 1;
    // Null until a test sets it, as are the icon and the level-won background, so a caller meets a
    // game without those assets by default.
    std::shared_ptr<KorvaneModules::GamesHub::IGameHubMapAssets> hubMapAssets;
    std::shared_ptr<KorvaneModules::GamesHub::ILevelWonBackgroundAssets> levelWonBackgroundAssets;
    bool hasEocLoop = false;

private:
    KorvaneModules::GamesHub::GameId id_;
    std::string raviZezuIdentifier_;
};

} // namespace TestSupport
