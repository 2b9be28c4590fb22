/*
 * Connects boosters to clickable buttons, to the row that holds them and to the spots where
 * booster rewards land. A gatherer turns a booster and the selector into one BoosterButtonData, a
 * button draws from such data, and a controller sits between the two, reacting to clicks and to
 * booster events. The factory builds controllers from shared services, and the container keeps the
 * controllers and button rects of a row between its Setup and TearDown. Reward targets sit beside
 * this path: one is tied to a single button, the other asks the registry which item ids it may
 * take.
 */
#pragma once

#include "boot/component_lifecycle/ComponentLifecycleHandler.h"
#include "core/fibers/Fiber.h"
#include "economy/booster_services/BoosterServices.h"
#include "economy/items/inventory_widgets/InventoryWidget.h"
#include "economy/items/reward_targets/RewardTarget.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Signal.h"
#include "platform/engine/ui/Forward.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Client::Ui {
class UITimer;
}

namespace Client::Tooltips {
class SimpleTooltipWidget;
}

namespace KorvaneModules::Boosters {

// Keeps the controller unaware of where a button's data comes from. Get returns by value, so the
// caller holds a snapshot that has to be fetched again after a change.
class IBoosterButtonDataGatherer {
public:
    virtual ~IBoosterButtonDataGatherer() = default;
    virtual BoosterButtonData Get() = 0;
};

class BoosterButtonDataGatherer final : public IBoosterButtonDataGatherer {
public:
    // The booster and the selector are shared, not copied, so a later Get can read their current
    // state.
    BoosterButtonDataGatherer(std::shared_ptr<IBooster> booster, std::shared_ptr<IBoosterSelector> selector)
        : booster_(std::move(booster)), selector_(std::move(selector)) {}
    BoosterButtonData Get() override;

private:
    std::shared_ptr<IBooster> booster_;
    std::shared_ptr<IBoosterSelector> selector_;
};

// One button's logic: toggles the selection on click and follows the booster's events.
class BoosterButtonController final : public IBoosterButtonController {
public:
    // The gatherer has to be built for the same booster as the one passed here: events are matched
    // against that booster's id, while the data to draw comes from the gatherer.
    BoosterButtonController(std::shared_ptr<IBoosterButton> button,
                            std::shared_ptr<IBoosterButtonDataGatherer> gatherer,
                            std::shared_ptr<IBoosterEvents> boosterEvents, std::shared_ptr<IBooster> booster,
                            std::shared_ptr<IBoosterSelector> boosterSelector)
        : button_(std::move(button)), gatherer_(std::move(gatherer)),
          boosterEvents_(std::move(boosterEvents)), booster_(std::move(booster)),
          boosterSelector_(std::move(boosterSelector)) {}

    // The button's own signal carries no argument; this one names the booster, so a listener to
    // several controllers can tell which button was pressed.
    Engine::Signal<const std::shared_ptr<IBooster>&>& Clicked() override { return clicked_; }
    void Setup() override;
    void TearDown() override;

private:
    void Refresh();
    void OnClicked();
    // Compares ids, not pointers, because the registry may replace a booster object with a newer
    // one of the same id. A null booster in an event counts as not ours, and the check for it must
    // stay first, as the second half dereferences it.
    bool IsMine(const std::shared_ptr<IBooster>& booster) const {
        return booster && booster->Id() == booster_->Id();
    }

    Engine::Signal<const std::shared_ptr<IBooster>&> clicked_;
    std::shared_ptr<IBoosterButton> button_;
    std::shared_ptr<IBoosterButtonDataGatherer> gatherer_;
    std::shared_ptr<IBoosterEvents> boosterEvents_;
    std::shared_ptr<IBooster> booster_;
    std::shared_ptr<IBoosterSelector> boosterSelector_;
    bool isSetUp_ = false;
    // Declared last on purpose of lifetime: members are destroyed in reverse order, so the
    // subscriptions go before the button, the events and the booster that their handlers work
    // with.
    std::vector<Engine::Subscription> subscriptions_;
};

// Holds what the buttons have in common, the event source and the selector, so that Create needs
// just the two things that differ from one button to the next.
class BoosterButtonControllerFactory final : public IBoosterButtonControllerFactory {
public:
    BoosterButtonControllerFactory(std::shared_ptr<IBoosterEvents> events,
                                   std::shared_ptr<IBoosterSelector> selector)
        : events_(std::move(events)), selector_(std::move(selector)) {}
    std::shared_ptr<IBoosterButtonController> Create(std::shared_ptr<IBoosterButton> button,
                                                     std::shared_ptr<IBooster> booster) override;

private:
    std::shared_ptr<IBoosterEvents> events_;
    std::shared_ptr<IBoosterSelector> selector_;
};

} // namespace KorvaneModules::Boosters

namespace KorvaneModules::Boosters::GameCore {

// The look of one booster button: locked with its level, count, "+", free and unlimited badges.
class GameCoreBoosterButton : public Engine::ScriptBehaviour, public IBoosterButton {
public:
    // The {0} marks where the level goes: for level 12 the label reads "Lvl 12" and the tooltip
    // "Unlocks at Lvl 12".
    static constexpr const char* UnlockLevelFormat = "Lvl {0}";
    static constexpr const char* UnlocksAtFormat = "Unlocks at Lvl {0}";

    GameCoreBoosterButton() = default;
    // Has to be written by hand: the unique_ptr to the counting fiber cannot be copied, so a
    // defaulted copy constructor would be deleted. A new template setting must be considered in it
    // too.
    GameCoreBoosterButton(const GameCoreBoosterButton& other);

    Engine::Signal<>& Clicked() override { return clicked_; }
    Engine::Signal<>& UnlimitedExpired() override { return unlimitedExpired_; }
    void Refresh(const BoosterButtonData& data) override;
    void TearDown() override;

    void SetBadgesHidden(bool hidden);
    void SetInteractionBlocked(bool blocked);
    void HoldRewardAmount(std::int32_t change);
    void ReleaseRewardAmount();
    void StartCountingReward(float duration);
    // Dereferences the fiber without a null check, which relies on the member initializer creating
    // one together with the button.
    bool IsCounting() const { return !countingFiber_->IsTerminated(); }

    // Template settings.
    Engine::Ref<Engine::GameObject> unlockedPivot;
    Engine::Ref<Engine::GameObject> lockedPivot;
    Engine::Ref<Engine::UI::Button> button;
    Engine::Ref<Engine::UI::Image> iconImage;
    Engine::Ref<Engine::UI::Image> lockedIconImage;
    Engine::Ref<Engine::GameObject> selectedPivot;
    Engine::Ref<Engine::GameObject> unselectedPivot;
    Engine::Ref<Engine::GameObject> selectedCheckmark;
    Engine::Ref<Engine::GameObject> amountPivot;
    Engine::Ref<Engine::UI::Text> countLabel;
    Engine::Ref<Engine::GameObject> addPivot;
    Engine::Ref<Engine::GameObject> freePivot;
    Engine::Ref<Engine::GameObject> unlimitedPivot;
    Engine::Ref<Client::Ui::UITimer> unlimitedBoosterTimer;
    Engine::Ref<Engine::UI::Text> unlockLevelLabel;
    Engine::Ref<Client::Tooltips::SimpleTooltipWidget> unlockLevelTooltip;
    Engine::Ref<Engine::UI::Text> unlockLevelTooltipLabel;

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void ApplyCurrentData();
    void ApplyInteractability();
    void SetUpUnlimitedTimer();
    void DetachUnlimitedTimer();
    void OnButtonClicked();
    Fibers::Routine CountUp(float duration);

    // Declared ahead of the subscriptions below, so on destruction the subscriptions go first and
    // the signals outlast them.
    Engine::Signal<> clicked_, unlimitedExpired_;
    Engine::Subscription clickListener_, timerExpired_;
    std::unique_ptr<Fibers::Fiber> countingFiber_ =
        std::make_unique<Fibers::Fiber>(Fibers::FiberBucket::Manual);
    Client::InventoryItems::HeldInventoryAmount heldAmount_;
    BoosterButtonData currentData_;
    bool unlimitedTimerInitialized_ = false;
    bool initialized_ = false;
    bool badgesHidden_ = false;
    // The block from outside and the verdict of the booster's state are two flags, so changing one
    // leaves the value of the other intact.
    bool interactionBlocked_ = false;
    bool isInteractableForBoosterState_ = true;
    std::int32_t unlockLevel_ = 0;
};

// A booster button as a landing point of booster rewards.
class BoosterButtonRewardTarget final : public Rewards::BoosterRewardTarget {
public:
    BoosterButtonRewardTarget() = default;
    BoosterButtonRewardTarget(const BoosterButtonRewardTarget&) = default;

    void BeginRewardAnimation(const Rewards::RewardAnimationData& animation) override;
    void EndRewardAnimation() override;
    void StartCountingReward(float duration) override;

protected:
    void Awake() override;

private:
    GameCoreBoosterButton* Button() const;
    Engine::Ref<GameCoreBoosterButton> button_;
};

// A landing point for any booster the registry knows.
class AnyBoosterRewardTarget final : public Rewards::RewardTarget {
public:
    AnyBoosterRewardTarget() = default;
    AnyBoosterRewardTarget(const AnyBoosterRewardTarget&) = default;

    // Until this has run the registry is null; the lifecycle handler below supplies it. Copies of
    // an initialized target share the same registry.
    void Initialize(std::shared_ptr<IBoosterRegistry> registry) { registry_ = std::move(registry); }
    Engine::Transform* CollectPosition() const override { return transform(); }
    bool SupportsId(const std::string& itemId) const override;

private:
    std::shared_ptr<IBoosterRegistry> registry_;
};

// Components are made by the engine without constructor arguments, so the registry reaches them
// here. The handler asks for the Creation timing and hands the same shared registry to each
// component it initializes.
class AnyBoosterRewardTargetLifecycleHandler final
    : public ComponentLifecycle::ComponentLifecycleHandler<AnyBoosterRewardTarget> {
public:
    explicit AnyBoosterRewardTargetLifecycleHandler(std::shared_ptr<IBoosterRegistry> registry)
        : ComponentLifecycleHandler(InitializationTiming::Creation), registry_(std::move(registry)) {}
    void InitializeComponent(AnyBoosterRewardTarget* component) override { component->Initialize(registry_); }

private:
    std::shared_ptr<IBoosterRegistry> registry_;
};

// The row of booster buttons of a screen.
class BoostersContainerWidget : public Engine::ScriptBehaviour {
public:
    BoostersContainerWidget() = default;
    // Copies the template setting and nothing of the running state: controllers, click
    // subscriptions, rects and the signal start empty, so a copy needs its own Setup. A new
    // template setting must be added to this list or copies will lose it.
    BoostersContainerWidget(const BoostersContainerWidget& other)
        : ScriptBehaviour(other), buttonPrefab(other.buttonPrefab) {}

    Engine::Signal<const std::shared_ptr<IBooster>&>& BoosterButtonClicked() { return boosterButtonClicked_; }

    // A call with two arguments picks this overload, since the one taking a built template has no
    // default for its third parameter.
    void Setup(const std::vector<std::shared_ptr<IBooster>>& boosters,
               const std::shared_ptr<IBoosterButtonControllerFactory>& controllerFactory,
               const std::string& buttonPrefabOverride = {});
    // The same, with buttons copied from a built button template.
    void Setup(const std::vector<std::shared_ptr<IBooster>>& boosters,
               const std::shared_ptr<IBoosterButtonControllerFactory>& controllerFactory,
               const Engine::GameObject& buttonTemplate);
    Engine::UI::RectTransform* GetButtonRectTransform(const std::string& boosterId) const;
    void SetOnlyBoosterInteractable(const std::string& boosterId);
    void SetAllBoostersNonInteractable();
    void RestoreBoosterInteractability();
    void SetBoosterBadgesHidden(const std::string& boosterId, bool hidden);
    void RefreshAllButtons();
    void TearDown();

    // Template setting: the path of the button template.
    std::string buttonPrefab;

protected:
    void OnDestroy() override;

private:
    // Takes the making of a button object as a function, so the same set-up code can serve a
    // template path and an already built template.
    void SetupButtons(const std::vector<std::shared_ptr<IBooster>>& boosters,
                      const std::shared_ptr<IBoosterButtonControllerFactory>& controllerFactory,
                      const std::function<Engine::GameObject*()>& instantiate);
    // `allowed` null: every button is allowed.
    void ApplyInteractability(const std::string* allowed, bool allowNone);

    Engine::Signal<const std::shared_ptr<IBooster>&> boosterButtonClicked_;
    std::vector<std::shared_ptr<IBoosterButtonController>> controllers_;
    // Placed after the controllers, so these subscriptions are destroyed before the controllers
    // whose signals they listen to.
    std::vector<Engine::Subscription> controllerClicks_;
    // A map keeps one rect per id, so a row is expected to show a booster once.
    std::map<std::string, Engine::Ref<Engine::UI::RectTransform>> buttonRectsByBoosterId_;
};

// The templates "Boosters/PreLevelBoosterButton", "Boosters/InGameBoosterButton" and
// "Boosters/BoostersContainer", registered unless registered already.
void RegisterBoosterButtonTemplates();

// Side lengths for the two templates; the pre-level button is 1.2 times the in-game one, 240
// against 200.
inline constexpr float PreLevelButtonSize = 240.0f;
inline constexpr float InGameButtonSize = 200.0f;

// Builds the booster button's look on `root` around the view `addView` puts there, so that a game
// core's own button type can carry the shared template.
void BuildBoosterButton(Engine::GameObject& root, float size,
                        const std::function<GameCoreBoosterButton*(Engine::GameObject&)>& addView);

} // namespace KorvaneModules::Boosters::GameCore
