/*
 * Pays out rewarded videos, decides when the lives-related ones may be offered, and builds the
 * placeholder views for them. A placement gets a controller from the factory, subscribes to its
 * reward signal, hands it the view, and on a reward gives the items before it calls the screen
 * back. The won-level placement pays an amount it works out from the level rewards configuration,
 * whereas the lives placement pays what the controller reports. Creating one composer registers
 * the templates and reward item names; creating the other registers the two lives requirements.
 */
#include "game/ads/rewarded/RewardedAdsClient.h"

#include "base/reflection/AssemblyFilter.h"
#include "base/reflection/TypeRegistry.h"
#include "economy/items/catalogue/DisplayCatalogue.h"
#include "economy/items/items_service/IItems.h"
#include "economy/items/lives/ILives.h"
#include "foundation/configuration/ConfigurationInterfaces.h"
#include "game/level_rewards/LevelRewardsConfig.h"
#include "game/level_rewards/PendingVisualRewards.h"
#include "game/map_elements_visuals/CurrentLevelDifficultyProvider.h"
#include "liveops/level_streak/LevelStreakTracking.h"
#include "platform/engine/core/ComponentTypes.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "ui/view_templates/TemplateBuilding.h"

#include <algorithm>
#include <string>

namespace KorvaneModules::Ads {

// Changes the domain and keeps name and amount: 50 of "Coin" in "Ads" becomes 50 of "Coin" in
// "Inventory". An amount from another domain comes back as it was, so converting twice gives the
// same result as converting once.
GameItems::GameItemAmount AsInventoryItem(const GameItems::GameItemAmount& adReward) {
    if (adReward.Id.DomainName() != "Ads") return adReward;
    return GameItems::GameItemAmount(GameItems::GameItemId("Inventory", adReward.Id.ItemName()),
                                     adReward.Amount);
}

namespace {

// The won level's screen as its video's widget sees it: the widget names the placement's payment.
class PayingView final : public IRewardedVideoAdsView {
public:
    // The amount is fixed when the view is wrapped. The payout works its own amount out again
    // later, so promise and payment match as long as configuration and difficulty stay the same in
    // between.
    PayingView(std::shared_ptr<IRewardedVideoAdsView> view, AdRewards paid)
        : view_(std::move(view)), paid_(std::move(paid)) {}
    std::string SupportsAdsWidgetContext() const override { return view_->SupportsAdsWidgetContext(); }
    void PositionAdsWidget(IRewardedVideoAdsWidget& widget) override { view_->PositionAdsWidget(widget); }
    // The one answer that is not forwarded: the wrapped view is not asked, and the optional
    // returned here is always filled.
    std::optional<AdRewards> PaidRewards() const override { return paid_; }

private:
    std::shared_ptr<IRewardedVideoAdsView> view_;
    AdRewards paid_;
};

} // namespace

void LevelWonRewardedAdsPlacement::Setup(std::shared_ptr<IRewardedVideoAdsView> view,
                                         std::function<void()> onRewardsReceived) {
    // There is a single controller, so a second Setup first drops the subscription and controller
    // of the one before. Without this the former controller would be released without its CleanUp.
    CleanUp();
    onRewardsReceived_ = std::move(onRewardsReceived);
    controller_ = controllerFactory_->Create();
    // Without a view or a controller nothing is subscribed, so no reward can arrive. A controller
    // that was created stays in the field until the next CleanUp.
    if (!controller_ || !view) return;
    // Subscribed before SetupView, so that a reward raised during the set-up is not missed. The
    // amounts in the signal are ignored, because this placement pays PaidRewards instead. The
    // lambda holds a bare this, which is why CleanUp has to drop the subscription before the
    // placement goes away.
    rewardsReceived_ =
        controller_->RewardsReceived().Subscribe([this](const AdRewards&) { HandleRewardsReceived(); });
    controller_->SetupView(std::make_shared<PayingView>(std::move(view), PaidRewards()));
}

// Works with missing services: with no getter, or a getter that returns null, a
// default-constructed configuration supplies the amount, and with no difficulty provider the level
// counts as Normal. The result is one amount, in the "Inventory" domain already, so it needs no
// AsInventoryItem.
AdRewards LevelWonRewardedAdsPlacement::PaidRewards() const {
    std::shared_ptr<Client::LevelRewards::LevelRewardsConfig> config =
        levelRewardsConfig_ ? levelRewardsConfig_->Get() : nullptr;
    const Client::LevelRewards::LevelRewardsConfig fallback;
    const auto difficulty = difficultyProvider_ ? difficultyProvider_->GetCurrentLevelDifficulty()
                                                : Client::MapElementsVisuals::MapLevelDifficulty::Normal;
    // Both arms name existing objects of the same class, so the choice binds to one of them
    // without copying the configuration.
    const std::int32_t coins = (config ? *config : fallback).GetItemAmount(difficulty, "Coin");
    return {GameItems::GameItemAmount(GameItems::GameItemId("Inventory", "Coin"), coins)};
}

// Unsubscribes first, so that whatever the controller does while cleaning up cannot trigger a
// payout. A repeated call finds no controller and does nothing more, which lets both Setup and the
// destructor call it freely.
void LevelWonRewardedAdsPlacement::CleanUp() {
    rewardsReceived_.Reset();
    if (controller_) controller_->CleanUp();
    controller_.reset();
}

void LevelWonRewardedAdsPlacement::HandleRewardsReceived() {
    // Worked out once, so the items given and the items queued for display are the same amounts.
    const AdRewards rewards = PaidRewards();
    Items::ItemContext context;
    context.SourceCategory = SourceCategory;
    context.Location = Location;
    if (items_) items_->Give(rewards, context);
    if (pendingVisualRewards_) pendingVisualRewards_->Add(rewards);
    // Called last, so the screen reacts when the items have been handed over and their visuals
    // queued. The three steps are independent: a missing service skips its own step only.
    if (onRewardsReceived_) onRewardsReceived_();
}

// The configuration getter is fetched once here and shared by the placements this factory creates.
// Without a getter factory it stays null, and PaidRewards falls back to the default configuration.
LevelWonRewardedAdsPlacementFactory::LevelWonRewardedAdsPlacementFactory(
    std::shared_ptr<IRewardedVideoAdsViewControllerFactory> controllerFactory,
    std::shared_ptr<Client::LevelRewards::IPendingVisualRewardsRepository> pendingVisualRewards,
    std::shared_ptr<::KorvaneModules::Configuration::IConfigurationGetterFactory> configurationGetterFactory,
    std::shared_ptr<Items::IItems> items,
    std::shared_ptr<Client::MapElementsVisuals::ICurrentLevelDifficultyProvider> difficultyProvider)
    : controllerFactory_(std::move(controllerFactory)),
      pendingVisualRewards_(std::move(pendingVisualRewards)),
      levelRewardsConfig_(
          configurationGetterFactory
              ? configurationGetterFactory->GetConfiguration<Client::LevelRewards::LevelRewardsConfig>()
              : nullptr),
      items_(std::move(items)), difficultyProvider_(std::move(difficultyProvider)) {}

std::shared_ptr<IRewardedAdsPlacement> LevelWonRewardedAdsPlacementFactory::Create() {
    return std::make_shared<LevelWonRewardedAdsPlacement>(controllerFactory_, pendingVisualRewards_,
                                                          levelRewardsConfig_, items_, difficultyProvider_);
}

// Adds a slot rather than replacing one: three calls give three controllers, with a callback for
// each, and they stay until CleanUp. With no factory or no controller the call leaves the existing
// slots as they are.
void LivesRefillRewardedAdsPlacement::Setup(std::shared_ptr<IRewardedVideoAdsView> view,
                                            std::function<void()> onRewardsReceived) {
    if (!controllerFactory_) return;
    // Allocated on its own, so a growing slots_ moves pointers and leaves the controller and its
    // subscription in place.
    auto slot = std::make_unique<Slot>();
    slot->controller = controllerFactory_->Create();
    if (!slot->controller) return;
    slot->received = slot->controller->RewardsReceived().Subscribe(
        [this, onRewardsReceived = std::move(onRewardsReceived)](const AdRewards& rewards) {
            // The amounts are read with front() below, which requires a list that is not empty. An
            // empty one also skips the callback.
            if (rewards.empty()) return;
            Items::ItemContext context;
            context.SourceCategory = SourceCategory;
            // Given one "Life" and 50 "Coin" in the domain "Ads", this gives one "Life" from
            // "Inventory" and leaves the coins out.
            if (items_) items_->Give({AsInventoryItem(rewards.front())}, context);
            if (onRewardsReceived) onRewardsReceived();
        });
    // The subscription is already in place here, and its lambda does not look at slots_, so a
    // reward raised during SetupView is handled although the slot is stored afterwards.
    slot->controller->SetupView(std::move(view));
    slots_.push_back(std::move(slot));
}

// Each slot is unsubscribed before its controller is cleaned up, so a late reward is not paid. The
// controller needs no null check, because Setup stores a slot only after it has got one.
void LivesRefillRewardedAdsPlacement::CleanUp() {
    for (auto& slot : slots_) {
        slot->received.Reset();
        slot->controller->CleanUp();
    }
    slots_.clear();
}

// Without a streak tracker the answer is 0 attempts.
std::int32_t LevelAttemptsCounterForAds::GetAttemptsOnCurrentLevel() {
    return tracking_ ? tracking_->CurrentLevelAttempts() : 0;
}

// Finds the prefix anywhere in the name and returns the prefix itself as the shared context.
// "Refill_Lives" and "Refill_Booster" both become "Refill_", while "RefillBooster" has no
// underscore and comes back unchanged.
std::string RewardedVideoAdsTutorialContextProvider::GetContextForTutorial(const std::string& context) {
    return context.find(RefillContext) != std::string::npos ? RefillContext : context;
}

// A requirement speaks for its own context and answers true for the rest, so registering it does
// not block other videos.
bool OutOfLivesVideoAdsSessionRequirement::MeetsRequirements(
    const std::string& context, const RewardedVideoAds::IRewardedVideoAdsSessionReader&) {
    if (context != AdsConstants::OutOfLives) return true;
    // Without a lives service the context is refused. With limited lives, 0 passes and 1 does not;
    // unlimited lives refuse it whatever the count.
    return lives_ && !lives_->HasUnlimitedLives() && lives_->GetLivesCount() < 1;
}

bool OutOfMaxLivesVideoAdsSessionRequirement::MeetsRequirements(
    const std::string& context, const RewardedVideoAds::IRewardedVideoAdsSessionReader&) {
    if (context != AdsConstants::OutOfMaxLives) return true;
    // With limited lives, 4 passes and 5 does not. A count of 0 passes as well, so being out of
    // lives does not exclude this context.
    return lives_ && !lives_->HasUnlimitedLives() && lives_->GetLivesCount() < LIVES_THRESHOLD;
}

// Either button may be missing from a template, and its subscription then stays empty. The
// listeners capture a bare this, so they rely on OnDestroy to disconnect them.
void BasicRewardedVideoAdsSequenceView::Awake() {
    if (Engine::UI::Button* button = watchButton.get())
        watch_ = button->onClick().AddListener([this] { WatchAdClickRegistered(); });
    if (Engine::UI::Button* button = claimButton.get())
        claim_ = button->onClick().AddListener([this] { ClaimClickRegistered(); });
}

void BasicRewardedVideoAdsSequenceView::OnDestroy() {
    watch_.Reset();
    claim_.Reset();
}

void BasicRewardedVideoAdsSequenceView::ShowProgress(
    const RewardedVideoAds::IRewardedVideoAdsSequence& sequence) {
    Engine::UI::Text* text = progressText.get();
    // The progress text is optional; a template without it simply shows no count.
    if (text == nullptr) return;
    // The current term is the next one to watch; the terms before it are earned.
    const std::int32_t watched = std::min(sequence.CurrentSequenceTerm() - 1, sequence.SequenceLength());
    // With 3 videos, term 1 shows "0 / 3", term 3 shows "2 / 3" and term 4, past the end, shows "3
    // / 3". A term of 0 would give -1, which the lower bound turns into 0.
    text->SetText(std::to_string(std::max(watched, 0)) + " / " + std::to_string(sequence.SequenceLength()));
}

void BasicRewardedVideoAdsSequenceView::InitializeVisualsForSequence(
    RewardedVideoAds::IRewardedVideoAdsSequence& sequence) {
    ShowProgress(sequence);
}

// Takes the sequence by shared pointer and by value, so the routine keeps it alive for itself. It
// does not suspend: the text is set and the routine ends in one go.
Fibers::Routine BasicRewardedVideoAdsSequenceView::UpdateVisualsForSequence(
    std::shared_ptr<RewardedVideoAds::IRewardedVideoAdsSequence> sequence) {
    if (sequence) ShowProgress(*sequence);
    co_return;
}

void BasicSequenceRewardedVideoAdsWidget::Awake() {
    // The click goes to the base class through RegisterWidgetClicked; this widget adds only the
    // button that triggers it.
    if (Engine::UI::Button* button = watchButton.get())
        watch_ = button->onClick().AddListener([this] { RegisterWidgetClicked(); });
}

void BasicSequenceRewardedVideoAdsWidget::OnDestroy() {
    watch_.Reset();
}

// Builds the whole line anew from the list, so nothing of an earlier call remains; an empty list
// clears the text.
void BasicSequenceRewardedVideoAdsWidget::DisplayPossibleRewards(
    const RewardedVideoAds::GameItemAmounts& rewards) {
    Engine::UI::Text* text = rewardsText.get();
    if (text == nullptr) return;
    std::string shown;
    for (const auto& reward : rewards) {
        // Amounts of zero or less promise nothing and are left out.
        if (reward.Amount <= 0) continue;
        // The separator depends on the text so far and not on the position, so a skipped first
        // reward leaves no stray comma. Two rewards shown as A and B give "+A, +B".
        shown += (shown.empty() ? "+" : ", +") + Client::InventoryItems::ItemAmountText(reward);
    }
    text->SetText(shown);
}

namespace {

using KorvaneModules::Ads::AdGroupContext;
// Shared by the widget, the sequence view and the tooltip, so that the three placeholders support
// the same contexts. Both refill names contain RefillPrefix and therefore lead to the same
// tutorial context.
const std::vector<std::string> PlaceholderContexts{AdGroupContext::AFTERMATH,
                                                   AdGroupContext::LEVEL_START,
                                                   AdGroupContext::OUT_OF_LIVES,
                                                   AdsConstants::OutOfMaxLives,
                                                   "Refill_Lives",
                                                   "Refill_Booster"};

} // namespace

// Registers the component types under their names, then one builder function per template. The
// builders capture nothing, so they depend on the root they are given and on PlaceholderContexts
// alone.
void RegisterRewardedAdsTemplates() {
    Engine::ComponentTypes::Register<BasicSequenceRewardedVideoAdsWidget>(
        "Client.Ads.BasicSequenceRewardedVideoAdsWidget");
    Engine::ComponentTypes::Register<BasicRewardedVideoAdsSequenceView>(
        "Client.Ads.BasicRewardedVideoAdsSequenceView");
    RewardedVideoAds::RegisterRewardedVideoAdsTutorialComponents();
    Engine::ObjectTemplates::Register(
        "RewardedAds/Widgets/BasicSequenceWidget", [](Engine::GameObject& root) {
            using namespace Client::ViewTemplates;
            // Placeholder art: a video button over the slot it is placed in, naming what the video pays.
            Place(root, {0, 0}, {1, 1});
            auto* widget = root.AddComponent<BasicSequenceRewardedVideoAdsWidget>();
            widget->supportedAdContext = PlaceholderContexts;
            const ButtonParts watch = Button(root, "WatchButton", {560, 170}, {0, 10}, 0.5f,
                                             Engine::Color(0.25f, 0.55f, 0.85f), "");
            // The button was made with an empty caption. Its label gets the text here and is
            // confined to the upper 55 percent, so that the rewards line has room below.
            watch.label->SetText("Watch a video");
            Place(*watch.label->gameObject(), {0, 0.45f}, {1, 1});
            widget->watchButton = watch.button;
            // Starts empty and is filled by DisplayPossibleRewards. As a child of the button's
            // pivot it belongs to the button and not to the slot.
            widget->rewardsText = Label(*Child(*watch.pivot, "Rewards", {0, 0.05f}, {1, 0.5f}), "Text", "",
                                        40, Engine::Color(1, 0.95f, 0.6f));
            // Bare transforms without visuals, made under the root so that they belong to the
            // widget's own hierarchy.
            widget->tutorialPivot =
                Engine::GameObject::Create("TutorialPivot", root.transform())->transform();
            widget->finalRewardsTutorialPivot =
                Engine::GameObject::Create("FinalRewardsPivot", root.transform())->transform();
        });
    Engine::ObjectTemplates::Register("RewardedAds/SequenceViews/BasicSequenceView", [](Engine::GameObject&
                                                                                            root) {
        using namespace Client::ViewTemplates;
        using Engine::Color;
        // Sizes are in the canvas's reference resolution (1284 by 2778).
        root.AddComponent<Engine::UI::Canvas>();
        Place(root, {0, 0}, {1, 1});
        auto* view = root.AddComponent<BasicRewardedVideoAdsSequenceView>();
        view->supportedAdContext = PlaceholderContexts;
        Backdrop(root, Color(0.05f, 0.07f, 0.15f, 0.8f));
        // Centred at a fixed size: in a width of 1284 a frame of 1000 leaves 142 on either side.
        Engine::GameObject* frame = Child(root, "Frame", {0.5f, 0.5f}, {0.5f, 0.5f}, {1000, 1100});
        Panel(*frame, Color(0.93f, 0.9f, 0.84f));
        // The text areas are bands of the frame's height that do not overlap: title from 0.82 up,
        // progress from 0.6 to 0.8, waiting text from 0.5 to 0.58. A taller band needs its
        // neighbours moved.
        Label(*Child(*frame, "Header", {0, 0.82f}, {1, 1}), "Title", "Watch more videos", 72,
              Color(0.3f, 0.2f, 0.15f));
        view->progressText =
            Label(*Child(*frame, "Progress", {0, 0.6f}, {1, 0.8f}), "Text", "", 64, Color(0.3f, 0.2f, 0.15f));
        view->watchButton = Button(*frame, "WatchButton", {600, 160}, {0, 0}, 0.42f,
                                   Color(0.25f, 0.55f, 0.85f), "Watch a video")
                                .button;
        view->claimButton =
            Button(*frame, "ClaimButton", {600, 160}, {0, 0}, 0.2f, Color(0.3f, 0.7f, 0.35f), "Claim").button;
        Engine::GameObject* waiting = Child(*frame, "WaitingForAd", {0, 0.5f}, {1, 0.58f});
        Label(*waiting, "Text", "Loading a video...", 48, Color(0.4f, 0.35f, 0.3f));
        // Switched off once its text is built, so a new view does not claim to be loading. The
        // view gets the reference next, through which it can be switched on.
        waiting->SetActive(false);
        view->waitingForAdPivot = waiting;
    });
    Engine::ObjectTemplates::Register("RewardedAds/Tutorials/AutomaticTooltip", [](Engine::GameObject& root) {
        root.AddComponent<RewardedVideoAds::AutomaticTooltipRewardedVideoVideoVideoVideoAdsTutorial>()
            ->supportedAdContext = PlaceholderContexts;
    });
}

// Creating the composer does more than fill its fields: the body also sets the reward item names
// and registers the templates, so those are in place once the constructor returns.
RewardedAdsClientSystemComposer::RewardedAdsClientSystemComposer(
    std::shared_ptr<LevelAbstractions::ILevelSessionEvents> levelSessionEvents,
    std::shared_ptr<LevelStreakTracking::ILevelStreakTracking> levelStreakTracking)
    : rewardedVideoAdsSessionReader(
          std::make_shared<RewardedVideoAds::RewardedAdsSessionsReader>(std::move(levelSessionEvents))),
      rewardedVideoAdsTutorialContextProvider(std::make_shared<RewardedVideoAdsTutorialContextProvider>()),
      rewardedAdsOverrider(std::make_shared<RewardAdsOverrider>()),
      levelAttemptsCounterForAds(
          std::make_shared<LevelAttemptsCounterForAds>(std::move(levelStreakTracking))),
      persistedRewardsByContext(std::make_shared<PersistedRewardsByContext>()) {
    RewardedVideoAds::AdRewardsItems::Initialize(
        {"Coin", "Life", AdsConstants::RefillBooster, AdsConstants::ClearSlots});
    RegisterRewardedAdsTemplates();
}

// Without a registry neither requirement is created, and the lives service is not touched.
RewardedAdsPlacementsSystemComposer::RewardedAdsPlacementsSystemComposer(
    std::shared_ptr<RewardedVideoAds::IRewardedVideoAdsSessionRequirementRegistry> requirementRegistry,
    std::shared_ptr<Lives::ILives> lives) {
    if (!requirementRegistry) return;
    // The first requirement gets a copy of the pointer and the second takes it by move. Moving it
    // here already would leave the second without a lives service, and it would then refuse its
    // context every time.
    requirementRegistry->Register(std::make_shared<OutOfLivesVideoAdsSessionRequirement>(lives));
    requirementRegistry->Register(
        std::make_shared<OutOfMaxLivesVideoAdsSessionRequirement>(std::move(lives)));
}

void RegisterRewardedAdsClientTypes(ReflectionUtilities::TypeRegistry& registry) {
    // The five interfaces registered first are the types of the client composer's public fields,
    // and they go under the same assembly as the two composers.
    auto game = registry.Assembly(ReflectionUtilities::GameAssemblySimpleName);
    game.Interface<RewardedVideoAds::IRewardedVideoAdsSessionReader>(
        "KorvaneModules.RewardedVideoAds.IRewardedVideoAdsSessionReader");
    game.Interface<RewardedVideoAds::IRewardedVideoAdsTutorialContextProvider>(
        "KorvaneModules.RewardedVideoAds.IRewardedVideoAdsTutorialContextProvider");
    game.Interface<RewardedVideoAds::IRewardedAdsOverrider>(
        "KorvaneModules.RewardedVideoAds.IRewardedAdsOverrider");
    game.Interface<RewardedVideoAds::ILevelAttemptsCounterForAds>(
        "KorvaneModules.RewardedVideoAds.ILevelAttemptsCounterForAds");
    game.Interface<RewardedVideoAds::IPersistedRewardsByContext>(
        "KorvaneModules.RewardedVideoAds.IPersistedRewardsByContext");
    // The template arguments and the Parameters list follow the order of the constructor's own
    // parameters. A change to that signature has to be made in both, and a renamed field needs its
    // text and its member pointer changed together.
    game.Class<RewardedAdsClientSystemComposer>("Client.Ads.RewardedAdsClientSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<LevelAbstractions::ILevelSessionEvents>,
                     std::shared_ptr<LevelStreakTracking::ILevelStreakTracking>>(
            {.Parameters = {"levelSessionEvents", "levelStreakTracking"}})
        .Field("rewardedVideoAdsSessionReader",
               &RewardedAdsClientSystemComposer::rewardedVideoAdsSessionReader)
        .Field("rewardedVideoAdsTutorialContextProvider",
               &RewardedAdsClientSystemComposer::rewardedVideoAdsTutorialContextProvider)
        .Field("rewardedAdsOverrider", &RewardedAdsClientSystemComposer::rewardedAdsOverrider)
        .Field("levelAttemptsCounterForAds", &RewardedAdsClientSystemComposer::levelAttemptsCounterForAds)
        .Field("persistedRewardsByContext", &RewardedAdsClientSystemComposer::persistedRewardsByContext);
    // No fields are listed because this composer has none: its work is done when its constructor
    // has run.
    game.Class<RewardedAdsPlacementsSystemComposer>("Client.Ads.RewardedAdsPlacementsSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<RewardedVideoAds::IRewardedVideoAdsSessionRequirementRegistry>,
                     std::shared_ptr<Lives::ILives>>({.Parameters = {"requirementRegistry", "lives"}});
}

} // namespace KorvaneModules::Ads
