// The end-of-content provider over the real feature manager: meta data of the active instance,
// the instance's flags saved on every write, defaults without an instance.

#include "liveops/eoc_tournament/game/EocTournamentFeatureDataProvider.h"

#include "tests/liveops/feature_manager/FeatureManagerFixture.h"
#include "tests/support/UserSettingsStub.h"

namespace EocTournamentFeatureDataProviderTest {

namespace FM = KorvaneModules::FeatureManager;

namespace {

using namespace FeatureManagerTesting;
using namespace Client::EocTournament;
namespace TT = KorvaneModules::TieredTournament;

// The type string must match the one the second test passes to List. The template arguments name
// the records kept for an instance, its meta data and the whole type.
struct EocHandler final
    : TT::TieredTournamentFeatureHandlerBase<EocTournamentInstanceCustomData, EocTournamentMetaData,
                                             EocTournamentTypeCustomData> {
    std::string FeatureType() const override { return "eoc-tournament"; }
};

struct CountingSettings final : TestSupport::UserSettingsStub {
    // No stored settings object is handed out, since only the number of saves matters here.
    std::shared_ptr<void> GetSettingsOfType(std::type_index) override { return nullptr; }
    void SaveLocalSettings() override { ++saves; }
    int saves = 0;
};

class EocProviderTest : public FeatureManagerFixture {
protected:
    EocProviderTest() {
        Manager().RegisterFeatureHandler(handler);
        // The fixture owns the manager, so the shared pointer gets a deleter that does nothing; a
        // normal one would delete it a second time.
        provider = std::make_shared<EocTournamentFeatureDataProvider>(
            std::shared_ptr<FM::IFeatureManager>(&Manager(), [](FM::IFeatureManager*) {}), handler, settings);
    }
    std::shared_ptr<EocHandler> handler = std::make_shared<EocHandler>();
    std::shared_ptr<CountingSettings> settings = std::make_shared<CountingSettings>();
    std::shared_ptr<EocTournamentFeatureDataProvider> provider;
};

TEST_F(EocProviderTest, WithoutAnInstanceItReadsAnEmptyMetaDataAndNoFlags) {
    EXPECT_EQ(provider->MinLevelProgress(), 0);
    EXPECT_TRUE(provider->RankRewards()->empty());
    EXPECT_TRUE(provider->BotsDistribution().empty());
    EXPECT_FALSE(provider->IsLateEntry());
    EXPECT_FALSE(provider->RankRewardClaimed());
    // With no active instance the write has no record to land in: it is dropped without an error
    // and the flag still reads false.
    provider->SetIsLateEntry(true);
    EXPECT_FALSE(provider->IsLateEntry());
}

TEST_F(EocProviderTest, TheActiveInstancesMetaDataAndFlagsAreItsOwnAndEachWriteSaves) {
    // The window runs from 10 before the fixture's clock to 7200 after it, so the instance is
    // running now.
    auto feature = List("eoc-1", clock->now - 10, clock->now + 7200, 1, "eoc-tournament");
    (*feature->MetaData)["lp"] = 1500;
    (*feature->MetaData)["LateEntryHours"] = 3;
    cache->Set(*feature);
    ASSERT_NE(Manager().ActivateFeature(handler, *feature), nullptr);
    EXPECT_EQ(provider->MinLevelProgress(), 1500);
    EXPECT_EQ(provider->LateEntryHours(), 3);
    EXPECT_EQ(provider->GetFeatureEndTimestamp(), clock->now + 7200);

    // Activation may already have saved, so the saves are counted as a difference from here.
    const int saves = settings->saves;
    provider->SetIsLateEntry(true);
    provider->SetRankRewardClaimed(true);
    provider->SetProgress(4);
    // Three setters, three saves: nothing is gathered up for later.
    EXPECT_EQ(settings->saves, saves + 3);
    // Read back through the manager rather than the provider, which shows that the setters changed
    // the instance's own record.
    auto record =
        Manager().GetActivatedFeature(handler)->GetCustomInstanceData<EocTournamentInstanceCustomData>();
    ASSERT_NE(record, nullptr);
    EXPECT_TRUE(record->IsLateEntry);
    EXPECT_TRUE(record->HasClaimedTournamentReward);
    EXPECT_EQ(record->Progress, 4);
    // Compared by address: both getters must return one shared object, not two equal copies.
    EXPECT_EQ(provider->GetTypeCustomData().get(), provider->GetTypedTypeCustomData().get());
}

} // namespace

} // namespace EocTournamentFeatureDataProviderTest
