/*
 * Runs the template mini game feature from listing to reward, with test doubles for items,
 * presenter, reward giver and registries. Energy given as an item goes through the registered
 * consumer into the model, and the view follows the model; a tap on the spend button takes the way
 * back through the items service. The fixture composes feature, model and client in that order,
 * since each is built from the ones before it. Tests then activate an instance through the
 * client's activator and advance fibers frame by frame.
 */
#include "economy/items/items_service/IItems.h"
#include "liveops/feature_activation/FeatureActivators.h"
#include "liveops/template_features/TemplateMiniGameFeatureClient.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/PointerEventData.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "tests/liveops/template_features/TemplateFeatureClientTest.h"
#include "tests/support/economy/RewardScene.h"
#include "ui/canvas_elements/CanvasElements.h"

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace GI = KorvaneModules::GameItems;

namespace TemplateMiniGameFeatureTest {

namespace FM = KorvaneModules::FeatureManager;

using namespace FeatureManagerTesting;
using namespace TemplateFeatureTesting;
using namespace Client::TemplateMiniGameFeature;
using KorvaneModules::JSON::ArrayList;
using KorvaneModules::JSON::Hashtable;
using KorvaneModules::JSON::Value;

// Routes spends to the registered consumer, as the items service does, and counts the saves.
class ConsumerItems final : public KorvaneModules::Items::IItems {
public:
    // Hands the items straight to the consumer and ignores whether it took them. Without a
    // consumer nothing happens, and giving does not count as a save.
    void Give(const std::vector<GI::GameItemAmount>& items,
              const KorvaneModules::Items::ItemContext&) override {
        for (const auto& item : items)
            if (consumer) consumer->TryConsumeGameItem(item, std::nullopt);
    }
    void Spend(const GI::GameItemAmount& item, const KorvaneModules::Items::ItemContext& context) override {
        // Recorded before the withdrawal is tried, so a refused spend shows up here too. An entry
        // reads like "TemplateMiniGame/MainView TemplateMiniGame|Energy".
        spends.push_back(context.SourceCategory + "/" + context.Location + " " + item.Id.SerializedId());
        // The cast gives null both for a missing consumer and for one that cannot withdraw; the
        // spend is then recorded and counted without taking anything.
        if (auto* withdrawable = dynamic_cast<GI::IWithdrawable*>(consumer.get()))
            if (withdrawable->CanWithdraw(item)) withdrawable->Withdraw(item);
        ++saves;
    }
    // Reports nothing owned for whatever id is asked, so tests read the energy from the model
    // instead.
    std::int32_t GetAmount(const GI::GameItemId&) override { return 0; }
    Fibers::Routine Purchase(std::shared_ptr<const KorvaneModules::Items::ItemPurchase>,
                             std::shared_ptr<Fibers::EnumeratorResult<bool>>) override {
        co_return;
    }
    std::shared_ptr<GI::IGameItemConsumer> consumer;
    std::vector<std::string> spends;
    int saves = 0;
};

class Consumers final : public GI::IGameItemConsumerRegistry {
public:
    void Register(std::shared_ptr<GI::IGameItemConsumer> consumer) override { all.push_back(consumer); }
    // The first consumer registered for a domain wins, and an unknown domain gives null.
    std::shared_ptr<GI::IGameItemConsumer> TryGetConsumer(const std::string& domain) const override {
        for (const auto& c : all)
            if (c->DomainId() == domain) return c;
        return nullptr;
    }
    std::vector<std::shared_ptr<GI::IGameItemConsumer>> GetAll() const override { return all; }
    std::vector<std::shared_ptr<GI::IGameItemConsumer>> all;
};

class Widgets final : public Client::Rewards::IRewardWidgetFactoryRegistry {
public:
    void Register(const std::string& domain,
                  std::shared_ptr<Client::Rewards::IRewardWidgetFactory> f) override {
        // A second factory for the same domain replaces the first.
        factories[domain] = f;
    }
    std::map<std::string, std::shared_ptr<Client::Rewards::IRewardWidgetFactory>> factories;
};

// Shows over `frames` frames, so taps can land while the show runs.
class SlowPresenter final : public KorvaneModules::CanvasViewPresentation::IViewPresenter {
public:
    using IView = KorvaneModules::ViewFramework::IView;
    Engine::Signal<IView*>& ViewShown() override { return shown_; }
    Engine::Signal<IView*>& ViewHidden() override { return hidden_; }
    // Showing and hiding just edit the list; this presenter itself raises neither of its signals.
    void ShowInstantly(std::shared_ptr<IView> view) override { showing.push_back(view); }
    void HideInstantly(std::shared_ptr<IView> view) override { std::erase(showing, view); }
    // The view is listed before the first yield, so a test can find and tap it while the show
    // still runs. With the default of 0 frames the show finishes without yielding.
    Fibers::Routine Show(std::shared_ptr<IView> view) override {
        ShowInstantly(view);
        showRunning = true;
        for (int i = 0; i < frames; ++i)
            co_yield nullptr;
        showRunning = false;
    }
    Fibers::Routine Hide(std::shared_ptr<IView> view) override {
        HideInstantly(view);
        co_return;
    }
    std::vector<std::shared_ptr<IView>> showing;
    int frames = 0;
    bool showRunning = false;

private:
    Engine::Signal<IView*> shown_, hidden_;
};

// Holds the whole feature, composed once per test, with no instance active until Start is called.
class TemplateMiniGameFeatureTest : public FeatureManagerFixture {
protected:
    TemplateMiniGameFeatureTest() {
        RegisterTemplateMiniGameFeatureTemplates();
        // Lends the fixture's manager without owning it, hence the deleter that does nothing.
        auto shared = std::shared_ptr<FM::IFeatureManager>(&Manager(), [](FM::IFeatureManager*) {});
        feature = std::make_unique<TemplateMiniGameFeatureSystemComposer>(shared, nullptr, nullptr);
        model = std::make_unique<TemplateMiniGameFeatureModelSystemComposer>(
            feature->rewardsProvider, feature->featurePersistence, feature->activation, consumers);
        // Has to follow the model composer, which is given the registry and puts its consumer
        // there; looked up earlier, the result would be null and energy could be neither given nor
        // spent.
        items->consumer = consumers->TryGetConsumer("TemplateMiniGame");
        // Maps asset names to templates by a table, so these tests need no shipped bundle.
        assets = std::make_shared<TemplateMiniGameFeatureAssets>(
            std::make_shared<SwitchableAssets<ITemplateMiniGameFeatureAssetModel>>(
                std::make_shared<TemplateTableModel<TemplateMiniGameFeatureAssetModelBase>>(
                    std::map<std::string, std::string>{
                        {IntroViewAsset, IntroViewTemplate},
                        {MainViewAsset, MainViewTemplate},
                        {SideButtonAsset, SideButtonTemplate},
                        {EnergyRewardWidgetAsset, EnergyRewardWidgetTemplate}})));
        client = std::make_unique<TemplateMiniGameFeatureClientSystemComposer>(
            feature->featureHandler, feature->activation, feature->featurePersistence, assets, model->model,
            model->rewards, giver, presenter, items, nullptr, nullptr, nullptr, activators, widgets, nullptr);
    }
    // Ends a show or flow that is still suspended before the client it may be using goes away.
    ~TemplateMiniGameFeatureTest() override {
        fiber.reset();
        client.reset();
    }

    // Lists "m1" with a reward of 30 coins and activates it through the first activator in the
    // registry that the client was given, which is the route under test, and not by a direct call.
    void Start(std::int64_t seconds = 600) {
        FM::Feature listed = List("m1", clock->now - 10, clock->now + seconds, 2, FeatureTypeName);
        listed->MetaData->Set("EndRewards", Value(ArrayList{Hashtable{{"Id", Value("Inventory|Coin")},
                                                                      {"Amount", Value(30)}}}));
        cache->Set(*listed);
        activators->Activators().front()->Run();
        ASSERT_TRUE(feature->activation->HasActiveFeature());
    }
    // Gives the first view of that type on show, or null. The pointer is borrowed, so it is good
    // only while something still owns the view.
    template <class T> T* Shown() {
        for (const auto& view : presenter->showing)
            if (auto* typed = dynamic_cast<T*>(view.get())) return typed;
        return nullptr;
    }
    // Keeps the fiber in a member so that it survives this call, replacing an earlier one, and
    // then advances it by the default number of frames.
    void Run(Fibers::Routine routine) {
        fiber = std::make_unique<Fibers::Fiber>(std::move(routine));
        Frames();
    }
    // Calls the button's handler directly, so neither screen position nor what lies over the
    // button plays a part.
    static void Click(const Engine::Ref<Engine::UI::Button>& button) {
        Engine::UI::PointerEventData data;
        button->OnPointerClick(data);
    }

    std::unique_ptr<TemplateMiniGameFeatureSystemComposer> feature;
    std::unique_ptr<TemplateMiniGameFeatureModelSystemComposer> model;
    std::shared_ptr<Consumers> consumers = std::make_shared<Consumers>();
    std::shared_ptr<ConsumerItems> items = std::make_shared<ConsumerItems>();
    std::shared_ptr<Widgets> widgets = std::make_shared<Widgets>();
    std::shared_ptr<TemplateMiniGameFeatureAssets> assets;
    std::shared_ptr<RecordingRewardGiver> giver = std::make_shared<RecordingRewardGiver>();
    std::shared_ptr<SlowPresenter> presenter = std::make_shared<SlowPresenter>();
    std::shared_ptr<KorvaneModules::FeatureActivation::FeatureActivatorRegistry> activators =
        std::make_shared<KorvaneModules::FeatureActivation::FeatureActivatorRegistry>();
    std::unique_ptr<TemplateMiniGameFeatureClientSystemComposer> client;
    std::unique_ptr<Fibers::Fiber> fiber;
};

TEST_F(TemplateMiniGameFeatureTest, AWonLevelPaysOneEnergyOnlyWhileTheInstanceRuns) {
    EXPECT_TRUE(client->levelRewardsProvider->GetRewards().empty()) << "no instance";
    Start();
    const auto rewards = client->levelRewardsProvider->GetRewards();
    ASSERT_EQ(rewards.size(), 1u);
    EXPECT_EQ(rewards[0].Id.SerializedId(), "TemplateMiniGame|Energy");
    EXPECT_EQ(rewards[0].Amount, 1);
    // The reward reaches the model through the items double and the consumer, which proves that
    // the id the provider pays is one the consumer accepts.
    items->Give(rewards, {});
    EXPECT_EQ(model->model->Energy(), 1);
    // Far beyond the 600 seconds the instance had, so it has expired although nothing has
    // deactivated it.
    clock->now += 10'000;
    EXPECT_TRUE(client->levelRewardsProvider->GetRewards().empty()) << "expired";
}

TEST_F(TemplateMiniGameFeatureTest, TheConsumerTakesOnlyEnergyOfAnActiveInstanceAndNeverGoesBelowZero) {
    auto consumer = consumers->TryGetConsumer("TemplateMiniGame");
    ASSERT_NE(consumer, nullptr);
    const GI::GameItemAmount two(GI::GameItemId("TemplateMiniGame", "Energy"), 2);
    EXPECT_FALSE(consumer->TryConsumeGameItem(two, std::nullopt)) << "no instance";
    Start();
    // The domain matches but the item does not, so the consumer must check the item's name as
    // well.
    EXPECT_FALSE(consumer->TryConsumeGameItem({GI::GameItemId("TemplateMiniGame", "Coin"), 2}, std::nullopt));
    EXPECT_TRUE(consumer->TryConsumeGameItem(two, std::nullopt));
    // Two energy are held at this point, and the consumer still lists none of it.
    EXPECT_TRUE(consumer->GetAllGameItems().empty());
    auto* withdrawable = dynamic_cast<GI::IWithdrawable*>(consumer.get());
    EXPECT_FALSE(withdrawable->CanWithdraw({two.Id, 3}));
    // Called in spite of the refusal above, to show that Withdraw checks the balance itself: 3
    // from 2 leaves 2 and not -1.
    withdrawable->Withdraw({two.Id, 3});
    EXPECT_EQ(model->model->Energy(), 2) << "a refused withdrawal changes nothing";
    withdrawable->Withdraw(two);
    EXPECT_EQ(model->model->Energy(), 0);
}

TEST_F(TemplateMiniGameFeatureTest, SettingTheSameEnergyRaisesNothing) {
    Start();
    int changes = 0;
    auto subscription = model->model->EnergyChanged().Subscribe([&] { ++changes; });
    // A new instance starts at 0, so this sets the value it already has.
    model->model->SetEnergy(0);
    EXPECT_EQ(changes, 0);
    model->model->SetEnergy(4);
    EXPECT_EQ(changes, 1);
}

TEST_F(TemplateMiniGameFeatureTest, MergeKeepsTheCopyWithMoreEnergyAndTheLocalOneOnATie) {
    // With 2 against 7 the cloud copy wins; with 7 against 7 the local one stays. The pointers are
    // compared, so the winner has to be one of the two objects passed in.
    for (const auto& [local, cloud, cloudWins] : {std::tuple{2, 7, true}, std::tuple{7, 7, false}}) {
        auto a = std::make_shared<TemplateMiniGameFeatureInstanceCustomData>();
        a->Energy = local;
        auto b = std::make_shared<TemplateMiniGameFeatureInstanceCustomData>();
        b->Energy = cloud;
        b->IntroSeen = true;
        std::shared_ptr<TemplateMiniGameFeatureInstanceCustomData> merged;
        feature->featureHandler->MergeFeatureInstanceStates(merged, a, b);
        EXPECT_EQ(merged, cloudWins ? b : a);
    }
    EXPECT_EQ(feature->featureHandler->FeatureType(), "template-mini-game-feature");
}

TEST_F(TemplateMiniGameFeatureTest,
       SpendingWithoutEnergyShowsTheMessageAndWithEnergyCountsDownAtOnceAndSaysWhatItTook) {
    Engine::Player player; // the float-away text animates in its component's update
    Start();
    auto gatherer = std::make_shared<TemplateMiniGameFeatureMainViewDataGatherer>(model->model);
    auto controller = std::make_shared<TemplateMiniGameFeatureMainViewController>(
        assets, presenter, model->model, items, gatherer);
    // The presenter shows without delay here, so the view is up and its handler set once Run
    // returns.
    Run(controller->ShowView());
    auto* view = Shown<TemplateMiniGameFeatureMainView>();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(controller->IsEventHandlerSet());
    Click(view->spendEnergyButton);
    // The message appears in the text after a player step, which is why the check does not follow
    // the tap directly.
    player.Step(1.0 / 60);
    EXPECT_EQ(view->floatAwayText->text->text(), "Not enough Energy");
    EXPECT_TRUE(items->spends.empty());
    EXPECT_EQ(view->energyText->text(), "0");

    // Changes the model behind the controller's back. The view must follow the change event at
    // once, since no frame is advanced before the check.
    model->model->SetEnergy(1);
    EXPECT_EQ(view->energyText->text(), "1") << "refreshed on the change";
    Click(view->spendEnergyButton);
    // Exactly one entry, so the earlier tap at zero energy never reached the items service.
    EXPECT_EQ(items->spends, std::vector<std::string>{"TemplateMiniGame/MainView TemplateMiniGame|Energy"});
    EXPECT_EQ(items->saves, 1);
    // The model and the energy text are checked before the next step, as the count must drop
    // within the tap itself.
    EXPECT_EQ(model->model->Energy(), 0);
    EXPECT_EQ(view->energyText->text(), "0");
    player.Step(1.0 / 60);
    EXPECT_EQ(view->floatAwayText->text->text(), "-1 Energy") << "the spend says nothing of what it took";
    Click(view->closeButton);
    // Closing runs in the fiber, so it needs frames before the handler is released and the view
    // counts as closed.
    Frames();
    EXPECT_FALSE(controller->IsEventHandlerSet());
    EXPECT_FALSE(controller->IsViewOpen());
}

TEST_F(TemplateMiniGameFeatureTest, PlayAloneEndsTheIntroAndACloseTapDuringTheShowIsNotHeard) {
    Start();
    // Stretches the show so that a tap can fall in the middle of it.
    presenter->frames = 3;
    auto intro = std::make_shared<TemplateMiniGameFeatureIntroViewController>(assets, presenter,
                                                                              feature->featurePersistence);
    auto playClicked = std::make_shared<Fibers::EnumeratorResult<bool>>();
    // Started by hand and not with Run, which would advance the default number of frames; here
    // just one may pass, so that the show is still running.
    fiber = std::make_unique<Fibers::Fiber>(intro->ShowIntroView(playClicked));
    Frames(1);
    ASSERT_TRUE(presenter->showRunning);
    auto* view = Shown<TemplateMiniGameFeatureIntroView>();
    Click(view->closeButton);
    // Gives the show time to finish. Had the early tap been kept for later, the intro would have
    // ended here.
    Frames();
    EXPECT_FALSE(fiber->IsTerminated()) << "the close during the show was ignored";
    Click(view->playButton);
    Frames();
    EXPECT_TRUE(fiber->IsTerminated());
    EXPECT_TRUE(playClicked->value);
    EXPECT_TRUE(feature->featurePersistence->GetIntroSeen());
}

TEST_F(TemplateMiniGameFeatureTest, EndRewardsAreClaimedBeforeTheirPresentationUnderTheFeaturesTitle) {
    Start();
    // Keeps the presentation running for far longer than the test advances it, so the fiber is
    // still inside it when it is cut off.
    giver->framesPerFlow = 1000;
    TemplateMiniGameFeatureRewardFlow flow(model->rewards, giver);
    Run(flow.Run());
    ASSERT_EQ(giver->flows.size(), 1u);
    EXPECT_EQ(giver->flows[0]->Title(), "TemplateMiniGameFeature Rewards");
    EXPECT_EQ(giver->contexts[0].SourceCategory, "TemplateMiniGameFeature");
    // Destroys the fiber in mid-presentation. Were the claim made after the presentation, it would
    // be lost here and the rewards could be given again.
    fiber.reset();
    EXPECT_TRUE(model->rewards->HaveRewardsBeenClaimed()) << "cut off, still claimed";
}

TEST_F(TemplateMiniGameFeatureTest, TheEnergyWidgetShowsADrawnTokenKeptSquareAndTheAmount) {
    // The token is drawn from the shipped item catalogue, read from the game's resources.
    TestSupport::GameResources resources;
    // Fatal, because the subscript below would insert a null factory for a missing domain and then
    // call through it.
    ASSERT_EQ(widgets->factories.count("TemplateMiniGame"), 1u);
    // The id passed has nothing to do with energy, so the picture comes from the factory itself
    // and only the amount from the arguments.
    Client::Rewards::RewardWidget* widget =
        widgets->factories["TemplateMiniGame"]->GetConfiguredRewardWidget(GI::GameItemId("X", "Y"), 3);
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->amountLabel->text(), "3");
    ASSERT_TRUE(widget->icon);
    EXPECT_NE(widget->icon->sprite(), nullptr) << "a bare image fills the whole slot it is put in";
    EXPECT_TRUE(widget->icon->preserveAspect());
}

} // namespace TemplateMiniGameFeatureTest
