// The booted game composes the last-chance answer over its feature manager, and the general
// inbox that the profile inbox fills on demand.

#include "core/di/DIContainer.h"
#include "liveops/inbox/Inbox.h"
#include "liveops/last_chance_sale/LastChance.h"
#include "tests/app/composition/BootedGame.h"

#include <gtest/gtest.h>

namespace InboxAndLastChanceBootTest {

using namespace KorvaneModules;

class Item final : public Inbox::IInboxItem {
public:
    std::string ItemType() const override { return "life"; }
    Inbox::InboxItemSender Sender() const override { return {}; }
    std::string Id() const override { return "life-1"; }
    void Consume() override {}
};

// Hands out the same shared item on every call, so the test can compare what the inbox holds with
// it by identity.
class Provider final : public Inbox::IInboxItemProvider {
public:
    std::vector<std::shared_ptr<Inbox::IInboxItem>> GetInboxItems() override { return {item}; }
    std::shared_ptr<Inbox::IInboxItem> item = std::make_shared<Item>();
};

class InboxAndLastChanceBootTest : public BootedGameTesting::BootedGameTest {
protected:
    InboxAndLastChanceBootTest() : BootedGameTest("inbox-last-chance-boot-test") {}
};

TEST_F(InboxAndLastChanceBootTest, TheGameHoldsTheLastChanceAndOneInbox) {
    auto* boot = Boot();
    ASSERT_FALSE(failed);
    ASSERT_TRUE(IsReadyToPlay());
    auto& resolver = boot->DIContainer()->Resolver();

    auto lastChance = resolver.Resolve<LastChanceSale::ILastChance>();
    ASSERT_NE(lastChance, nullptr);
    // An instance that never ends has no window after its end, however long the configured one.
    FeatureManager::DataClasses::ActivatedFeatureInstanceData neverEnding;
    neverEnding.FeatureInstanceActivationData =
        std::make_shared<FeatureManager::DataClasses::FeatureInstanceActivationData>(
            std::make_shared<FeatureManager::DataClasses::FeatureData>(), 0);
    // The window passed in is not zero, so the false answer cannot be put down to an empty window.
    EXPECT_FALSE(lastChance->IsLastChance(neverEnding, {true, 3600}));

    // The two are resolved separately: an item that goes in through the synchronizer and shows in
    // the inbox proves that they work on the same one.
    auto synchronizer = resolver.Resolve<Inbox::IInboxItemSynchronizer>();
    auto inbox = resolver.Resolve<Inbox::IInbox>();
    ASSERT_NE(synchronizer, nullptr);
    ASSERT_NE(inbox, nullptr);
    int updated = 0;
    // Subscribed before the provider is registered, so the final count of 1 covers registering and
    // synchronizing together. The subscription is declared after the counter it captures by
    // reference, so it is destroyed first.
    auto subscription = inbox->InboxUpdated().Subscribe([&] { ++updated; });
    auto provider = std::make_shared<Provider>();
    synchronizer->RegisterProvider(provider);
    synchronizer->Synchronize();
    // Stops the test on an empty inbox, where front() would be undefined.
    ASSERT_EQ(inbox->GetAll().size(), 1u);
    EXPECT_EQ(inbox->GetAll().front(), provider->item);
    EXPECT_EQ(updated, 1);
}

} // namespace InboxAndLastChanceBootTest
