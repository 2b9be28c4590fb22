/*
 * Runs the rate-us prompt as a chain of coroutines, from the placement through MainFlow to one
 * displayer and controller per view. A controller subscribes to its view's signals, whose handlers
 * mostly just set flags; ShowView polls those flags, then hides and destroys the view. Outcomes
 * travel back in shared EnumeratorResult objects, which the caller reads once the awaited routine
 * has ended. Claims and the support conversation run on a controller's own fiber beside ShowView,
 * and end by setting the flag it waits for. The composer at the end wires everything and registers
 * the placement.
 */
#include "social/rate_us/controllers/RateUsControllers.h"

#include "base/reflection/TypeRegistry.h"
#include "economy/game_items/GameItemAmount.h"
#include "economy/items/items_service/IItems.h"
#include "economy/rewards/giver/RewardGiver.h"
#include "foundation/view_framework/IViewPresenter.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Object.h"
#include "services/platform/store_launcher/StoreLauncher.h"
#include "social/rate_us/RateUs.h"
#include "social/user_support/UserSupportDisplayers.h"
#include "social/user_support/wrapper/IWrapperUserSupportService.h"

#include <algorithm>

namespace KorvaneModules::RateUsControllers {

using Fibers::EnumeratorResult;
using Fibers::Routine;

namespace {

// A view shows only the first reward, while the claimer grants the whole list: with 50 of one item
// and 5 of another, the view shows the 50 and both are given. An empty list leaves the defaults,
// an empty id and amount 0.
template <class Data> Data FirstReward(const std::vector<RateUs::Reward>& rewards) {
    Data data;
    if (rewards.empty()) return data;
    data.RewardItemId = rewards.front().Id.value_or("");
    data.RewardAmount = rewards.front().Amount;
    return data;
}

// The view itself must not be null, but it may have no game object, in which case there is nothing
// to destroy.
void DestroyView(const std::shared_ptr<ViewFramework::IView>& view) {
    if (Engine::GameObject* object = view->ViewGameObject()) Engine::Object::Destroy(object);
}

} // namespace

MaxRatingViewData MaxRatingViewDataGatherer::Get() {
    return FirstReward<MaxRatingViewData>(rateUs_->GetMaxRatingRewards());
}

FeedbackViewData FeedbackViewDataGatherer::Get() {
    return FirstReward<FeedbackViewData>(rateUs_->GetFeedbackRewards());
}

// The second argument ends up in the item context as the source details, which is what tells the
// two kinds of claim apart; the category and the analytics tag are the same for both.
Routine RateUsRewardClaimer::ClaimMaxRatingRewardsAsync(Engine::Transform* rewardPivot) {
    return Claim(rateUs_->GetMaxRatingRewards(), "ClaimMaxRatingRewards", rewardPivot);
}

Routine RateUsRewardClaimer::ClaimFeedbackRewardsAsync(Engine::Transform* rewardPivot) {
    return Claim(rateUs_->GetFeedbackRewards(), "ClaimFeedbackRewards", rewardPivot);
}

// The list is copied: a configuration update during the float-away must not change what is granted.
Routine RateUsRewardClaimer::Claim(std::vector<RateUs::Reward> rewards, std::string sourceDetails,
                                   Engine::Transform* rewardPivot) {
    // With no rewards configured the routine ends at once, so the caller goes straight on to
    // closing its view.
    if (rewards.empty()) co_return;
    Items::ItemContext context;
    context.SourceCategory = Source;
    context.SourceDetails = std::move(sourceDetails);
    context.AnalyticsTag = std::string(Source);
    std::vector<GameItems::GameItemAmount> items;
    items.reserve(rewards.size());
    for (const RateUs::Reward& reward : rewards)
        items.emplace_back(GameItems::GameItemIdSerializer::Deserialize(reward.Id), reward.Amount);
    // Waits for the giver's routine to finish, which is why a view that yields on a claim stays
    // open until then.
    co_yield rewardGiver_->GiveFloatAway(std::move(items), std::move(context), rewardPivot);
}

// The handlers capture this, so the controller has to outlive the routine; the displayer holds it
// for that long. The subscriptions are dropped before the view is destroyed.
Routine MainViewController::ShowView(std::shared_ptr<EnumeratorResult<MainViewResult>> result) {
    // Choosing a rating also closes the view. The toggle below closes nothing and only keeps its
    // latest state.
    Engine::Subscription rate = view_->RateClicked().Subscribe([this](std::int32_t stars) {
        selectedStars_ = stars;
        isRated_ = true;
        isClosed_ = true;
    });
    Engine::Subscription toggle =
        view_->DoNotShowAgainToggled().Subscribe([this](bool on) { isDoNotShowAgainSelected_ = on; });
    Engine::Subscription close = view_->CloseClicked().Subscribe([this] { isClosed_ = true; });
    view_->Refresh();
    // A close during the show animation counts once it has ended.
    co_yield presenter_->Show(view_);
    // Hands control back one step at a time until a handler has set the flag.
    while (!isClosed_)
        co_yield nullptr;
    co_yield presenter_->Hide(view_);
    rate.Reset();
    toggle.Reset();
    close.Reset();
    DestroyView(view_);
    // Either a rating or a ticked box ends future prompts, so closing with the box ticked counts
    // as well. Closing with neither leaves the prompt state alone.
    if (isRated_ || isDoNotShowAgainSelected_) rateUs_->MarkDoNotShowAgain();
    // A caller that doesn't need the outcome may pass null. A view closed without a rating reports
    // false and 0 stars.
    if (result) result->value = MainViewResult{isRated_, selectedStars_};
}

void MaxRatingViewController::OnLaunchStoreClicked() {
    if (isClaimHandled_) return;
    // Set before the fiber starts, so a second tap during the claim returns early and can't grant
    // the rewards twice.
    isClaimHandled_ = true;
    fiber_.Start(ClaimAndClose());
}

// The view must still exist while the rewards fly from its pivot. ShowView destroys it only after
// isClosed_ is set, and that happens here once the claim has ended.
Routine MaxRatingViewController::ClaimAndClose() {
    co_yield claimer_->ClaimMaxRatingRewardsAsync(view_->GetRewardPivot());
    isClosed_ = true;
}

Routine MaxRatingViewController::ShowView() {
    Engine::Subscription launch = view_->LaunchStoreClicked().Subscribe([this] { OnLaunchStoreClicked(); });
    // Once the claim has started the view closes by itself, when the rewards have flown.
    Engine::Subscription close = view_->CloseClicked().Subscribe([this] {
        if (!isClaimHandled_) isClosed_ = true;
    });
    // The reward data is fetched just before showing, so the view reflects the configuration at
    // that moment.
    view_->Refresh(gatherer_->Get());
    // A close during the show animation counts once it has ended.
    co_yield presenter_->Show(view_);
    while (!isClosed_)
        co_yield nullptr;
    co_yield presenter_->Hide(view_);
    launch.Reset();
    close.Reset();
    DestroyView(view_);
}

void FeedbackViewController::OnGiveFeedbackClicked() {
    if (isGiveFeedbackHandled_) return;
    // Later taps are ignored, so only one fiber watches the support view.
    isGiveFeedbackHandled_ = true;
    fiber_.Start(OpenSupportAndWait());
}

// Without a support service or a conversation the list is empty, the same as for a player who has
// written nothing.
std::vector<std::string> FeedbackViewController::PlayersMessages() const {
    std::vector<std::string> ids;
    const auto conversation = support_ ? support_->Conversation() : nullptr;
    if (!conversation) return ids;
    for (const UserSupport::Model::Message& message : conversation->GetMessagesFromUser())
        ids.push_back(message.Id.value_or(""));
    return ids;
}

Routine FeedbackViewController::OpenSupportAndWait() {
    using UserSupport::ConversationViewController;
    // Opening support and closing it again is no feedback: the thanks wait for a message sent.
    const std::vector<std::string> before = PlayersMessages();
    displayers_->ShowView<ConversationViewController>();
    // Asked right after the call, so it records whether the view really came up. If it didn't, the
    // loop below ends at once and the feedback view closes.
    wasUserSupportOpened_ = displayers_->IsViewShowing<ConversationViewController>();
    while (displayers_->IsViewShowing<ConversationViewController>())
        co_yield nullptr;
    // Compares ids, not counts: with a and b before and a, b and c after, c is new and the flag is
    // set. A changed number of messages alone would not tell which were there before.
    for (const std::string& id : PlayersMessages())
        if (std::find(before.begin(), before.end(), id) == before.end()) wroteToSupport_ = true;
    // Set last, because ShowView builds its result from the other two flags after it sees this
    // one.
    isClosed_ = true;
}

Routine FeedbackViewController::ShowView(std::shared_ptr<EnumeratorResult<FeedbackViewResult>> result) {
    Engine::Subscription give = view_->GiveFeedbackClicked().Subscribe([this] { OnGiveFeedbackClicked(); });
    Engine::Subscription close = view_->CloseClicked().Subscribe([this] { isClosed_ = true; });
    view_->Refresh();
    // A close during the show animation counts once it has ended.
    co_yield presenter_->Show(view_);
    while (!isClosed_)
        co_yield nullptr;
    co_yield presenter_->Hide(view_);
    give.Reset();
    close.Reset();
    DestroyView(view_);
    if (result) result->value = FeedbackViewResult{wasUserSupportOpened_, wroteToSupport_};
}

void FeedbackThankYouViewController::OnContinueClicked() {
    if (isContinueHandled_) return;
    // Same guard as for the max rating claim: one view pays out once.
    isContinueHandled_ = true;
    fiber_.Start(ClaimAndClose());
}

Routine FeedbackThankYouViewController::ClaimAndClose() {
    co_yield claimer_->ClaimFeedbackRewardsAsync(view_->GetRewardPivot());
    isClosed_ = true;
}

// There is no close signal to subscribe to, so the view ends only when Continue has been tapped
// and the claim has finished.
Routine FeedbackThankYouViewController::ShowView() {
    Engine::Subscription next = view_->ContinueClicked().Subscribe([this] { OnContinueClicked(); });
    view_->Refresh(gatherer_->Get());
    // A close during the show animation counts once it has ended.
    co_yield presenter_->Show(view_);
    while (!isClosed_)
        co_yield nullptr;
    co_yield presenter_->Hide(view_);
    next.Reset();
    DestroyView(view_);
}

Routine RateUsViewDisplayer::Display(std::shared_ptr<EnumeratorResult<MainViewResult>> result) {
    auto view = std::make_shared<EnumeratorResult<std::shared_ptr<IRateUsView>>>();
    co_yield instantiator_->InstantiateRateUsView(view);
    // Each display gets a new controller, so its flags start out false. The local pointer keeps it
    // alive in this coroutine's frame while ShowView, whose handlers point back to it, is running.
    auto controller = factory_->Create(view->value);
    co_yield controller->ShowView(std::move(result));
}

Routine RateUsMaxRatingViewDisplayer::Display() {
    auto view = std::make_shared<EnumeratorResult<std::shared_ptr<IRateUsMaxRatingView>>>();
    // The instantiator has to fill the value before its routine ends, since it is handed on
    // unchecked on the next line.
    co_yield instantiator_->InstantiateRateUsMaxRatingView(view);
    auto controller = factory_->Create(view->value);
    co_yield controller->ShowView();
}

Routine RateUsFeedbackViewDisplayer::Display(std::shared_ptr<EnumeratorResult<FeedbackViewResult>> result) {
    auto view = std::make_shared<EnumeratorResult<std::shared_ptr<IRateUsFeedbackView>>>();
    co_yield instantiator_->InstantiateRateUsFeedbackView(view);
    auto controller = factory_->Create(view->value);
    co_yield controller->ShowView(std::move(result));
}

Routine RateUsThankYouViewDisplayer::Display() {
    auto view = std::make_shared<EnumeratorResult<std::shared_ptr<IRateUsThankYouView>>>();
    co_yield instantiator_->InstantiateRateUsThankYouView(view);
    auto controller = factory_->Create(view->value);
    co_yield controller->ShowView();
}

Routine MainFlow::RunAsync() {
    // Asked again here although WillRun asked the same, so the flow also holds if availability
    // changed in between.
    if (!rateUs_->IsAvailable()) co_return;
    // Recorded before the view shows: a run that ends early still waits out the interval.
    rateUs_->MarkShownAtLevel();
    auto rating = std::make_shared<EnumeratorResult<MainViewResult>>();
    co_yield main_->Display(rating);
    if (!rating->value.IsRated) co_return;
    // Five stars lead to the store, one to four to the feedback view. The store is opened first
    // and the max rating view is displayed after that.
    if (rating->value.SelectedStars >= MaxStars) {
        storeLauncher_->OpenStoreForUserReview();
        co_yield maxRating_->Display();
        co_return;
    }
    auto feedback = std::make_shared<EnumeratorResult<FeedbackViewResult>>();
    co_yield feedback_->Display(feedback);
    // Opening support is not enough for the thanks; a player who sent nothing ends the flow here.
    if (feedback->value.WroteToSupport) co_yield thankYou_->Display();
}

bool MainPlacement::WillRun() {
    return rateUs_->IsAvailable();
}

Routine MainPlacement::Run() {
    co_yield flow_->RunAsync();
}

// The composer keeps none of this in members. The placement handed to the registry holds the flow,
// which holds the displayers, their factories and so on, so the whole graph lives as long as that
// placement does.
RateUsControllersSystemComposer::RateUsControllersSystemComposer(
    std::shared_ptr<RateUs::IRateUs> rateUs, Presenter viewPresenter,
    std::shared_ptr<AppStoreLauncher::IStoreLauncher> storeLauncher,
    std::shared_ptr<Placements::IPlacementRunnableRegistry> placementRunnableRegistry,
    std::shared_ptr<RewardGiver::IRewardGiver> rewardGiver,
    std::shared_ptr<UserSupport::IUserSupportDisplayers> userSupportDisplayers,
    std::shared_ptr<UserSupport::Service::IWrapperUserSupportService> userSupportService,
    std::shared_ptr<IRateUsViewInstantiator> viewInstantiator) {
    // One claimer serves both the max rating and the thank-you view. Arguments used in a single
    // place are moved, while rateUs, the presenter and the instantiator are copied because several
    // objects share them.
    auto claimer = std::make_shared<RateUsRewardClaimer>(rateUs, std::move(rewardGiver));
    auto maxRatingData = std::make_shared<MaxRatingViewDataGatherer>(rateUs);
    auto feedbackData = std::make_shared<FeedbackViewDataGatherer>(rateUs);
    auto maxRating = std::make_shared<RateUsMaxRatingViewDisplayer>(
        viewInstantiator,
        std::make_shared<MaxRatingViewControllerFactory>(viewPresenter, claimer, maxRatingData));
    auto feedback = std::make_shared<RateUsFeedbackViewDisplayer>(
        viewInstantiator,
        std::make_shared<FeedbackViewControllerFactory>(viewPresenter, std::move(userSupportDisplayers),
                                                        std::move(userSupportService)));
    auto thankYou = std::make_shared<RateUsThankYouViewDisplayer>(
        viewInstantiator,
        std::make_shared<FeedbackThankYouViewControllerFactory>(viewPresenter, claimer, feedbackData));
    auto main = std::make_shared<RateUsViewDisplayer>(
        viewInstantiator, std::make_shared<MainViewControllerFactory>(rateUs, viewPresenter));
    auto flow = std::make_shared<MainFlow>(rateUs, std::move(storeLauncher), std::move(main),
                                           std::move(maxRating), std::move(feedback), std::move(thankYou));
    placementRunnableRegistry->RegisterRunnable(std::make_shared<MainPlacement>(rateUs, std::move(flow)));
}

// The constructor types and the parameter names below are two parallel lists of eight. They must
// stay in the order of the composer's constructor, or a name would describe the wrong argument.
void RegisterRateUsControllersTypes(ReflectionUtilities::TypeRegistry& registry) {
    auto package = registry.Assembly("com.zarozudidado.rateus.controllers");
    package.Interface<IRateUsViewInstantiator>("KorvaneModules.RateUsControllers.IRateUsViewInstantiator");
    package
        .Class<RateUsControllersSystemComposer>(
            "KorvaneModules.RateUsControllers.RateUsControllersSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<
            std::shared_ptr<RateUs::IRateUs>, Presenter, std::shared_ptr<AppStoreLauncher::IStoreLauncher>,
            std::shared_ptr<Placements::IPlacementRunnableRegistry>,
            std::shared_ptr<RewardGiver::IRewardGiver>, std::shared_ptr<UserSupport::IUserSupportDisplayers>,
            std::shared_ptr<UserSupport::Service::IWrapperUserSupportService>,
            std::shared_ptr<IRateUsViewInstantiator>>(
            {.Parameters = {"rateUs", "viewPresenter", "storeLauncher", "placementRunnableRegistry",
                            "rewardGiver", "userSupportDisplayers", "userSupportService",
                            "rateUsViewInstantiator"}});
}

} // namespace KorvaneModules::RateUsControllers
