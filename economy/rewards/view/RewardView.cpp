/*
 * Takes a set of rewards from data to screen: a view is created, shown and filled with widgets,
 * then each reward either flies as icons to its counter or, with no counter found, floats away.
 * RewardViewController::Run drives the whole path, and Refresh hands the sequence to a fiber that
 * the view's own Update steps. The two sides meet in shouldClose_, raised when the sequence ends
 * and awaited by WaitForClose. Awake and InjectDependencies both have to come before Refresh,
 * which relies on what they set. Objects may disappear during any wait, so the routines hold them
 * as Refs and look again after each one.
 */
#include "economy/rewards/view/RewardView.h"

#include "boot/canvas_view_presentation/CanvasView.h"
#include "core/fibers/FiberAnimation.h"
#include "core/fibers/FiberHelper.h"
#include "economy/items/inventory/InventoryInterfaces.h"
#include "economy/items/reward_targets/CanvasHelper.h"
#include "economy/rewards/view/FloatAwayEffect.h"
#include "economy/rewards/view/InventoryTransferAnimator.h"
#include "foundation/runtime_tools/GameObjectExtensions.h"
#include "foundation/view_framework/IViewPresenter.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"

#include <algorithm>
#include <optional>
#include <unordered_map>

namespace Client::RewardGiver {

namespace {
using KorvaneModules::CanvasViewPresentation::CanvasView;
using KorvaneModules::Rewards::FlyingItemPath;
using KorvaneModules::Rewards::FlyingItemsSchedule;
using KorvaneModules::Rewards::RectPlacement;
using KorvaneModules::Rewards::RewardTarget;

// Named: a batch neighbour has a Flat of its own.
namespace RewardViewHelpers {
// Drops z so that the ends of a flight path lie in the plane of the pivot, whatever depth the row
// or the counter has.
Engine::Vector3 Flat(Engine::Vector3 v) {
    return {v.x, v.y, 0.0f};
}
} // namespace RewardViewHelpers

Engine::Vector3 Fitted(Engine::Vector3 scale, float fit) {
    return {scale.x * fit, scale.y * fit, scale.z};
}

// An upright box in world units, used to compare objects that sit on different canvases.
struct WorldBounds {
    float left, right, bottom, top;
};

// Gives nothing for an object without a RectTransform, and callers have to handle that. The box
// starts from the first corner rather than from zero, since a zero start would stretch it to the
// world origin. Taking the minimum and maximum over the corners also covers a rotated or mirrored
// rect.
std::optional<WorldBounds> BoundsOf(const Engine::GameObject& object) {
    const auto* rect = object.GetComponent<Engine::UI::RectTransform>();
    if (rect == nullptr) return std::nullopt;
    const auto corners = rect->GetWorldCorners();
    WorldBounds bounds{corners[0].x, corners[0].x, corners[0].y, corners[0].y};
    for (const Engine::Vector3& corner : corners) {
        bounds.left = std::min(bounds.left, corner.x);
        bounds.right = std::max(bounds.right, corner.x);
        bounds.bottom = std::min(bounds.bottom, corner.y);
        bounds.top = std::max(bounds.top, corner.y);
    }
    return bounds;
}
} // namespace

// A template setting added to the class has to be added to this list too, or copies get its
// default instead of the template's value. Fibers, claims and helpers are left out, so two views
// do not share them.
RewardView::RewardView(const RewardView& other)
    : CanvasView(other), rewardPivot(other.rewardPivot), titleLabel(other.titleLabel),
      tapToContinue(other.tapToContinue), card(other.card), fadeInSprites(other.fadeInSprites),
      delayBeforeFlowStarts(other.delayBeforeFlowStarts),
      levelWinDelayBeforeFlowStarts(other.levelWinDelayBeforeFlowStarts),
      delayBetweenRewards(other.delayBetweenRewards),
      levelWinDelayBetweenRewards(other.levelWinDelayBetweenRewards),
      flyingItemsConfig(other.flyingItemsConfig), levelWinFlyingItemsConfig(other.levelWinFlyingItemsConfig),
      levelWinItemFlights(other.levelWinItemFlights), levelWinTrailTemplate(other.levelWinTrailTemplate),
      levelWinImpactTemplate(other.levelWinImpactTemplate),
      levelWinImpactPunchScale(other.levelWinImpactPunchScale),
      levelWinImpactPunchDuration(other.levelWinImpactPunchDuration),
      maxRewardsPerRow(other.maxRewardsPerRow), maxRewardRowWidth(other.maxRewardRowWidth) {}

RewardView::~RewardView() = default;

void RewardView::InjectDependencies(std::shared_ptr<IRewardGiverAssets> rewardGiverAssets,
                                    std::shared_ptr<Rewards::IRewardWidgetFactory> rewardWidgetFactory,
                                    std::shared_ptr<KorvaneModules::Rewards::RewardTargets> rewardTargets) {
    rewardGiverAssets_ = std::move(rewardGiverAssets);
    rewardWidgetFactory_ = std::move(rewardWidgetFactory);
    rewardTargets_ = std::move(rewardTargets);
}

// Builds the helpers from the template settings, so a setting changed afterwards does not reach
// those that were given its value. Nothing here needs the injected dependencies, so it may run
// before InjectDependencies.
void RewardView::Awake() {
    backdrop_ = std::make_unique<RewardBackdrop>(fadeInSprites, backgroundFadeDuration);
    rowLayout_ =
        std::make_unique<RewardRowLayout>(maxRewardsPerRow, maxRewardRowWidth, IconSpacing, RowSpacing);
    // Replaces a missing config with a default one, so that CreateAnimation has a config to read
    // when the template sets none.
    auto orDefault = [](const std::shared_ptr<KorvaneModules::Rewards::IFlyingItemsAnimationConfig>& config)
        -> std::shared_ptr<const KorvaneModules::Rewards::IFlyingItemsAnimationConfig> {
        if (config) return config;
        return std::make_shared<KorvaneModules::Rewards::FlyingItemsAnimationConfig>();
    };
    std::unordered_map<std::string,
                       std::shared_ptr<const KorvaneModules::Rewards::IFlyingItemsAnimationConfig>>
        perItem;
    for (const LevelWinItemFlight& flight : levelWinItemFlights) {
        // An entry without an id or a config is skipped, leaving that item without a config of its
        // own.
        if (flight.itemId.empty() || !flight.config) continue;
        // try_emplace keeps what is there: if two entries name the same item, the first one wins.
        perItem.try_emplace(flight.itemId, flight.config);
    }
    flightStyles_ = std::make_unique<KorvaneModules::Rewards::RewardFlightStyles>(
        KorvaneModules::Rewards::RewardFlightStyles::Settings{orDefault(flyingItemsConfig),
                                                              delayBeforeFlowStarts, delayBetweenRewards},
        KorvaneModules::Rewards::RewardFlightStyles::Settings{
            orDefault(levelWinFlyingItemsConfig), levelWinDelayBeforeFlowStarts, levelWinDelayBetweenRewards},
        std::move(perItem));
    flightEffects_ = std::make_unique<KorvaneModules::Rewards::RewardFlightEffects>(
        rewardPivot.get(), levelWinTrailTemplate, levelWinImpactTemplate, levelWinImpactPunchScale,
        levelWinImpactPunchDuration);
    if (Engine::GameObject* prompt = tapToContinue.get()) {
        prompt->SetActive(false);
        // The search runs after the prompt has been switched off, so it has to reach inactive
        // children as well. The listener captures this, which is why its subscription is kept in
        // the view.
        if (auto* button = prompt->GetComponentInChildren<Engine::UI::Button>(true))
            continueButton_ = button->onClick().AddListener([this] { OnContinueClicked(); });
    }
    if (Engine::UI::Text* title = titleLabel.get()) title->gameObject()->SetActive(false);
    // The backdrop, like the title and the prompt, stays out of sight until Refresh decides what
    // this showing needs.
    backdrop_->Hide();
}

// Nothing else steps these manual fibers, so the sequence and the fade stand still while the view
// gets no updates. The sequence is stepped first, so it notices a finished fade one update later.
void RewardView::Update() {
    if (!animationFiber_->IsTerminated()) animationFiber_->Step();
    if (!backgroundFiber_->IsTerminated()) backgroundFiber_->Step();
}

// The fibers end before the claims are released, so no routine can claim another target
// afterwards. It runs again from OnDestroy after the controller has called it, and by then there
// are no claims left to release.
void RewardView::Stop() {
    animationFiber_->Terminate();
    backgroundFiber_->Terminate();
    ReleaseClaims();
}

void RewardView::OnDestroy() {
    // The routines hold this view: they end before it goes, releasing what they claimed.
    Stop();
}

void RewardView::ReleaseClaims() {
    // The list is emptied before the first Release, so a call that comes back here during the loop
    // finds nothing and no claim is released twice.
    auto claims = std::move(targetClaims_);
    targetClaims_.clear();
    // Claims are undone last first, the reverse of the order in which they were made.
    for (auto it = claims.rbegin(); it != claims.rend(); ++it)
        (*it)->Release();
}

// Changes only whether the prompt reacts, not whether it is drawn. The CanvasGroup is added on
// first use, so a template need not carry one.
void RewardView::SetPromptTakesTaps(bool takes) {
    Engine::GameObject* prompt = tapToContinue.get();
    if (prompt == nullptr) return;
    auto* group = prompt->GetComponent<Engine::UI::CanvasGroup>();
    if (group == nullptr) group = prompt->AddComponent<Engine::UI::CanvasGroup>();
    group->SetInteractable(takes);
}

void RewardView::OnContinueClicked() {
    // RunAnimations polls this flag, so the flights start on a later step and not inside the click
    // handler. Hiding the prompt then keeps it from being tapped a second time.
    continueClicked_ = true;
    if (Engine::GameObject* prompt = tapToContinue.get()) prompt->SetActive(false);
}

// Fills the view for one showing and starts its sequence. The style is stored first because
// CreateAnimation and the routines read it from the member. Widgets are then created, laid out,
// moved under the origin if there is one, and only after that handed to the animation fiber.
void RewardView::Refresh(std::shared_ptr<const KorvaneModules::RewardGiver::RewardFlowData> data,
                         RewardFlightStyle style) {
    flightStyle_ = style;
    if (Engine::UI::Text* title = titleLabel.get()) {
        title->gameObject()->SetActive(true);
        title->SetText(data->Title());
    }
    if (Engine::GameObject* prompt = tapToContinue.get()) prompt->SetActive(data->RequireClick());
    // No tap from the first frame it is drawn: the sequence lets it take them once the card stands.
    SetPromptTakesTaps(false);
    // A gift shown under where it came from (today's tile of the daily calendar) plays over that
    // screen, its own ground: the card would hide the calendar and leave the gift at its edge.
    if (Engine::GameObject* behind = card.get())
        behind->SetActive((data->RequireClick() || !data->Title().empty()) && !data->Origin().get());
    // A level win's coins fly over home, whose level button cuts the flight short and plays: that
    // flight is no wall over the screen. Every other flight keeps the taps off what is beneath.
    const bool passesTaps =
        style == RewardFlightStyle::LevelWin && !data->RequireClick() && !data->ShouldDarkenBackground();
    // A group is added only when taps must pass through. An existing one is set either way, so
    // that a value left on the template cannot decide it.
    auto* group = gameObject()->GetComponent<Engine::UI::CanvasGroup>();
    if (group == nullptr && passesTaps) group = gameObject()->AddComponent<Engine::UI::CanvasGroup>();
    if (group != nullptr) group->SetBlocksRaycasts(!passesTaps);
    if (data->ShouldDarkenBackground())
        backgroundFiber_->Start(backdrop_->FadeIn());
    else
        backdrop_->ShowClear();

    std::vector<Engine::Transform*> rows;
    std::vector<Fibers::Routine> animations;
    const float between = flightStyles_->GetDelayBetweenRewards(style);
    for (const RewardEntry& entry : RewardEntries::From(*data)) {
        Rewards::RewardWidget* widget =
            rewardWidgetFactory_ ? rewardWidgetFactory_->GetConfiguredRewardWidget(entry.Id, entry.Amount)
                                 : nullptr;
        // A reward without a widget is left out of both lists, so it takes no place in the row and
        // no share of the delays.
        if (widget == nullptr) continue;
        // A single reward titled by its own name ("Rocket Start") says it once, in the title.
        if (!data->Title().empty() && widget->ShownName() == data->Title()) widget->HideName();
        // The pivot is the common parent of widgets and flying copies, which is what lets
        // FlyReward work in the pivot's local space.
        widget->transform()->SetParent(rewardPivot.get(), false);
        // Drawn by the view's camera, which draws the view's layer.
        if (rewardPivot)
            GameObjectExtensions::SetLayerRecursively(widget->gameObject(),
                                                      rewardPivot->gameObject()->layer());
        // The delay counts the widgets made so far, not the entries read. With 0.6 between rewards
        // and no widget for the second of three, the other two start at 0 and 0.6, without a gap.
        animations.push_back(CreateAnimation(entry, widget, between * static_cast<float>(rows.size())));
        rows.push_back(widget->transform());
    }
    // This follows CreateAnimation, which sets each widget's local scale; in the other order that
    // would overwrite any scale given by the layout. FlyIcon uses the factor to match its icons to
    // the row.
    rowFitFactor_ = rowLayout_->LayOut(rows);
    if (Engine::Transform* origin = data->Origin().get()) PlaceUnder(*origin, rows);
    animationFiber_->Start(RunAnimations(std::move(animations), data->RequireClick()));
}

// Moves the pivot, and the rows with it, so that the top of the rows sits just below the origin.
// It needs the rows already laid out, because it measures them where they stand. If the origin,
// the view or all of the rows lack bounds, the pivot stays where it was.
void RewardView::PlaceUnder(const Engine::Transform& origin, const std::vector<Engine::Transform*>& rows) {
    Engine::Transform* pivot = rewardPivot.get();
    if (pivot == nullptr || rows.empty()) return;
    // World positions are read across canvases: lay them all out first.
    Engine::UI::Canvas::ForceUpdateCanvases();
    const std::optional<WorldBounds> from = BoundsOf(*origin.gameObject());
    const std::optional<WorldBounds> screen = BoundsOf(*gameObject());
    if (!from || !screen) return;
    // The union of the widgets' boxes. Widgets without a RectTransform are passed over.
    std::optional<WorldBounds> block;
    for (Engine::Transform* row : rows) {
        const std::optional<WorldBounds> drawn = BoundsOf(*row->gameObject());
        if (!drawn) continue;
        if (!block) block = drawn;
        block->left = std::min(block->left, drawn->left);
        block->right = std::max(block->right, drawn->right);
        block->bottom = std::min(block->bottom, drawn->bottom);
        block->top = std::max(block->top, drawn->top);
    }
    if (!block) return;
    const Engine::Vector3 at = pivot->position();
    // The gap grows with the origin: a tile 100 units high leaves 8 units below it.
    const float gap = 0.08f * (from->top - from->bottom);
    float x = (from->left + from->right) / 2;
    // A tile at the screen's edge keeps its rewards whole on the screen.
    x = std::min(x, screen->right - (block->right - at.x));
    // The left limit is applied last, so it wins when the rows are wider than the screen. With the
    // screen's right edge at 1000 and the rows reaching 150 right of the pivot, the line above
    // holds x to 850 at most.
    x = std::max(x, screen->left + (at.x - block->left));
    // The pivot need not be at the top of the rows, so their reach above it is taken off as well.
    // An origin with its bottom at 400, a gap of 8 and rows reaching 40 above the pivot give 352.
    const float y = from->bottom - gap - (block->top - at.y);
    RectPlacement::SetWorldPosition(pivot, x, y, at.z);
}

// Picks how a reward leaves: by flight when a target is found for its item name, otherwise by
// floating away. The widget gets the scale of the path's start at once, so that it does not jump
// in size when the flying copies replace it.
Fibers::Routine RewardView::CreateAnimation(const RewardEntry& entry, Rewards::RewardWidget* widget,
                                            float delay) {
    RewardTarget* target = rewardTargets_ ? rewardTargets_->Find(transform(), entry.Id.ItemName()) : nullptr;
    auto config = flightStyles_->GetConfig(flightStyle_, entry.Id);
    widget->transform()->SetLocalScale(FlyingItemPath::GetScaleAt(*config, 0.0f));
    if (target == nullptr) return FloatAway(widget, delay);
    // The amount of an unlimited item is not used as a number of icons; the schedule is given 1
    // instead.
    const bool unlimited =
        KorvaneModules::InventoryItems::InventoryItemTypeChecker::IsUnlimitedItemType(entry.Id.ItemName());
    return FlyReward(widget, target, config, unlimited ? 1 : entry.Amount, delay);
}

Fibers::Routine RewardView::RunAnimations(std::vector<Fibers::Routine> animations, bool requireClick) {
    // Registered before the first wait, so the claims are released even if the fiber is terminated
    // halfway through.
    co_yield Fibers::Fiber::OnExit{[this] { ReleaseClaims(); }};
    if (requireClick) {
        // "Tap to continue" takes taps once the card has come in and stood a moment, as a dialog
        // does: a tap already on its way (the one that closed what came before) would otherwise
        // pass the rewards unseen.
        while (!backgroundFiber_->IsTerminated())
            co_yield nullptr;
        co_yield Fibers::FiberHelper::Wait(PromptStandSeconds);
        SetPromptTakesTaps(true);
        while (!continueClicked_)
            co_yield nullptr;
    } else {
        // Without a prompt, this delay is the time the rewards stand still to be seen.
        co_yield Fibers::FiberHelper::Wait(flightStyles_->GetDelayBeforeFlow(flightStyle_));
    }
    // With no widgets to animate, the sequence goes straight to the fade and still closes the
    // view.
    if (!animations.empty()) {
        co_yield Fibers::FiberHelper::RunParallel(std::move(animations));
        // The last icon has landed by now but its impact may still be playing, and closing the
        // view would cut it off.
        co_yield flightEffects_->WaitForImpacts();
    }
    co_yield backdrop_->FadeOut();
    // Targets are given back before the signal, because its listener goes on to hide and destroy
    // this view.
    ReleaseClaims();
    shouldClose_.Raise();
}

// Claims the counter, replaces the row widget with flying copies and sets the counter going.
// Widget and target come in as Refs held by the routine itself, since it runs on long after
// Refresh has returned and either may be destroyed meanwhile.
Fibers::Routine
RewardView::FlyReward(Engine::Ref<Rewards::RewardWidget> widget, Engine::Ref<RewardTarget> target,
                      std::shared_ptr<const KorvaneModules::Rewards::IFlyingItemsAnimationConfig> config,
                      std::int32_t iconAmount, float delay) {
    // The claim is made before the delay, so a later reward's counter is already claimed while
    // that reward waits its turn. With the backdrop showing, the view is passed as host along with
    // the pivot's place among its siblings; otherwise there is no host.
    if (RewardTarget* claimed = target.get()) {
        Engine::Transform* host = backdrop_->IsShowing() ? transform() : nullptr;
        const int index = rewardPivot ? rewardPivot->GetSiblingIndex() : 0;
        targetClaims_.push_back(rewardTargets_->Claim(claimed, host, index));
    }
    co_yield Fibers::FiberHelper::Wait(delay);
    Rewards::RewardWidget* row = widget.get();
    Engine::Transform* pivot = rewardPivot.get();
    // Leaving here keeps the claim in targetClaims_, where ReleaseClaims finds it at the end.
    if (row == nullptr || pivot == nullptr || !target) co_return;

    const FlyingItemsSchedule schedule(*config, iconAmount);
    // World positions are read across canvases: lay them all out first.
    Engine::UI::Canvas::ForceUpdateCanvases();
    // Both ends are converted to the pivot's local space, because the copies are its children and
    // are placed by local position.
    const Engine::Vector3 source =
        RewardViewHelpers::Flat(pivot->InverseTransformPoint(row->transform()->position()));
    const Engine::Vector3 destination =
        RewardViewHelpers::Flat(pivot->InverseTransformPoint(target->CollectPosition()->position()));
    // One path serves all the icons of this reward; they differ only in when they set off.
    const FlyingItemPath path(config, source, destination);

    std::vector<Fibers::Routine> flights;
    const Engine::UI::Image* rowIcon = row->icon.get();
    for (int i = 0; i < schedule.IconCount(); ++i) {
        // The row widget is the model for each copy, so it has to survive until the loop is over.
        // It is destroyed right after.
        Engine::GameObject* copy = Engine::Object::Instantiate(*row->gameObject(), pivot);
        auto* icon = copy != nullptr ? copy->GetComponent<Rewards::RewardWidget>() : nullptr;
        if (icon == nullptr) continue;
        GameObjectExtensions::SetLayerRecursively(copy, pivot->gameObject()->layer());
        if (Engine::UI::Image* image = icon->icon.get(); image != nullptr && rowIcon != nullptr)
            image->SetSprite(rowIcon->sprite());
        icon->Refresh(Rewards::RewardWidgetData{});
        const float iconDelay = schedule.GetDelayForIcon(i);
        // A copy that has to wait stays hidden until FlyIcon switches it on, so the icons do not
        // pile up at the start.
        copy->SetActive(iconDelay <= 0.0f);
        flights.push_back(FlyIcon(copy->transform(), target, path, schedule.Duration(), iconDelay));
    }
    Engine::Object::Destroy(row->gameObject());
    // The counter's trigger runs beside the flights, not after them, so counting can begin while
    // later icons are still in the air.
    flights.push_back(CountingTrigger(target, schedule.Duration(), schedule.CountDuration()));
    co_yield Fibers::FiberHelper::RunParallel(std::move(flights));
}

// Moves one copy along the path, with a trail and an impact if the style has them, and destroys it
// on landing. An icon that vanishes on the way ends its flight without an impact.
Fibers::Routine RewardView::FlyIcon(Engine::Ref<Engine::Transform> icon, Engine::Ref<RewardTarget> target,
                                    FlyingItemPath path, float duration, float delay) {
    const float fit = rowFitFactor_;
    // Placed before the wait, so that the icon is already at the start of the path when it
    // appears.
    if (Engine::Transform* t = icon.get()) {
        const Engine::Vector3 start = path.GetPositionAt(0.0f);
        RectPlacement::SetLocalPosition(t, start.x, start.y, start.z);
        t->SetLocalScale(Fitted(path.GetScaleAt(0.0f), fit));
    }
    co_yield Fibers::FiberHelper::Wait(delay);
    if (!icon) co_return;
    icon->gameObject()->SetActive(true);
    const bool effects = KorvaneModules::Rewards::RewardFlightStyles::HasFlightEffects(flightStyle_);
    Engine::Ref<Engine::Transform> trail =
        effects ? flightEffects_->BeginTrail(path.GetPositionAt(0.0f), fit) : nullptr;
    // The lambda holds Refs and its own copy of the path, and looks the icon up on every call. If
    // the icon is gone it does nothing more, though the animation still runs its full time.
    co_yield FiberAnimation::Animate(duration, [icon, trail, path, fit](float t) {
        Engine::Transform* moving = icon.get();
        if (moving == nullptr) return;
        const Engine::Vector3 at = path.GetPositionAt(t);
        RectPlacement::SetLocalPosition(moving, at.x, at.y, at.z);
        moving->SetLocalScale(Fitted(path.GetScaleAt(t), fit));
        if (Engine::Transform* follow = trail.get())
            RectPlacement::SetLocalPosition(follow, at.x, at.y, at.z);
    });
    // The trail is ended before the icon is checked, so it does not stay behind when the icon has
    // been lost.
    KorvaneModules::Rewards::RewardFlightEffects::EndTrail(trail.get());
    Engine::Transform* landed = icon.get();
    if (landed == nullptr) co_return;
    if (effects) flightEffects_->Land(target.get(), landed->localPosition(), fit);
    Engine::Object::Destroy(landed->gameObject());
}

// Waits as long as one flight takes, so counting starts when an icon that left without delay
// arrives. It is static and reaches the counter only through the Ref, which may have emptied by
// then.
Fibers::Routine RewardView::CountingTrigger(Engine::Ref<RewardTarget> target, float duration,
                                            float countDuration) {
    co_yield Fibers::FiberHelper::Wait(duration);
    if (RewardTarget* alive = target.get()) alive->StartCountingReward(countDuration);
}

// The asset call returns the shared template, so a copy is made under the pivot and only that copy
// is initialized. If the widget, template, pivot or effect is missing, the routine ends and the
// other rewards carry on.
Fibers::Routine RewardView::FloatAway(Engine::Ref<Rewards::RewardWidget> widget, float delay) {
    Rewards::RewardWidget* icon = widget.get();
    Engine::GameObject* source =
        rewardGiverAssets_ ? rewardGiverAssets_->CreateFloatAwayRewardEffect() : nullptr;
    Engine::Transform* pivot = rewardPivot.get();
    if (icon == nullptr || source == nullptr || pivot == nullptr) co_return;
    Engine::GameObject* copy = Engine::Object::Instantiate(*source, pivot);
    FloatAwayEffect* effect = copy != nullptr ? copy->GetComponent<FloatAwayEffect>() : nullptr;
    if (effect == nullptr) co_return;
    effect->Initialize(pivot, icon->transform(), 1.0f, std::nullopt, std::nullopt, true);
    co_yield FloatAwayEffect::Play(effect, delay);
}

Fibers::Routine
RewardViewController::Run(std::shared_ptr<const KorvaneModules::RewardGiver::RewardFlowData> data,
                          RewardFlightStyle style) {
    auto hold = rewardTargetHolds_->HoldArriving(data->Rewards());
    auto shown = std::make_shared<Engine::Ref<RewardView>>();
    // Registered before the view exists, so the hold is released however the flow ends, even when
    // no view can be made. The handler owns copies of what it needs, and reads shown only when it
    // runs, so it sees a view created later. Stop comes first there, so claimed targets leave the
    // view before it is destroyed.
    co_yield Fibers::Fiber::OnExit{[hold, shown, presenter = viewPresenter_] {
        hold->Release();
        if (RewardView* left = shown->get()) {
            left->Stop();
            presenter->HideInstantly(CanvasView::Shared(left));
            Engine::Object::Destroy(left->gameObject());
        }
    }};
    RewardView* view = rewardGiverAssets_->CreateRewardView();
    if (view == nullptr) co_return;
    *shown = view;
    // Has to precede ShowView, because the Refresh at its end uses the widget factory and the
    // targets.
    view->InjectDependencies(rewardGiverAssets_, rewardWidgetFactory_, rewardTargets_);
    co_yield ShowView(data, style, view);
    co_yield WaitForClose(view);
    *shown = nullptr;
}

// Shows the view, lets one more step pass and only then fills it. The view is looked up again
// because it may have been destroyed during those waits.
Fibers::Routine
RewardViewController::ShowView(std::shared_ptr<const KorvaneModules::RewardGiver::RewardFlowData> data,
                               RewardFlightStyle style, Engine::Ref<RewardView> view) {
    if (!view) co_return;
    co_yield viewPresenter_->Show(CanvasView::Shared(view.get()));
    co_yield nullptr;
    if (RewardView* alive = view.get()) alive->Refresh(std::move(data), style);
}

Fibers::Routine RewardViewController::WaitForClose(Engine::Ref<RewardView> view) {
    if (!view) co_return;
    // The flag is shared with the handler, so it stays valid for whichever of the two lives
    // longer.
    auto closed = std::make_shared<bool>(false);
    Engine::Subscription subscription = view->SubscribeShouldClose([closed] { *closed = true; });
    // Also ends when the view is destroyed from elsewhere; otherwise the flow would wait for a
    // signal that can no longer come.
    while (!*closed && view)
        co_yield nullptr;
    if (!view) co_return;
    co_yield viewPresenter_->Hide(CanvasView::Shared(view.get()));
    if (RewardView* alive = view.get()) {
        // Stop gives back what is still claimed before the object is destroyed.
        alive->Stop();
        Engine::Object::Destroy(alive->gameObject());
    }
}

std::shared_ptr<KorvaneModules::RewardGiver::IRewardFlow>
RewardFlowFactory::CreateFlow(std::shared_ptr<const KorvaneModules::RewardGiver::RewardFlowData> data,
                              RewardFlightStyle style) {
    return std::make_shared<RewardFlow>(rewardViewController_, std::move(data), style);
}

// Needs no RewardView: the flow gets the assets and the widget factory directly, and the amounts
// are turned into entries here.
std::shared_ptr<KorvaneModules::RewardGiver::IFloatAwayRewardFlow>
RewardFlowFactory::CreateFloatAwayFlow(std::vector<KorvaneModules::GameItems::GameItemAmount> rewards,
                                       Engine::Transform* rewardAnchor, float duration,
                                       std::optional<float> travelHeight, std::optional<float> iconScale) {
    return std::make_shared<FloatAwayRewardFlow>(assets_, rewardWidgetFactory_, RewardEntries::From(rewards),
                                                 rewardAnchor, duration, travelHeight, iconScale);
}

// The templates are registered first, so they are in place before anything built here can ask for
// one. The controller, the lifecycle handler and the transfer animators all get the same holds
// object; with separate ones, a hold made by one would be unknown to the others.
RewardsGiverClientSystemComposer::RewardsGiverClientSystemComposer(
    std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter,
    std::shared_ptr<Rewards::IRewardWidgetFactory> rewardWidgetFactory) {
    RegisterRewardViewTemplates();
    auto assets = std::make_shared<RewardGiverAssets>();
    auto holds = std::make_shared<KorvaneModules::Rewards::RewardTargetHolds>();
    rewardTargets = std::make_shared<KorvaneModules::Rewards::RewardTargets>();
    auto controller = std::make_shared<RewardViewController>(std::move(viewPresenter), assets,
                                                             rewardWidgetFactory, holds, rewardTargets);
    auto factory = std::make_shared<RewardFlowFactory>(assets, controller, rewardWidgetFactory);
    // One factory is published under both interfaces, so plain and styled flows share a
    // controller.
    rewardFlowFactory = factory;
    styledRewardFlowFactory = factory;
    rewardTargetHolds = holds;
    holdsHandler_ = std::make_shared<KorvaneModules::Rewards::RewardTargetHoldsLifecycleHandler>(holds);
    transferAnimators_ = std::make_shared<InventoryTransferAnimatorLifecycleHandler>(rewardWidgetFactory,
                                                                                     holds, rewardTargets);
}

} // namespace Client::RewardGiver
