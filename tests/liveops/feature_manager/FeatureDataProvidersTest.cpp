/*
 * Checks how the registry merges the lists of several providers into one list per kind, and which
 * sources count as the back end's own. The fixture registers a cloud provider first; tests fill
 * it, in some cases add a second provider, and then query the registry with a handler list that
 * decides per type whether one feature or several may pass. Queries read the providers at call
 * time, so a list changed after registration shows up in the next query.
 */
#include "liveops/feature_manager/FeatureDataProviders.h"

#include "liveops/feature_manager/cloud/CloudFeatureProvider.h"
#include "tests/liveops/feature_manager/cloud/FeatureListTestSupport.h"

#include <gtest/gtest.h>

namespace FeatureListTests {

namespace FeatureDataProvidersTest {

namespace {

// Keeps the list's order, so comparing ids also checks which feature comes first. A feature must
// have an Id, since it is dereferenced unchecked.
std::vector<std::string> Ids(const IFeatureDataProvider::Features& features) {
    std::vector<std::string> ids;
    for (const auto& feature : features)
        ids.push_back(*feature->Id);
    return ids;
}

// A provider of the test's own lists; a kind left unset is a null list.
class ListProvider final : public IFeatureDataProvider {
public:
    explicit ListProvider(std::string name) : name_(std::move(name)) {}
    Engine::Signal<>& OnUpdated() override { return updated; }
    // Points into `available` rather than at a copy, so a test can assign the list after
    // registering the provider.
    const Features* GetAvailableFeatures() const override { return available ? &*available : nullptr; }
    const Features* GetUpcomingFeatures() const override { return nullptr; }
    const Features* GetUnavailableFeatures() const override { return nullptr; }
    const Features* GetUnsupportedFeatures() const override { return nullptr; }
    std::string GetSourceName() const override { return name_; }

    std::optional<Features> available;
    // Raised by hand in a test; assigning `available` signals nothing by itself.
    Engine::Signal<> updated;

private:
    std::string name_;
};

struct RegistryTest : ::testing::Test {
    // Runs after the member initialisers, so `cloud` already exists here, and it becomes the first
    // provider in registration order.
    RegistryTest() { registry.Register(cloud); }
    FeatureDataProviderRegistry registry;
    std::shared_ptr<CloudFeatureProvider> cloud = std::make_shared<CloudFeatureProvider>();
    std::vector<FeatureHandler> handlers{std::make_shared<TestHandler>("Single"),
                                         std::make_shared<TestHandler>("Multi", true)};
};

TEST_F(RegistryTest, EachKindKeepsTheFirstOfAnIdAllOfAMultiTypeAndTheFirstOfASingleType) {
    // Builds new features on each call, so the four kinds share no objects. In order: "s1" passes,
    // "m1" passes, the second "s1" is dropped for its id although its type allows several, "s2" is
    // dropped because "Single" already has one, "m2" passes, and "x" has no handler.
    auto list = [] {
        return IFeatureDataProvider::Features{MakeFeature("s1", "Single"), MakeFeature("m1", "Multi"),
                                              MakeFeature("s1", "Multi"),  MakeFeature("s2", "Single"),
                                              MakeFeature("m2", "Multi"),  MakeFeature("x", "NoHandler")};
    };
    cloud->UpdateFeatures(list(), list(), list(), list());
    const std::vector<std::string> expected{"s1", "m1", "m2"};
    EXPECT_EQ(Ids(registry.GetAvailableFeatures(handlers)), expected);
    EXPECT_EQ(Ids(registry.GetUpcomingFeatures(handlers)), expected);
    EXPECT_EQ(Ids(registry.GetUnavailableFeatures(handlers)), expected);
    EXPECT_EQ(Ids(registry.GetUnsupportedFeatures(handlers)), expected);
    for (const auto& feature : registry.GetAvailableFeatures(handlers))
        EXPECT_EQ(feature->Source, "cloud");
}

TEST_F(RegistryTest, ProvidersCombineInRegistrationOrderAndANullListAddsNothing) {
    auto other = std::make_shared<ListProvider>("debug");
    registry.Register(other);
    cloud->UpdateFeatures({MakeFeature("a", "Multi")}, {}, {}, {});
    EXPECT_EQ(Ids(registry.GetAvailableFeatures(handlers)), std::vector<std::string>{"a"});
    other->available = IFeatureDataProvider::Features{MakeFeature("a", "Multi"), MakeFeature("b", "Multi")};
    const auto combined = registry.GetAvailableFeatures(handlers);
    EXPECT_EQ(Ids(combined), (std::vector<std::string>{"a", "b"}));
    // Both lists hold "a", and the provider registered first wins. ListProvider never sets Source,
    // so the "debug" on "b" comes from the registry asking for GetSourceName.
    EXPECT_EQ(combined[0]->Source, "cloud");
    EXPECT_EQ(combined[1]->Source, "debug");
}

TEST_F(RegistryTest, ALaterHandlerOfATypeDecidesItsRule) {
    cloud->UpdateFeatures({MakeFeature("a", "Single"), MakeFeature("b", "Single")}, {}, {}, {});
    // The fixture already holds a "Single" handler that allows one feature, under which "b" would
    // be dropped.
    handlers.push_back(std::make_shared<TestHandler>("Single", true));
    EXPECT_EQ(Ids(registry.GetAvailableFeatures(handlers)), (std::vector<std::string>{"a", "b"}));
}

TEST_F(RegistryTest, EveryProviderUpdateIsPassedOn) {
    int updates = 0;
    // Subscribing before `other` is registered shows that a provider added later is passed on as
    // well.
    auto subscription = registry.OnFeatureDataUpdated().Subscribe([&] { ++updates; });
    auto other = std::make_shared<ListProvider>("debug");
    registry.Register(other);
    cloud->UpdateFeatures({}, {}, {}, {});
    other->updated.Raise();
    EXPECT_EQ(updates, 2);
}

TEST(CloudFeatureProviderTest, NoSourceAnEmptyOneAndCloudAreTheBackEnds) {
    EXPECT_TRUE(CloudFeatureProvider::IsCloudFeature(*MakeFeature("a", "T")));
    EXPECT_TRUE(CloudFeatureProvider::IsCloudFeature(*MakeFeature("a", "T", 0, "")));
    EXPECT_TRUE(CloudFeatureProvider::IsCloudFeature(*MakeFeature("a", "T", 0, "cloud")));
    EXPECT_FALSE(CloudFeatureProvider::IsCloudFeature(*MakeFeature("a", "T", 0, "debug")));
}

} // namespace

} // namespace FeatureDataProvidersTest

} // namespace FeatureListTests
