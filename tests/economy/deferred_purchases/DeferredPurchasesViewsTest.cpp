// The deferred purchases' rewards view over its placeholder templates, and its picture.

#include "economy/deferred_purchases/DeferredPurchasesViews.h"

#include "boot/canvas_view_presentation/CanvasView.h"
#include "boot/canvas_view_presentation/ClientUISystemComposer.h"
#include "core/fibers/FiberCtrl.h"
#include "economy/items/catalogue/InventoryItemCatalogue.h"
#include "foundation/view_framework/IViewPresenter.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/loop/Screen.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "tests/support/ScreenshotCompare.h"
#include "tests/support/economy/RewardScene.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace DeferredPurchasesViewsTest {

namespace {

using namespace KorvaneModules::DeferredPurchases;

// The inventory's icon of each line, as the game's provider gives it.
class InventoryIcons final : public IDeferredRewardSpriteProvider {
public:
    // The lookup uses the item id alone; the amount plays no part in the choice of icon.
    std::shared_ptr<Engine::Sprite> GetSpriteForReward(const RewardLine& reward) override {
        return items.GetItemData(reward.ItemId).ItemIcon;
    }
    Client::InventoryItems::InventoryItemDataProvider items{
        std::make_shared<Client::InventoryItems::InventoryAssets>()};
};

// The same size sets the screen and is passed to the picture comparison, so the two uses must stay
// equal.
constexpr int kWidth = 270;
constexpr int kHeight = 585;

struct ViewWorld {
    ViewWorld() {
        // The final 0 keeps a value that is already set, so a driver chosen in the environment
        // wins. SDL reads the variable when its video part starts, which is why it is set first.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        Engine::Screen::SetResolution(kWidth, kHeight);
        RegisterDeferredPurchasesTemplates();
    }

    // Finds the view by the name of its instantiated copy and gives null when there is none, which
    // the tests use as proof that a view was destroyed or never made. Renaming the template breaks
    // this lookup.
    static DeferredPurchasesRewardsView* ShownView() {
        Engine::GameObject* object = Engine::GameObject::Find("DeferredPurchasesRewardsView(Clone)");
        return object != nullptr ? object->GetComponent<DeferredPurchasesRewardsView>() : nullptr;
    }
    // Collects the reward rows in child order, which is the order the tests index them by.
    // Children without the row component are skipped, and a missing container gives an empty list.
    static std::vector<DeferredPurchasesRewardItem*> Items(const DeferredPurchasesRewardsView& view) {
        std::vector<DeferredPurchasesRewardItem*> items;
        Engine::Transform* container = view.RewardsContainer();
        for (int i = 0; container != nullptr && i < container->childCount(); ++i)
            if (auto* item =
                    container->GetChild(i)->gameObject()->GetComponent<DeferredPurchasesRewardItem>())
                items.push_back(item);
        return items;
    }

    TestSupport::GameResources resources;
    Engine::Player player;
    // The composer result is a temporary; the shared pointer copied out of it keeps the presenter
    // alive for the factory.
    std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> presenter =
        ScreenManagement::ClientUISystemComposer(nullptr).viewPresenter;
    std::shared_ptr<InventoryIcons> sprites = std::make_shared<InventoryIcons>();
    std::shared_ptr<AssetModel> model = std::make_shared<AssetModel>();
    // Built from presenter, model and sprites, so it has to stay below them in the declaration
    // order.
    DeferredPurchasesViewFactory factory{presenter, std::make_shared<DeferredPurchasesViewAssets>(model),
                                         sprites};
};

TEST(DeferredPurchasesViewsTest, TheViewListsEachLineWithItsIconAndForwardsTheClaimUntilClosed) {
    ViewWorld world;
    // The three lines cover a large amount, a small one and zero. Life with 0 still gets a row of
    // its own, but the row's label is empty.
    auto instance =
        world.factory.Create({{"Coin", 1700}, {"BoosterPreLevel1", 3}, {"Life", 0}}, "Deferred Rewards");
    instance->Show();
    world.player.Step(1.0 / 60);
    auto* view = ViewWorld::ShownView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->titleLabel->text(), "Deferred Rewards");
    const auto items = ViewWorld::Items(*view);
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0]->amountLabel->text(), "1700");
    EXPECT_EQ(items[1]->amountLabel->text(), "3");
    EXPECT_EQ(items[2]->amountLabel->text(), "") << "an amount below 1 shows nothing";
    EXPECT_NE(items[0]->icon->sprite(), nullptr) << "the inventory's coin icon";

    // The view's button is pressed directly while the test listens on the instance, so a count of
    // 1 shows that the press travels through the instance's signal exactly once.
    int claims = 0;
    auto subscription = instance->OnClaimButtonClicked().Subscribe([&] { ++claims; });
    view->claimButton->onClick().Invoke();
    EXPECT_EQ(claims, 1);
    instance->Close();
    // The view object still exists after Close, merely inactive, so its button can be pressed
    // again; the count must stay at 1.
    view->claimButton->onClick().Invoke();
    EXPECT_EQ(claims, 1) << "a closed view no longer reports";
    EXPECT_FALSE(view->gameObject()->activeSelf());
    instance->Destroy();
    // The destroyed object is looked up only after another frame, because destruction is not
    // relied on to take effect within the call.
    world.player.Step(1.0 / 60);
    EXPECT_EQ(ViewWorld::ShownView(), nullptr);
}

// Asset lookups that may lose either template.
struct PartialAssets final : IDeferredPurchasesViewAssets {
    // Answers from its own model unless the flag for that template is off, so one test can lose
    // either template without touching what is registered.
    DeferredPurchasesRewardsView* GetDeferredPurchasesRewardsView() override {
        return hasView ? model.GetDeferredPurchasesRewardsView() : nullptr;
    }
    Engine::GameObject* GetDeferredPurchasesRewardItem() override {
        return hasItem ? model.GetDeferredPurchasesRewardItem() : nullptr;
    }
    AssetModel model;
    bool hasView = true;
    bool hasItem = true;
};

TEST(DeferredPurchasesViewsTest, MissingTemplatesGiveANullViewOrAViewWithoutItems) {
    ViewWorld world;
    auto assets = std::make_shared<PartialAssets>();
    DeferredPurchasesViewFactory factory{world.presenter, assets, world.sprites};
    // Changing the flag after the factory was built still works, because the factory holds the
    // same assets object and asks it during Create.
    assets->hasItem = false;
    auto withoutItems = factory.Create({{"Coin", 5}}, "Deferred Rewards");
    // Without the row template the reward lines cannot be listed, yet the view remains claimable,
    // so the player is not kept from finishing the flow.
    EXPECT_TRUE(withoutItems->CanBeClaimed());
    auto* view = ViewWorld::ShownView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->titleLabel->text(), "Deferred Rewards") << "shown with its title";
    EXPECT_TRUE(ViewWorld::Items(*view).empty());
    // The first view has to be gone before the next part, or the final lookup would find it and
    // wrongly report a view for the null instance.
    withoutItems->Destroy();
    world.player.Step(1.0 / 60);

    assets->hasView = false;
    auto none = factory.Create({{"Coin", 5}}, "Deferred Rewards");
    EXPECT_FALSE(none->CanBeClaimed()) << "the flow ends instead of waiting for a claim";
    EXPECT_EQ(ViewWorld::ShownView(), nullptr);
}

TEST(DeferredPurchasesViewsTest, TheRewardsViewPicture) {
    ViewWorld world;
    auto instance = world.factory.Create({{"Coin", 1700}, {"BoosterPreLevel1", 3}}, "Deferred Rewards");
    instance->Show();
    // Three frames of 1/60 s, 0.05 s in all, pass before the picture is compared, so it shows the
    // view after several updates and not in its first frame.
    for (int i = 0; i < 3; ++i)
        world.player.Step(1.0 / 60);
    TestSupport::ExpectScreenMatches("economy/screenshots", "deferred_purchases_rewards_view.png", kWidth,
                                     kHeight);
    instance->Close();
    instance->Destroy();
    // One more frame lets the destruction take effect while the world's resources and presenter
    // still exist.
    world.player.Step(1.0 / 60);
}

} // namespace

} // namespace DeferredPurchasesViewsTest
