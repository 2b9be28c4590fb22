#pragma once

#include "game/gameboard_core/core/BrisevaleGameboardGameCoreIdentifiers.h"
#include "game/gameboard_core/core/IBrisevaleGameboardGameCoreProgression.h"
#include "game/games_hub/GameCoreViewAssets.h"
#include "game/games_hub/IGame.h"
#include "game/level_map/MainMapView.h"
#include "game/level_won/LevelWonFlow.h"

#include <memory>

namespace BrisevaleGameboardGameCore::MainMap {

// The hub's map view of the board game: the level map with the game's own type.
class BrisevaleGameboardGameCoreMainMapView final : public Client::MainMap::MainMapView,
                                                    public KorvaneModules::GamesHub::IGameHubMapView {
public:
    using Client::MainMap::MainMapView::SetData;
    void SetData(KorvaneModules::GamesHub::GameHubMapViewData data) override {
        SetData(Client::MainMap::MapViewData{data.CurrentLevelIndex, data.CurrentLevelNumber,
                                             data.NumAvailableLevels});
    }
};

} // namespace BrisevaleGameboardGameCore::MainMap

namespace BrisevaleGameboardGameCore::LevelWonBackground {

class BrisevaleGameboardGameCoreLevelWonBackgroundView final
    : public Client::LevelWonFlow::LevelWonBackgroundView {};

} // namespace BrisevaleGameboardGameCore::LevelWonBackground

namespace BrisevaleGameboardGameCore {

inline constexpr const char* IconPath = "BrisevaleGameboardGameCore/Icon_BrisevaleGameboardGameCore";
inline constexpr const char* MainMapViewPath = "BrisevaleGameboardGameCore/MainMap/MainMapView";
inline constexpr const char* LevelWonBackgroundViewPath =
    "BrisevaleGameboardGameCore/LevelWonBackground/BrisevaleGameboardGameCoreLevelWonBackgroundView";

// Registers the map view and level-won background templates; registered paths keep theirs.
void RegisterGameCoreViewTemplates();

using BrisevaleGameboardGameCoreAssetsBase = KorvaneModules::GamesHub::GameCore::GameCoreResourceAssets<
    MainMap::BrisevaleGameboardGameCoreMainMapView,
    LevelWonBackground::BrisevaleGameboardGameCoreLevelWonBackgroundView>;

// The icon (loaded at once) and the two view templates of the game core.
class BrisevaleGameboardGameCoreAssets final {
public:
    BrisevaleGameboardGameCoreAssets();
    const std::shared_ptr<BrisevaleGameboardGameCoreAssetsBase>& Resources() const { return assets_; }

private:
    std::shared_ptr<BrisevaleGameboardGameCoreAssetsBase> assets_;
};

// The tap-to-blast board as a game core of the multi-game layer; the only one in this build.
class BrisevaleGameboardGameCore final : public KorvaneModules::GamesHub::IGame {
public:
    static constexpr const char* ID = BrisevaleGameboardGameCoreIdentifiers::GameId;
    static constexpr bool HasEndOfContentLoop = true;

    explicit BrisevaleGameboardGameCore(std::shared_ptr<IBrisevaleGameboardGameCoreProgression> progression);

    KorvaneModules::GamesHub::GameId Id() const override { return id_; }
    std::string DisplayName() const override { return "Brisevale Gameboard"; }
    std::shared_ptr<Engine::Sprite> Icon() const override { return assets_.Resources()->Icon(); }
    std::string RaviZezuIdentifier() const override {
        return BrisevaleGameboardGameCoreIdentifiers::RaviZezuIdentifier;
    }
    // Read from the progression on every call.
    std::int32_t CurrentLevelNumber() const override { return progression_->CurrentLevelNumber(); }
    std::shared_ptr<KorvaneModules::GamesHub::IGameHubMapAssets> HubMapAssets() const override {
        return assets_.Resources();
    }
    std::shared_ptr<KorvaneModules::GamesHub::ILevelWonBackgroundAssets>
    LevelWonBackgroundAssets() const override {
        return assets_.Resources();
    }
    bool HasEocLoop() const override { return HasEndOfContentLoop; }

private:
    std::shared_ptr<IBrisevaleGameboardGameCoreProgression> progression_;
    KorvaneModules::GamesHub::GameId id_{ID};
    BrisevaleGameboardGameCoreAssets assets_;
};

} // namespace BrisevaleGameboardGameCore
