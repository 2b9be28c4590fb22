#pragma once

#include "board/engine/level_data/LevelEnums.h"
#include "boot/canvas_view_presentation/CanvasView.h"
#include "economy/boosters/BoosterButtons.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Signal.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"

#include <memory>
#include <string>
#include <vector>

namespace BrisevaleGameboardGameCore {

inline constexpr const char* GameboardCoreViewPath = "BrisevaleGameboardGameCore/RaviZezu/GameboardCoreView";

using BoosterPtr = std::shared_ptr<KorvaneModules::Boosters::IBooster>;

// The board screen's own view: the in-level booster buttons, the area the board fills, the
// backdrop behind the end flows and the developer win and lose buttons.
class IBrisevaleGameboardGameCoreView : public virtual KorvaneModules::ViewFramework::IView {
public:
    virtual Engine::Signal<>& WinLevelClicked() = 0;
    virtual Engine::Signal<>& LoseLevelClicked() = 0;
    virtual Engine::Signal<const BoosterPtr&>& BoosterButtonClicked() = 0;
    virtual void Initialize(
        const std::vector<BoosterPtr>& registrations,
        std::shared_ptr<KorvaneModules::Boosters::IBoosterButtonControllerFactory> controllerFactory) = 0;
    virtual void SetOnlyBoosterInteractable(const std::string& boosterId) = 0;
    virtual void HideBoosterBadges(const std::string& boosterId) = 0;
    virtual void SetAllBoostersNonInteractable() = 0;
    // Every other button stays as it was: a tap there while this booster plays is kept.
    virtual void SetBoosterNonInteractable(const std::string& boosterId) = 0;
    virtual void RestoreBoosterInteractability() = 0;
    virtual void RefreshBoosterButtons() = 0;
    // None for a booster without a button.
    virtual Engine::UI::RectTransform* GetBoosterButtonRect(const std::string& boosterId) = 0;
    virtual void SetDifficulty(BoardEngine::LevelDifficulty difficulty) = 0;
    virtual void SetEndFlowBackdropVisible(bool visible) = 0;
    // What the player does next with the booster chosen; an empty text hides it.
    virtual void ShowBoosterHint(const std::string& text) = 0;
    // While `above` holds, the developer buttons draw over canvases sorted up to `sortingOrder`,
    // such as a tutorial's speech card where they sit; otherwise they sort with the view.
    virtual void LiftDeveloperButtons(bool above, int sortingOrder) = 0;
    virtual void Refresh() = 0;
    virtual void TearDown() = 0;
    virtual void SimulateWinLevel() = 0;
    virtual Engine::UI::RectTransform* BoardBounds() const = 0;
};

class BrisevaleGameboardGameCoreView final : public KorvaneModules::CanvasViewPresentation::CanvasView,
                                             public IBrisevaleGameboardGameCoreView {
public:
    BrisevaleGameboardGameCoreView() = default;

    // Template settings.
    Engine::Ref<Engine::UI::Button> winLevelButton;
    Engine::Ref<Engine::UI::Button> loseLevelButton;
    Engine::Ref<KorvaneModules::Boosters::GameCore::BoostersContainerWidget> boostersContainer;
    Engine::Ref<Engine::UI::RectTransform> boardBounds;
    Engine::Ref<Engine::GameObject> endFlowBackdrop;
    Engine::Ref<Engine::GameObject> boosterHint;
    Engine::Ref<Engine::UI::Text> boosterHintLabel;

    Engine::Signal<>& WinLevelClicked() override { return winLevelClicked_; }
    Engine::Signal<>& LoseLevelClicked() override { return loseLevelClicked_; }
    Engine::Signal<const BoosterPtr&>& BoosterButtonClicked() override { return boosterButtonClicked_; }
    void Initialize(const std::vector<BoosterPtr>& registrations,
                    std::shared_ptr<KorvaneModules::Boosters::IBoosterButtonControllerFactory>
                        controllerFactory) override;
    void SetOnlyBoosterInteractable(const std::string& boosterId) override;
    void HideBoosterBadges(const std::string& boosterId) override;
    void SetAllBoostersNonInteractable() override;
    void SetBoosterNonInteractable(const std::string& boosterId) override;
    void RestoreBoosterInteractability() override;
    void RefreshBoosterButtons() override;
    Engine::UI::RectTransform* GetBoosterButtonRect(const std::string& boosterId) override;
    // The difficulty theme joins the view with the themed art; until then every level looks Normal.
    // Passed on to the view's difficulty theme when its template carries one.
    void SetDifficulty(BoardEngine::LevelDifficulty difficulty) override;
    void SetEndFlowBackdropVisible(bool visible) override;
    void ShowBoosterHint(const std::string& text) override;
    void LiftDeveloperButtons(bool above, int sortingOrder) override;
    void Refresh() override;
    void TearDown() override;
    void SimulateWinLevel() override { winLevelClicked_.Raise(); }
    Engine::UI::RectTransform* BoardBounds() const override { return boardBounds.get(); }

    BoardEngine::LevelDifficulty Difficulty() const { return difficulty_; }

private:
    Engine::Signal<> winLevelClicked_;
    Engine::Signal<> loseLevelClicked_;
    Engine::Signal<const BoosterPtr&> boosterButtonClicked_;
    std::vector<Engine::Subscription> subscriptions_;
    BoardEngine::LevelDifficulty difficulty_ = BoardEngine::LevelDifficulty::Normal;
};

// The placeholder template, unless a template of its path exists already. Its developer buttons
// are hidden: the view controller's fallback without a board reaches them through the view.
void RegisterGameboardCoreViewTemplate();

} // namespace BrisevaleGameboardGameCore
