#include "liveops/tournaments/tiered/TieredTournamentSystem.h"

#include <gtest/gtest.h>
#include <map>
#include <typeindex>

namespace TieredTournamentSystemTest {

using namespace KorvaneModules;
using namespace KorvaneModules::TieredTournament;

namespace {

class MapRepository final : public Configuration::IConfigurationRepositoryGetter {
public:
    // An unknown type gives null. The records are untyped, so whoever stores one must use the
    // typeid of the real class as its key, as the cast back is not checked.
    std::shared_ptr<void> GetConfigOfType(std::type_index type) override {
        auto found = records.find(type);
        return found == records.end() ? nullptr : found->second;
    }
    std::map<std::type_index, std::shared_ptr<void>> records;
};

class MapGetterFactory final : public Configuration::IConfigurationGetterFactory {
public:
    std::shared_ptr<Configuration::IConfigurationRepositoryGetter> GetRepositoryGetter() override {
        return repository;
    }
    // Public and shared, so a test can change the records after the getter has been built.
    std::shared_ptr<MapRepository> repository = std::make_shared<MapRepository>();
};

} // namespace

TEST(TieredSystem, TheConfigGetterAnswersTheRecordInForceOnEveryCallAndNullWithoutOne) {
    auto factory = std::make_shared<MapGetterFactory>();
    TieredTournamentConfigGetter getter(factory);
    // The repository is there but has no record yet; this must give null and must not be
    // remembered for later calls.
    EXPECT_EQ(getter.Get(), nullptr);

    auto first = std::make_shared<TieredTournamentConfig>();
    factory->repository->records[typeid(TieredTournamentConfig)] = first;
    EXPECT_EQ(getter.Get(), first);

    // A configuration update swaps the record; the getter must not hold on to the old one.
    auto second = std::make_shared<TieredTournamentConfig>();
    factory->repository->records[typeid(TieredTournamentConfig)] = second;
    EXPECT_EQ(getter.Get(), second);

    // Without any factory the getter also answers null, so callers need just one check.
    EXPECT_EQ(TieredTournamentConfigGetter(nullptr).Get(), nullptr);
}

TEST(TieredSystem, TheProductHandsOutAFactoryWithACacheOfItsOwnEachTime) {
    // The two null dependencies suffice here, since the test builds request factories but sends
    // nothing.
    TieredTournamentSystem system(std::make_shared<MapGetterFactory>(), nullptr, nullptr);
    ASSERT_NE(system.tieredTournamentCloudRequestProvider, nullptr);
    auto one = system.tieredTournamentCloudRequestProvider->CreateTournamentRequestFactory();
    auto other = system.tieredTournamentCloudRequestProvider->CreateTournamentRequestFactory();
    ASSERT_NE(one, nullptr);
    // Two calls must give two objects; a shared factory would let one user of the product see the
    // cache of another.
    EXPECT_NE(one, other);
}

} // namespace TieredTournamentSystemTest
