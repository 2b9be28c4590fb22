/*
 * Checks that the adapters pass the current life count through and find sprite assets by catalogue
 * id. The test hands the composer a lives stub and a data provider over the inventory assets, then
 * asks through the two adapter members. It keeps its own pointer to the stub, so a count changed
 * there has to show in the adapter's next answer.
 */
#include "app/composition/GameAdapters.h"

#include "economy/items/catalogue/InventoryItemCatalogue.h"
#include "economy/items/lives/ILives.h"
#include "platform/engine/ui/SpriteAsset.h"
#include "tests/support/economy/RewardScene.h"

#include <gtest/gtest.h>

namespace GameAdaptersTest {

namespace {

class CountedLives final : public KorvaneModules::Lives::ILives {
public:
    std::int32_t count = 0;
    // Drops the callback, so an adapter that kept the count and waited for change events would
    // still answer 3 on the second read.
    Engine::Subscription SubscribeLifeCountChanged(std::function<void()>) override { return {}; }
    std::int32_t GetLivesCount() override { return count; }
    void FillAllLives(const KorvaneModules::Lives::LivesContext*) override {}
    void ConsumeOneLife(const KorvaneModules::Lives::LivesContext*) override {}
    bool IsOutOfLives() override { return count == 0; }
    std::int32_t LifeRegenerationMaxCount() override { return 5; }
    std::int32_t GetRegenerationTimeLeft() override { return 0; }
    bool HasUnlimitedLives() override { return false; }
    std::int32_t GetTimeLeftForUnlimitedLives() override { return 0; }
};

TEST(GameAdaptersTest, TheToolkitReadsTheLivesInForceAndTheItemsCatalogueSpriteAssets) {
    // Declared first, so it is destroyed last, after the adapters and the catalogue objects.
    TestSupport::GameResources resources;
    auto lives = std::make_shared<CountedLives>();
    Code::BootStrapping::GameAdaptersComposer adapters(
        lives, std::make_shared<Client::InventoryItems::InventoryItemDataProvider>(
                   std::make_shared<Client::InventoryItems::InventoryAssets>()));

    lives->count = 3;
    EXPECT_EQ(adapters.livesCount->GetLivesCount(), 3);
    lives->count = 1;
    EXPECT_EQ(adapters.livesCount->GetLivesCount(), 1) << "read on each call, never kept";

    const auto coin = adapters.itemSpriteAssets->GetItemSpriteAsset("Coin");
    ASSERT_NE(coin, nullptr) << "the coin's catalogue entry names the rich-text sprite asset";
    EXPECT_NE(adapters.itemSpriteAssets->GetItemSpriteAsset("Inventory|Coin"), nullptr);
    EXPECT_EQ(adapters.itemSpriteAssets->GetItemSpriteAsset("Star"), nullptr) << "no asset named";
    EXPECT_EQ(adapters.itemSpriteAssets->GetItemSpriteAsset("Unknown"), nullptr);
}

} // namespace

} // namespace GameAdaptersTest
