/*
 * Declares the data, widgets, assets and tab of the games hub screen. The gatherer turns the
 * registered games into view data, the view keeps its rows in the order of that data, and a tapped
 * row's game id comes back out through the view's signal. The view does not watch the games
 * itself: its content changes when somebody calls Refresh with new data. The tab controller joins
 * two interfaces, taking its button from the assets and leaving showing and hiding to the view
 * controller.
 */
#pragma once

#include "boot/canvas_view_presentation/CanvasView.h"
#include "core/fibers/EnumeratorResult.h"
#include "core/fibers/Routine.h"
#include "game/games_hub/GameId.h"
#include "game/main_flow/MainFlowTabButton.h"
#include "game/main_flow/MainFlowTabs.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Signal.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/ScrollRect.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
class Sprite;
}

namespace KorvaneModules::GamesHub {

class IGameRegistry;
class ISelectedGameProvider;
namespace GameCore {
class GameContentAvailability;
class IGameCoreInfoRegistry;
} // namespace GameCore

// A snapshot of one game for one row. It does not follow later changes, so a new selection or more
// progress needs fresh data and another Refresh.
struct GamesHubGameRowData {
    GameId GameId;
    std::string DisplayName;
    std::shared_ptr<Engine::Sprite> Icon;
    // Printed unchanged after "Level ", so it must already be the number meant for the player.
    std::int32_t CurrentLevelNumber = 0;
    bool IsSelected = false;
    // The defaults describe a game with nothing to fetch: a row refreshed from them can be tapped
    // and hides its progress label.
    bool IsAvailable = true;
    // The row tests this before IsAvailable when it picks its label; the gatherer sets it only for
    // a game that is not available.
    bool IsDownloading = false;
    // A fraction from 0 to 1, shown only while IsDownloading is set: 0.42 reads as 42%.
    float DownloadProgress = 1.0f;
};

struct GamesHubViewData {
    // The order is the display order and also matters for updates, since the view compares ids by
    // position.
    std::vector<GamesHubGameRowData> Rows;
};

// "{0}%" of a 0-to-1 progress, a half going to the even neighbour.
std::string DownloadPercentText(float progress);

// One game of the hub's list.
class GamesHubGameRow : public Engine::ScriptBehaviour {
public:
    // The widget references may be left unset: Awake and Refresh skip those that are.
    Engine::Ref<Engine::UI::Image> iconImage;
    Engine::Ref<Engine::UI::Text> nameLabel;
    Engine::Ref<Engine::UI::Text> levelLabel;
    Engine::Ref<Engine::GameObject> selectedBadge;
    Engine::Ref<Engine::UI::Button> rowButton;
    Engine::Ref<Engine::UI::Text> downloadProgressLabel;
    // A localization key, passed through L::Get before it is shown for a game that is neither
    // available nor downloading.
    std::string downloadText = "Download";

    Engine::Signal<const GameId&>& Tapped() { return tapped_; }
    const GameId& GameId() const { return gameId_; }
    // Sets the id along with the look, so later taps report the game of this data.
    void Refresh(const GamesHubGameRowData& data);

protected:
    void Awake() override;

private:
    // The type is spelled in full because the method GameId hides its short name inside this
    // class.
    KorvaneModules::GamesHub::GameId gameId_;
    Engine::Signal<const KorvaneModules::GamesHub::GameId&> tapped_;
    // Held as long as the row, since the listener captures the row itself.
    Engine::Subscription click_;
};

class IGamesHubView {
public:
    virtual ~IGamesHubView() = default;
    virtual Engine::Signal<const GameId&>& RowTapped() = 0;
    // A null pointer empties the list.
    virtual void Refresh(const GamesHubViewData* viewData) = 0;
};

// The list of game cores; rows are updated in place while the same games stay in the same order.
class GamesHubView : public CanvasViewPresentation::CanvasView, public IGamesHubView {
public:
    // Parent of the rows made from the template; while it is unset, Refresh makes no new rows.
    Engine::Ref<Engine::Transform> rowContainer;
    // The row template's path among the resources.
    std::string rowPrefab;
    Engine::Ref<Engine::UI::ScrollRect> scrollRect;

    Engine::Signal<const GameId&>& RowTapped() override { return rowTapped_; }
    void Refresh(const GamesHubViewData* viewData) override;
    const std::vector<Engine::Ref<GamesHubGameRow>>& Rows() const { return rowInstances_; }

protected:
    // The controller fills the view before activating it, when ScrollToTop does nothing, so the
    // list is brought to its top here each time the view is enabled.
    void OnEnable() override { ScrollToTop(); }

private:
    bool CanUpdateInPlace(const std::vector<GamesHubGameRowData>& rows) const;
    void ClearRows();
    void ScrollToTop();

    Engine::Signal<const KorvaneModules::GamesHub::GameId&> rowTapped_;
    // Entry i shows record i of the last data, unless records were skipped for want of a row. The
    // subscriptions beside it are filled and cleared together with it.
    std::vector<Engine::Ref<GamesHubGameRow>> rowInstances_;
    std::vector<Engine::Subscription> rowSubscriptions_;
};

// The rows of every registered game, in the registry's order.
class GamesHubViewDataGatherer {
public:
    // Get dereferences the registry, the selection provider and the content availability
    // unchecked, so these three must not be null.
    GamesHubViewDataGatherer(std::shared_ptr<IGameRegistry> registry,
                             std::shared_ptr<ISelectedGameProvider> selectedGameProvider,
                             std::shared_ptr<GameCore::GameContentAvailability> contentAvailability,
                             std::shared_ptr<GameCore::IGameCoreInfoRegistry> infoRegistry)
        : registry_(std::move(registry)), selectedGameProvider_(std::move(selectedGameProvider)),
          contentAvailability_(std::move(contentAvailability)), infoRegistry_(std::move(infoRegistry)) {}
    GamesHubViewData Get() const;

private:
    std::shared_ptr<IGameRegistry> registry_;
    std::shared_ptr<ISelectedGameProvider> selectedGameProvider_;
    std::shared_ptr<GameCore::GameContentAvailability> contentAvailability_;
    std::shared_ptr<GameCore::IGameCoreInfoRegistry> infoRegistry_;
};

// The hub's templates among the app's resources.
class IGamesHubAssets {
public:
    virtual ~IGamesHubAssets() = default;
    virtual std::shared_ptr<GamesHubView> CreateGamesHubView() = 0;
    // The view arrives in result, which is to be read only after the routine has ended and may
    // then still hold null.
    virtual Fibers::Routine CreateGamesHubViewAsync(
        std::shared_ptr<Fibers::EnumeratorResult<std::shared_ptr<GamesHubView>>> result) = 0;
    virtual std::shared_ptr<MainFlowTabs::MainFlowTabButton> CreateGamesHubTabButton() = 0;
    virtual Fibers::Routine CreateGamesHubTabButtonAsync(
        std::shared_ptr<Fibers::EnumeratorResult<std::shared_ptr<MainFlowTabs::MainFlowTabButton>>>
            result) = 0;
};

class GamesHubAssets final : public IGamesHubAssets {
public:
    // Both paths are looked up among the engine's object templates; a path not found there yields
    // null instead of an instance.
    static constexpr const char* ViewPath = "GameHub/GamesHubView";
    static constexpr const char* TabButtonPath = "GameHub/GamesHubTabButton";

    std::shared_ptr<GamesHubView> CreateGamesHubView() override;
    Fibers::Routine CreateGamesHubViewAsync(
        std::shared_ptr<Fibers::EnumeratorResult<std::shared_ptr<GamesHubView>>> result) override;
    std::shared_ptr<MainFlowTabs::MainFlowTabButton> CreateGamesHubTabButton() override;
    Fibers::Routine CreateGamesHubTabButtonAsync(
        std::shared_ptr<Fibers::EnumeratorResult<std::shared_ptr<MainFlowTabs::MainFlowTabButton>>> result)
        override;
};

// Lets the tab drive the screen without knowing how its view is loaded.
class IGamesHubViewController {
public:
    virtual ~IGamesHubViewController() = default;
    virtual void ShowViewInstantly() = 0;
    virtual void HideViewInstantly() = 0;
};

// The hub's tab in the main flow: its button from the hub's assets, its view from the controller.
class GamesHubTabController final : public MainFlowTabs::BaseTabController {
public:
    GamesHubTabController(std::shared_ptr<IGamesHubAssets> assets,
                          std::shared_ptr<IGamesHubViewController> viewController)
        : assets_(std::move(assets)), viewController_(std::move(viewController)) {}
    std::shared_ptr<MainFlowTabs::MainFlowTabButton> CreateTabButton() override {
        return assets_->CreateGamesHubTabButton();
    }
    // The hub's controller throws when its view has not been prewarmed, and the exception passes
    // through here to whoever opened the tab.
    void ShowViewInstantly() override { viewController_->ShowViewInstantly(); }
    void HideViewInstantly() override { viewController_->HideViewInstantly(); }

private:
    std::shared_ptr<IGamesHubAssets> assets_;
    std::shared_ptr<IGamesHubViewController> viewController_;
};

} // namespace KorvaneModules::GamesHub
