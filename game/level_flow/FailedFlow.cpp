/*
 * Runs the failed level's screen from display to answer. The flow runner blocks board input,
 * listens for a retry request and waits for the displayer, which creates the view and a controller
 * and waits for the controller's showing to end. Taps on the view become signals; the controller
 * turns them into a close, a retry, a lives refill or a booster purchase. A retry raises the
 * shared event, which sets the runner's flag, and the flag becomes the result once the view is
 * gone. The rest builds the view's template out of the pre-level view.
 */
#include "game/level_flow/FailedFlow.h"

#include "base/logging/Log.h"
#include "economy/items/lives/ILives.h"
#include "foundation/view_framework/IViewPresenter.h"
#include "game/level_flow/ILivesRefillFlow.h"
#include "game/level_flow/LogCategory.h"
#include "game/level_playing_visuals/LevelPlayingContextComponents.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "ui/audio/GameSounds.h"
#include "ui/simple_views/DefaultViewController.h"
#include "ui/simple_views/SimpleViewPresentations.h"
#include "ui/view_templates/TemplateBuilding.h"
#include "ui/view_templates/ViewInstantiation.h"

namespace Client::LevelEndFlow {

using namespace KorvaneModules;
using Boosters::BoosterActivationMode;
using Boosters::BoosterSelectionSource;
using Boosters::IBooster;
using Fibers::Routine;
using LevelSessionClient::PreLevelViewData;

void FailedView::Awake() {
    CanvasView::Awake();
    // A template may leave out either button; its subscription slot then stays empty.
    if (Engine::UI::Button* close = closeButton.get())
        buttonClicks_[0] = close->onClick().AddListener([this] { CloseButtonClicked(); });
    if (Engine::UI::Button* retry = retryButton.get())
        buttonClicks_[1] = retry->onClick().AddListener([this] { RetryButtonClicked(); });
    // Inactive children are searched too, since the embedded view may be switched off until
    // Initialize activates it.
    preLevelView_ =
        gameObject()->GetComponentInChildren<LevelSessionClient::PreLevelView>(/*includeInactive=*/true);
    Wire();
}

// Called from both Awake and Initialize. The flag lets the handlers be attached once; a second set
// would raise two signals for one tap. If no pre-level view was found, the flag stays false and
// nothing is attached.
void FailedView::Wire() {
    LevelSessionClient::PreLevelView* preLevel = preLevelView_.get();
    if (preLevel == nullptr || hasPreLevelViewEventHandlers_) return;
    hasPreLevelViewEventHandlers_ = true;
    // Play and Back feed the same two signals as the view's own buttons, so the controller need
    // not know which control was tapped.
    preLevelHandlers_[0] = preLevel->PlayClicked().Subscribe([this] { retryClicked_.Raise(); });
    preLevelHandlers_[1] = preLevel->BackClicked().Subscribe([this] { closeViewTriggered_.Raise(); });
    preLevelHandlers_[2] = preLevel->BoosterButtonClicked().Subscribe(
        [this](const std::shared_ptr<IBooster>& booster) { boosterButtonClicked_.Raise(booster); });
}

void FailedView::Initialize(const std::vector<std::shared_ptr<IBooster>>& preLevelBoosters,
                            std::shared_ptr<Boosters::IBoosterButtonControllerFactory> controllerFactory,
                            std::shared_ptr<Engine::GameObject> boosterButtonPrefab,
                            std::shared_ptr<Rewards::IRewardWidgetFactory> rewardWidgetFactory,
                            const LevelAbstractions::LevelPlayingContext& context) {
    LevelSessionClient::PreLevelView* preLevel = preLevelView_.get();
    // Without the child the view still opens with its own buttons: the refresh and the teardown
    // check for null as well and do nothing.
    if (preLevel == nullptr) {
        KorvaneLogging::Log::Error(LevelFlow::LogCategory::Instance(),
                                   [] { return std::string("FailedView requires a PreLevelView child."); });
        return;
    }
    Wire();
    preLevel->gameObject()->SetActive(true);
    // Inactive theme components are included, so parts that are switched on later already wear the
    // level's context.
    for (auto* theme :
         preLevel->gameObject()
             ->GetComponentsInChildren<Client::LevelPlayingContext::LevelPlayingContextTheme>(true))
        theme->Set(context);
    preLevel->Initialize(preLevelBoosters, std::move(controllerFactory), std::move(boosterButtonPrefab),
                         std::move(rewardWidgetFactory));
}

void FailedView::RefreshPreLevelView(PreLevelViewData data) {
    if (LevelSessionClient::PreLevelView* preLevel = preLevelView_.get()) preLevel->Refresh(std::move(data));
}

void FailedView::TearDownPreLevelView() {
    if (LevelSessionClient::PreLevelView* preLevel = preLevelView_.get()) preLevel->TearDown();
}

void FailedView::OnDestroy() {
    for (Engine::Subscription& handler : preLevelHandlers_)
        handler.Reset();
    // Cleared along with the subscriptions, so that the flag keeps matching whether handlers are
    // attached.
    hasPreLevelViewEventHandlers_ = false;
    CanvasView::OnDestroy();
}

FailedViewAssetModel::FailedViewAssetModel() {
    // The create methods look the view up by its path, so a template has to be registered there
    // before the first of them runs.
    RegisterFailedViewTemplate();
}

std::shared_ptr<IFailedView> FailedViewAssetModel::CreateFailedView() {
    return ViewTemplates::InstantiateView<IFailedView>(FailedViewPath);
}

// The result is filled after one frame, so the caller must wait for the routine to end before
// reading it. Sharing the holder keeps it alive across the wait.
Routine FailedViewAssetModel::CreateFailedViewAsync(std::shared_ptr<FailedViewResult> result) {
    // Templates are built in code: the load is done with the next frame.
    co_yield nullptr;
    result->value = ViewTemplates::InstantiateView<IFailedView>(FailedViewPath);
}

// Prepares the boosters and the view, subscribes to the view's signals and then waits in the inner
// controller until the view is closed. The subscriptions live in this routine's frame and call
// back into the controller, so the controller must outlive the routine.
Routine FailedViewController::ShowView() {
    isViewTornDown_ = false;
    const std::vector<std::shared_ptr<IBooster>> preLevelBoosters =
        s_.boosters.registry->FindAll([](const std::shared_ptr<IBooster>& b) {
            return b->ActivationMode() == BoosterActivationMode::PreLevel;
        });
    // Boosters with an unlimited supply are selected up front, before the view's data is gathered.
    // Of three pre-level boosters with one unlimited, that one starts out selected and the other
    // two are left as they were.
    for (const std::shared_ptr<IBooster>& booster : preLevelBoosters)
        if (booster->HasUnlimited())
            s_.boosters.selector->Select(booster->Id(), BoosterSelectionSource::Unlimited);
    // Two services may be absent: without a template provider the button prefab is null, and
    // without a playing context the default context sets the theme.
    view_->Initialize(
        preLevelBoosters, s_.boosters.buttonControllerFactory,
        s_.boosters.buttonTemplateProvider ? s_.boosters.buttonTemplateProvider->PreLevelButtonPrefab()
                                           : nullptr,
        s_.rewardWidgetFactory,
        s_.playingContext ? s_.playingContext->Get()
                          : Client::LevelPlayingContext::CurrentLevelPlayingContextGetter::DefaultContext());
    view_->RefreshPreLevelView(s_.preLevelViewDataGatherer->Get());

    Engine::Subscription handlers[] = {view_->CloseViewTriggered().Subscribe([this] { CloseView(); }),
                                       view_->RetryClicked().Subscribe([this] { HandleRetry(); }),
                                       view_->BoosterButtonClicked().Subscribe(
                                           [this](const std::shared_ptr<IBooster>& b) { HandleBooster(b); })};
    // The refills end with the showing, also when the level's fiber is ended here.
    co_yield Fibers::Fiber::OnExit{[this] {
        livesRefillFiber_.Terminate();
        boosterRefillFiber_.Terminate();
    }};
    // Waits for the inner showing to end. The lines after it clean up when that happens in the
    // ordinary way; the exit hook above covers a fiber ended during the wait.
    co_yield inner_->ShowView();
    for (Engine::Subscription& handler : handlers)
        handler.Reset();
    livesRefillFiber_.Terminate();
    boosterRefillFiber_.Terminate();
}

// May be called more than once in a showing: the flag keeps the pre-level view from being torn
// down twice, while the close itself is passed on every time.
void FailedViewController::CloseView() {
    if (!isViewTornDown_) {
        isViewTornDown_ = true;
        view_->TearDownPreLevelView();
    }
    inner_->CloseView();
}

void FailedViewController::HandleRetry() {
    if (!s_.lives->IsOutOfLives()) {
        // The request goes out before the close, because the flow runner drops its subscription
        // and reads its flag as soon as the display has ended.
        s_.retryNotifier->InvokeRetryLevelRequested();
        CloseView();
        return;
    }
    // Further retry taps are ignored while a refill is still running.
    if (livesRefillFiber_.IsTerminated()) livesRefillFiber_.Start(RefillLivesAndRetry());
}

// Opens the lives screen in place of the failed view and decides by the lives left afterwards, not
// by how that screen was closed. With 0 lives before and 5 after, the level is retried without a
// second tap; with 0 after, the failed view returns.
Routine FailedViewController::RefillLivesAndRetry() {
    std::shared_ptr<LivesRefill::ILivesFlow> flow = s_.livesRefillFlowFactory->CreateFlow(
        /*hideGoToTeamsInInbox=*/true,
        s_.playingContext ? std::optional(s_.playingContext->Get()) : std::nullopt);
    if (viewPresenter_ != nullptr) viewPresenter_->HideInstantly(view_);
    co_yield flow->Run();
    if (s_.lives->IsOutOfLives()) {
        // Still no life: the failed view comes back with its own ways out.
        if (viewPresenter_ != nullptr && !isViewTornDown_) viewPresenter_->ShowInstantly(view_);
        co_return;
    }
    s_.retryNotifier->InvokeRetryLevelRequested();
    CloseView();
}

// Offers a purchase only when the booster is used up in every way. With an amount of 0 but 1 free
// use it returns, as it does with an unlimited booster; with 0, 0 and no unlimited supply it
// starts the refill. A tap during a running refill is dropped.
void FailedViewController::HandleBooster(const std::shared_ptr<IBooster>& booster) {
    if (!boosterRefillFiber_.IsTerminated() || !booster) return;
    if (booster->GetAmount() != 0 || booster->HasUnlimited() || booster->GetFreeAmount() != 0) return;
    // The lambda captures nothing and takes its values as parameters on purpose: parameters are
    // copied into the coroutine's frame, whereas captures would die with the temporary lambda
    // while the routine is still suspended.
    boosterRefillFiber_.Start([](std::shared_ptr<Boosters::IRefillBoosterFlowRunner> runner,
                                 std::shared_ptr<IBooster> wanted) -> Routine {
        // The runner needs a place for its result, but nothing here reads it.
        auto purchase = std::make_shared<Fibers::EnumeratorResult<Boosters::BoosterPurchaseResult>>();
        co_yield runner->Run(std::move(wanted), purchase);
    }(s_.boosters.refillBoosterFlowRunner, booster));
}

std::shared_ptr<SimpleViews::ISimpleViewController>
FailedViewControllerFactory::Create(std::shared_ptr<IFailedView> view) {
    auto presentation = std::make_shared<SimpleViews::InstantSimpleViewPresentation>(viewPresenter_);
    // The view is passed on as a copy here, because the controller below still needs it and takes
    // it by move.
    auto inner = std::make_shared<SimpleViews::DefaultViewController<FailedViewData>>(
        view, std::move(presentation), std::make_shared<FailedViewDataGatherer>());
    return std::make_shared<FailedViewController>(std::move(view), std::move(inner), services_,
                                                  viewPresenter_);
}

Routine FailedViewDisplayer::Display() {
    auto own = std::make_shared<FailedViewResult>();
    co_yield assetModel_->CreateFailedViewAsync(own);
    // The controller is kept in this routine's frame, so it stays alive until its showing has
    // ended.
    std::shared_ptr<SimpleViews::ISimpleViewController> controller = controllerFactory_->Create(own->value);
    co_yield controller->ShowView();
}

Routine FailedFlowRunner::RunFailedFlow(std::shared_ptr<Fibers::EnumeratorResult<FailedFlowResults>> result) {
    // The runner can be used again, so a retry asked for in an earlier run must not carry over.
    shouldRetry_ = false;
    std::shared_ptr<BoardEngine::IInputBlockLease> lease = inputBlocker_->Acquire();
    // Shared so that the exit hook and the ordinary ending act on the same subscription.
    auto retry = std::make_shared<Engine::Subscription>(
        retryEvents_->RetryLevelRequested().Subscribe([this] { shouldRetry_ = true; }));
    // Without this hook, a flow ended during the display would leave the board blocked and the
    // handler attached.
    co_yield Fibers::Fiber::OnExit{[retry, lease] {
        retry->Reset();
        lease->Dispose();
    }};
    co_yield displayer_->Display();
    retry->Reset();
    lease->Dispose();
    // Written last, after the board's lease has been given back. A flow that is ended early leaves
    // the result untouched.
    result->value = FailedFlowResults{shouldRetry_};
}

namespace {

using Engine::Color;
using namespace Client::ViewTemplates;

// Sizes are in the canvas's reference resolution (1284 by 2778). One dialog: the embedded pre-level
// view's frame under a "Level Failed" banner, with the failed view's own close and retry in place
// of the pre-level view's Back and Play, so no second dialog or second pair of controls shows.
void BuildFailedView(Engine::GameObject& root) {
    root.AddComponent<Engine::UI::Canvas>();
    Place(root, {0, 0}, {1, 1});
    auto* view = root.AddComponent<FailedView>();
    Client::Audio::GameSounds::AddOpeningSound(root, Client::Audio::GameSounds::LevelFailedSting(), false);
    Backdrop(root, Color(0.12f, 0.05f, 0.08f, 0.8f));
    // Has to come before the instantiation, which finds the pre-level template by its path.
    LevelSessionClient::RegisterPreLevelViewTemplate();
    Engine::GameObject* preLevel =
        Engine::Object::Instantiate(LevelSessionClient::PreLevelViewPath, root.transform());
    preLevel->SetName("PreLevelView");
    // Parts that the pre-level template does not have are skipped.
    for (const char* own : {"Backdrop", "Frame/PlayButton", "Frame/Header/BackButton"})
        if (Engine::Transform* part = preLevel->transform()->Find(own)) part->gameObject()->SetActive(false);
    // The pre-level view's "Rewards" read, after a loss, as if the loss had paid them.
    if (Engine::Transform* caption = preLevel->transform()->Find("Frame/RewardsPreview/Caption/Label"))
        if (auto* text = caption->gameObject()->GetComponent<Engine::UI::Text>())
            text->SetText("Win to earn");
    Engine::Transform* frameTransform = preLevel->transform()->Find("Frame");
    // Without a frame the banner and the retry button go directly on the root.
    Engine::GameObject& frame = frameTransform != nullptr ? *frameTransform->gameObject() : root;

    Engine::GameObject* banner = Child(frame, "Banner", {0, 1}, {1, 1}, {0, 180});
    // The banner is anchored to the frame's top edge, and a pivot at its own bottom makes its 180
    // units rise above the dialog instead of covering its content.
    if (auto* rect = Engine::UI::RectTransform::Of(banner)) rect->SetPivot({0.5f, 0.0f});
    Panel(*banner, Color(0.7f, 0.2f, 0.25f));
    Label(*banner, "Title", "Level Failed", 96, Color(1, 1, 1));
    view->closeButton =
        Button(*banner, "CloseButton", {140, 140}, {440, 0}, 0.5f, Color(0.45f, 0.12f, 0.15f), "X").button;
    view->retryButton =
        Button(frame, "RetryButton", {620, 180}, {0, 0}, 0.13f, Color(0.3f, 0.7f, 0.3f), "Try Again").button;
}

} // namespace

void RegisterFailedViewTemplate() {
    // The check leaves a template registered earlier in place, and lets several asset models be
    // constructed.
    if (!Engine::ObjectTemplates::Contains(FailedViewPath))
        Engine::ObjectTemplates::Register(FailedViewPath, &BuildFailedView);
}

} // namespace Client::LevelEndFlow
