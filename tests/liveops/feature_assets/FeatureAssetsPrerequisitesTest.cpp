/*
 * Checks how asset prerequisites are derived from the meta data of a handler's available and
 * active features. Hand-filled lists take the manager's place: a provider reads them, decodes each
 * feature's raw JSON table into typed meta data and asks a small test class which prerequisites it
 * needs. Decoded meta data is kept until the next resolution starts, so the tests change the raw
 * table and watch when the change shows. The last test covers finding providers by feature type.
 */
#include "liveops/feature_assets/FeatureAssetsPrerequisites.h"

#include "core/json/Record.h"
#include "liveops/feature_manager/FeatureDataClasses.h"

#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace FeatureAssetsPrerequisitesTest {

namespace FM = KorvaneModules::FeatureManager;
namespace JSON = KorvaneModules::JSON;
namespace P = KorvaneModules::Prerequisites;

struct ThemedMetaData : FM::FeatureMetaData {
    std::string Theme;
    int Goal = 0;
};
// The keys must match the ones that Listed and the tests write into the raw tables, "theme" and
// "goal"; the base record's fields are added at the end.
void DescribeJson(JSON::RecordBuilder<ThemedMetaData>& r) {
    r.Name("FeatureAssetsPrerequisitesTest.ThemedMetaData")
        .Field("theme", &ThemedMetaData::Theme)
        .Field("goal", &ThemedMetaData::Goal)
        .Base<FM::FeatureMetaData>();
}

// Has just enough behaviour to serve as a key and to give its type. It allows several instances,
// in line with the lists below that hold more than one active feature.
struct Handler final : FM::IFeatureTypeHandler {
    explicit Handler(std::string type) : type_(std::move(type)) {}
    std::string FeatureType() const override { return type_; }
    bool AllowMultipleFeatureInstances() const override { return true; }
    void FeatureRemovedFromDashboard(const FM::ActivatedFeatureInstanceData&) override {}
    std::int32_t MetaDataVersion() const override { return 1; }
    std::shared_ptr<JSON::Hashtable> UpgradeMetaData(const JSON::Hashtable&, std::int32_t,
                                                     std::int32_t) override {
        return nullptr;
    }
    std::string type_;
};

// The manager's unfiltered lists, per handler.
struct Lists final : FM::IUnfilteredFeatures {
    // Keyed by raw pointer, which does not keep the handler alive; the fixture holds it for the
    // whole test.
    std::map<FM::IFeatureTypeHandler*, std::vector<FM::Feature>> available;
    std::map<FM::IFeatureTypeHandler*, std::vector<FM::ActivatedFeature>> active;
    // Gives the same answer as the available list, so these tests cannot tell which of the two
    // methods a provider calls.
    std::vector<FM::Feature> GetAllFeaturesForHandler(const FM::FeatureHandler& handler) override {
        // Indexing adds an empty entry for an unknown handler, so a handler without features
        // yields an empty list and no error.
        return available[handler.get()];
    }
    std::vector<FM::Feature> GetAvailableFeaturesForHandler(const FM::FeatureHandler& handler) override {
        return available[handler.get()];
    }
    std::vector<FM::ActivatedFeature>
    GetActiveFeaturesForHandler(const FM::FeatureHandler& handler) override {
        return active[handler.get()];
    }
};

// Builds a feature with its theme still in the raw JSON table. Decoding is left to the provider,
// which lets a test alter or spoil the table afterwards.
FM::Feature Listed(const std::string& id, const std::string& theme) {
    auto feature = std::make_shared<FM::FeatureData>();
    feature->Id = id;
    feature->Type = "themed";
    (*feature->MetaData)["theme"] = theme;
    return feature;
}

// Wraps the given feature without copying it, so one feature can be in the available list and be
// active as the same object.
FM::ActivatedFeature Active(FM::Feature feature) {
    auto instance = std::make_shared<FM::ActivatedFeatureInstanceData>();
    instance->FeatureInstanceActivationData =
        std::make_shared<FM::DataClasses::FeatureInstanceActivationData>(std::move(feature), 0);
    return instance;
}

struct NamedPrerequisite final : P::Prerequisite {
    using Prerequisite::Prerequisite;
};

// One prerequisite per meta data, named by its theme; counts the meta data it is shown.
struct ThemePrerequisites final : FM::IFeatureMetaDataPrerequisites<ThemedMetaData> {
    // Addresses of the meta data passed in, one per call. They serve only for comparison, since
    // nothing here keeps the objects alive.
    std::vector<const ThemedMetaData*> seen;
    P::PrerequisiteList Get(const ThemedMetaData& metaData) override {
        seen.push_back(&metaData);
        // Meta data without a theme needs nothing, so it adds no entry to the result.
        if (metaData.Theme.empty()) return {};
        return {std::make_shared<NamedPrerequisite>(metaData.Theme)};
    }
};

// Keeps order and repeats, so a comparison also catches a wrong sequence or an entry that was
// wrongly merged.
std::vector<std::string> Ids(const P::PrerequisiteList& list) {
    std::vector<std::string> ids;
    for (const auto& prerequisite : list)
        ids.push_back(prerequisite->GetIdentifier());
    return ids;
}

class FeatureAssetsPrerequisites : public ::testing::Test {
protected:
    // Must stay above composer, whose initializer uses it. The tests change these lists after the
    // provider is made, and it sees the changes.
    std::shared_ptr<Lists> lists = std::make_shared<Lists>();
    FM::FeatureAssetsPrerequisitesComposer composer{lists};
    FM::FeatureHandler handler = std::make_shared<Handler>("themed");
    std::shared_ptr<ThemePrerequisites> themes = std::make_shared<ThemePrerequisites>();
};

TEST_F(FeatureAssetsPrerequisites, EachAvailableOrActiveInstanceOnceAvailableFirst) {
    auto provider =
        composer.featureMetaDataPrerequisitesProviderFactory->Create<ThemedMetaData>(handler, themes);
    // Nothing listed: nothing needed.
    EXPECT_TRUE(provider->GetAllPrerequisites().empty());

    // This one object goes into both lists, so the active entry has the same id and the same meta
    // data as the available one.
    const FM::Feature both = Listed("both", "Spring");
    lists->available[handler.get()] = {Listed("a", "Winter"), both};
    lists->active[handler.get()] = {Active(Listed("only-active", "Autumn")), Active(both)};
    // The instance both available and active counts once.
    EXPECT_EQ(Ids(provider->GetAllPrerequisites()), (std::vector<std::string>{"Winter", "Spring", "Autumn"}));

    // Two instances needing one bundle name it twice: the prerequisites service gets both.
    lists->available[handler.get()] = {Listed("x", "Spring"), Listed("y", "Spring")};
    // Emptied so that the instances of the first half do not add to the second result.
    lists->active[handler.get()].clear();
    EXPECT_EQ(Ids(provider->GetAllPrerequisites()), (std::vector<std::string>{"Spring", "Spring"}));
}

TEST_F(FeatureAssetsPrerequisites, MetaDataIsDecodedOncePerResolutionAndAfreshAfterItsStart) {
    auto provider =
        composer.featureMetaDataPrerequisitesProviderFactory->Create<ThemedMetaData>(handler, themes);
    // Kept in a variable because the test later changes the raw table of the very feature that is
    // in the list.
    const FM::Feature feature = Listed("a", "Winter");
    lists->available[handler.get()] = {feature};
    EXPECT_EQ(Ids(provider->GetAllPrerequisites()), std::vector<std::string>{"Winter"});

    // The configuration changes; until the next resolution starts the decoded meta data stands.
    (*feature->MetaData)["theme"] = std::string("Summer");
    EXPECT_EQ(Ids(provider->GetAllPrerequisites()), std::vector<std::string>{"Winter"});
    // The test class is asked again on every query; it is the decoded object that is kept, not the
    // list of prerequisites.
    ASSERT_EQ(themes->seen.size(), 2u);
    EXPECT_EQ(themes->seen[0], themes->seen[1]) << "the cached meta data object is reused";

    // The start of a resolution throws away the decoded meta data, so the next query decodes the
    // table again and finds "Summer".
    composer.featurePrerequisitesEventsInvoker->InvokeWillStartPrerequisitesResolving();
    EXPECT_EQ(Ids(provider->GetAllPrerequisites()), std::vector<std::string>{"Summer"});
}

TEST_F(FeatureAssetsPrerequisites, MetaDataThatDoesNotDecodeIsSkippedAndTriedAgain) {
    auto provider =
        composer.featureMetaDataPrerequisitesProviderFactory->Create<ThemedMetaData>(handler, themes);
    // An object cannot be read as the integer goal, so the whole decode fails even though the
    // theme is valid.
    const FM::Feature broken = Listed("broken", "Winter");
    (*broken->MetaData)["goal"] = JSON::Value(JSON::Hashtable{});
    // The broken feature comes first, so getting "Spring" proves that a failure skips one feature
    // and does not end the pass.
    lists->available[handler.get()] = {broken, Listed("fine", "Spring")};
    EXPECT_EQ(Ids(provider->GetAllPrerequisites()), std::vector<std::string>{"Spring"});

    // A failed decode is not kept: once mended, the instance counts without a new resolution.
    (*broken->MetaData)["goal"] = 3;
    lists->available[handler.get()] = {broken};
    EXPECT_EQ(Ids(provider->GetAllPrerequisites()), std::vector<std::string>{"Winter"});
}

TEST_F(FeatureAssetsPrerequisites, RepositoryFindsTheFirstProviderOfAnExactFeatureType) {
    auto& repository = *composer.featureMetaDataPrerequisitesProviderRepository;
    auto& factory = *composer.featureMetaDataPrerequisitesProviderFactory;
    // A type without a provider gets an empty one instead of null, so callers can query the result
    // without a check.
    const auto none = repository.GetByFeatureType("themed");
    ASSERT_NE(none, nullptr);
    EXPECT_TRUE(none->GetAllPrerequisites().empty());

    lists->available[handler.get()] = {Listed("a", "Winter")};
    auto first = factory.Create<ThemedMetaData>(handler, themes);
    // Gets its own test class object, but the same handler and so the same feature type as the
    // first.
    auto second = factory.Create<ThemedMetaData>(handler, std::make_shared<ThemePrerequisites>());
    // The second is its creator's, but the repository keeps the first.
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    // The later provider does not replace the earlier one, so the order of creation decides which
    // one is found by type.
    EXPECT_EQ(repository.GetByFeatureType("themed"), first);
    // Left out of the repository's answer, the second provider still works for whoever holds it.
    EXPECT_EQ(Ids(second->GetAllPrerequisites()), std::vector<std::string>{"Winter"});

    // Differs from the registered type only in its capital letter and must get an empty provider.
    const auto other = repository.GetByFeatureType("Themed");
    ASSERT_NE(other, nullptr);
    EXPECT_NE(other, first) << "feature types compare with their case";
    EXPECT_TRUE(other->GetAllPrerequisites().empty());
}

} // namespace FeatureAssetsPrerequisitesTest
