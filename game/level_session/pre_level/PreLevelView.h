#pragma once

#include "boot/canvas_view_presentation/CanvasView.h"
#include "economy/booster_services/BoosterServices.h"
#include "economy/boosters/BoosterButtons.h"
#include "economy/game_items/GameItemAmount.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Forward.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Signal.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "ui/simple_views/SimpleViews.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Client::Rewards {
class IRewardWidgetFactory;
}

namespace Client::LevelSessionClient {

inline constexpr const char* PreLevelViewPath = "RaviZezu/PreLevelView";

using BoosterClicked = Engine::Signal<const std::shared_ptr<KorvaneModules::Boosters::IBooster>&>;

struct PreLevelViewData {
    std::int32_t CurrentLevelNumber = 0;
    std::vector<KorvaneModules::GameItems::GameItemAmount> Rewards;
    // A feature's own title for the level (a tournament's round), in place of the level number.
    std::optional<std::string> Title = std::nullopt;
    // What the win pays beyond `Rewards`, counted at its end ("+1 coin per move left").
    std::vector<std::string> CountedAtTheEnd = {};
    // The level's difficulty as the session's playing context names it ("hard", "superhard"); a
    // normal level, or none known, shows no tag.
    std::string Difficulty = {};
};

// The row of booster buttons the pre-level view shows: one button per booster, each click
// re-raised here. The booster buttons' own widget fills this role.
class IPreLevelBoosterButtons {
public:
    virtual ~IPreLevelBoosterButtons() = default;
    virtual void
    Setup(const std::vector<std::shared_ptr<KorvaneModules::Boosters::IBooster>>& boosters,
          std::shared_ptr<KorvaneModules::Boosters::IBoosterButtonControllerFactory> controllerFactory,
          std::shared_ptr<Engine::GameObject> buttonTemplate) = 0;
    virtual BoosterClicked& BoosterButtonClicked() = 0;
    virtual void TearDown() = 0;
};

// The template's booster row as the view's booster buttons: one button per booster, copied from the
// game core's pre-level button template.
class BoostersRowButtons final : public IPreLevelBoosterButtons {
public:
    explicit BoostersRowButtons(Engine::Ref<KorvaneModules::Boosters::GameCore::BoostersContainerWidget> row)
        : row_(std::move(row)) {}
    void Setup(const std::vector<std::shared_ptr<KorvaneModules::Boosters::IBooster>>& boosters,
               std::shared_ptr<KorvaneModules::Boosters::IBoosterButtonControllerFactory> controllerFactory,
               std::shared_ptr<Engine::GameObject> buttonTemplate) override;
    BoosterClicked& BoosterButtonClicked() override { return clicked_; }
    void TearDown() override;

private:
    Engine::Ref<KorvaneModules::Boosters::GameCore::BoostersContainerWidget> row_;
    BoosterClicked clicked_;
    Engine::Subscription clicks_;
};

// What winning the level will pay, one reward widget per item the factory knows.
class RewardsPreviewWidget final : public Engine::ScriptBehaviour {
public:
    RewardsPreviewWidget() = default;
    RewardsPreviewWidget(const RewardsPreviewWidget&) = default;

    // Template settings.
    Engine::Ref<Engine::Transform> rewardsContainer;
    Engine::Ref<Engine::UI::Text> countedAtTheEndLabel;

    // The widgets of an earlier refresh go: a refresh shows the list once.
    void Refresh(const std::vector<KorvaneModules::GameItems::GameItemAmount>& rewards,
                 Rewards::IRewardWidgetFactory* factory,
                 const std::vector<std::string>& countedAtTheEnd = {});
};

class PreLevelView final : public KorvaneModules::CanvasViewPresentation::CanvasView,
                           public SimpleViews::ISimpleView<PreLevelViewData> {
public:
    PreLevelView() = default;

    // Template settings.
    Engine::Ref<Engine::UI::Text> titleLabel;
    std::string titleText = "Level {0}";
    // Under the title: says a hard level is hard, as the home button and the board's top bar do.
    Engine::Ref<Engine::GameObject> difficultyTag;
    Engine::Ref<Engine::UI::Text> difficultyLabel;
    std::string hardText = "Hard";
    std::string superHardText = "Super Hard";
    Engine::Ref<RewardsPreviewWidget> rewardsPreviewWidget;
    Engine::Ref<Engine::UI::Button> playButton;
    Engine::Ref<Engine::UI::Button> backButton;
    // The row of the template, which the booster buttons fill unless code sets its own below.
    Engine::Ref<KorvaneModules::Boosters::GameCore::BoostersContainerWidget> boostersRow;
    // Set in code: the booster buttons, when the game has them.
    std::shared_ptr<IPreLevelBoosterButtons> boostersContainer;

    BoosterClicked& BoosterButtonClicked() { return boosterButtonClicked_; }
    Engine::Signal<>& PlayClicked() { return playClicked_; }
    Engine::Signal<>& BackClicked() { return backClicked_; }
    Engine::Signal<>& CloseViewTriggered() override { return closeViewTriggered_; }

    void
    Initialize(const std::vector<std::shared_ptr<KorvaneModules::Boosters::IBooster>>& boosters,
               std::shared_ptr<KorvaneModules::Boosters::IBoosterButtonControllerFactory> controllerFactory,
               std::shared_ptr<Engine::GameObject> buttonTemplate,
               std::shared_ptr<Rewards::IRewardWidgetFactory> rewardWidgetFactory);
    void Refresh(PreLevelViewData data) override;
    void PlayLevelButtonClicked();
    void GoBackButtonClicked();
    void TearDown();

protected:
    void Awake() override;

private:
    BoosterClicked boosterButtonClicked_;
    Engine::Signal<> playClicked_;
    Engine::Signal<> backClicked_;
    Engine::Signal<> closeViewTriggered_;
    std::shared_ptr<Rewards::IRewardWidgetFactory> rewardWidgetFactory_;
    Engine::Subscription containerClicks_;
    Engine::Subscription buttonClicks_[2];
};

// The placeholder template, unless a template of its path exists already.
void RegisterPreLevelViewTemplate();

} // namespace Client::LevelSessionClient
