/*
 * Shows the level-won screen from its backdrop to its last fade and wires up the objects that do
 * it. The runner waits on the controller, which brings in the backdrop, creates the won view,
 * gives it its widget factory and then lets a generic view controller show it with gathered data.
 * Refresh fills the reward slots and chooses between an offered video and the tap hint. A tap on
 * either continue control raises the close signal, and the backdrop leaves only after the won
 * view's routine has ended. If the flow is stopped early, an exit handler removes what is still
 * up.
 */
#include "game/level_won/LevelWonFlow.h"

#include "base/reflection/AssemblyFilter.h"
#include "base/reflection/TypeRegistry.h"
#include "core/fibers/Fiber.h"
#include "core/fibers/FiberAnimation.h"
#include "economy/items/items_service/IItems.h"
#include "economy/rewards/widgets/RewardWidget.h"
#include "foundation/configuration/ConfigurationInterfaces.h"
#include "foundation/runtime_tools/GameObjectExtensions.h"
#include "foundation/view_framework/IViewPresenter.h"
#include "game/level_rewards/LevelRewards.h"
#include "game/level_rewards/PendingVisualRewards.h"
#include "game/map_elements_visuals/CurrentLevelDifficultyProvider.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/render/ParticleSystem.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Layout.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Selectable.h"
#include "ui/save_notice/SaveNoticeView.h"
#include "ui/transition_client/TransitionClient.h"
#include "ui/view_templates/ViewInstantiation.h"

namespace Client::LevelWonFlow {

using Fibers::Routine;
using namespace KorvaneModules;

namespace {

// Template references may be unset, so a missing object is passed over.
void SetActive(const Engine::Ref<Engine::GameObject>& object, bool active) {
    if (Engine::GameObject* target = object.get()) target->SetActive(active);
}

// Makes a widget fill its parent: anchors on opposite corners with a zero size delta give it the
// parent's own size, so in a slot of 120 by 80 it becomes 120 by 80. The parent must be set first,
// since anchors are relative to it.
void Stretch(Engine::GameObject& widget) {
    auto* rect = Engine::UI::RectTransform::Of(&widget);
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetPivot({0.5f, 0.5f});
    rect->SetAnchoredPosition({0, 0});
    rect->SetSizeDelta({0, 0});
}

} // namespace

// ---- slots -------------------------------------------------------------------------------------

void RewardSlotFiller::Fill(const std::vector<GameItems::GameItemAmount>& rewards) {
    // Shared by all rows, so the second row goes on with the reward after the last one used in the
    // first.
    std::size_t next = 0;
    // Returns the next widget that can be made, skipping rewards for which the factory gives none.
    // With rewards A, B, C and no widget for B, three slots get A, C and nothing, so no gap is
    // left in the middle. Without a factory every slot stays empty.
    auto nextWidget = [&]() -> Client::Rewards::RewardWidget* {
        while (next < rewards.size()) {
            const GameItems::GameItemAmount& reward = rewards[next++];
            if (auto* widget = widgetFactory_
                                   ? widgetFactory_->GetConfiguredRewardWidget(reward.Id, reward.Amount)
                                   : nullptr)
                return widget;
        }
        return nullptr;
    };
    for (const auto& rowRef : rows_) {
        Engine::GameObject* row = rowRef.get();
        if (row == nullptr) continue;
        bool anyFilled = false;
        Engine::Transform* rowTransform = row->transform();
        // Each direct child of the row counts as a slot. Widgets are parented to the slot and not
        // to the row, so the child count does not change during the loop. Rewards left over after
        // the last slot are not shown.
        for (int i = 0; i < rowTransform->childCount(); ++i) {
            Engine::GameObject* slot = rowTransform->GetChild(i)->gameObject();
            Client::Rewards::RewardWidget* widget = nextWidget();
            slot->SetActive(widget != nullptr);
            if (widget == nullptr) continue;
            anyFilled = true;
            widget->gameObject()->transform()->SetParent(slot->transform(), false);
            // Last, so the slot's sparkles twinkle behind it: drawn over the count, a sparkle
            // beside a "1" read as "-1".
            widget->gameObject()->transform()->SetAsLastSibling();
            Stretch(*widget->gameObject());
        }
        // A row is hidden when none of its slots got a widget, so it does not show as an empty
        // strip.
        row->SetActive(anyFilled);
    }
}

// An index outside the list or an unset entry is ignored, so callers may name a slot that has no
// effects.
void RewardSlotEffects::StopRewardSlotLoop(int slotIndex) {
    if (slotIndex < 0 || slotIndex >= static_cast<int>(slotLoopEffects.size())) return;
    Engine::GameObject* effects = slotLoopEffects[static_cast<std::size_t>(slotIndex)].get();
    if (effects == nullptr) return;
    // Inactive children are included as well, and each emitter is stopped by itself, so the call
    // need not reach down to nested ones.
    for (Engine::ParticleSystem* emitter : effects->GetComponentsInChildren<Engine::ParticleSystem>(true))
        emitter->Stop(false, Engine::ParticleSystemStopBehavior::StopEmitting);
}

// ---- views -------------------------------------------------------------------------------------

void LevelWonView::Awake() {
    CanvasView::Awake();
    // Hidden until Refresh knows whether a video is on offer; shown earlier, the hint could flash
    // up and vanish.
    SetActive(tapToContinue, false);
    // Both controls lead to the same handler, so the view closes the same way whichever is used. A
    // control that the template lacks simply gets no listener.
    if (Engine::GameObject* tap = tapToContinue.get())
        if (auto* button = tap->GetComponent<Engine::UI::Button>())
            clicks_[0] = button->onClick().AddListener([this] { OnTapToContinueClicked(); });
    if (Engine::UI::Button* close = closeButton.get())
        clicks_[1] = close->onClick().AddListener([this] { OnTapToContinueClicked(); });
}

void LevelWonView::Update() {
    // Repeated on every update because the request holds for the current frame only.
    Client::SaveNotice::SaveNoticeView::KeepClearOfCardThisFrame();
}

void LevelWonView::InjectDependencies(
    std::shared_ptr<Client::Rewards::IRewardWidgetFactory> rewardWidgetFactory) {
    // The filler receives a copy of the row list, so the template's rows must be in place by now;
    // later changes to the list would not reach it.
    slotFiller_ = std::make_unique<RewardSlotFiller>(rewardSlotRows, std::move(rewardWidgetFactory));
}

void LevelWonView::Refresh(LevelWonViewData data) {
    // Without a prior InjectDependencies there is no filler and the slots stay as the template
    // left them. The controller therefore injects before it shows the view.
    if (slotFiller_) slotFiller_->Fill(data.Rewards);
    // A template that lays its rows out fits the panel to the slots just filled.
    if (!rewardSlotRows.empty() && rewardSlotRows.front())
        if (Engine::Transform* panel = rewardSlotRows.front()->transform()->parent())
            Engine::UI::LayoutRebuilder::ForceRebuildLayoutImmediate(
                Engine::UI::RectTransform::Of(panel->gameObject()));
    // Exactly one way on is offered: with a video ready the ad pivot and the close button show and
    // the tap hint is hidden, without one it is the other way round.
    SetActive(rewardedAdsWidgetPivot, data.HasAdsReady);
    SetActive(tapToContinue, !data.HasAdsReady);
    // Continue in words is the way on beside an offered video only: over the tap hint it would be
    // a second way to say the same thing.
    if (Engine::UI::Button* close = closeButton.get()) close->gameObject()->SetActive(data.HasAdsReady);
}

void LevelWonView::PositionAdsWidget(Ads::IRewardedVideoAdsWidget& widget) {
    Engine::GameObject* pivot = rewardedAdsWidgetPivot.get();
    Engine::Transform* transform = widget.Widget();
    // Nothing is moved unless both the pivot and the widget's transform exist.
    if (pivot == nullptr || transform == nullptr) return;
    transform->SetParent(pivot->transform(), false);
    // The view's camera draws only its own layer: the widget's every part goes there, not its root alone.
    ::GameObjectExtensions::SetLayerRecursively(transform->gameObject(), pivot->layer());
}

void LevelWonView::OnTapToContinueClicked() {
    // The hint goes at once, as feedback for the tap, before the listeners of the signal start to
    // close the view.
    SetActive(tapToContinue, false);
    // Set before the signal is raised, so a tap that arrives while the view is closing is already
    // treated as a later one.
    continued_ = true;
    shouldClose_.Raise();
}

void LevelWonView::OnPointerDown(Engine::UI::PointerEventData& eventData) {
    // Taps before "Continue" are not kept; they belong to this screen.
    if (continued_) Client::TransitionClient::CurtainTaps::Keep(eventData.position);
}

// Plays a state from its beginning on layer 0 and waits for its length. Without an animator the
// routine ends at once, so the view appears or leaves with no delay.
Routine LevelWonView::PlayAndWait(std::string state) {
    Engine::Animator* animator = viewAnimator.get();
    if (animator == nullptr) co_return;
    animator->Play(state, 0, 0.0f);
    // Evaluated at once, so the state's first frame shows.
    animator->Update(0.0f);
    // The length is that of the state the layer is in now, so it has to be read after Play and the
    // zero-time update; read earlier, it could belong to the previous state.
    const float length = animator->GetCurrentAnimatorStateInfo(0).length;
    co_yield Fibers::Fiber::Wait(length);
}

// Finds the group that fades the whole backdrop, adds one if the object has none, and caches it.
// The result is null when there is no game object.
Engine::UI::CanvasGroup* LevelWonBackgroundView::OpacityGroup() {
    if (!opacityGroup_ && gameObject() != nullptr) {
        auto* group = GetComponent<Engine::UI::CanvasGroup>();
        opacityGroup_ = group != nullptr ? group : gameObject()->AddComponent<Engine::UI::CanvasGroup>();
    }
    return opacityGroup_.get();
}

void LevelWonBackgroundView::OnPointerDown(Engine::UI::PointerEventData& eventData) {
    Client::TransitionClient::CurtainTaps::Keep(eventData.position);
}

// Reads the alpha of the group, and 0 when no group can be had, so a backdrop without one counts
// as invisible.
float LevelWonBackgroundView::Opacity() {
    Engine::UI::CanvasGroup* group = OpacityGroup();
    return group != nullptr ? group->alpha() : 0.0f;
}

Routine LevelWonBackgroundView::AnimateIn() {
    // Held as a Ref and looked up again on each step, because the backdrop may be destroyed while
    // the fade is still running.
    Engine::Ref<Engine::UI::CanvasGroup> group = OpacityGroup();
    if (!group) co_return;
    // Set before the first animation step, so the backdrop does not show at full strength for a
    // frame.
    group->SetAlpha(0.0f);
    co_yield FiberAnimation::Animate(FadeDuration, [group](float t) {
        if (Engine::UI::CanvasGroup* target = group.get()) target->SetAlpha(t);
    });
}

Routine LevelWonBackgroundView::AnimateOut() {
    Engine::Ref<Engine::UI::CanvasGroup> group = OpacityGroup();
    if (!group) co_return;
    // Fades from the current alpha, not from 1, so leaving in the middle of an entrance makes no
    // jump: from 0.8, a quarter of the way through gives 0.75 * 0.8 = 0.6, and the end gives 0.
    const float start = group->alpha();
    co_yield FiberAnimation::Animate(FadeDuration, [group, start](float t) {
        if (Engine::UI::CanvasGroup* target = group.get()) target->SetAlpha((1.0f - t) * start);
    });
}

Routine AssetModel::CreateLevelWonViewAsync(LevelWonViewResult result) {
    // Must come before the instantiation, which looks the template up by its path.
    RegisterLevelWonViewTemplate();
    // Templates are built in code: the load is done with the next frame.
    co_yield nullptr;
    result->value = ViewTemplates::InstantiateView<ILevelWonView>(LevelWonViewPath);
}

Routine LevelWonViewInstantiator::InstantiateView(LevelWonViewResult result) {
    // Loads into a box of its own and copies the view over at the end, so the caller's box stays
    // untouched until the load is complete.
    auto own = std::make_shared<Fibers::EnumeratorResult<std::shared_ptr<ILevelWonView>>>();
    co_yield assetModel_->CreateLevelWonViewAsync(own);
    result->value = own->value;
}

LevelWonViewData LevelWonViewDataGatherer::Get() {
    LevelWonViewData data;
    // A video counts as ready only if there is a presenter and it can show one for the view's own
    // ad context. Without a rewards repository the list stays empty and all slots are hidden.
    data.HasAdsReady = rewardedVideoPresenter_ &&
                       rewardedVideoPresenter_->CanShowRewardedVideo({LevelWonView::AdsWidgetContext});
    if (levelRewardsProviderRepository_) data.Rewards = levelRewardsProviderRepository_->GetAllRewards();
    return data;
}

Routine LevelWonViewPresentation::Show(std::shared_ptr<ViewFramework::IView> view) {
    // Set up before the view is shown, so the ad widget is already in place during the entrance.
    // The placement also gets the callback with which it can close the view.
    if (rewardedAdsPlacement_) rewardedAdsPlacement_->Setup(levelWonView_, closeView_);
    co_yield viewPresenter_->Show(std::move(view));
}

Routine LevelWonViewPresentation::Hide(std::shared_ptr<ViewFramework::IView> view) {
    // Cleaned up before the exit starts, while the view that hosts the widget still exists.
    if (rewardedAdsPlacement_) rewardedAdsPlacement_->CleanUp();
    co_yield viewPresenter_->Hide(std::move(view));
}

Routine LevelWonViewController::ShowView() {
    // The box exists even without background assets; its value is then null and each backdrop step
    // below is skipped.
    auto background =
        std::make_shared<Fibers::EnumeratorResult<std::shared_ptr<GamesHub::ILevelWonBackgroundView>>>();
    if (backgroundAssets_) co_yield backgroundAssets_->CreateViewAsync(background);
    std::shared_ptr<GamesHub::ILevelWonBackgroundView> backgroundView = background->value;
    // A level ended while the won screen shows takes the background and the view's controller
    // (with the ad placement it holds) down with it.
    auto ended = std::make_shared<bool>(false);
    // Registered before the backdrop is shown, so a stop at any later wait is covered. The flag is
    // shared between this routine and the handler: once the routine sets it, the handler does
    // nothing and the backdrop is not destroyed twice.
    co_yield Fibers::Fiber::OnExit{[this, backgroundView, ended] {
        if (*ended) return;
        currentViewController_.reset();
        if (!backgroundView) return;
        viewPresenter_->HideInstantly(backgroundView);
        // The object may already be gone when the flow is cut short, so it is destroyed only while
        // alive.
        if (Engine::GameObject* object = backgroundView->ViewGameObject(); Engine::IsAlive(object))
            Engine::Object::Destroy(object);
    }};
    if (backgroundView) co_yield viewPresenter_->Show(backgroundView);

    auto viewResult = std::make_shared<Fibers::EnumeratorResult<std::shared_ptr<ILevelWonView>>>();
    co_yield viewInstantiator_->InstantiateView(viewResult);
    std::shared_ptr<ILevelWonView> view = viewResult->value;
    // Without a factory the placement is null, and the presentation then only shows and hides the
    // view.
    std::shared_ptr<Ads::IRewardedAdsPlacement> placement =
        rewardedAdsPlacementFactory_ ? rewardedAdsPlacementFactory_->Create() : nullptr;
    view->InjectDependencies(rewardWidgetFactory_);
    // The cast yields null if the view cannot host an ad widget. The closing callback goes through
    // this controller's CloseView, which does nothing once the current controller is reset.
    auto presentation = std::make_shared<LevelWonViewPresentation>(
        viewPresenter_, std::move(placement), std::dynamic_pointer_cast<Ads::IRewardedVideoAdsView>(view),
        [this] { CloseView(); });
    currentViewController_ = std::make_shared<Client::SimpleViews::DefaultViewController<LevelWonViewData>>(
        view, presentation, viewDataGatherer_);
    // The controller is kept in a member for the length of this wait, because CloseView reaches it
    // there.
    co_yield currentViewController_->ShowView();
    currentViewController_.reset();

    if (!backgroundView) {
        *ended = true;
        co_return;
    }
    // The flag is set only after the backdrop has finished leaving, so a stop during its exit
    // still goes through the handler, which hides and destroys it.
    co_yield viewPresenter_->Hide(backgroundView);
    *ended = true;
    if (Engine::GameObject* object = backgroundView->ViewGameObject(); Engine::IsAlive(object))
        Engine::Object::Destroy(object);
}

Routine LevelWonFlowRunner::RunLevelWonFlow() {
    // Returns to the caller only when the won view and its backdrop are done.
    co_yield levelWonViewController_->ShowView();
}

// Builds the object graph from the bottom up and keeps only the runner; the other objects live on
// through the shared pointers they hold to each other. Each argument is moved to the one object
// that uses it, so none can be used again further down.
LevelWinFlowSystemComposer::LevelWinFlowSystemComposer(
    std::shared_ptr<CanvasViewPresentation::IViewPresenter> viewPresenter,
    std::shared_ptr<Client::LevelRewards::ILevelRewardsProviderRepository> levelRewardsProviderRepository,
    std::shared_ptr<Client::Rewards::IRewardWidgetFactory> rewardWidgetFactory,
    std::shared_ptr<Ads::IRewardedVideoAdsViewControllerFactory> rewardedVideoAdsViewControllerFactory,
    std::shared_ptr<Client::LevelRewards::IPendingVisualRewardsRepository> pendingVisualRewardsRepository,
    std::shared_ptr<Configuration::IConfigurationGetterFactory> configurationGetterFactory,
    std::shared_ptr<Items::IItems> items,
    std::shared_ptr<Ads::IRewardedVideoPresenter> rewardedVideoPresenter,
    std::shared_ptr<GamesHub::ILevelWonBackgroundAssets> levelWonBackgroundAssets,
    std::shared_ptr<Client::MapElementsVisuals::ICurrentLevelDifficultyProvider>
        currentLevelDifficultyProvider) {
    auto assetModel = std::make_shared<AssetModel>();
    auto dataGatherer = std::make_shared<LevelWonViewDataGatherer>(std::move(levelRewardsProviderRepository),
                                                                   std::move(rewardedVideoPresenter));
    auto placementFactory = std::make_shared<Ads::LevelWonRewardedAdsPlacementFactory>(
        std::move(rewardedVideoAdsViewControllerFactory), std::move(pendingVisualRewardsRepository),
        std::move(configurationGetterFactory), std::move(items), std::move(currentLevelDifficultyProvider));
    auto instantiator = std::make_shared<LevelWonViewInstantiator>(assetModel);
    auto controller = std::make_shared<LevelWonViewController>(
        std::move(viewPresenter), std::move(instantiator), std::move(levelWonBackgroundAssets),
        std::move(dataGatherer), std::move(rewardWidgetFactory), std::move(placementFactory));
    levelWonFlowRunner = std::make_shared<LevelWonFlowRunner>(std::move(controller));
}

// Describes the composer and its interfaces to the type registry, so that it can be found and
// built by name. The constructor's types and the parameter names are matched by position: ten of
// each, in the order of the real constructor. A change to that constructor must be repeated in
// both lists.
void RegisterLevelWonFlowTypes(ReflectionUtilities::TypeRegistry& registry) {
    auto game = registry.Assembly(ReflectionUtilities::GameAssemblySimpleName);
    game.Interface<ILevelWonView>("Client.LevelWonFlow.ILevelWonView");
    game.Interface<ILevelWonFlowRunner>("Client.LevelWonFlow.ILevelWonFlowRunner");
    game.Class<LevelWinFlowSystemComposer>("Client.LevelWonFlow.LevelWinFlowSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<CanvasViewPresentation::IViewPresenter>,
                     std::shared_ptr<Client::LevelRewards::ILevelRewardsProviderRepository>,
                     std::shared_ptr<Client::Rewards::IRewardWidgetFactory>,
                     std::shared_ptr<Ads::IRewardedVideoAdsViewControllerFactory>,
                     std::shared_ptr<Client::LevelRewards::IPendingVisualRewardsRepository>,
                     std::shared_ptr<Configuration::IConfigurationGetterFactory>,
                     std::shared_ptr<Items::IItems>, std::shared_ptr<Ads::IRewardedVideoPresenter>,
                     std::shared_ptr<GamesHub::ILevelWonBackgroundAssets>,
                     std::shared_ptr<Client::MapElementsVisuals::ICurrentLevelDifficultyProvider>>(
            {.Parameters = {"viewPresenter", "levelRewardsProviderRepository", "rewardWidgetFactory",
                            "rewardedVideoAdsViewControllerFactory", "pendingVisualRewardsRepository",
                            "configurationGetterFactory", "items", "rewardedVideoPresenter",
                            "levelWonBackgroundAssets", "currentLevelDifficultyProvider"}})
        .Field("levelWonFlowRunner", &LevelWinFlowSystemComposer::levelWonFlowRunner);
}

} // namespace Client::LevelWonFlow
