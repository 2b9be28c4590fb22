#include "services/view_assets/AssetIdentifierProviders.h"

#include "platform/engine/storage/Resources.h"
#include "platform/system/Exceptions.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

#include <fstream>
#include <gtest/gtest.h>
#include <optional>

namespace AssetIdentifierProvidersTest {

using namespace KorvaneModules::ViewAssetBundles;

// Takes its id from the caller, so one class can play each feature named in the tests.
class Feature final : public IFeatureIdentification {
public:
    explicit Feature(std::string id) : id_(std::move(id)) {}
    std::string FeatureId() const override { return id_; }

private:
    std::string id_;
};

// The feature's own theme proposal, or none.
class Proposal final : public IAssetIdentifierProvider {
public:
    explicit Proposal(std::optional<AssetIdentifier> identifier) : identifier_(std::move(identifier)) {}
    bool CanProvide() override { return identifier_.has_value(); }
    // value() throws std::bad_optional_access when there is no proposal. A composite that called
    // Get without first asking CanProvide would therefore fail the std::nullopt rows with the
    // wrong kind of exception.
    AssetIdentifier Get() override { return identifier_.value(); }

private:
    std::optional<AssetIdentifier> identifier_;
};

// Answers straight from a map held in memory. The map is taken by value, so changing the test's
// own map after construction has no effect on the repository.
class MapRepository final : public IFeatureAssetIdentifiersRepository {
public:
    explicit MapRepository(FeatureAssetIdentifiersMap map) : map_(std::move(map)) {}
    std::vector<AssetIdentifier> GetAssetIdentifiersForFeature(const std::string& featureName) override {
        return map_.GetAssetIdentifiers(featureName);
    }
    std::vector<AssetIdentifier> GetAllAssetIdentifiers() override { return map_.GetAllAssetIdentifiers(); }

private:
    FeatureAssetIdentifiersMap map_;
};

class Fallbacks final : public IFallbackAssetIdRepository {
public:
    std::string GetFallbackIdForFeature(const std::string& featureName) override {
        return asset.GetFallbackIdForFeature(featureName);
    }
    // Public so that a test can fill the list through the shared pointer, even after the
    // repository has been handed to a provider.
    FallbackAssetIdScriptableObject asset;
};

// Reduces identifiers to their ids, keeping order and duplicates, so that a result can be compared
// with a plain list of strings. Tags are dropped and have to be checked separately.
std::vector<std::string> Ids(const std::vector<AssetIdentifier>& identifiers) {
    std::vector<std::string> ids;
    for (const auto& identifier : identifiers)
        ids.push_back(identifier.Id());
    return ids;
}

TEST(AssetIdentifierProviders, TheCompositeTakesAListedProposalElseTheFallback) {
    FeatureAssetIdentifiersMap map;
    // SeasonPass2 has two entries with Teams between them. The lookup by feature must join both,
    // giving Spring and Summer, while the full list keeps the order of the entries: Spring,
    // Autumn, Summer.
    map.map = {{"SeasonPass2", {"Spring"}}, {"Teams", {"Autumn"}}, {"SeasonPass2", {"Summer"}}};
    auto repository = std::make_shared<MapRepository>(map);
    auto fallbacks = std::make_shared<Fallbacks>();
    fallbacks->asset.featureFallbackIds = {{"SeasonPass2", "Default"}, {"LevelClimb", ""}};
    DefaultAssetIdentifierProviderFactory factory(fallbacks, repository);
    struct Case {
        std::string feature;
        std::optional<AssetIdentifier> proposal;
        std::optional<std::string> expected; // none: nothing can be supplied
        std::vector<std::string> tags;
    };
    // A listed proposal comes back whole, so Summer keeps its tag hd. When Winter is turned down,
    // the fallback id Default arrives without tags: those of the refused proposal must not leak
    // into it.
    const std::vector<Case> cases = {
        {"SeasonPass2", AssetIdentifier("Summer", {"hd"}), "Summer", {"hd"}},
        {"SeasonPass2", AssetIdentifier("Winter", {"hd"}), "Default", {}},
        {"SeasonPass2", AssetIdentifier("summer"), "Default", {}}, // ids compare exactly
        {"SeasonPass2", AssetIdentifier("Autumn"), "Default", {}}, // listed for another feature
        {"SeasonPass2", std::nullopt, "Default", {}},
        {"LevelClimb", std::nullopt, std::nullopt, {}},
        {"Teams", AssetIdentifier("Autumn"), "Autumn", {}},
    };
    for (const Case& c : cases) {
        auto composite = factory.CreateCompositeProvider(std::make_shared<Feature>(c.feature),
                                                         std::make_shared<Proposal>(c.proposal));
        // Names the row in a failure message, for example "SeasonPass2 Winter", since the
        // expectations below are shared by the whole table.
        SCOPED_TRACE(c.feature + " " + (c.proposal ? c.proposal->Id() : "none"));
        // CanProvide has to agree with what Get does next: true where an id is expected, false
        // where Get throws.
        EXPECT_EQ(composite->CanProvide(), c.expected.has_value());
        if (c.expected) {
            const AssetIdentifier got = composite->Get();
            EXPECT_EQ(got.Id(), *c.expected);
            EXPECT_EQ(got.Tags(), c.tags);
        } else {
            try {
                composite->Get();
                // Reached when Get fails to throw. ADD_FAILURE records this and carries on with
                // the remaining rows, whereas FAIL would leave the test function.
                ADD_FAILURE();
            } catch (const System::Exception& error) {
                EXPECT_STREQ(error.what(), "It was not possible to supply an Asset Identifier!");
            }
        }
    }
    EXPECT_EQ(Ids(repository->GetAssetIdentifiersForFeature("SeasonPass2")),
              (std::vector<std::string>{"Spring", "Summer"}));
    EXPECT_EQ(Ids(repository->GetAllAssetIdentifiers()),
              (std::vector<std::string>{"Spring", "Autumn", "Summer"}));
    // With an empty provider list there is nobody to ask, so the composite reports that it cannot
    // provide.
    EXPECT_FALSE(CompositeAssetIdentifierProvider({}).CanProvide());
}

TEST(AssetIdentifierProviders, SingleAndFallbackProvidersNameTheFeatureInTheirErrors) {
    auto repository =
        std::make_shared<MapRepository>(FeatureAssetIdentifiersMap{{{"LevelRush", {"Rush", "Rush2"}}}});
    auto name = [](std::string feature) {
        return std::make_shared<FeatureNameFromProperty>(std::make_shared<Feature>(feature));
    };
    // LevelRush lists Rush and Rush2; the provider settles on the first, so the order of the list
    // matters.
    EXPECT_EQ(SingleAssetIdentifierProvider(repository, name("LevelRush")).Get().Id(), "Rush");
    SingleAssetIdentifierProvider none(repository, name("TemplateFeature"));
    // CanProvide says true although TemplateFeature has no entry. The missing list shows up only
    // as the exception from Get, so callers cannot use CanProvide to test for it.
    EXPECT_TRUE(none.CanProvide());
    try {
        none.Get();
        FAIL();
    } catch (const System::Exception& error) {
        EXPECT_STREQ(error.what(), "Tried to use a 'SingleAssetIdentifierProvider' for 'TemplateFeature', "
                                   "but no asset identifiers exists.");
    }
    FallbackAssetIdentifierProvider fallback(name("Offers"), std::make_shared<Fallbacks>());
    EXPECT_FALSE(fallback.CanProvide());
    try {
        fallback.Get();
        FAIL();
    } catch (const System::Exception& error) {
        // rfind with start position 0 can match only at the beginning, so a result of 0 means the
        // message starts with this text. Whatever follows it is left unchecked.
        EXPECT_EQ(std::string(error.what())
                      .rfind("Tried to get fallback asset ID for 'Offers', but none was defined.", 0),
                  0u);
    }
}

TEST(AssetIdentifierProviders, SettingAFallbackChangesTheFirstEntryOrAppends) {
    FallbackAssetIdScriptableObject asset;
    // Teams appears twice on purpose. Setting C must replace A at index 0 and leave B at index 1,
    // while Offers, which has no entry yet, is added at index 2.
    asset.featureFallbackIds = {{"Teams", "A"}, {"Teams", "B"}};
    asset.SetFallbackIdForFeature("Teams", "C");
    asset.SetFallbackIdForFeature("Offers", "D");
    // An ASSERT, because the lines below index up to 2 and would read past the end of a shorter
    // list.
    ASSERT_EQ(asset.featureFallbackIds.size(), 3u);
    EXPECT_EQ(asset.featureFallbackIds[0].FallbackId, "C");
    EXPECT_EQ(asset.featureFallbackIds[1].FallbackId, "B");
    EXPECT_EQ(asset.featureFallbackIds[2].FeatureName, "Offers");
    // Reading finds the first match too, so a value just set is the one returned even when a
    // duplicate follows.
    EXPECT_EQ(asset.GetFallbackIdForFeature("Teams"), "C");
}

TEST(AssetIdentifierProviders, MissingResourcesAreLoggedAtEveryAttemptAndReadAsEmpty) {
    TestSupport::TempFolder folder;
    // The root is shared by the whole process, so the old value is kept here and restored at the
    // end of the test.
    const auto root = Engine::Resources::Root();
    Engine::Resources::SetRoot(folder.Path());
    TestSupport::LogCapture log;
    ResourcesFeatureAssetIdentifiersRepository repository;
    EXPECT_TRUE(repository.GetAssetIdentifiersForFeature("Teams").empty());
    EXPECT_TRUE(repository.GetAllAssetIdentifiers().empty());
    // Two queries give two errors: a failed load is not remembered, and the second query tries
    // again. This is what lets the same repository find the file later on.
    EXPECT_EQ(log.Count(TestSupport::LogCapture::Level::Error), 2);
    auto loader = std::make_shared<FallbackAssetIdScriptableObjectLoader>();
    ScriptableObjectFallbackAssetIdRepository fallbacks(loader);
    EXPECT_EQ(fallbacks.GetFallbackIdForFeature("Teams"), "");
    EXPECT_TRUE(log.Logged("ViewAssetBundles: No asset of type FallbackAssetIdScriptableObject exist."));

    // Once the files are there the next attempt loads them and keeps them.
    std::ofstream(folder.Path() / "FeatureAssetIdentifiersMap.json")
        << R"({"map": [{"featureName": "Teams", "ids": ["Blue", "Red"]}]})";
    std::ofstream(folder.Path() / "FallbackAssetIds.json")
        << R"({"featureFallbackIds": [{"FeatureName": "Teams", "FallbackId": "Blue"}]})";
    EXPECT_EQ(Ids(repository.GetAssetIdentifiersForFeature("Teams")),
              (std::vector<std::string>{"Blue", "Red"}));
    EXPECT_EQ(fallbacks.GetFallbackIdForFeature("Teams"), "Blue");
    // With the file gone, the next answer can come only from what the repository kept in memory.
    std::filesystem::remove(folder.Path() / "FeatureAssetIdentifiersMap.json");
    EXPECT_EQ(Ids(repository.GetAllAssetIdentifiers()), (std::vector<std::string>{"Blue", "Red"}));
    Engine::Resources::SetRoot(root);
}

} // namespace AssetIdentifierProvidersTest
