/*
 * Runs a GameItemsSystem with two recording consumers, one plain and one that can also count and
 * withdraw, and checks what the distributor hands to them. An amount goes to the consumer
 * registered for its domain, while older handlers claim items by type and the rest is distributed
 * as usual. The fixture registers both consumers for each test and keeps pointers to the same
 * objects, so the tests read the results straight from the consumers' recorded lists.
 */
#include "economy/items/distribution/GameItemsDistributor.h"

#include "tests/support/LogCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace GameItemsDistributorTest {

namespace {

using namespace KorvaneModules::GameItems;
using ::testing::ElementsAre;

// A consumer that records what it was given, optionally countable and withdrawable.
class RecordingConsumer : public IGameItemConsumer {
public:
    explicit RecordingConsumer(std::string domain) : domain_(std::move(domain)) {}
    const std::string& DomainId() const override { return domain_; }
    // Accepts everything. The two lists grow together, so the origin at an index belongs to the
    // amount at that index.
    bool TryConsumeGameItem(const GameItemAmount& amount, const std::optional<std::string>& origin) override {
        received.push_back(amount);
        origins.push_back(origin);
        return true;
    }
    // Returns the history of grants, not totals by item, so the distributor's combined list can be
    // compared entry by entry.
    std::vector<GameItemAmount> GetAllGameItems() override { return received; }

    std::vector<GameItemAmount> received;
    std::vector<std::optional<std::string>> origins;

private:
    std::string domain_;
};

// Counting and withdrawing are separate interfaces that the plain consumer lacks, which lets the
// tests tell a domain without a consumer from a consumer without the ability.
class CountingConsumer final : public RecordingConsumer, public ICountable, public IWithdrawable {
public:
    using RecordingConsumer::RecordingConsumer;
    // A fixed amount for any item, unrelated to what was received or withdrawn.
    std::int32_t GetAmount(const GameItemId&) override { return 42; }
    // The limit is inclusive and Withdraw does not lower it: 42 passes, 43 does not.
    bool CanWithdraw(const GameItemAmount& amount) override { return amount.Amount <= 42; }
    void Withdraw(const GameItemAmount& amount) override { withdrawn.push_back(amount); }
    std::vector<GameItemAmount> withdrawn;
};

GameItemAmount Amount(const char* domain, const char* item, std::int32_t amount) {
    return GameItemAmount(GameItemId(domain, item), amount);
}

class GameItemsDistributorTest : public ::testing::Test {
protected:
    // The members below are initialised before this body runs, so the registry and both consumers
    // already exist here.
    GameItemsDistributorTest() {
        system.gameItemConsumerRegistry->Register(inventory);
        system.gameItemConsumerRegistry->Register(seasonPass);
    }
    GameItemsSystem system;
    std::shared_ptr<CountingConsumer> inventory = std::make_shared<CountingConsumer>("Inventory");
    std::shared_ptr<RecordingConsumer> seasonPass = std::make_shared<RecordingConsumer>("SeasonPass2");
};

TEST_F(GameItemsDistributorTest, DistributesInOrderAndSkipsUnknownDomainsWithAWarning) {
    TestSupport::LogCapture log;
    GameItemsPackage package;
    package.Items = {Amount("Inventory", "Coin", 100), Amount("Nowhere", "Thing", 5),
                     Amount("Inventory", "Star", 2)};
    system.gameItemsDistributor->Distribute(GameItemsDistributionPackage(package, "LevelWin"));
    // The unknown domain stands in the middle of the package, so the star's arrival shows that a
    // skipped grant does not end the distribution.
    EXPECT_THAT(inventory->received, ElementsAre(package.Items[0], package.Items[2]));
    EXPECT_THAT(inventory->origins, ElementsAre("LevelWin", "LevelWin"));
    EXPECT_THAT(log.Warnings(),
                ElementsAre("Skipped a grant no consumer takes: Nowhere|Thing x5 (LevelWin)"));

    system.gameItemsDistributor->Distribute(std::vector<GameItemAmount>{Amount("SeasonPass2", "Points", 3)});
    ASSERT_EQ(seasonPass->origins.size(), 1u);
    EXPECT_EQ(seasonPass->origins[0], std::nullopt) << "a list without a tag reaches consumers untagged";

    EXPECT_THAT(system.gameItemsDistributor->GetAllGameItems(),
                ElementsAre(package.Items[0], package.Items[2], Amount("SeasonPass2", "Points", 3)));
}

TEST_F(GameItemsDistributorTest, ASecondConsumerOfADomainIsRefused) {
    try {
        system.gameItemConsumerRegistry->Register(std::make_shared<RecordingConsumer>("Inventory"));
        // Reached if the second registration does not throw, in which case the test must fail.
        FAIL() << "registered twice";
    } catch (const System::ArgumentException& e) {
        EXPECT_STREQ(e.what(), "The domain `Inventory` is already registered");
    }
    // The refused consumer leaves the registry as it was, with the two from the fixture.
    EXPECT_EQ(system.gameItemConsumerRegistry->GetAll().size(), 2u);
}

TEST_F(GameItemsDistributorTest, CountingAndWithdrawingNeedAConsumerThatCan) {
    auto& distributor = *system.gameItemsDistributor;
    EXPECT_EQ(distributor.GetAmount(GameItemId("Inventory", "Coin")), 42);
    // -1 means that nobody can tell, which differs from a count of 0. The answer is the same for a
    // domain without a consumer and for a consumer that cannot count.
    EXPECT_EQ(distributor.GetAmount(GameItemId("Nowhere", "Coin")), -1);
    EXPECT_EQ(distributor.GetAmount(GameItemId("SeasonPass2", "Points")), -1);
    // Taking items needs no more than a registered consumer; counting and withdrawing are not
    // required.
    EXPECT_TRUE(distributor.CanHandle(Amount("SeasonPass2", "Points", 1)));
    EXPECT_FALSE(distributor.CanHandle(Amount("Nowhere", "Points", 1)));

    EXPECT_TRUE(distributor.CanWithdraw(Amount("Inventory", "Coin", 42)));
    EXPECT_FALSE(distributor.CanWithdraw(Amount("Inventory", "Coin", 43)));
    // Asking about a consumer that cannot withdraw gives false, while the actual withdrawal below
    // throws.
    EXPECT_FALSE(distributor.CanWithdraw(Amount("SeasonPass2", "Points", 1)));
    distributor.Withdraw(Amount("Inventory", "Coin", 5));
    EXPECT_THAT(inventory->withdrawn, ElementsAre(Amount("Inventory", "Coin", 5)));

    // Unlike a grant, which is skipped with a warning, a withdrawal that nobody can carry out
    // throws, and the message tells the two reasons apart.
    struct Case {
        const char* domain;
        const char* message;
    };
    for (const Case& c :
         {Case{"Nowhere", "No consumer found for domain 'Nowhere'."},
          Case{"SeasonPass2", "Consumer for domain 'SeasonPass2' does not implement IWithdrawable."}}) {
        try {
            distributor.Withdraw(Amount(c.domain, "Points", 1));
            // ADD_FAILURE lets the loop go on to the next case, where FAIL would leave the test.
            ADD_FAILURE() << c.domain;
        } catch (const MissingConsumerException& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

// An older handler of some items: it sees the whole list of what any handler supports.
class LegacyHandler final : public ISupportedGameItems {
public:
    // The domain of an amount reaches the handler as the item's type, so this claims the amounts
    // made with the domain "Legacy".
    bool IsItemSupported(const GameItem& item) override { return item.ItemType == "Legacy"; }
    void GiveItems(const std::vector<GameItem>& items, const PurchaseInfoDto& info) override {
        // Counts list entries and not quantities, and adds up over calls: Old x1 and Older x2 make
        // 2, not 3.
        given += static_cast<int>(items.size());
        tag = info.AnalyticsTag;
    }
    int given = 0;
    std::optional<std::string> tag;
};

TEST_F(GameItemsDistributorTest, OlderHandlersTakeTheirItemsAndTheRestIsDistributed) {
    auto handler = std::make_shared<LegacyHandler>();
    system.supportedGameItemsRegistry->RegisterSupportedGameItems(handler);
    // No consumer is registered for this domain, so the handler alone makes the answer true.
    EXPECT_TRUE(system.gameItemsDistributor->CanHandle(Amount("Legacy", "Old", 1)));
    GameItemsPackage package;
    package.Items = {Amount("Legacy", "Old", 1), Amount("Inventory", "Coin", 3),
                     Amount("Legacy", "Older", 2)};
    system.gameItemsDistributor->Distribute(GameItemsDistributionPackage(package, "Tag"));
    EXPECT_EQ(handler->given, 2);
    // The package's tag reaches an older handler through the purchase info, and a consumer as the
    // origin.
    EXPECT_EQ(handler->tag, "Tag");
    // The claimed items must not turn up here as well, and the coin between them must still
    // arrive.
    EXPECT_THAT(inventory->received, ElementsAre(Amount("Inventory", "Coin", 3)));
    EXPECT_THAT(inventory->origins, ElementsAre("Tag"));
}

} // namespace

} // namespace GameItemsDistributorTest
