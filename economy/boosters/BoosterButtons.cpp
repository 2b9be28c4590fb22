/*
 * Runs the booster buttons of a game core, from the row that creates them down to each badge and
 * label. The row instantiates a view per booster, pairs it with a controller, and passes the
 * controllers' clicks on as its own signal. A controller listens to its view and to the booster
 * events, changes the selection, then gathers fresh data and pushes it into the view. The view
 * draws from its last data plus a held reward amount, so a reward animation can delay and then
 * count up the shown number. Tearing down drops the subscriptions, whose handlers point back at
 * these objects.
 */
#include "economy/boosters/BoosterButtons.h"

#include "core/fibers/FiberAnimation.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Layout.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "platform/system/Format.h"
#include "ui/timers/UITimer.h"
#include "ui/tooltips/SimpleTooltip.h"

#include <algorithm>

namespace KorvaneModules::Boosters {

namespace {

// References left unassigned in a prefab are skipped, so a button may lack any of its pivots.
void SetActive(const Engine::Ref<Engine::GameObject>& object, bool active) {
    if (Engine::GameObject* go = object.get()) go->SetActive(active);
}

} // namespace

BoosterButtonData BoosterButtonDataGatherer::Get() {
    BoosterButtonData data;
    data.IsUnlocked = booster_->GetIsUnlocked();
    data.UnlockLevel = booster_->GetUnlockLevel();
    data.Amount = booster_->GetAmount();
    data.FreeAmount = booster_->GetFreeAmount();
    data.HasUnlimited = booster_->HasUnlimited();
    data.UnlimitedTimeRemainingSeconds = booster_->GetUnlimitedTimeRemainingSeconds();
    data.IsSelected = selector_->IsSelected(booster_->Id());
    data.Icon = booster_->Icon();
    data.LockedIcon = booster_->LockedIcon();
    return data;
}

// Refreshes on every call but subscribes only on the first after creation or TearDown. A second
// click subscription would toggle the selection twice per tap and leave it unchanged.
void BoosterButtonController::Setup() {
    Refresh();
    if (isSetUp_) return;
    isSetUp_ = true;
    subscriptions_.push_back(button_->Clicked().Subscribe([this] { OnClicked(); }));
    subscriptions_.push_back(button_->UnlimitedExpired().Subscribe([this] {
        boosterSelector_->Deselect(booster_->Id());
        Refresh();
    }));
    subscriptions_.push_back(
        boosterEvents_->BoosterPurchased().Subscribe([this](const std::shared_ptr<IBooster>& b) {
            if (!IsMine(b)) return;
            // A booster just bought is selected straight away, without another tap.
            boosterSelector_->Select(booster_->Id(), BoosterSelectionSource::Normal);
            Refresh();
        }));
    // Serves both the end of a successful run and a cancelled one: either way the booster is no
    // longer chosen.
    auto deselect = [this](const std::shared_ptr<IBooster>& b) {
        if (!IsMine(b)) return;
        boosterSelector_->Deselect(booster_->Id());
        Refresh();
    };
    subscriptions_.push_back(boosterEvents_->BoosterActivated().Subscribe(deselect));
    subscriptions_.push_back(boosterEvents_->BoosterRunCancelled().Subscribe(deselect));
    subscriptions_.push_back(
        boosterEvents_->BoosterInventoryChanged().Subscribe([this](const std::shared_ptr<IBooster>& b) {
            if (IsMine(b)) Refresh();
        }));
}

void BoosterButtonController::Refresh() {
    button_->Refresh(gatherer_->Get());
}

void BoosterButtonController::OnClicked() {
    // Raised for every click that reaches the controller, even with nothing owned, so the screen
    // can offer a purchase. The data is gathered afterwards and so includes whatever the listeners
    // changed during the call.
    clicked_.Raise(booster_);
    const BoosterButtonData data = gatherer_->Get();
    // A booster the player has none of is offered for purchase by the screen instead.
    if (data.Amount == 0 && !data.HasUnlimited && data.FreeAmount == 0) return;
    if (boosterSelector_->IsSelected(booster_->Id()))
        boosterSelector_->Deselect(booster_->Id());
    else
        boosterSelector_->Select(booster_->Id(), BoosterSelectionSource::Normal);
    Refresh();
}

void BoosterButtonController::TearDown() {
    // Clearing the flag lets a later Setup subscribe again.
    isSetUp_ = false;
    subscriptions_.clear();
    button_->TearDown();
}

std::shared_ptr<IBoosterButtonController>
BoosterButtonControllerFactory::Create(std::shared_ptr<IBoosterButton> button,
                                       std::shared_ptr<IBooster> booster) {
    // Built before the return statement, while `booster` still holds its pointer; the moves below
    // empty it.
    auto gatherer = std::make_shared<BoosterButtonDataGatherer>(booster, selector_);
    return std::make_shared<BoosterButtonController>(std::move(button), std::move(gatherer), events_,
                                                     std::move(booster), selector_);
}

} // namespace KorvaneModules::Boosters

namespace KorvaneModules::Boosters::GameCore {

// Copies the references set up in the prefab and nothing else. Listener, timer subscription, held
// amount and flags start at their defaults, so a button cloned from a live one is uninitialised
// and adds its own click listener on its first Refresh.
GameCoreBoosterButton::GameCoreBoosterButton(const GameCoreBoosterButton& other)
    : ScriptBehaviour(other), unlockedPivot(other.unlockedPivot), lockedPivot(other.lockedPivot),
      button(other.button), iconImage(other.iconImage), lockedIconImage(other.lockedIconImage),
      selectedPivot(other.selectedPivot), unselectedPivot(other.unselectedPivot),
      selectedCheckmark(other.selectedCheckmark), amountPivot(other.amountPivot),
      countLabel(other.countLabel), addPivot(other.addPivot), freePivot(other.freePivot),
      unlimitedPivot(other.unlimitedPivot), unlimitedBoosterTimer(other.unlimitedBoosterTimer),
      unlockLevelLabel(other.unlockLevelLabel), unlockLevelTooltip(other.unlockLevelTooltip),
      unlockLevelTooltipLabel(other.unlockLevelTooltipLabel) {}

// Stores the data and redraws. The click listener is added on the first call after creation or
// TearDown, so later refreshes do not stack listeners.
void GameCoreBoosterButton::Refresh(const BoosterButtonData& data) {
    if (!initialized_) {
        if (Engine::UI::Button* clickable = button.get())
            clickListener_ = clickable->onClick().AddListener([this] { OnButtonClicked(); });
        initialized_ = true;
    }
    currentData_ = data;
    // The amount is also kept in heldAmount_, because badges and label take their number from
    // there and a reward hold can make it differ from the stock.
    heldAmount_.hasAmount = true;
    heldAmount_.amount = data.Amount;
    ApplyCurrentData();
}

void GameCoreBoosterButton::TearDown() {
    clickListener_.Reset();
    initialized_ = false;
    DetachUnlimitedTimer();
}

// Hiding takes effect at once. Showing only clears the flag, since which badge belongs on the
// button depends on the data; the next ApplyCurrentData turns on the right one. The unlimited
// pivot is not affected.
void GameCoreBoosterButton::SetBadgesHidden(bool hidden) {
    badgesHidden_ = hidden;
    if (!hidden) return;
    SetActive(amountPivot, false);
    SetActive(addPivot, false);
    SetActive(freePivot, false);
}

void GameCoreBoosterButton::SetInteractionBlocked(bool blocked) {
    interactionBlocked_ = blocked;
    ApplyInteractability();
}

// A button is clickable only if the booster's state allows it and no outside block is set. Keeping
// the two flags apart means lifting a block cannot enable a button that its state disables.
void GameCoreBoosterButton::ApplyInteractability() {
    if (Engine::UI::Button* clickable = button.get())
        clickable->SetInteractable(isInteractableForBoosterState_ && !interactionBlocked_);
}

// Redraws everything from currentData_ and heldAmount_, and does nothing until there is an amount
// to show. It can run at any time, as holds, counting and refreshes all end up here.
void GameCoreBoosterButton::ApplyCurrentData() {
    if (!heldAmount_.HasAmountToShow()) return;
    const BoosterButtonData& data = currentData_;
    if (auto* image = iconImage.get()) image->SetSprite(data.Icon);
    if (auto* image = lockedIconImage.get()) image->SetSprite(data.LockedIcon);
    if (!data.IsUnlocked) {
        SetActive(unlockedPivot, false);
        SetActive(lockedPivot, true);
        // A locked booster stays clickable so that a tap can show the tooltip with its unlock
        // level.
        isInteractableForBoosterState_ = true;
        unlockLevel_ = data.UnlockLevel;
        if (auto* label = unlockLevelLabel.get())
            label->SetText(System::Format(UnlockLevelFormat, unlockLevel_));
        ApplyInteractability();
        DetachUnlimitedTimer();
        return;
    }
    const bool free = data.FreeAmount >= 1;
    const bool unlimited = data.HasUnlimited;
    const std::int32_t shown = heldAmount_.AmountToShow();
    SetActive(unlockedPivot, true);
    SetActive(lockedPivot, false);
    SetActive(selectedPivot, data.IsSelected);
    SetActive(unselectedPivot, !data.IsSelected);
    // Unlimited comes before free, and free before the owned count, so at most one of these badges
    // is lit. With a free amount of 1 and 3 owned, only the free badge shows; with neither free
    // nor unlimited, 3 lights the amount and 0 lights the add badge. The checkmark is for counted
    // boosters only.
    SetActive(selectedCheckmark, data.IsSelected && !free && !unlimited);
    SetActive(freePivot, free && !unlimited && !badgesHidden_);
    SetActive(unlimitedPivot, unlimited);
    SetActive(amountPivot, !free && !unlimited && shown >= 1 && !badgesHidden_);
    SetActive(addPivot, !free && !unlimited && shown == 0 && !badgesHidden_);
    if (auto* timer = unlimitedBoosterTimer.get()) timer->gameObject()->SetActive(unlimited);
    // An unlimited booster cannot be toggled by tapping while the period lasts.
    isInteractableForBoosterState_ = !unlimited;
    ApplyInteractability();
    // While a count-up runs, its fiber writes the label; writing here too would make the number
    // jump.
    if (auto* label = countLabel.get(); label != nullptr && !IsCounting())
        label->SetText(std::to_string(shown));
    SetUpUnlimitedTimer();
}

void GameCoreBoosterButton::SetUpUnlimitedTimer() {
    if (!currentData_.HasUnlimited) {
        DetachUnlimitedTimer();
        return;
    }
    Client::Ui::UITimer* timer = unlimitedBoosterTimer.get();
    // A timer already running is left alone, so a later refresh does not restart it with the new
    // remaining time.
    if (timer == nullptr || unlimitedTimerInitialized_) return;
    unlimitedTimerInitialized_ = true;
    timerExpired_ = timer->Expired().Subscribe([this] {
        // Detached before raising, because listeners may refresh this button during the call. If
        // the booster is still unlimited, that refresh starts the timer anew, and detaching
        // afterwards would drop it again.
        DetachUnlimitedTimer();
        unlimitedExpired_.Raise();
    });
    timer->Initialize(currentData_.UnlimitedTimeRemainingSeconds);
}

void GameCoreBoosterButton::DetachUnlimitedTimer() {
    timerExpired_.Reset();
    unlimitedTimerInitialized_ = false;
}

void GameCoreBoosterButton::OnButtonClicked() {
    // Judged by the pivot on screen, so the tap answers what the player sees. A locked button
    // shows its tooltip and never raises clicked_.
    if (Engine::GameObject* locked = lockedPivot.get(); locked != nullptr && locked->activeSelf()) {
        if (auto* label = unlockLevelTooltipLabel.get())
            label->SetText(System::Format(UnlocksAtFormat, unlockLevel_));
        if (auto* tooltip = unlockLevelTooltip.get()) tooltip->Show();
        return;
    }
    clicked_.Raise();
}

void GameCoreBoosterButton::HoldRewardAmount(std::int32_t change) {
    // Holds nest, and only the outermost sets the change: a hold of 5 followed by one of 3 leaves
    // heldChange at 5 and holdCount at 2.
    if (heldAmount_.holdCount++ == 0) heldAmount_.heldChange = change;
    ApplyCurrentData();
}

// Ends one hold. When the last one ends, the change is dropped, any count-up is stopped and the
// button is redrawn with the real amount. The count does not go below zero, so a surplus release
// only stops the counting and redraws.
void GameCoreBoosterButton::ReleaseRewardAmount() {
    if (heldAmount_.holdCount > 0 && --heldAmount_.holdCount == 0) heldAmount_.heldChange = 0;
    if (heldAmount_.holdCount > 0) return;
    countingFiber_->Terminate();
    ApplyCurrentData();
}

void GameCoreBoosterButton::StartCountingReward(float duration) {
    countingFiber_->Start(CountUp(duration));
}

Fibers::Routine GameCoreBoosterButton::CountUp(float duration) {
    // The start value must be read while the change is still held; clearing heldChange on the next
    // line moves AmountToShow to the final number.
    const std::int32_t from = heldAmount_.AmountToShow();
    heldAmount_.heldChange = 0;
    ApplyCurrentData();
    co_yield FiberAnimation::Animate(duration, [this, from](float t) {
        // The goal is read again at each step, so an amount refreshed during the animation bends
        // the count towards it. Counting from 2 to 10, t = 0.25 gives 2 + 0.25 * 8 = 4.
        const double to = heldAmount_.AmountToShow();
        const std::int32_t value =
            Client::InventoryItems::RoundHalfToEven(from + std::clamp(t, 0.0f, 1.0f) * (to - from));
        if (auto* label = countLabel.get()) label->SetText(std::to_string(value));
    });
}

void GameCoreBoosterButton::Update() {
    if (countingFiber_->IsTerminated()) return;
    countingFiber_->Step();
    // The step that finishes the count redraws once more, since ApplyCurrentData leaves the label
    // alone while counting.
    if (countingFiber_->IsTerminated()) ApplyCurrentData();
}

void GameCoreBoosterButton::OnDestroy() {
    // Stopped first, as the routine holds a pointer to this button.
    countingFiber_->Terminate();
    TearDown();
}

void BoosterButtonRewardTarget::Awake() {
    // Looked up before the base class wakes, so anything it calls already finds the button.
    button_ = GetComponent<GameCoreBoosterButton>();
    BoosterRewardTarget::Awake();
}

GameCoreBoosterButton* BoosterButtonRewardTarget::Button() const {
    // Covers calls made before Awake has stored the button. The result may be null, and callers
    // check for it.
    if (!button_) return GetComponent<GameCoreBoosterButton>();
    return button_.get();
}

void BoosterButtonRewardTarget::BeginRewardAnimation(const Rewards::RewardAnimationData& animation) {
    GameCoreBoosterButton* target = Button();
    if (target == nullptr) return;
    // An unlimited period adds no count.
    const bool unlimited =
        InventoryItems::InventoryItemTypeChecker::IsUnlimitedItemType(animation.Item.ItemName());
    // An unlimited reward still takes a hold, with a change of 0, so that the release in
    // EndRewardAnimation has its match.
    target->HoldRewardAmount(unlimited ? 0 : animation.SignedAmount());
}

void BoosterButtonRewardTarget::EndRewardAnimation() {
    if (GameCoreBoosterButton* target = Button()) target->ReleaseRewardAmount();
}

void BoosterButtonRewardTarget::StartCountingReward(float duration) {
    if (GameCoreBoosterButton* target = Button()) target->StartCountingReward(duration);
}

// Accepts ids with or without a prefix that ends at the first bar: "x|hammer" is looked up as
// "hammer", and "a|b|c" as "b|c". The unlimited form of a booster is accepted too, by cutting the
// suffix off to get the booster's own id.
bool AnyBoosterRewardTarget::SupportsId(const std::string& itemId) const {
    if (!registry_ || itemId.empty()) return false;
    const std::size_t bar = itemId.find('|');
    std::string id = bar == std::string::npos ? itemId : itemId.substr(bar + 1);
    if (InventoryItems::InventoryItemTypeChecker::IsUnlimitedItemType(id))
        id.resize(id.size() - std::char_traits<char>::length(InventoryItems::InventorySuffixes::UNLIMITED));
    return registry_->Get(id) != nullptr;
}

// The override wins over the widget's own prefab path; if both are empty, no buttons are made. The
// lambda may capture the path by reference because SetupButtons uses it only during this call.
void BoostersContainerWidget::Setup(const std::vector<std::shared_ptr<IBooster>>& boosters,
                                    const std::shared_ptr<IBoosterButtonControllerFactory>& controllerFactory,
                                    const std::string& buttonPrefabOverride) {
    const std::string& templatePath = buttonPrefabOverride.empty() ? buttonPrefab : buttonPrefabOverride;
    if (templatePath.empty()) return;
    SetupButtons(boosters, controllerFactory,
                 [this, &templatePath] { return Engine::Object::Instantiate(templatePath, transform()); });
}

void BoostersContainerWidget::Setup(const std::vector<std::shared_ptr<IBooster>>& boosters,
                                    const std::shared_ptr<IBoosterButtonControllerFactory>& controllerFactory,
                                    const Engine::GameObject& buttonTemplate) {
    SetupButtons(boosters, controllerFactory, [this, &buttonTemplate] {
        return Engine::Object::Instantiate(buttonTemplate, transform());
    });
}

// Adds a button per booster to those already in the row, so a row to be filled afresh needs
// TearDown first. A booster whose instance or view cannot be had is passed over and gets no
// controller.
void BoostersContainerWidget::SetupButtons(
    const std::vector<std::shared_ptr<IBooster>>& boosters,
    const std::shared_ptr<IBoosterButtonControllerFactory>& controllerFactory,
    const std::function<Engine::GameObject*()>& instantiate) {
    if (!controllerFactory) return;
    for (const auto& booster : boosters) {
        Engine::GameObject* instance = instantiate();
        if (instance == nullptr) continue;
        // The new button and all its children, inactive ones included, take the row's layer.
        const int layer = gameObject()->layer();
        instance->SetLayer(layer);
        for (Engine::Transform* child : instance->GetComponentsInChildren<Engine::Transform>(true))
            child->gameObject()->SetLayer(layer);
        auto* view = instance->GetComponent<GameCoreBoosterButton>();
        if (view == nullptr) continue;
        // Shares ownership with the view's existing owner while pointing at its IBoosterButton
        // base. Wrapping the raw pointer in a new shared_ptr would create a second owner and
        // delete the view twice.
        auto shared = std::shared_ptr<IBoosterButton>(view->shared_from_this(), view);
        auto controller = controllerFactory->Create(shared, booster);
        controllerClicks_.push_back(controller->Clicked().Subscribe(
            [this](const std::shared_ptr<IBooster>& clicked) { boosterButtonClicked_.Raise(clicked); }));
        controllers_.push_back(controller);
        // Keyed by id: if a booster appears twice, the later button replaces the earlier one here,
        // though both keep their controllers.
        buttonRectsByBoosterId_[booster->Id()] = Engine::UI::RectTransform::Of(instance);
        auto* target = instance->GetComponent<BoosterButtonRewardTarget>();
        if (target == nullptr) target = instance->AddComponent<BoosterButtonRewardTarget>();
        target->SetBooster(booster->Id());
        // Comes last, so the row's click subscription and the reward target are in place when the
        // button first shows its data.
        controller->Setup();
    }
    // The row places its buttons in this frame, not the next.
    Engine::UI::LayoutRebuilder::ForceRebuildLayoutImmediate(Engine::UI::RectTransform::Of(gameObject()));
}

// Null when the id has no button here or the button's object no longer exists, so callers must
// check.
Engine::UI::RectTransform*
BoostersContainerWidget::GetButtonRectTransform(const std::string& boosterId) const {
    auto found = buttonRectsByBoosterId_.find(boosterId);
    return found == buttonRectsByBoosterId_.end() ? nullptr : found->second.get();
}

// Decides for each button: allowNone blocks all, otherwise a null `allowed` permits all and an id
// permits only that one. With "hammer" allowed, that button is unblocked and the others are
// blocked.
void BoostersContainerWidget::ApplyInteractability(const std::string* allowed, bool allowNone) {
    for (const auto& [id, rect] : buttonRectsByBoosterId_) {
        Engine::UI::RectTransform* root = rect.get();
        if (root == nullptr) continue;
        const bool allow = !allowNone && (allowed == nullptr || *allowed == id);
        if (auto* view = root->gameObject()->GetComponentInChildren<GameCoreBoosterButton>(true)) {
            // Goes through the view's block flag, so the booster's own state still counts; a bare
            // Button has no such flag and is set directly.
            view->SetInteractionBlocked(!allow);
        } else if (auto* plain = root->gameObject()->GetComponentInChildren<Engine::UI::Button>(true)) {
            plain->SetInteractable(allow);
        }
    }
}

void BoostersContainerWidget::SetOnlyBoosterInteractable(const std::string& boosterId) {
    ApplyInteractability(&boosterId, false);
}

void BoostersContainerWidget::SetAllBoostersNonInteractable() {
    ApplyInteractability(nullptr, true);
}

// The order matters: unhiding only clears flags, so the refresh at the end is what brings the
// badges back, with current data.
void BoostersContainerWidget::RestoreBoosterInteractability() {
    for (const auto& [id, rect] : buttonRectsByBoosterId_)
        SetBoosterBadgesHidden(id, false);
    ApplyInteractability(nullptr, false);
    RefreshAllButtons();
}

void BoostersContainerWidget::SetBoosterBadgesHidden(const std::string& boosterId, bool hidden) {
    Engine::UI::RectTransform* rect = GetButtonRectTransform(boosterId);
    if (rect == nullptr) return;
    if (auto* view = rect->gameObject()->GetComponentInChildren<GameCoreBoosterButton>(true))
        view->SetBadgesHidden(hidden);
}

void BoostersContainerWidget::RefreshAllButtons() {
    // Setup on a controller already set up only refreshes it.
    for (const auto& controller : controllers_)
        controller->Setup();
}

// Empties the row for another Setup. Clicks are cut off first, so nothing is passed on during the
// teardown, and the controllers let go of their views before the objects are destroyed. Every
// child of the row goes, whether or not it was made here.
void BoostersContainerWidget::TearDown() {
    controllerClicks_.clear();
    for (const auto& controller : controllers_)
        controller->TearDown();
    controllers_.clear();
    buttonRectsByBoosterId_.clear();
    const int children = transform()->childCount();
    // Runs from the last child to the first, so the indices still to come stay valid even if a
    // destroyed child leaves the list at once.
    for (int i = children - 1; i >= 0; --i)
        Engine::Object::Destroy(transform()->GetChild(i)->gameObject());
}

// Releases subscriptions and controllers in the same order as TearDown, but leaves the child
// objects alone.
void BoostersContainerWidget::OnDestroy() {
    controllerClicks_.clear();
    for (const auto& controller : controllers_)
        controller->TearDown();
    controllers_.clear();
}

} // namespace KorvaneModules::Boosters::GameCore
