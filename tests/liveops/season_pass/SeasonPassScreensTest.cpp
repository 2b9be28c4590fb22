// The season pass's reward cards, tooltip, widgets, stored reminder time and the side button's fill,
// over the shipped templates.

#include "liveops/season_pass/SeasonPassScreens.h"

#include "core/fibers/Fiber.h"
#include "core/fibers/FiberCtrl.h"
#include "economy/rewards/giver/RewardGiver.h"
#include "economy/rewards/widgets/RewardWidget.h"
#include "liveops/season_pass/SeasonPassPurchase.h"
#include "liveops/season_pass/SeasonPassRules.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "services/assets/ViewAssetBundle.h"
#include "tests/liveops/season_pass/ShippedSeasonPassAssets.h"
#include "tests/support/economy/RewardScene.h"

#include <gtest/gtest.h>

namespace SeasonPassScreensTest {
namespace {

namespace SPC = Client::SeasonPass2;
namespace SP = KorvaneModules::SeasonPass2;
namespace GI = KorvaneModules::GameItems;

const GI::GameItemId Coin("Inventory", "Coin");
const GI::GameItemId Booster("Inventory", "Booster");

// Builds a reward state whose items alternate between Coin and Booster and grow by ten: three
// items give Coin 10, Booster 20, Coin 30. Zero items give an empty package, not a missing one.
// The first part of the identifier is 3 throughout, so a test can predict the whole id from the
// tier.
std::shared_ptr<SP::ISeasonPassRewardState> State(std::int32_t tier, bool claimed, bool locked,
                                                  std::size_t items = 1) {
    auto package = std::make_shared<GI::GameItemsPackage>();
    for (std::size_t i = 0; i < items; ++i)
        package->Items.emplace_back(i % 2 ? Booster : Coin, static_cast<std::int32_t>(10 * (i + 1)));
    return std::make_shared<SP::SeasonPassRewardState>(
        std::make_shared<SP::SeasonPassRewardIdentifier>(3, tier), claimed, locked, std::move(package));
}

// Tests set bought directly and leave the signal silent, so a card learns of the purchase when it
// next updates its visuals.
struct Purchaser final : SP::ISeasonPassPurchaser {
    Engine::Signal<>& SeasonPassPurchased() override { return purchased; }
    bool HasPurchasedSeasonPass() override { return bought; }
    Engine::Signal<> purchased;
    bool bought = false;
};

TEST(SeasonPassCardRulesTest, LooksAndTooltipTextsFollowTheStateWithLockedWinningOverClaimed) {
    const SPC::SeasonPassTooltipTexts texts;
    struct Case {
        std::int32_t tier;
        bool claimed, locked, bought;
        std::size_t items;
        SPC::RewardCardLook look;
        std::string tooltip;
    };
    // Look and tooltip rank the flags differently. In the last row the reward is both claimed and
    // locked: the card looks claimed, while the tooltip explains the lock. For a locked tier 1 the
    // text asks for the pass until it is bought and then falls back to the plain locked text,
    // which tier 0 shows even without the pass. A reward that can be claimed and one without items
    // have no tooltip text.
    const Case cases[] = {
        {0, false, false, false, 1, SPC::RewardCardLook::Claimable, ""},
        {0, false, false, false, 0, SPC::RewardCardLook::Empty, ""},
        {0, true, false, false, 1, SPC::RewardCardLook::Claimed, texts.alreadyClaimedRewardText},
        {0, false, true, false, 1, SPC::RewardCardLook::Locked, texts.lockedRewardText},
        {1, false, true, false, 1, SPC::RewardCardLook::Locked, texts.activatePassRewardText},
        {1, false, true, true, 1, SPC::RewardCardLook::Locked, texts.lockedRewardText},
        {1, true, true, false, 2, SPC::RewardCardLook::Claimed, texts.activatePassRewardText},
    };
    for (const Case& c : cases) {
        const auto state = State(c.tier, c.claimed, c.locked, c.items);
        EXPECT_EQ(SPC::LookOf(*state), c.look) << c.tier << c.claimed << c.locked << c.items;
        EXPECT_EQ(SPC::CardTooltipText(*state, c.bought, texts), c.tooltip)
            << c.tier << c.claimed << c.locked;
    }
}

TEST(SeasonPassWidgetRulesTest, TheProgressWidgetShowsPointsTheCompletedLookOrTheVaultsStep) {
    struct Case {
        SPC::SeasonPassProgressBarData data;
        std::string text;
        float fill;
        std::string next;
        bool vault;
    };
    auto data = [](std::int32_t points, std::int32_t required, bool vault, std::int32_t current,
                   std::int32_t next) {
        SPC::SeasonPassProgressBarData d;
        d.CurrentStagePoints = points;
        d.RequiredPointsForNextStage = required;
        d.ShowVaultProgress = vault;
        d.CurrentStage = current;
        d.NextStage = next;
        return d;
    };
    // The first row divides points by the requirement, 40 / 100 = 0.4. The second has a
    // requirement of 0, which gives a full bar and the completed text instead of a division, and
    // its stage label reads 10, one above the 9 passed in. The vault row shows its own fraction,
    // 20 / 50 = 0.4, but keeps 9 as the label.
    const Case cases[] = {
        {data(40, 100, false, 3, 4), "40 / 100", 0.4f, "4", false},
        {data(0, 0, false, 9, 9), "Completed!", 1.0f, "10", false},
        {data(20, 50, true, 9, 9), "20 / 50", 0.4f, "9", true},
    };
    for (const Case& c : cases) {
        const SPC::SeasonPassProgressDisplay shown = SPC::ProgressDisplay(c.data, "Completed!");
        EXPECT_EQ(shown.barText, c.text);
        EXPECT_FLOAT_EQ(shown.fill, c.fill);
        EXPECT_EQ(shown.nextStageText, c.next);
        EXPECT_EQ(shown.showVault, c.vault);
        // The normal and the vault parts exclude each other, so exactly one of them is visible.
        EXPECT_EQ(shown.showNormal, !c.vault);
    }
}

TEST(SeasonPassFillTest, TheBarRunsThroughAFullBarPerStagePassed) {
    // No stage was passed, so the bar makes one move from 0.2 to 0.5 and takes the full duration
    // of 1.
    auto steps = SPC::FillSteps(0, 0.2f, 0.5f, 1.0f);
    ASSERT_EQ(steps.size(), 1u);
    EXPECT_FLOAT_EQ(steps[0].from, 0.2f);
    EXPECT_FLOAT_EQ(steps[0].to, 0.5f);
    EXPECT_FLOAT_EQ(steps[0].duration, 1.0f);
    // One stage passed needs two moves: fill up the old stage, then start the new one from empty.
    steps = SPC::FillSteps(1, 0.6f, 0.3f, 1.0f);
    ASSERT_EQ(steps.size(), 2u) << "no full bar in between";
    steps = SPC::FillSteps(2, 0.6f, 0.3f, 1.0f);
    ASSERT_EQ(steps.size(), 3u);
    // Two stages passed add one complete bar in the middle: 0.6 to 1, 0 to 1, 0 to 0.3. With
    // several moves each takes half the given duration, so these three last 1.5 in total, longer
    // than the 1.0 asked for.
    const float expected[][3] = {{0.6f, 1, 0.5f}, {0, 1, 0.5f}, {0, 0.3f, 0.5f}};
    for (std::size_t i = 0; i < steps.size(); ++i) {
        EXPECT_FLOAT_EQ(steps[i].from, expected[i][0]) << i;
        EXPECT_FLOAT_EQ(steps[i].to, expected[i][1]) << i;
        EXPECT_FLOAT_EQ(steps[i].duration, expected[i][2]) << i;
    }
}

// Keeps the stored text in memory and open to the test. An empty text counts as a missing entry,
// so saving an empty string and deleting look the same.
struct MemoryString final : KorvaneModules::KorvanePrefs::ILocalStorageString {
    void Save(const std::string& data) override { text = data; }
    std::string Load() override { return text; }
    bool Exists() override { return !text.empty(); }
    void Delete() override { text.clear(); }
    std::string text;
};

TEST(SeasonPassReminderStorageTest, TheTimeRoundTripsAndAMissingOrUnreadableEntryReadsAsNever) {
    auto text = std::make_shared<MemoryString>();
    SPC::SeasonPassReminderStorage storage(
        std::make_shared<KorvaneModules::KorvanePrefs::LocalStorageJSONObject<SPC::SeasonPassReminderState>>(
            text));
    // Nothing has been saved yet, and the earliest possible time stands for "never reminded".
    EXPECT_EQ(storage.GetLastRemindedTime(), std::chrono::system_clock::time_point::min());
    // A whole number of seconds, so the equality below does not depend on how finely the stored
    // form keeps time.
    const auto when = std::chrono::system_clock::time_point(std::chrono::seconds(1'800'000'000));
    storage.SetRemindedAt(when);
    // The key name is part of what stays on a player's device. Renaming it would make times that
    // are already stored unreadable.
    EXPECT_NE(text->text.find("remindedAt"), std::string::npos) << text->text;
    EXPECT_EQ(storage.GetLastRemindedTime(), when);
    // Damaged text is written past the storage object. Reading it must give "never" again and must
    // not throw.
    text->text = "{not json";
    EXPECT_EQ(storage.GetLastRemindedTime(), std::chrono::system_clock::time_point::min());
}

// Reward widgets from the shipped template, named and counted by their item; none for "Unknown".
struct Widgets final : Client::Rewards::IRewardWidgetFactory {
    Client::Rewards::RewardWidget* GetConfiguredRewardWidget(const GI::GameItemId& id,
                                                             std::int32_t amount) override {
        if (id.ItemName() == "Unknown") return nullptr;
        // A copy that could not be made, or one without the widget component, comes out as null,
        // the same answer as for "Unknown".
        Engine::GameObject* copy = Engine::Object::Instantiate(Client::Rewards::RewardWidgetTemplatePath);
        auto* widget = copy ? copy->GetComponent<Client::Rewards::RewardWidget>() : nullptr;
        if (widget) widget->Refresh({amount, nullptr, std::nullopt, id.ItemName()});
        return widget;
    }
};

// The item widgets under an object, as "name amount".
std::vector<std::string> ItemWidgets(Engine::GameObject* under) {
    // Looks at direct children alone, in child order. Widgets nested deeper, such as those inside
    // a package, are not listed, and a null parent gives an empty list.
    std::vector<std::string> shown;
    if (under == nullptr) return shown;
    for (int i = 0; i < under->transform()->childCount(); ++i) {
        auto* widget = under->transform()->GetChild(i)->GetComponent<Client::Rewards::RewardWidget>();
        if (widget != nullptr) shown.push_back(widget->nameLabel->text() + " " + widget->amountLabel->text());
    }
    return shown;
}

// Creates cards from the shipped assets while the controllers that serve them are alive, and
// destroys the cards after each test.
class SeasonPassCardTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Card animations run as fibers, and attaching the controller to this player is what lets
        // StepSeconds advance them.
        Fibers::FiberCtrl::AttachTo(player);
        SPC::RegisterSeasonPassTemplates();
    }
    void TearDown() override {
        // Objects that died during the test are skipped. The rest are destroyed at once, while the
        // player and the controllers still exist, because TearDown runs before the fixture's
        // members are destroyed.
        for (Engine::GameObject* made : made_)
            if (Engine::IsAlive(made)) Engine::Object::DestroyImmediate(made);
        Fibers::FiberCtrl::Detach();
    }
    // Remembers the object for TearDown. A card that could not be created is returned as null,
    // which is why tests assert on it before use.
    SPC::SeasonPassRewardCard* Card() {
        SPC::SeasonPassRewardCard* card = assets->Model()->CreateSeasonPassRewardFreeCard();
        if (card) made_.push_back(card->gameObject());
        return card;
    }
    // Reads the object's own flag and not that of its parents, so a part inside a hidden parent
    // still counts as shown.
    static bool Shown(const Engine::Ref<Engine::GameObject>& object) {
        return object && object->activeSelf();
    }
    // For components the question goes to the game object they sit on.
    template <class T> static bool Shown(const Engine::Ref<T>& c) {
        return c && c->gameObject()->activeSelf();
    }

    TestSupport::GameResources resources;
    Engine::Player player;
    std::shared_ptr<Purchaser> purchaser = std::make_shared<Purchaser>();
    std::shared_ptr<Widgets> widgets = std::make_shared<Widgets>();
    // The tests do not call the two controllers below. They work by existing while cards are
    // created, handing the widgets and the purchaser to them. Both take members declared above, so
    // the order of declaration matters.
    SPC::SeasonPassCardTooltipLifecycleController tooltips{widgets, purchaser};
    Client::Rewards::RewardPackageWidgetController packages{
        widgets, std::make_shared<Client::Rewards::RewardPackageIconProvider>()};
    std::shared_ptr<SPC::SeasonPassProgressionFeatureAssets> assets = SeasonPassTesting::ShippedAssets();

private:
    std::vector<Engine::GameObject*> made_;
};

TEST_F(SeasonPassCardTest, AFirstStateIsSetAtOnceAndLaterOnesAnimateOnlyAClaimOrAnUnlock) {
    auto* claimedFirst = Card();
    ASSERT_NE(claimedFirst, nullptr);
    // The card has no earlier state to move away from, so the claimed look is in place when the
    // call returns.
    claimedFirst->UpdateVisuals(State(0, true, false));
    EXPECT_TRUE(Shown(claimedFirst->claimedVisuals));
    EXPECT_TRUE(Shown(claimedFirst->darkOverlay));
    EXPECT_FALSE(Shown(claimedFirst->claimButtonPivot));
    EXPECT_FALSE(claimedFirst->IsAnimating()) << "a first state is never animated";

    // An unclaimed reward without items has nothing to press: it keeps the default look and shows
    // neither button nor package.
    auto* empty = Card();
    empty->UpdateVisuals(State(0, false, false, 0));
    EXPECT_TRUE(Shown(empty->defaultVisuals));
    EXPECT_FALSE(Shown(empty->claimButtonPivot));
    EXPECT_FALSE(Shown(empty->rewardPackageWidget));

    auto* card = Card();
    card->UpdateVisuals(State(0, false, true));
    EXPECT_TRUE(Shown(card->lockVisuals));
    EXPECT_FALSE(Shown(card->claimButtonPivot));
    // From locked to claimable the lock goes and the button appears within the call, with no time
    // stepped in between.
    card->UpdateVisuals(State(0, false, false));
    EXPECT_FALSE(Shown(card->lockVisuals)) << "reached while the screen is open";
    EXPECT_TRUE(Shown(card->claimButtonPivot));
    EXPECT_FALSE(card->IsAnimating());

    // This card was claimable a moment ago, so the change to claimed plays an animation. The
    // button stops reacting right away and not when the animation ends.
    card->UpdateVisuals(State(0, true, false));
    EXPECT_TRUE(card->IsAnimating());
    EXPECT_FALSE(card->claimButtonPivot->IsInteractable());
    // The same state arriving again in mid-animation must not disturb it: the checks below expect
    // the normal end state.
    card->UpdateVisuals(State(0, true, false));
    // One second of stepped time is enough for the whole claim animation.
    TestSupport::StepSeconds(player, 1.0);
    EXPECT_FALSE(card->IsAnimating());
    EXPECT_TRUE(Shown(card->claimedVisuals));
    // The checkmark is scaled during the animation, so an end value other than 1 would leave it at
    // the wrong size.
    EXPECT_FLOAT_EQ(card->claimedVisuals->transform()->localScale().x, 1.0f) << "the checkmark grew back";
    // Shrunk away, the button's label would still draw as a dot: the button is gone.
    EXPECT_FALSE(Shown(card->claimButtonPivot));
    EXPECT_NEAR(card->darkOverlay->color().a, 0.55f, 1e-4f) << "faded in to the template's alpha";
}

TEST_F(SeasonPassCardTest, ATapClaimsAOneItemRewardAndOpensTheTooltipOfSeveral) {
    auto* single = Card();
    std::vector<SP::SeasonPassRewardIdentifier> pressed;
    Engine::Subscription a = single->OnClaimButtonPressed().Subscribe(
        [&](const SP::SeasonPassRewardIdentifier& id) { pressed.push_back(id); });
    single->UpdateVisuals(State(0, false, false));
    // ShowTooltip is what a tap on the card calls. With one claimable item it raises the claim
    // signal with the reward's id, and the tooltip stays closed.
    single->ShowTooltip();
    ASSERT_EQ(pressed.size(), 1u);
    EXPECT_EQ(pressed[0], SP::SeasonPassRewardIdentifier(3, 0));
    EXPECT_FALSE(single->cardTooltip->IsOpen());

    auto* several = Card();
    // Three items in a locked tier 1 reward: the tap opens the list instead, and the text asks for
    // the pass because nothing has been bought.
    several->UpdateVisuals(State(1, false, true, 3));
    several->ShowTooltip();
    EXPECT_TRUE(several->cardTooltip->IsOpen());
    EXPECT_EQ(several->cardTooltip->ListedItems(), 3u);
    EXPECT_EQ(ItemWidgets(several->cardTooltip->layoutGroup.get()),
              (std::vector<std::string>{"Coin 10", "Booster 20", "Coin 30"}));
    EXPECT_EQ(several->cardTooltip->tooltipText->text(), SPC::SeasonPassTooltipTexts().activatePassRewardText)
        << "the purchaser reached the tooltip as it woke";
    purchaser->bought = true;
    // Setting the flag alone changes nothing on screen. Updating with an equal state makes the
    // open tooltip choose its text again.
    several->UpdateVisuals(State(1, false, true, 3));
    EXPECT_EQ(several->cardTooltip->tooltipText->text(), SPC::SeasonPassTooltipTexts().lockedRewardText);
    // The subscription belongs to the first card, so this shows that it did not fire a second
    // time.
    EXPECT_EQ(pressed.size(), 1u);
}

// The card shows one item as its item widget and several as a package; the tooltip lists each item
// that has a widget.
TEST_F(SeasonPassCardTest, TheCardShowsItsItemsAsWidgetsAndTheTooltipListsThoseThatHaveOne) {
    auto* single = Card();
    single->UpdateVisuals(State(0, false, false));
    ASSERT_TRUE(Shown(single->rewardPackageWidget));
    // A single item's widget sits directly under the package widget's object, where ItemWidgets
    // can find it.
    EXPECT_EQ(ItemWidgets(single->rewardPackageWidget->gameObject()), std::vector<std::string>{"Coin 10"});
    EXPECT_FALSE(single->cardTooltip->layoutGroup->activeSelf()) << "one item lists nothing";

    auto* several = Card();
    auto package = std::make_shared<GI::GameItemsPackage>();
    package->Items = {{Coin, 5}, {GI::GameItemId("Inventory", "Unknown"), 1}, {Booster, 2}};
    // The middle item has no widget. The tooltip has to leave it out and keep the others in order,
    // with no gap and no null entry.
    several->UpdateVisuals(std::make_shared<SP::SeasonPassRewardState>(
        std::make_shared<SP::SeasonPassRewardIdentifier>(3, 0), false, false, package));
    Engine::Transform* shown = several->rewardPackageWidget->transform();
    // One child without a RewardWidget of its own means that the three items were drawn as one
    // package.
    ASSERT_EQ(shown->childCount(), 1);
    EXPECT_EQ(shown->GetChild(0)->GetComponent<Client::Rewards::RewardWidget>(), nullptr)
        << "several items show as a package, not as one of them";
    EXPECT_EQ(ItemWidgets(several->cardTooltip->layoutGroup.get()),
              (std::vector<std::string>{"Coin 5", "Booster 2"}));
    several->UpdateVisuals(State(0, false, false, 2));
    // Old rows have to be gone when UpdateVisuals returns, because the children are counted
    // immediately. Rows left over would make the list longer than two.
    EXPECT_EQ(ItemWidgets(several->cardTooltip->layoutGroup.get()),
              (std::vector<std::string>{"Coin 10", "Booster 20"}))
        << "a new state refills the list";
}

// The float-away the card asks for: its items from its pivot for a second; it runs in the claim.
struct FloatAways final : KorvaneModules::RewardGiver::IRewardFlowFactory {
    struct Flow final : KorvaneModules::RewardGiver::IFloatAwayRewardFlow {
        // Holds a reference to the factory's counter, so the factory has to outlive any flow it
        // made.
        explicit Flow(int& frames) : frames_(frames) {}
        Fibers::Routine Run() override {
            // Spread over three frames, so the counter reaches 3 only if the caller keeps stepping
            // the routine.
            for (int i = 0; i < 3; ++i) {
                ++frames_;
                co_yield nullptr;
            }
        }
        int& frames_;
    };
    // The card's claim goes through the float-away flow alone, so the general flow can stay null.
    std::shared_ptr<KorvaneModules::RewardGiver::IRewardFlow>
    CreateFlow(std::shared_ptr<const KorvaneModules::RewardGiver::RewardFlowData>) override {
        return nullptr;
    }
    std::shared_ptr<KorvaneModules::RewardGiver::IFloatAwayRewardFlow>
    CreateFloatAwayFlow(std::vector<GI::GameItemAmount> rewards, Engine::Transform* anchor, float duration,
                        std::optional<float> travelHeight, std::optional<float> iconScale) override {
        // Travel height and icon scale are folded into one flag, since the test asks only whether
        // the card set either of them.
        calls.push_back(
            {std::move(rewards), anchor, duration, travelHeight.has_value() || iconScale.has_value()});
        return std::make_shared<Flow>(frames);
    }
    struct Call {
        std::vector<GI::GameItemAmount> rewards;
        Engine::Transform* anchor;
        float duration;
        bool sized;
    };
    std::vector<Call> calls;
    int frames = 0;
};

TEST_F(SeasonPassCardTest, AClaimFloatsTheItemsAwayFromTheCardsPivotOnceAndNothingFloatsForAnEmptyReward) {
    auto floats = std::make_shared<FloatAways>();
    // Made before the card so that it is already there when the card is created, like the
    // fixture's controllers.
    SPC::SeasonPassRewardCardLifecycleHandler cards(SPC::SeasonPassCardClaimRewardFlow(floats));
    auto* card = Card();
    ASSERT_NE(card, nullptr);
    ASSERT_NE(card->rewardAnimationPivot.get(), nullptr);
    // The claimable state has to come first. A card whose first state is claimed skips the
    // animation, and nothing would float.
    card->UpdateVisuals(State(0, false, false, 2));
    card->UpdateVisuals(State(0, true, false, 2));
    TestSupport::StepSeconds(player, 1.0);
    ASSERT_EQ(floats->calls.size(), 1u);
    const auto& call = floats->calls[0];
    EXPECT_EQ(call.anchor, card->rewardAnimationPivot.get());
    EXPECT_FLOAT_EQ(call.duration, 1.0f);
    EXPECT_FALSE(call.sized) << "no travel height or icon scale of its own";
    // Items and amounts arrive as they stand in the package, in the same order.
    EXPECT_EQ(call.rewards, (std::vector<GI::GameItemAmount>{{Coin, 10}, {Booster, 20}}));
    EXPECT_EQ(floats->frames, 3) << "run to its end inside the claim";

    auto* empty = Card();
    // The same two states with no items: the claim still goes through, but the factory is not
    // asked for a flow, so the count stays at 1.
    empty->UpdateVisuals(State(0, false, false, 0));
    empty->UpdateVisuals(State(0, true, false, 0));
    TestSupport::StepSeconds(player, 1.0);
    EXPECT_EQ(floats->calls.size(), 1u) << "nothing to float";
    // Without a factory there is no claim flow at all, rather than one that fails when it runs.
    EXPECT_EQ(SPC::SeasonPassCardClaimRewardFlow(nullptr), nullptr);
}

// A theme bundle as the asset model sees it: the stage and the main view, named as the theme names them.
class SeasonPassAssetModelTest : public testing::Test {
protected:
    // Maps the names a theme uses to the registered templates. The model already holds the bundle
    // at this point and looks names up when asked, so templates added here are found.
    SeasonPassAssetModelTest() {
        Fibers::FiberCtrl::AttachTo(player);
        SPC::RegisterSeasonPassTemplates();
        bundle->AddTemplate("SeasonPassRewardStage", SPC::StageTemplate);
        bundle->AddTemplate("SeasonPassMainView", SPC::MainViewTemplate);
        bundle->AddTemplate("SeasonPassRewardFreeCard", SPC::FreeCardTemplate);
        bundle->AddTemplate("SeasonPassGameItem", SPC::GameItemTemplate);
    }
    // Runs before the members are destroyed, so the copies go while the player is still there.
    ~SeasonPassAssetModelTest() override {
        for (Engine::GameObject* made : made_)
            if (Engine::IsAlive(made)) Engine::Object::DestroyImmediate(made);
        Fibers::FiberCtrl::Detach();
    }
    // Notes a created copy for clean-up. The stage must not pass through here: the model returns
    // the template itself, and destroying that would take it away from later users.
    template <class T> T* Keep(T* made) {
        if (made) made_.push_back(made->gameObject());
        return made;
    }

    TestSupport::GameResources resources;
    Engine::Player player;
    std::shared_ptr<KorvaneModules::AssetModels::ViewAssetBundle> bundle =
        std::make_shared<KorvaneModules::AssetModels::ViewAssetBundle>();
    int modified = 0;
    // Declared after the bundle and the counter, because it takes the one and its modifier writes
    // to the other.
    SPC::SeasonPassAssetModel model{bundle, [this](Engine::GameObject*) { ++modified; }};

private:
    std::vector<Engine::GameObject*> made_;
};

TEST_F(SeasonPassAssetModelTest, CreatesNewInstancesButHandsOutTheStageTemplateItself) {
    SPC::SeasonPassStage* stage = model.GetSeasonPassRewardStage();
    ASSERT_NE(stage, nullptr);
    // The same pointer on a second call, equal to the loaded template below, shows that no copy is
    // made. A change to this stage is a change to the template.
    EXPECT_EQ(model.GetSeasonPassRewardStage(), stage) << "the template, not a copy";
    EXPECT_EQ(stage->gameObject(), Engine::ObjectTemplates::Load(SPC::StageTemplate));

    SPC::SeasonPassRewardCard* first = Keep(model.CreateSeasonPassRewardFreeCard());
    SPC::SeasonPassRewardCard* second = Keep(model.CreateSeasonPassRewardFreeCard());
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first->gameObject(), second->gameObject());

    // The main view's sub path has a folder; only its file name names the theme's object.
    EXPECT_NE(Keep(model.CreateSeasonPassMainView()), nullptr);
    // Unlike the stage, the game item is copied, so a caller may change it freely and the template
    // stays as it was.
    Engine::UI::RectTransform* item = Keep(model.CreateSeasonPassGameItem());
    ASSERT_NE(item, nullptr);
    EXPECT_NE(item->gameObject(), Engine::ObjectTemplates::Load(SPC::GameItemTemplate));
    // Two stage requests, two cards, one main view and one game item make 6. Asking for the stage
    // again counts again, even though the same object comes back.
    EXPECT_EQ(modified, 6) << "the modifier runs on every template loaded";

    // Looked up by the interface a root component implements.
    EXPECT_THROW(model.GetAssetImplementingType<FeaturesCommon::ProgressionFeature::ProgressionFeatureButton>(
                     "SeasonPassGameItem.prefab"),
                 System::InvalidOperationException);
    // The stage's root does carry the requested component, so the lookup returns the same template
    // as before. The game item's root has no such button, which is why the request above throws.
    // The path ends in ".prefab" while the bundle's name does not.
    EXPECT_EQ(model.GetAssetImplementingType<SPC::SeasonPassStage>("SeasonPassRewardStage.prefab"), stage);
}

TEST_F(SeasonPassAssetModelTest, TheTwinsLoadOverFramesAndGiveWhatTheDirectOperationsGive) {
    // The routines have no return value to read, so each writes into a result object that it
    // shares with the test. The value is meaningful once the fiber has ended.
    auto stage = std::make_shared<Fibers::EnumeratorResult<SPC::SeasonPassStage*>>();
    auto view = std::make_shared<Fibers::EnumeratorResult<SPC::SeasonPassMainView*>>();
    auto item = std::make_shared<Fibers::EnumeratorResult<Engine::UI::RectTransform*>>();
    Fibers::Fiber loadStage(model.GetSeasonPassRewardStageAsync(stage));
    Fibers::Fiber loadView(model.CreateSeasonPassMainViewAsync(view));
    Fibers::Fiber loadItem(model.CreateSeasonPassGameItemAsync(item));
    // Three frames are enough for all three loads, which advance side by side on the same player.
    for (int frame = 0; frame < 3; ++frame)
        player.Step(1.0 / 60);
    EXPECT_TRUE(loadStage.IsTerminated());
    EXPECT_TRUE(loadView.IsTerminated());
    EXPECT_TRUE(loadItem.IsTerminated());
    // The slow path ends at the very same stage template. It is compared without Keep, while the
    // two created copies are kept for clean-up.
    EXPECT_EQ(stage->value, model.GetSeasonPassRewardStage());
    EXPECT_NE(Keep(view->value), nullptr);
    EXPECT_NE(Keep(item->value), nullptr);
}

TEST_F(SeasonPassAssetModelTest, AThemeWithoutATemplateRaisesNamingTheObject) {
    auto old = std::make_shared<KorvaneModules::AssetModels::ViewAssetBundle>();
    old->AddTemplate("SeasonPassStage", SPC::StageTemplate); // the stage under another name
    // An empty modifier is accepted, so a theme without adjustments needs no placeholder function.
    SPC::SeasonPassAssetModel without(old, {});
    try {
        without.GetSeasonPassRewardStage();
        FAIL() << "a missing stage must raise";
    } catch (const std::exception& error) {
        // The message names the object the model looked for, which tells a theme's author what to
        // add. The similar name in the bundle is not accepted in its place.
        EXPECT_STREQ(error.what(), "Null object loaded from asset bundle : SeasonPassRewardStage");
    }
    // No template was added for the end view either, and creating a copy raises just as handing
    // out a template does.
    EXPECT_THROW(without.CreateSeasonPassEndView(), std::exception);
}

} // namespace
} // namespace SeasonPassScreensTest
