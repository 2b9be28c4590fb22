/*
 * Exercises the two ways in which flights share a reward counter on screen. Holds are kept per
 * item and tell the matching targets when an animation begins and ends; claims are kept per
 * target, switch a hidden one on and can lift it under another canvas. Both are counted: the first
 * taker makes the change and the last release undoes it. Find picks the target to use, by the
 * depth of its canvas against that of the view. Several tests step a frame after creating,
 * destroying or releasing something, before they read the result.
 */
#include "economy/rewards/targets/RewardTargets.h"

#include "economy/items/reward_targets/CanvasHelper.h"
#include "economy/rewards/targets/RewardTargetHolds.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Layout.h"
#include "platform/engine/ui/RectTransform.h"
#include "tests/support/economy/RewardScene.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace RewardTargetsTest {

namespace {

using namespace KorvaneModules::Rewards;
using KorvaneModules::GameItems::GameItemAmount;
using KorvaneModules::GameItems::GameItemId;
using ::testing::ElementsAre;
using TestSupport::MakeCanvas;
using TestSupport::MakeTarget;

GameItemAmount Coins(std::int32_t amount) {
    return GameItemAmount(GameItemId("Inventory", "Coin"), amount);
}

class RewardTargetsTest : public ::testing::Test {
protected:
    void Frame() { player.Step(1.0 / 60); }

    Engine::Player player;
    std::shared_ptr<RewardTargetHolds> holds = std::make_shared<RewardTargetHolds>();
    // Built from holds, so it must stay declared after it: members are initialised in the order of
    // their declaration.
    RewardTargetHoldsLifecycleHandler handler{holds};
    RewardTargets targets;
};

TEST_F(RewardTargetsTest, HoldsNestAndOnlyTheLastReleaseEndsTheAnimation) {
    Engine::GameObject* screen = MakeCanvas("Screen", 0);
    auto* coin = MakeTarget(screen, "Coin");
    auto* star = MakeTarget(screen, "Star");
    Frame();
    auto first = holds->HoldArriving({Coins(200)});
    // Arriving and leaving holds of one item share a single count. The target keeps the data of
    // the first, so its log still reads 200 and not 50.
    auto second = holds->Hold(RewardAnimationData::Leaving(GameItemId("Inventory", "Coin"), 50));
    EXPECT_THAT(coin->log, ElementsAre("begin Coin 200")) << "the second hold tells nobody";
    EXPECT_TRUE(star->log.empty());
    EXPECT_EQ(holds->Find("Coin")->HoldCount, 2);
    first->Release();
    first->Release();
    EXPECT_THAT(coin->log, ElementsAre("begin Coin 200")) << "still held; a second release does nothing";
    second->Release();
    EXPECT_THAT(coin->log, ElementsAre("begin Coin 200", "end"));
    // The entry goes with the last release, so a lookup gives null and not a count of 0.
    EXPECT_EQ(holds->Find("Coin"), nullptr);
    // Releasing an item that is no longer held must do nothing; the two log entries are the
    // "begin" and the "end" from before.
    holds->ReleaseItem("Coin");
    EXPECT_EQ(coin->log.size(), 2u);
}

TEST_F(RewardTargetsTest, TargetsJoiningOrLeavingMidFlightBeginAndEndThere) {
    Engine::GameObject* screen = MakeCanvas("Screen", 0);
    auto* early = MakeTarget(screen, "Coin");
    auto* late = MakeTarget(screen, "Coin");
    // Switched off before the hold is taken, so this target can learn of it only by being switched
    // on later.
    late->gameObject()->SetActive(false);
    Frame();
    auto hold = holds->HoldArriving({Coins(30)});
    EXPECT_TRUE(late->log.empty()) << "inactive targets are not searched";
    late->gameObject()->SetActive(true);
    EXPECT_THAT(late->log, ElementsAre("begin Coin 30")) << "begins at once with the held data";
    early->gameObject()->SetActive(false);
    EXPECT_THAT(early->log, ElementsAre("begin Coin 30", "end"));
    // A target that has begun is destroyed while still held. The frame lets the destruction take
    // effect, so the release below has to cope with a target that is gone. Its log is not read
    // again.
    Engine::Object::Destroy(late->gameObject());
    Frame();
    hold->Release();
    EXPECT_THAT(early->log, ElementsAre("begin Coin 30", "end")) << "a disabled target is no longer held";
}

TEST_F(RewardTargetsTest, FindsTheHighestTargetOnScreenThatIsNotAboveTheView) {
    Engine::GameObject* low = MakeCanvas("Low", 1);
    Engine::GameObject* high = MakeCanvas("High", 5);
    Engine::GameObject* top = MakeCanvas("Top", 20);
    Engine::GameObject* view = MakeCanvas("View", 10);
    auto* lowCoin = MakeTarget(low, "Coin");
    auto* highCoin = MakeTarget(high, "Coin");
    // At 20 this canvas lies above the view's 10, so its target must lose although it is the
    // highest of them.
    MakeTarget(top, "Coin");
    Frame();
    EXPECT_EQ(targets.Find(view->transform(), "Coin"), highCoin);
    // Only the target's own switch is forgiven, which a claim can turn back on; an inactive panel
    // above it rules the target out.
    highCoin->gameObject()->SetActive(false);
    EXPECT_EQ(targets.Find(view->transform(), "Coin"), highCoin) << "off, but in a visible panel";
    high->SetActive(false);
    EXPECT_EQ(targets.Find(view->transform(), "Coin"), lowCoin)
        << "a target under an inactive parent is not found";
    EXPECT_EQ(targets.Find(view->transform(), "Star"), nullptr);

    // The panel at 5 is off by now, so the choice is between two canvases at depth 1.
    Engine::GameObject* twin = MakeCanvas("Twin", 1);
    MakeTarget(twin, "Coin");
    EXPECT_EQ(targets.Find(view->transform(), "Coin"), lowCoin) << "on equal depth the first met stays";
}

TEST_F(RewardTargetsTest, AClaimSwitchesAHiddenTargetOnAndBackOffOnceReleased) {
    Engine::GameObject* screen = MakeCanvas("Screen", 0);
    auto* coin = MakeTarget(screen, "Coin");
    coin->gameObject()->SetActive(false);
    // With a null host the claim only switches the target on and moves nothing.
    auto claim = targets.Claim(coin, nullptr, 0);
    // Returns the same claim but counts another holder, so it takes two releases to switch the
    // target off again.
    EXPECT_EQ(targets.Claim(coin, nullptr, 0), claim) << "one claim per target";
    EXPECT_TRUE(coin->gameObject()->activeSelf());
    claim->Release();
    EXPECT_TRUE(coin->gameObject()->activeSelf());
    claim->Release();
    EXPECT_FALSE(coin->gameObject()->activeSelf());

    Engine::Object::Destroy(coin->gameObject());
    Frame();
    auto* other = MakeTarget(screen, "Star");
    targets.Claim(other, nullptr, 0)->Release();
    // The one claim left is the star's: a claim stays listed after its release, while the coin's
    // went with its target.
    EXPECT_EQ(targets.ClaimCount(), 1u) << "claims of destroyed targets are dropped";
}

TEST_F(RewardTargetsTest, AnElevatedTargetLeavesAPlaceholderOfItsSizeInItsLayout) {
    Engine::GameObject* screen = MakeCanvas("Screen", 0);
    Engine::GameObject* bar = Engine::GameObject::Create("Bar", screen->transform());
    Engine::UI::RectTransform::Of(bar);
    bar->AddComponent<Engine::UI::HorizontalLayoutGroup>();
    MakeTarget(bar, "Star");
    // The coin sits between two siblings, so its index of 1 shows whether the placeholder, and
    // later the coin itself, takes exactly that slot.
    auto* coin = MakeTarget(bar, "Coin", 40, 10);
    coin->transform()->SetLocalScale({1.5f, 1.5f, 1});
    MakeTarget(bar, "Life");
    Engine::GameObject* view = MakeCanvas("View", 10);
    // Differs from the layer 0 expected after the release, so both the change and its undoing can
    // be seen.
    view->SetLayer(5);
    Engine::GameObject* pivot = Engine::GameObject::Create("Pivot", view->transform());
    (void)pivot;

    // Where the bar's layout puts the coin: the placeholder keeps that place.
    Engine::UI::Canvas::ForceUpdateCanvases();
    // Read after the layout has run and before the claim takes the coin out of the bar; either way
    // round the value would not be the arranged place.
    const Engine::Vector2 laidOut = Engine::UI::RectTransform::Of(coin->gameObject())->anchoredPosition();
    auto claim = targets.Claim(coin, view->transform(), 0);
    EXPECT_EQ(coin->transform()->parent(), view->transform());
    EXPECT_EQ(coin->transform()->GetSiblingIndex(), 0) << "just before the pivot";
    EXPECT_EQ(coin->gameObject()->layer(), 5);
    Engine::Transform* placeholder = bar->transform()->GetChild(1);
    EXPECT_EQ(placeholder->gameObject()->name(), "RewardTargetPlaceholder");
    auto* placed = placeholder->gameObject()->GetComponent<Engine::UI::RectTransform>();
    EXPECT_EQ(placed->sizeDelta(), Engine::Vector2(100, 100));
    EXPECT_EQ(placed->anchoredPosition(), laidOut);
    EXPECT_EQ(placeholder->localScale(), Engine::Vector3(1.5f, 1.5f, 1));

    claim->Release();
    // The children are counted only after a frame, so that the removal of the placeholder has
    // taken effect.
    Frame();
    EXPECT_EQ(coin->transform()->parent(), bar->transform());
    EXPECT_EQ(coin->transform()->GetSiblingIndex(), 1);
    EXPECT_EQ(coin->gameObject()->layer(), 0);
    EXPECT_EQ(bar->transform()->childCount(), 3) << "the placeholder is gone";

    // This host sorts at -3, under the screen's 0. The claim is still granted and must be released
    // like any other.
    auto below = targets.Claim(coin, MakeCanvas("Below", -3)->transform(), 0);
    EXPECT_EQ(coin->transform()->parent(), bar->transform()) << "a host drawn below lifts nothing";
    below->Release();
}

// The home screen's coin counter spans part of its bar by its anchors; lifted into a full-screen
// view it keeps its drawn rect instead of spanning the view, and it gets its anchors back.
TEST_F(RewardTargetsTest, AStretchedTargetKeepsItsRectWhileLifted) {
    Engine::GameObject* screen = MakeCanvas("Screen", 0);
    Engine::GameObject* bar = Engine::GameObject::Create("Bar", screen->transform());
    auto* barRect = Engine::UI::RectTransform::Of(bar);
    barRect->SetAnchorMin({0, 1});
    barRect->SetAnchorMax({1, 1});
    barRect->SetSizeDelta({0, 120});
    auto* coin = MakeTarget(bar, "Coin");
    auto* coinRect = Engine::UI::RectTransform::Of(coin->gameObject());
    // With a size delta of 0 the rect comes wholly from the anchors: 30% of the bar's width and
    // 80% of its 120 height, so 96. The same anchors under the view would take those shares of the
    // whole view.
    coinRect->SetAnchorMin({0.5f, 0.1f});
    coinRect->SetAnchorMax({0.8f, 0.9f});
    coinRect->SetSizeDelta({0, 0});
    coinRect->SetAnchoredPosition({0, 0});
    Engine::GameObject* view = MakeCanvas("View", 10);
    Engine::UI::Canvas::ForceUpdateCanvases();
    // World corners can be compared across the change of parent; anchored positions and size
    // deltas are relative to the parent and cannot.
    const auto before = coinRect->GetWorldCorners();

    auto claim = targets.Claim(coin, view->transform(), 0);
    ASSERT_EQ(coin->transform()->parent(), view->transform());
    Engine::UI::Canvas::ForceUpdateCanvases();
    const auto lifted = coinRect->GetWorldCorners();
    for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_NEAR(lifted[i].x, before[i].x, 0.01f) << "corner " << i;
        EXPECT_NEAR(lifted[i].y, before[i].y, 0.01f) << "corner " << i;
    }

    claim->Release();
    Frame();
    EXPECT_EQ(coin->transform()->parent(), bar->transform());
    // Keeping the drawn rect under another parent takes other rect values, so the anchors, size
    // and position are each checked for their return, not just the parent.
    EXPECT_EQ(coinRect->anchorMin(), Engine::Vector2(0.5f, 0.1f));
    EXPECT_EQ(coinRect->anchorMax(), Engine::Vector2(0.8f, 0.9f));
    EXPECT_EQ(coinRect->sizeDelta(), Engine::Vector2(0, 0));
    EXPECT_EQ(coinRect->anchoredPosition(), Engine::Vector2(0, 0));
}

TEST_F(RewardTargetsTest, StackDepthIsTheRootCanvasOrderOrItsCameraDepth) {
    Engine::GameObject* screen = MakeCanvas("Screen", 7);
    Engine::GameObject* nested = Engine::GameObject::Create("Nested", screen->transform());
    // The nested canvas sorts at 50, yet 7 is expected: the outermost canvas decides how deep a
    // target lies.
    nested->AddComponent<Engine::UI::Canvas>()->SetSortingOrder(50);
    auto* coin = MakeTarget(nested, "Coin");
    EXPECT_FLOAT_EQ(CanvasHelper::GetStackDepth(coin->transform()), 7.0f);
    // An object with no canvas above it reads as depth 0.
    EXPECT_FLOAT_EQ(CanvasHelper::GetStackDepth(Engine::GameObject::Create("Loose")->transform()), 0.0f);
}

} // namespace

} // namespace RewardTargetsTest
