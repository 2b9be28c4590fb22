/*
 * Tests how rewards are shown and handed out: effects that float up from a point, icons that fly
 * between counters when one item is exchanged for another, and the giver that grants items before
 * it shows them. The scene tests share a fixture that advances the engine and a manual fiber
 * together at 60 frames a second, then look at positions, scales and counter logs at chosen
 * moments. The giver test uses an economy world and a flow factory that records requests, so it
 * needs no scene.
 */
#include "core/fibers/Fiber.h"
#include "economy/items/catalogue/InventoryItemCatalogue.h"
#include "economy/rewards/giver/RewardGiver.h"
#include "economy/rewards/view/FloatAwayEffect.h"
#include "economy/rewards/view/InventoryTransferAnimator.h"
#include "economy/rewards/view/RewardView.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/RectTransform.h"
#include "tests/support/economy/EconomyWorld.h"
#include "tests/support/economy/RewardScene.h"

#include <algorithm>
#include <cmath>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace FloatAwayAndTransferTest {

namespace {

using namespace Client::RewardGiver;
using KorvaneModules::GameItems::GameItemAmount;
using KorvaneModules::GameItems::GameItemId;
using TestSupport::MakeCanvas;
using TestSupport::MakeTarget;

GameItemAmount Inventory(const char* item, std::int32_t amount) {
    return GameItemAmount(GameItemId("Inventory", item), amount);
}

// Makes widgets for every item but "Gem".
class SomeWidgets final : public Client::Rewards::IRewardWidgetFactory {
public:
    Client::Rewards::RewardWidget* GetConfiguredRewardWidget(const GameItemId& id, std::int32_t) override {
        if (id.ItemName() == "Gem") return nullptr;
        return Client::Rewards::RewardWidgetAssets().GetRewardWidget();
    }
};

class FloatAwayAndTransferTest : public ::testing::Test {
protected:
    FloatAwayAndTransferTest() {
        Client::Rewards::RegisterRewardWidgetTemplates();
        RegisterRewardViewTemplates();
        anchor = MakeCanvas("Screen", 0);
    }
    // The engine moves first and the routine second, so the routine sees the state of the same
    // frame. A finished fiber is left alone, which lets StepFor run past the end of a flow.
    void Frame() {
        player.Step(1.0 / 60);
        if (!fiber.IsTerminated()) fiber.Step();
    }
    // Adding 0.5 before the cast rounds to the nearest frame: 0.98 s is 58.8 frames and becomes
    // 59, where a plain cast would give 58.
    void StepFor(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i)
            Frame();
    }
    std::vector<FloatAwayEffect*> Effects() {
        std::vector<FloatAwayEffect*> live;
        for (auto* effect : anchor->GetComponentsInChildren<FloatAwayEffect>(true))
            if (effect->IsAlive()) live.push_back(effect);
        return live;
    }
    // How many effects have left their start point.
    int Moving(const std::vector<FloatAwayEffect*>& effects) {
        // Exact comparison works because an effect that has not started still has a scale of 1 and
        // a height of 0. A change in either one counts as having started.
        int moving = 0;
        for (auto* effect : effects)
            moving +=
                effect->content->localScale().x != 1.0f || effect->content->localPosition().y != 0.0f ? 1 : 0;
        return moving;
    }

    TestSupport::GameResources resources;
    Engine::Player player;
    std::shared_ptr<IRewardGiverAssets> assets = std::make_shared<RewardGiverAssets>();
    std::shared_ptr<SomeWidgets> widgets = std::make_shared<SomeWidgets>();
    Engine::GameObject* anchor = nullptr;
    Fibers::Fiber fiber{Fibers::FiberBucket::Manual};
};

TEST_F(FloatAwayAndTransferTest, RewardsFloatAwayAThirdOfASecondApartAndAGapKeepsTheRhythm) {
    // The item without a widget sits in the middle, so its time slot is the one that must stay
    // empty.
    FloatAwayRewardFlow flow(
        assets, widgets,
        RewardEntries::From({Inventory("Coin", 1), Inventory("Gem", 1), Inventory("Star", 1)}),
        anchor->transform(), 1.0f, std::nullopt, std::nullopt);
    fiber.Start(flow.Run());
    fiber.Step();
    // Both effects exist after the first step, although the second begins to move later; the list
    // taken below can thus follow both.
    ASSERT_EQ(Effects().size(), 2u) << "the reward without a widget is skipped";
    const auto effects = Effects();
    StepFor(0.3);
    EXPECT_EQ(Moving(effects), 1);
    StepFor(0.2);
    EXPECT_EQ(Moving(effects), 1) << "the third starts at 0.66 s, not 0.33 s";
    // The total is now 0.75 s, past the last start at 0.66 s.
    StepFor(0.25);
    EXPECT_EQ(Moving(effects), 2);
    // The last effect starts at 0.66 s and runs for 1 s, so all is over at about 1.66 s; the 1.95
    // s reached here leaves a margin.
    StepFor(1.2);
    EXPECT_TRUE(fiber.IsTerminated());
    Frame();
    EXPECT_TRUE(Effects().empty()) << "effects and widgets go at their end";

    FloatAwayRewardFlow empty(assets, widgets, {}, anchor->transform(), 1.0f, std::nullopt, std::nullopt);
    fiber.Start(empty.Run());
    fiber.Step();
    EXPECT_TRUE(fiber.IsTerminated()) << "an empty list ends at once";
}

// Rewards from one point rise side by side, each clear of the others, and inside the screen from a
// point at its edge: stacked on one spot, each hid the others' amounts.
TEST_F(FloatAwayAndTransferTest, RewardsRiseSideBySideInsideTheScreen) {
    Engine::UI::Canvas::ForceUpdateCanvases();
    const auto screenCorners = Engine::UI::RectTransform::Of(anchor)->GetWorldCorners();
    // Corners 0 and 2 are opposite, and taking the smaller and larger x gives the left and right
    // edges whichever way the rectangle is turned.
    const float screenLeft = std::min(screenCorners[0].x, screenCorners[2].x);
    const float screenRight = std::max(screenCorners[0].x, screenCorners[2].x);
    // The middle of the screen leaves room on both sides; the points close to the right and left
    // edges force the group to shift inwards.
    for (const float at : {0.5f, 0.98f, 0.02f}) {
        SCOPED_TRACE(at);
        Engine::GameObject* point = Engine::GameObject::Create("Point", anchor->transform());
        auto* rect = point->AddComponent<Engine::UI::RectTransform>();
        // With both anchors on one spot, the point keeps its size of 10 by 10 and sits at that
        // fraction of the parent's width.
        rect->SetAnchorMin({at, 0.5f});
        rect->SetAnchorMax({at, 0.5f});
        rect->SetSizeDelta({10, 10});
        // The layout is brought up to date before the flow starts, so the point's new place is
        // already in force.
        Engine::UI::Canvas::ForceUpdateCanvases();
        FloatAwayRewardFlow flow(
            assets, widgets,
            RewardEntries::From({Inventory("Coin", 150), Inventory("Star", 1), Inventory("Life", 2)}),
            point->transform(), 1.0f, std::nullopt, std::nullopt);
        fiber.Start(flow.Run());
        fiber.Step();
        // At 0.8 s the third reward, started at 0.66 s, is on its way and the first, which ends at
        // 1 s, is still there, so all three can be measured together.
        StepFor(0.8);
        std::vector<std::pair<float, float>> spans;
        for (auto* widget : point->GetComponentsInChildren<Client::Rewards::RewardWidget>()) {
            const auto corners = Engine::UI::RectTransform::Of(widget->gameObject())->GetWorldCorners();
            spans.emplace_back(std::min(corners[0].x, corners[2].x), std::max(corners[0].x, corners[2].x));
        }
        ASSERT_EQ(spans.size(), 3u);
        // Ordered by left edge, the spans need comparing with their neighbours alone; touching
        // edges are allowed.
        std::sort(spans.begin(), spans.end());
        for (std::size_t i = 0; i + 1 < spans.size(); ++i)
            EXPECT_LE(spans[i].second, spans[i + 1].first)
                << "rewards " << i << " and " << i + 1 << " overlap";
        EXPECT_GE(spans.front().first, screenLeft) << "past the screen's left edge";
        EXPECT_LE(spans.back().second, screenRight) << "past the screen's right edge";
        StepFor(1.5);
        EXPECT_TRUE(fiber.IsTerminated());
        // The point goes before the next position is tried, so no widget is left over to be
        // counted there.
        Engine::Object::Destroy(point);
        Frame();
    }
}

TEST_F(FloatAwayAndTransferTest, AnIconScaleHoldsAndATravelHeightMovesTheDestination) {
    // The last three arguments are a duration of 1 s, a travel height of 300 and an icon scale of
    // 1.5.
    FloatAwayRewardFlow flow(assets, widgets, RewardEntries::From({Inventory("Coin", 1)}),
                             anchor->transform(), 1.0f, 300.0f, 1.5f);
    fiber.Start(flow.Run());
    fiber.Step();
    FloatAwayEffect* effect = Effects().at(0);
    // Taken before any time passes, as the base for the distance measured halfway through.
    const float startY = effect->content->position().y;
    StepFor(0.5);
    EXPECT_FLOAT_EQ(effect->content->localScale().x, 1.5f);
    auto* destination = effect->destination->gameObject()->GetComponent<Engine::UI::RectTransform>();
    EXPECT_FLOAT_EQ(destination->anchoredPosition().y, 300.0f);
    EXPECT_FLOAT_EQ(destination->anchoredPosition().x, 0.0f);
    const float endY = effect->destination->position().y;
    // Half the time must cover half the way, give or take 3 percent of the distance, which holds
    // for an even climb and fails for one that clearly speeds up or slows down.
    EXPECT_NEAR(effect->content->position().y - startY, (endY - startY) * 0.5f,
                std::abs(endY - startY) * 0.03f);
    // This brings the first effect to 1.1 s, past its end, before the second flow starts.
    StepFor(0.6);

    FloatAwayRewardFlow plain(assets, widgets, RewardEntries::From({Inventory("Coin", 1)}),
                              anchor->transform(), 1.0f, std::nullopt, std::nullopt);
    fiber.Start(plain.Run());
    fiber.Step();
    FloatAwayEffect* grows = Effects().back();
    // At 59 of 60 frames the effect still exists and has almost reached its final scale.
    StepFor(0.98);
    EXPECT_NEAR(grows->content->localScale().x, 1.2f, 0.01)
        << "without an icon scale it takes the destination's";
}

TEST_F(FloatAwayAndTransferTest, AnExchangeSpendsThenCollectsAndADestroyedScreenFreesEverything) {
    auto holds = std::make_shared<KorvaneModules::Rewards::RewardTargetHolds>();
    auto targets = std::make_shared<KorvaneModules::Rewards::RewardTargets>();
    // The animators get nothing but their configurations from the test itself, so this handler,
    // which has the widget factory, holds and targets, is built before they are added.
    InventoryTransferAnimatorLifecycleHandler injector(widgets, holds, targets);
    auto* coins = MakeTarget(anchor, "Coin", -200, 500);
    auto* lives = MakeTarget(anchor, "Life", 200, 500);
    Engine::GameObject* screen = Engine::GameObject::Create("Refill", anchor->transform());
    Engine::UI::RectTransform::Of(screen);
    auto* animator = screen->AddComponent<InventoryTransferAnimator>();
    auto config = std::make_shared<KorvaneModules::Rewards::FlyingItemsAnimationConfig>();
    animator->spentItemsConfig = config;
    animator->collectedItemsConfig = config;
    Frame();

    // The counter for lives is held by the call itself, before the first step, so it cannot jump
    // ahead of the icons. The coin counter is taken when the routine runs.
    fiber.Start(animator->AnimateExchange(Inventory("Coin", 10), Inventory("Life", 5), screen->transform()));
    EXPECT_THAT(lives->log, ::testing::ElementsAre("begin Life 5")) << "held from the call";
    fiber.Step();
    EXPECT_THAT(coins->log, ::testing::ElementsAre("begin Coin -10"));
    StepFor(0.35);
    EXPECT_EQ(static_cast<int>(screen->GetComponentsInChildren<Client::Rewards::RewardWidget>(false).size()),
              6)
        << "ten coins fly six icons, the last leaving 0.3 s after the first";
    StepFor(0.2);
    EXPECT_EQ(coins->Count("count"), 1) << "counting down as the first icon arrives";
    // By 1.05 s the spending part is over and its counter has been released.
    StepFor(0.5);
    EXPECT_EQ(coins->log.back(), "end");
    EXPECT_EQ(lives->Count("begin Life 5"), 1) << "the collect part joins the hold already taken";
    // The screen is destroyed at about 1.35 s, while the animator still holds two counters, so
    // giving them back falls to its destruction and not to the routine's normal end.
    StepFor(0.3);
    EXPECT_EQ(animator->HeldCount(), 2u);
    Engine::Object::Destroy(screen);
    Frame();
    EXPECT_EQ(lives->log.back(), "end") << "no counter stays frozen";
    EXPECT_EQ(lives->Count("end"), 1);
    // A new claim counts its holders: 1 means the test alone, while a claim left behind by the
    // animator would make it 2.
    auto reclaimed = targets->Claim(lives, nullptr, 0);
    EXPECT_EQ(reclaimed->Holders(), 1) << "the destroyed animator gave its claim back";
    // Released so that the second part starts with no claim on the counter.
    reclaimed->Release();

    // Without a counter for the spent item the exchange goes straight to collecting.
    Engine::GameObject* second = Engine::GameObject::Create("Second", anchor->transform());
    auto* other = second->AddComponent<InventoryTransferAnimator>();
    // The configuration for collected items is left unset, so after the missing star counter the
    // collecting part has nothing to play either.
    other->spentItemsConfig = config;
    Frame();
    fiber.Start(other->AnimateExchange(Inventory("Star", 3), Inventory("Life", 1), second->transform()));
    fiber.Step();
    EXPECT_TRUE(fiber.IsTerminated()) << "no star counter, no collect configuration: nothing to show";
    // The early end must release the claim made at the call, or the counter for lives would stay
    // held although nothing was shown.
    EXPECT_EQ(lives->log.back(), "end") << "the hold taken at the call is given back";
    EXPECT_EQ(other->HeldCount(), 0u);
}

// A flow factory that records what it was asked to show.
class RecordingFlows final : public KorvaneModules::RewardGiver::IRewardFlowFactory {
public:
    class Flow final : public KorvaneModules::RewardGiver::IRewardFlow,
                       public KorvaneModules::RewardGiver::IFloatAwayRewardFlow {
    public:
        Fibers::Routine Run() override {
            // The flow has no end of its own, so the fiber stays in the presentation until the
            // test terminates it.
            for (;;)
                co_yield nullptr;
        }
    };
    std::shared_ptr<KorvaneModules::RewardGiver::IRewardFlow>
    CreateFlow(std::shared_ptr<const KorvaneModules::RewardGiver::RewardFlowData> data) override {
        shown = data->Rewards();
        // The balance is read at the moment the flow is requested, which proves that the grant
        // came first.
        coinsWhenShown = world->Count("Coin");
        return std::make_shared<Flow>();
    }
    std::shared_ptr<KorvaneModules::RewardGiver::IFloatAwayRewardFlow>
    CreateFloatAwayFlow(std::vector<GameItemAmount> rewards, Engine::Transform*, float duration,
                        std::optional<float>, std::optional<float>) override {
        shown = std::move(rewards);
        floatDuration = duration;
        return std::make_shared<Flow>();
    }
    // Has to be set before CreateFlow is called, since that reads the coin balance through it.
    TestSupport::EconomyWorld* world = nullptr;
    std::vector<GameItemAmount> shown;
    // No balance is -1, so this value would show that CreateFlow was never reached.
    int coinsWhenShown = -1;
    float floatDuration = 0;
};

TEST(RewardGiverTest, GrantsBeforeShowingAndShowsWhatWasAskedFor) {
    TestSupport::EconomyWorld world;
    world.BootCompleted();
    auto flows = std::make_shared<RecordingFlows>();
    flows->world = &world;
    KorvaneModules::RewardGiver::RewardGiverSystem system(flows, world.items->items);
    auto data = std::make_shared<KorvaneModules::RewardGiver::RewardFlowData>(
        std::vector<GameItemAmount>{Inventory("Coin", 500), Inventory("Life", 10)}, "Title", true, false);
    // Spending two lives first makes room below the limit, so the grant of 10 has an effect and
    // can be seen to stop at 5.
    world.items->items->Spend(Inventory("Life", 2), {});

    Fibers::Fiber fiber(Fibers::FiberBucket::Manual);
    // Creating the routine and running it are kept apart, to show that the grant belongs to the
    // first step and not to the call.
    Fibers::Routine routine = system.rewardGiver->Give(data, {});
    EXPECT_EQ(world.Count("Coin"), 0) << "nothing is granted before the routine runs";
    fiber.Start(std::move(routine));
    fiber.Step();
    EXPECT_EQ(flows->coinsWhenShown, 500);
    EXPECT_EQ(world.Count("Life"), 5) << "granted up to the limit";
    // The presentation gets the requested 10, not the smaller number that the limit let through.
    EXPECT_EQ(flows->shown.at(1).Amount, 10) << "shown as asked";
    fiber.Terminate();
    EXPECT_EQ(world.Count("Coin"), 500) << "stopping the presentation keeps the grant";

    // An empty reward list still opens a flow, with no rewards, the default duration of 1 s and no
    // change to the balance. The null transform does no harm here because the recording factory
    // ignores it.
    fiber.Start(system.rewardGiver->GiveFloatAway({}, {}, nullptr));
    fiber.Step();
    EXPECT_TRUE(flows->shown.empty());
    EXPECT_FLOAT_EQ(flows->floatDuration, 1.0f);
    EXPECT_EQ(world.Count("Coin"), 500);
    fiber.Terminate();
}

} // namespace

} // namespace FloatAwayAndTransferTest
