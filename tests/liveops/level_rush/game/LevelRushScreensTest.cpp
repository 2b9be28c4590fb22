// The level rush's game side over the package and a real feature manager: a rush of the fake back
// end activates, counts wins and losses, the progress screen animates from the snapshot to the
// current state, tiers are claimed one by one and all at once, the consequence shows, and the rush
// ends and deactivates.

#include "liveops/level_rush/game/LevelRushScreens.h"

#include "boot/canvas_view_presentation/ClientUISystemComposer.h"
#include "core/fibers/FiberCtrl.h"
#include "economy/rewards/giver/RewardGiver.h"
#include "foundation/view_framework/IViewPresenter.h"
#include "levels/abstractions/LevelPlayingContext.h"
#include "liveops/feature_buttons/FeatureButtonNotifications.h"
#include "liveops/level_rush/LevelRush.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/ui/Text.h"
#include "services/user_settings/UserSettingsGetters.h"
#include "tests/liveops/feature_manager/FeatureManagerFixture.h"
#include "tests/social/user_stats/MemoryUserSettings.h"
#include "ui/canvas_elements/CanvasElements.h"

#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace GI = KorvaneModules::GameItems;
namespace LR = KorvaneModules::LevelRush;
namespace PF = FeaturesCommon::ProgressionFeature;

namespace LevelRushScreensTest {

namespace FM = KorvaneModules::FeatureManager;
namespace JSON = KorvaneModules::JSON;

using namespace FeatureManagerTesting;
using namespace Client::LevelRush;
namespace KM = KorvaneModules;

// Acts as both the factory and the getter it hands out. GetRepositoryGetter uses shared_from_this,
// so an instance must already be owned by a shared_ptr, as the fixture's make_shared ensures; on a
// plain local object the call would throw.
struct Configuration final : KM::Configuration::IConfigurationGetterFactory,
                             KM::Configuration::IConfigurationRepositoryGetter,
                             std::enable_shared_from_this<Configuration> {
    std::shared_ptr<void> GetConfigOfType(std::type_index type) override {
        // Types other than LevelRushConfig get a null pointer. The void pointer still shares
        // ownership of the one config held below.
        return type == typeid(LR::LevelRushConfig) ? config : nullptr;
    }
    std::shared_ptr<KM::Configuration::IConfigurationRepositoryGetter> GetRepositoryGetter() override {
        return shared_from_this();
    }
    std::shared_ptr<LR::LevelRushConfig> config = std::make_shared<LR::LevelRushConfig>();
};

// The app's templates, as the shipped bundle names them.
class TemplateModel final : public LevelRushAssetModelBase {
public:
    int loads = 0;

protected:
    Engine::GameObject* GetAsset(const std::string& name) override {
        ++loads;
        // Cuts the name at its first dot and adds the folder: "LevelRushProgressView.prefab"
        // becomes "LevelRush/LevelRushProgressView". Without a dot, find returns npos and substr
        // keeps the whole name.
        return Engine::ObjectTemplates::Load("LevelRush/" + name.substr(0, name.find('.')));
    }
    Fibers::Routine GetAssetAsync(const std::string& name, ResultOf<Engine::GameObject> result) override {
        return LoadAfterAFrame(this, name, std::move(result));
    }
    // The name by value: a routine outlives the caller's string.
    static Fibers::Routine LoadAfterAFrame(TemplateModel* self, std::string name,
                                           ResultOf<Engine::GameObject> result) {
        // Waits one frame before loading, so a caller finds the result filled only after the
        // routine has been resumed. The routine keeps a raw pointer to the model, which must
        // therefore outlive it.
        co_yield nullptr;
        result->value = self->GetAsset(name);
    }
};

// One flag drives both answers: when available is false, the availability check fails and the
// model is null as well, so the two cannot disagree.
struct Assets final : LevelRushFeatureAssets {
    bool available = true;
    std::shared_ptr<TemplateModel> model = std::make_shared<TemplateModel>();
    bool AreAssetsAvailable() override { return available; }
    std::shared_ptr<ILevelRushAssetModel> GetAssetModel() override { return available ? model : nullptr; }
};

// The package's own availability check, separate from the Assets above that the screens use.
// ScheduleAndCompose's systems get it through Compose.
struct PackageAssets final : LR::ILevelRushClientAssets {
    bool AreAssetsAvailable() override { return true; }
};

struct Items final : KM::Items::IItems {
    std::vector<std::string> given;
    // Writes one line per item in the order granted: id, amount, source category and analytics
    // tag, as in "Inventory|Coin 10 LevelRush level-rush". Without a tag the line ends in a space.
    // The tests compare whole lists, so order and duplicates count.
    void Give(const std::vector<GI::GameItemAmount>& items, const KM::Items::ItemContext& context) override {
        for (const auto& item : items)
            given.push_back(item.Id.ToString() + " " + std::to_string(item.Amount) + " " +
                            context.SourceCategory + " " + context.AnalyticsTag.value_or(""));
    }
    void Spend(const GI::GameItemAmount&, const KM::Items::ItemContext&) override {}
    std::int32_t GetAmount(const GI::GameItemId&) override { return 0; }
    // Ends at once and leaves the result object untouched.
    Fibers::Routine Purchase(std::shared_ptr<const KM::Items::ItemPurchase>,
                             std::shared_ptr<Fibers::EnumeratorResult<bool>>) override {
        co_return;
    }
};

// Presentations that take one frame each; what they showed is written down.
struct Presentations final : KM::RewardGiver::IRewardFlowFactory {
    std::vector<std::string> shown;
    // One type serves both kinds of presentation, and its single Run overrides the method of both
    // interfaces.
    struct Flow final : KM::RewardGiver::IRewardFlow, KM::RewardGiver::IFloatAwayRewardFlow {
        Fibers::Routine Run() override { co_yield nullptr; }
    };
    std::shared_ptr<KM::RewardGiver::IRewardFlow>
    CreateFlow(std::shared_ptr<const KM::RewardGiver::RewardFlowData> data) override {
        // Recorded when the flow is created, not when it runs. Two rewards under the title Level
        // Rush Rewards give: flow "Level Rush Rewards" 2.
        shown.push_back("flow \"" + data->Title() + "\" " + std::to_string(data->Rewards().size()));
        return std::make_shared<Flow>();
    }
    std::shared_ptr<KM::RewardGiver::IFloatAwayRewardFlow>
    CreateFloatAwayFlow(std::vector<GI::GameItemAmount> rewards, Engine::Transform*, float duration,
                        std::optional<float>, std::optional<float>) override {
        // std::to_string prints the duration with six decimals, so 1.5 would be written as
        // 1.500000. The transform and the optional values are not recorded.
        shown.push_back("float " + std::to_string(rewards.size()) + " " + std::to_string(duration));
        return std::make_shared<Flow>();
    }
};

struct Model final : PF::IProgressionFeaturesModel {
    // Seen and clicked flags by feature id. Reading through operator[] inserts false for an
    // unknown id, so a fresh model answers that nothing has been seen or clicked.
    std::map<std::string, bool> intro, info, clicked;
    bool HasIntroViewBeenSeen(const std::string& id) override { return intro[id]; }
    bool HasInfoViewBeenSeen(const std::string& id) override { return info[id]; }
    void SetIntroViewHasBeenSeen(const std::string& id, bool v) override { intro[id] = v; }
    void SetInfoViewHasBeenSeen(const std::string& id, bool v) override { info[id] = v; }
    bool HasIntroButtonBeenClicked(const std::string& id) override { return clicked[id]; }
    void SetIntroButtonHasBeenClicked(const std::string& id, bool v) override { clicked[id] = v; }
    void Reset(const std::string&) override {}
};

// Counts the refreshes, so a test can tell a single refresh from none or several.
struct Refresher final : KM::FeatureSideButtons::IFeatureSideButtonsRefresher {
    int refreshes = 0;
    void RefreshActiveContainers() override { ++refreshes; }
};

// Makes one tier's meta data with two rewards: the given number of coins, then one booster. The
// expected grant lists rely on this order.
JSON::Value Tier(std::int32_t levels, std::int32_t coins, const std::string& booster) {
    JSON::ArrayList items{
        JSON::Value(JSON::Hashtable{{"id", JSON::Value("Inventory|Coin")}, {"amount", JSON::Value(coins)}}),
        JSON::Value(
            JSON::Hashtable{{"id", JSON::Value("Inventory|" + booster)}, {"amount", JSON::Value(1)}})};
    // Version-5 form: the upgrades make its rewards package and its visual settings.
    return JSON::Value(
        JSON::Hashtable{{"numberOfLevels", JSON::Value(levels)},
                        {"cs", JSON::Value(1)},
                        {"rewards", JSON::Value(JSON::Hashtable{{"items", JSON::Value(std::move(items))}})}});
}

// Wires the package and the client screens over the base fixture's feature manager, with recording
// fakes at the edges. Tests call ScheduleAndCompose first, since system and screens are null until
// then, and move time with Frames and the fixture's clock.
class LevelRushScreensTest : public FeatureManagerFixture {
protected:
    // The body runs after the members below are constructed, so player, settings and snapshot
    // exist already.
    LevelRushScreensTest() {
        Fibers::FiberCtrl::AttachTo(player);
        RegisterLevelRushTemplates();
        // The settings hold the same object as snapshot, not a copy, so tests can read through
        // snapshot what the view state stores.
        settings->states[typeid(PersistentProgression)] = snapshot;
    }
    // The screens go before the system they were built from, and both go while the fibers are
    // still attached to the living player.
    ~LevelRushScreensTest() override {
        screens.reset();
        system.reset();
        Fibers::FiberCtrl::Detach();
    }

    // A rush of the fake back end, listed at meta version 3 and activated: tiers of 2 and 3 levels.
    void ScheduleAndCompose() {
        auto feature = std::make_shared<FM::FeatureData>();
        feature->Id = "rush-7";
        feature->Type = "level-rush-2";
        // The window runs from 10 before now to 1000 after it. Tests that let the rush expire add
        // 2000 to the clock, which lies well past the end.
        feature->StartUnixTime = clock->now - 10;
        feature->EndUnixTime = clock->now + 1000;
        (*feature->MetaData)["apt"] = 3;
        (*feature->MetaData)["Tiers"] =
            JSON::Value(JSON::ArrayList{Tier(2, 10, "BoosterBomb"), Tier(3, 20, "BoosterRocket")});
        feature->MetaVersion = 3;
        // The feature is put both in the provider's list and in the cache before the system is
        // composed and activation is tried.
        provider->available.push_back(feature);
        cache->Set(*feature);
        Compose();
        // A failed ASSERT leaves only this helper, not the calling test, which is why the tests
        // check IsActive again afterwards.
        ASSERT_TRUE(system->activator->TryActivate());
        // The manager upgrades an activated instance's stored meta data when its handler registers,
        // as at the next start.
        screens.reset();
        // The system must go before the manager, because it holds a pointer that does not keep the
        // manager alive. Settings, handler, clock and the other fakes stay, so the second
        // composition continues from the state the first one left.
        system.reset();
        manager.reset();
        Compose();
    }
    // Needs no running system. The manager is passed with a deleter that does nothing, so the
    // fixture remains its owner and must keep it alive as long as the system.
    void Compose() {
        system = std::make_unique<LR::LevelRushSystem>(
            recorded, settings, std::shared_ptr<FM::IFeatureManager>(&Manager(), [](FM::IFeatureManager*) {}),
            configuration, handler);
        // Registered before the screens are built.
        system->assetsAvailabilityRegisterer->AddAssetsAvailabilityRegisterer(
            std::make_shared<PackageAssets>());
        // The constructor reads t.system at once, so the system must be in place by now.
        screens = std::make_unique<Screens>(*this);
    }

    // Builds the client side from the package's parts, in order of dependence: the controller
    // needs the view state, the intro needs the controller, and the client needs all three.
    // Collaborators not kept as fields are handed over as shared pointers.
    struct Screens {
        explicit Screens(LevelRushScreensTest& t) {
            LR::LevelRushSystem& s = *t.system;
            // This one view state is shared by the data gatherer, the controller and the client,
            // so a snapshot written by one is what the others see.
            viewState = std::make_shared<ProgressViewState>(
                t.settings, s.activator, s.progressionModel,
                std::make_shared<Korvane::UserSettingsGetter<PersistentProgression>>(t.settings), s.rewards,
                s.tiers);
            // Only the progress controller is given this one, so it stays a local.
            auto info = std::make_shared<LevelRushInfoViewController>(t.assets, t.ui.viewPresenter);
            controller = std::make_shared<LevelRushProgressViewController>(
                LevelRushProgressViewController::Collaborators{
                    t.assets, t.ui.viewPresenter,
                    std::make_shared<LevelRushProgressViewDataGatherer>(s.rewards, viewState, s.tiers),
                    viewState, s.rewards, std::make_shared<LevelRushRewardFlow>(t.items, t.presentations),
                    std::make_shared<LevelRushClaimAllRewardFlow>(t.items, t.presentations), s.activator,
                    std::make_shared<LevelRushRewardIconFactory>(nullptr), t.refresher, t.buttonEvents,
                    s.progressionModel, info, nullptr});
            intro = std::make_shared<LevelRushIntroViewController>(t.ui.viewPresenter, t.assets, t.model,
                                                                   controller, t.buttonEvents);
            client = std::make_shared<LevelRushProgressionFeatureClient>(
                s.progressionModel, controller, intro, t.model, s.rewards, s.activator, viewState);
            // Takes its own availability checker over the same activator, progression and rewards,
            // so it follows the same rush as the screens.
            consequence = std::make_shared<LevelRushConsequence>(
                std::make_shared<LevelRushAvailabilityChecker>(s.activator, s.progressionModel, s.rewards),
                s.progressionModel, t.assets);
        }
        std::shared_ptr<ProgressViewState> viewState;
        std::shared_ptr<LevelRushProgressViewController> controller;
        std::shared_ptr<LevelRushIntroViewController> intro;
        std::shared_ptr<LevelRushProgressionFeatureClient> client;
        std::shared_ptr<LevelRushConsequence> consequence;
    };

    // Each step is a sixtieth of a second: 30 frames are half a second and 300 are five.
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            player.Step(1.0 / 60);
    }
    // Runs the screen's flow on a fiber until it waits for the player (or ends).
    void Open(Fibers::Fiber& fiber) {
        // Start takes an enumerator, so the controller is wrapped in one. The three frames leave
        // room for assets that load a frame late; afterwards View() is expected to be set.
        fiber.Start(Fibers::Fiber::FiberRunnableToEnumerator(screens->controller));
        Frames(3);
    }
    // Null while no progress screen is open. IndicatorNumber does not check this, so call it only
    // after an opening has been asserted.
    LevelRushProgressView* View() const { return screens->controller->View(); }
    std::string IndicatorNumber() const { return View()->progressBar->stageIndicator->label->text(); }

    // Members are destroyed in reverse order, so the player outlives the ui and the fakes declared
    // after it.
    Engine::Player player;
    ScreenManagement::ClientUISystemComposer ui{nullptr};
    std::shared_ptr<LevelRushFeatureHandler> handler =
        std::make_shared<LevelRushFeatureHandler>(nullptr, std::make_shared<LevelRushMetaDataUpgrader>());
    std::shared_ptr<ProfileTests::MemoryUserSettings> settings =
        std::make_shared<ProfileTests::MemoryUserSettings>();
    std::shared_ptr<PersistentProgression> snapshot = std::make_shared<PersistentProgression>();
    std::shared_ptr<Configuration> configuration = std::make_shared<Configuration>();
    std::shared_ptr<Assets> assets = std::make_shared<Assets>();
    std::shared_ptr<Items> items = std::make_shared<Items>();
    std::shared_ptr<Presentations> presentations = std::make_shared<Presentations>();
    std::shared_ptr<Model> model = std::make_shared<Model>();
    std::shared_ptr<Refresher> refresher = std::make_shared<Refresher>();
    std::shared_ptr<PF::ProgressionFeatureButtonEvents> buttonEvents =
        std::make_shared<PF::ProgressionFeatureButtonEvents>();
    // Declared after the fakes they use. Compose fills system first, then screens, and may do so
    // more than once per test.
    std::unique_ptr<LR::LevelRushSystem> system;
    std::unique_ptr<Screens> screens;
};

// The steps build on each other: tier 0 is claimed alone in the middle, so the claim-all at the
// end has only tier 1 left to pay.
TEST_F(LevelRushScreensTest, ARushFromTheBackEndIsClimbedShownClaimedAndEnded) {
    ScheduleAndCompose();
    ASSERT_TRUE(system->activator->IsActive());
    // These references are taken after ScheduleAndCompose because it replaces the system on the
    // way. Composing again later would leave them dangling.
    auto& progression = *system->progressionModel;
    auto& rewards = *system->rewards;
    ASSERT_EQ(rewards.TierCount(), 2) << "the version-3 meta data was upgraded and decoded";
    EXPECT_EQ(rewards.GetRewardsForTier(1).Items.size(), 2u);

    // What the player saw last: the untouched rush.
    screens->viewState->OverwritePreviousWithCurrent();
    EXPECT_EQ(snapshot->FeatureInstanceId, "rush-7");
    // Two wins fill the first tier's 2 levels, so the tier index becomes 1 and the stage 2. The
    // loss between them takes no stage away, and the second tier still starts with all 3 attempts,
    // as the consequence check below shows.
    screens->client->OnLevelWon({"Main", "regular", "normal"});
    screens->client->OnLevelLost({"Main", "regular", "normal"});
    screens->client->OnLevelWon({"Main", "regular", "normal"});
    EXPECT_EQ(progression.CurrentTierIndex(), 1);
    EXPECT_EQ(progression.CurrentStage(), 2);

    // The screen opens on the snapshot, then climbs to stage 2.
    Fibers::Fiber flow(Fibers::FiberBucket::Update);
    Open(flow);
    ASSERT_NE(View(), nullptr);
    EXPECT_EQ(IndicatorNumber(), "0") << "snapped to what the player saw";
    // The view has six tier visuals for a rush of two tiers, so index 2 is the first one to hide.
    EXPECT_EQ(View()->TierVisuals().size(), 6u);
    EXPECT_FALSE(View()->TierVisuals()[2]->gameObject()->activeSelf()) << "extra tier views hidden";
    EXPECT_EQ(View()->StageMarkerPositions().size(), 6u) << "stages 0 to 5";
    // Six seconds, enough for the climb from stage 0 to 2 to finish and store its end state.
    Frames(60 * 6);
    EXPECT_EQ(IndicatorNumber(), "2");
    EXPECT_EQ(snapshot->CurrentStage, 2) << "the animation's end stored what it showed";
    EXPECT_FALSE(View()->claimAllPivot->activeSelf()) << "one outstanding tier: no claim-all";

    // One tier claimed: saved, granted after the chest opened and presented, the screen stays.
    const ViewReward tier0 = screens->viewState->CurrentRewards()[0];
    ASSERT_EQ(tier0.Availability, ViewReward::ClaimState::Claimable);
    screens->controller->OnClaimReward(tier0, nullptr);
    // Checked before any frame has run: the claim is recorded within the call itself, while the
    // grant waits for later frames.
    EXPECT_FALSE(rewards.HasRewardsForTier(0)) << "claimed before anything is granted";
    EXPECT_TRUE(items->given.empty());
    Frames(30);
    // The amounts and the order come from Tier(2, 10, "BoosterBomb"): coins first, then the
    // booster.
    EXPECT_EQ(items->given, (std::vector<std::string>{"Inventory|Coin 10 LevelRush level-rush",
                                                      "Inventory|BoosterBomb 1 LevelRush level-rush"}));
    EXPECT_EQ(presentations->shown, std::vector<std::string>{"flow \"Level Rush Rewards\" 2"})
        << "the tier's items are presented as a reward";
    screens->controller->OnClaimReward(tier0, nullptr);
    Frames(30);
    EXPECT_EQ(items->given.size(), 2u) << "a tier claimed already is not paid again";
    // Claiming one tier leaves the flow open; it ends on the close below.
    EXPECT_TRUE(screens->controller->IsRunning());

    View()->InvokeClose();
    Frames(5);
    EXPECT_TRUE(flow.IsTerminated());
    EXPECT_TRUE(progression.MainViewShown());
    EXPECT_TRUE(system->activator->IsActive()) << "a running rush is not deactivated";

    // The consequence while a rush runs: one life of three, then, on the last attempt, the tier.
    ASSERT_TRUE(screens->consequence->IsRelevant());
    // Each call gives a new widget object, which the test destroys itself.
    Engine::GameObject* lives = screens->consequence->GetConsequenceWidget();
    auto* widget = lives->GetComponent<LevelRushConsequenceWidget>();
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(std::pair(widget->From, widget->To), std::pair(3, 2));
    // Both kinds of widget carry this general component; LevelRushConsequenceWidget is what sets
    // the lost-life one apart.
    EXPECT_NE(lives->GetComponent<KM::Consequences::ConsequenceWidget>(), nullptr);
    Engine::Object::Destroy(lives);
    // Two failures leave one of the three attempts, so the next loss would cost the tier's
    // progress and not just a life.
    progression.LevelFailed();
    progression.LevelFailed();
    Engine::GameObject* lastAttempt = screens->consequence->GetConsequenceWidget();
    EXPECT_EQ(lastAttempt->GetComponent<LevelRushConsequenceWidget>(), nullptr)
        << "the tier's progress is at stake";
    EXPECT_NE(lastAttempt->GetComponent<KM::Consequences::ConsequenceWidget>(), nullptr);
    Engine::Object::Destroy(lastAttempt);

    // The last tier won: claim all grants before the presentation, then the rush deactivates.
    for (int i = 0; i < 3; ++i)
        screens->client->OnLevelWon({"Main", "regular", "normal"});
    EXPECT_TRUE(rewards.HasWonAllRewards());
    EXPECT_FALSE(screens->consequence->IsRelevant()) << "not a consequence once every tier is won";
    Fibers::Fiber second(Fibers::FiberBucket::Update);
    Open(second);
    // Emptied so that the lists below hold only what claim-all adds.
    items->given.clear();
    presentations->shown.clear();
    View()->InvokeClaimAllPressed();
    // One frame is enough to see both the grant and the created presentation. Only tier 1 is paid,
    // 20 coins and a rocket, because tier 0 was claimed earlier.
    Frames(1);
    EXPECT_EQ(items->given, (std::vector<std::string>{"Inventory|Coin 20 LevelRush level-rush",
                                                      "Inventory|BoosterRocket 1 LevelRush level-rush"}));
    EXPECT_EQ(presentations->shown, std::vector<std::string>{"flow \"Level Rush Rewards\" 2"});
    Frames(60);
    EXPECT_TRUE(second.IsTerminated()) << "claiming all closes the screen";
    EXPECT_FALSE(system->activator->IsActive()) << "every reward won and claimed: deactivated with force";
    // Still zero refreshes would mean the side buttons were not told of the deactivation; exactly
    // one is expected over the whole test.
    EXPECT_EQ(refresher->refreshes, 1);
}

TEST_F(LevelRushScreensTest, ClaimAllSumsTheSameItemAcrossTiersInFirstSeenOrder) {
    ScheduleAndCompose();
    ASSERT_TRUE(system->activator->IsActive());
    // Five successes fill both tiers, 2 + 3, directly on the progression model without going
    // through the client.
    for (int i = 0; i < 5; ++i)
        system->progressionModel->LevelSucceeded();
    ASSERT_EQ(system->rewards->GetUnclaimedCount(), 2);
    // Called on the controller without opening the screen, so this covers the claim itself and not
    // the button.
    screens->controller->OnClaimOutstandingRewards();
    Frames(3);
    // The coins of both tiers merge, 10 + 20 = 30, and keep the first place. The two boosters
    // differ and stay separate, so four rewards become three lines, and the presentation counts 3
    // as well.
    EXPECT_EQ(items->given, (std::vector<std::string>{"Inventory|Coin 30 LevelRush level-rush",
                                                      "Inventory|BoosterBomb 1 LevelRush level-rush",
                                                      "Inventory|BoosterRocket 1 LevelRush level-rush"}));
    EXPECT_EQ(presentations->shown, std::vector<std::string>{"flow \"Level Rush Rewards\" 3"});
}

TEST_F(LevelRushScreensTest, TheSideButtonOpensTheIntroFirstAndThePlacementOpensAnEndedRushOnce) {
    ScheduleAndCompose();
    ASSERT_TRUE(system->activator->IsActive());
    for (int i = 0; i < 5; ++i)
        system->progressionModel->LevelSucceeded();
    // Makes the snapshot equal to the finished rush, so the later opening has no progress to
    // climb.
    screens->viewState->OverwritePreviousWithCurrent();

    // Before the intro was seen the side button opens the intro, closed here without its button.
    std::vector<LevelRushIntroView*> shownIntros;
    Engine::Subscription shown = ui.viewPresenter->ViewShown().Subscribe([&](KM::ViewFramework::IView* v) {
        // The signal reports views of other types too, so the cast picks out the intros. The
        // stored pointers are not owned and are used only while the intro is up.
        if (auto* view = dynamic_cast<LevelRushIntroView*>(v)) shownIntros.push_back(view);
    });
    std::vector<std::string> refreshed;
    Engine::Subscription refresh =
        buttonEvents->Refresh().Subscribe([&](const std::string& id) { refreshed.push_back(id); });
    Fibers::Fiber button(Fibers::FiberBucket::Update);
    button.Start(screens->client->FeatureButtonFlow());
    Frames(3);
    // The flag is read while the intro is still open, so closing it in whatever way cannot bring
    // it back.
    EXPECT_TRUE(model->intro[FeatureId]) << "seen as soon as it shows";
    EXPECT_EQ(screens->controller->View(), nullptr);
    ASSERT_FALSE(shownIntros.empty());
    // Closes the view itself and not through its button, the path on which no progress screen
    // should follow.
    shownIntros.back()->Close();
    Frames(30);
    EXPECT_TRUE(button.IsTerminated());
    EXPECT_EQ(refreshed, std::vector<std::string>{"LevelRush"});
    EXPECT_EQ(screens->controller->View(), nullptr) << "closed without its button: no progress screen";

    // The rush expired with both tiers unclaimed: the placement opens the screen once.
    clock->now += 2000;
    ASSERT_TRUE(system->activator->HasExpired());
    Fibers::Fiber placement(Fibers::FiberBucket::Update);
    // The result object is only needed as an argument; the test judges by the view and the fiber.
    placement.Start(
        screens->client->FeatureMainPlacementFlow(std::make_shared<Fibers::EnumeratorResult<bool>>()));
    Frames(3);
    ASSERT_NE(View(), nullptr);
    View()->InvokeClose();
    // The first opening scrolls the track top to bottom before it listens to the close.
    Frames(300);
    EXPECT_TRUE(placement.IsTerminated());
    EXPECT_TRUE(screens->viewState->HasShownEndedView());
    // Closing claims nothing, so both tiers are still owed and the rush is kept.
    EXPECT_TRUE(system->rewards->HasUnclaimed());
    EXPECT_EQ(refresher->refreshes, 0) << "unclaimed rewards keep an expired rush";
    // The terminated fiber is started again with a new routine. This time it ends without opening
    // a view, because the ended screen is already marked as shown.
    placement.Start(
        screens->client->FeatureMainPlacementFlow(std::make_shared<Fibers::EnumeratorResult<bool>>()));
    Frames(3);
    EXPECT_EQ(View(), nullptr) << "the ended screen shows once per instance";
    EXPECT_TRUE(placement.IsTerminated());
}

// A rush that ended before the player opened it: the side button goes to the claim, not to an
// intro that offers "Let's go" for a rush that cannot be played any more.
TEST_F(LevelRushScreensTest, AnEndedRushsButtonOpensTheClaimWithoutTheIntro) {
    ScheduleAndCompose();
    ASSERT_TRUE(system->activator->IsActive());
    for (int i = 0; i < 5; ++i)
        system->progressionModel->LevelSucceeded();
    // Moves past the end of the rush before the button is pressed. The intro is still unseen, so
    // only the expiry makes this case differ from the previous test, where the same button opened
    // the intro.
    clock->now += 2000;
    ASSERT_TRUE(system->activator->HasExpired());
    ASSERT_FALSE(model->intro[FeatureId]);
    int intros = 0;
    // Subscribed before the flow starts, so an intro shown even for a moment would be counted.
    Engine::Subscription shown = ui.viewPresenter->ViewShown().Subscribe([&](KM::ViewFramework::IView* v) {
        if (dynamic_cast<LevelRushIntroView*>(v)) ++intros;
    });
    Fibers::Fiber button(Fibers::FiberBucket::Update);
    button.Start(screens->client->FeatureButtonFlow());
    Frames(3);
    EXPECT_EQ(intros, 0);
    ASSERT_NE(View(), nullptr) << "the button opens the rush's rewards to claim";
    View()->InvokeClose();
    // Five seconds, long enough for the opening to finish and the close to take effect, as in the
    // placement case above.
    Frames(300);
    EXPECT_TRUE(button.IsTerminated());
}

} // namespace LevelRushScreensTest
