/*
 * The tests follow a theme name from a feature instance's meta data to the asset bundle that is
 * opened for it. The manager double decodes the active instance's meta data, the theme retriever
 * picks a name, the identifiers decide whether the feature lists it or the fallback applies, and
 * the model built from the bundle reports that bundle's id. A second path goes from the lists of
 * available and active instances to the prerequisites asking for bundles. A theme name once read
 * is kept until the feature lists update, so tests that change the instance usually call
 * UpdateFeatureLists before looking again.
 */
#include "liveops/progression_features/ThemedFeatureAssets.h"

#include "core/json/Record.h"
#include "liveops/feature_manager/FeatureDataClasses.h"
#include "services/assets/ViewAssetBundle.h"

#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace ThemedFeatureAssetsTest {

namespace FM = KorvaneModules::FeatureManager;
namespace JSON = KorvaneModules::JSON;
namespace P = KorvaneModules::Prerequisites;
namespace VAB = KorvaneModules::ViewAssetBundles;
using namespace FeaturesCommon::ProgressionFeature;

// Themed defaults to true, so a theme is used unless the instance turns it off.
struct PartyMetaData : FM::FeatureMetaData {
    std::string Theme;
    bool Themed = true;
};
// The field names here must match the keys that Instance writes, or the values would not reach the
// struct. The base description adds the fields shared by all meta data.
void DescribeJson(JSON::RecordBuilder<PartyMetaData>& r) {
    r.Name("ThemedFeatureAssetsTest.PartyMetaData")
        .Field("theme", &PartyMetaData::Theme)
        .Field("themed", &PartyMetaData::Themed)
        .Base<FM::FeatureMetaData>();
}

// The type "Party" has to agree with the Type that Instance sets and with the key used to look the
// prerequisites provider up.
struct Handler final : FM::IFeatureTypeHandler {
    std::string FeatureType() const override { return "Party"; }
    bool AllowMultipleFeatureInstances() const override { return false; }
    void FeatureRemovedFromDashboard(const FM::ActivatedFeatureInstanceData&) override {}
    std::int32_t MetaDataVersion() const override { return 1; }
    std::shared_ptr<JSON::Hashtable> UpgradeMetaData(const JSON::Hashtable&, std::int32_t,
                                                     std::int32_t) override {
        return nullptr;
    }
};

// The manager as the themes see it: one active instance at most, its meta data decoded.
class ActiveInstanceManager final : public FM::IFeatureManager {
public:
    // Null means no active instance. The lookups return this pointer whatever handler or id they
    // are given.
    FM::ActivatedFeature active;
    // Counts decoding requests, which lets a test show that a module without themes causes none.
    int metaDataReads = 0;

    Engine::Signal<>& OnFeatureListUpdated() override { return listUpdated_; }
    Engine::Signal<const FM::ActivatedFeatureInstanceData&>& OnFeatureActivated() override {
        return activated_;
    }
    Engine::Signal<const FM::ActivatedFeatureInstanceData&>& OnFeatureDeactivated() override {
        return activated_;
    }
    std::int32_t ServerTime() override { return 0; }
    FM::ActivatedFeature GetActivatedFeature(const FM::FeatureHandler&) override { return active; }
    FM::ActivatedFeature GetActivatedFeature(const FM::FeatureHandler&, const std::string&) override {
        return active;
    }
    FM::Feature GetAvailableFeature(const FM::FeatureHandler&) override { return nullptr; }
    std::vector<FM::ActivatedFeature> GetActivatedFeatures(const FM::FeatureHandler&) override { return {}; }
    std::vector<FM::Feature> GetAllCloudUpcomingFeatures() override { return {}; }
    std::vector<std::string> GetDeactivatedFeatureIds() override { return {}; }
    std::int32_t GetStabilizedTimeLeftToFeatureDurationEnd(const FM::ActivatedFeatureInstanceData&) override {
        return 0;
    }
    std::int32_t GetStabilizedTimeLeftToFeatureDurationEnd(const FM::FeatureHandler&) override { return -1; }
    std::int32_t GetTimeLeftToFeatureStart(const FM::FeatureData&) override { return 0; }
    std::int32_t GetStabilizedTimeLeftToFeatureActivationWindowClose(const FM::FeatureData&) override {
        return 0;
    }
    std::vector<FM::Feature> GetAvailableFeatures(const FM::FeatureHandler&) override { return {}; }
    bool CanActivateFeature(const FM::FeatureHandler&) override { return false; }
    bool CanActivateFeature(const FM::FeatureHandler&, const FM::FeatureData&) override { return false; }
    bool CanActivateLocalFeature(const FM::FeatureHandler&) override { return false; }
    bool HasActiveFeature(const FM::FeatureHandler&) override { return active != nullptr; }
    FM::Feature GetFeature(const FM::FeatureHandler&) override { return nullptr; }
    FM::Feature GetFeature(const FM::FeatureHandler&, const std::string&) override { return nullptr; }
    FM::ActivatedFeature ActivateFeature(const FM::FeatureHandler&) override { return nullptr; }
    FM::ActivatedFeature ActivateFeature(const FM::FeatureHandler&, const FM::FeatureData&) override {
        return nullptr;
    }
    FM::ActivatedFeature ActivateLocalFeature(const FM::FeatureHandler&, std::int32_t) override {
        return nullptr;
    }
    FM::ActivatedFeature ActivateLocalFeature(const FM::FeatureHandler&, std::int32_t,
                                              const FM::FeatureMetaData&) override {
        return nullptr;
    }
    bool ShouldDeactivateFeature(const FM::FeatureHandler&) override { return false; }
    bool ShouldDeactivateFeature(const FM::FeatureHandler&,
                                 const FM::ActivatedFeatureInstanceData&) override {
        return false;
    }
    void DeactivateFeature(const FM::FeatureHandler&) override {}
    void DeactivateFeature(const FM::FeatureHandler&, const FM::ActivatedFeatureInstanceData&) override {}
    // Decodes anew on each call, so a change to an instance's meta data is visible to the next
    // read; anything older the tests see is kept by the code under test. Overriding one overload
    // hides the inherited ones of the same name, which is why a using-declaration follows.
    std::shared_ptr<void> GetFeatureInstanceMetaData(const FM::FeatureData& featureData,
                                                     const JSON::TypeDescriptor& type) override {
        ++metaDataReads;
        return FM::DecodeFeatureMetaData(featureData, type);
    }
    using IFeatureManager::GetFeatureInstanceMetaData;
    std::shared_ptr<FM::FeatureTypeCustomData> GetFeatureTypeCustomData(const FM::FeatureHandler&) override {
        return nullptr;
    }
    std::vector<FM::ActivatedFeature> GetAllActivatedFeatures() override { return {}; }
    std::vector<FM::FeatureHandler> GetAllFeatureHandlers() override { return {}; }
    std::vector<FM::ActivatedFeature> GetAllActivatedFeaturesUnfiltered() override { return {}; }
    void RegisterFeatureHandlers(const std::vector<FM::FeatureHandler>&) override {}
    void RegisterFeatureHandler(const FM::FeatureHandler&) override {}
    // The signal goes out before the callback, so listeners have dropped what they kept by the
    // time the caller is told. An empty callback is allowed, and the tests pass one.
    void UpdateFeatureLists(FeatureListsUpdated callback) override {
        listUpdated_.Raise();
        if (callback) callback(std::nullopt);
    }

private:
    Engine::Signal<> listUpdated_;
    Engine::Signal<const FM::ActivatedFeatureInstanceData&> activated_;
};

// Feeds the prerequisites path and is separate from the manager's active instance; a test that
// needs both to agree must set both, as Activate does.
struct Lists final : FM::IUnfilteredFeatures {
    std::vector<FM::Feature> available;
    std::vector<FM::ActivatedFeature> active;
    std::vector<FM::Feature> GetAllFeaturesForHandler(const FM::FeatureHandler&) override {
        return available;
    }
    std::vector<FM::Feature> GetAvailableFeaturesForHandler(const FM::FeatureHandler&) override {
        return available;
    }
    std::vector<FM::ActivatedFeature> GetActiveFeaturesForHandler(const FM::FeatureHandler&) override {
        return active;
    }
};

// One object plays both repositories, so the listed ids and the fallback of a feature are set in
// one place and can be changed independently.
struct Identifiers final : VAB::IFeatureAssetIdentifiersRepository, VAB::IFallbackAssetIdRepository {
    std::map<std::string, std::vector<std::string>> ids;
    std::map<std::string, std::string> fallbacks;
    std::vector<VAB::AssetIdentifier> GetAssetIdentifiersForFeature(const std::string& featureName) override {
        std::vector<VAB::AssetIdentifier> listed;
        // Looking up an unknown name with operator[] adds an empty list, so such a feature simply
        // lists no bundles.
        for (const auto& id : ids[featureName])
            listed.emplace_back(id);
        return listed;
    }
    std::vector<VAB::AssetIdentifier> GetAllAssetIdentifiers() override { return {}; }
    std::string GetFallbackIdForFeature(const std::string& featureName) override {
        // A name without an entry yields an empty string, which is how a feature without a
        // fallback is played.
        return fallbacks[featureName];
    }
};

// Bundles on the device, by id; each is empty.
struct Bundles final : VAB::IAutomaticAssetBundleProvider {
    // Keeps only its id, so that a model built from it can say which bundle it came from. It has
    // no assets to load.
    struct Empty final : KorvaneModules::AssetModels::IViewAssetBundle {
        explicit Empty(std::string id) : id(std::move(id)) {}
        std::string id;
        Engine::Object* LoadAsset(const std::string&) override { return nullptr; }
        std::shared_ptr<KorvaneModules::AssetModels::ViewAssetBundleRequest>
        LoadAssetAsync(const std::string&) override {
            return nullptr;
        }
    };
    std::vector<std::string> present;
    std::vector<std::string> opened;
    bool CanGetBundle(const VAB::AssetIdentifier& identifier) override {
        // present is consulted only here. Get opens whatever it is asked for, so availability and
        // opening can be checked apart.
        return std::find(present.begin(), present.end(), identifier.Id()) != present.end();
    }
    std::shared_ptr<KorvaneModules::AssetModels::IViewAssetBundle>
    Get(const VAB::AssetIdentifier& identifier) override {
        // Each opening is recorded in order and repeats are kept, so a model built twice from one
        // bundle would show up.
        opened.push_back(identifier.Id());
        return std::make_shared<Empty>(identifier.Id());
    }
};

struct IPartyModel {
    virtual ~IPartyModel() = default;
    virtual std::string BundleId() const = 0;
};
struct PartyModel final : IPartyModel {
    // The factory builds the model from a bundle and a prefab callback, so both parameters are
    // needed even though the callback is ignored. The cast to a reference throws std::bad_cast if
    // the bundle is not the one made by Bundles.
    PartyModel(std::shared_ptr<KorvaneModules::AssetModels::IViewAssetBundle> bundle,
               KorvaneModules::AssetModels::PrefabModifierCallback)
        : bundleId(dynamic_cast<Bundles::Empty&>(*bundle).id) {}
    std::string BundleId() const override { return bundleId; }
    std::string bundleId;
};

// Answers that everything is resolved and downloads nothing; its use is to collect the providers
// that the code under test registers.
struct PrerequisitesService final : P::IPrerequisites {
    std::vector<std::shared_ptr<P::IPrerequisitesProvider>> providers;
    bool ArePrerequisitesResolved(const P::PrerequisiteList&) override { return true; }
    float GetProgressForPrerequisites(const P::PrerequisiteList&) override { return 1.0f; }
    P::PrerequisiteList GetUnresolvedPrerequisites(const P::PrerequisiteList&) override { return {}; }
    Fibers::Routine ResolvePrerequisites(P::PrerequisiteList, P::DownloadPriority) override { co_return; }
    Fibers::Routine ResolveAllProviders() override { co_return; }
    void RegisterProvider(std::shared_ptr<P::IPrerequisitesProvider> provider) override {
        providers.push_back(std::move(provider));
    }
    void RegisterResolver(std::shared_ptr<P::IPrerequisiteResolver>, std::type_index) override {}
    void RegisterResolver(std::shared_ptr<P::IPrerequisiteResolverWithPriority>, std::type_index) override {}

    // Asks every registered provider again at each call and joins the ids in registration order.
    // Duplicates are kept.
    std::vector<std::string> All() {
        std::vector<std::string> ids;
        for (const auto& provider : providers)
            for (const auto& prerequisite : provider->GetAllPrerequisites()) {
                // A non-fatal check, as the fatal kind can be used only in functions that return
                // void. The id is collected even when the check fails.
                EXPECT_NE(dynamic_cast<KorvaneModules::AssetDelivery::AutomaticAssetBundlePrerequisite*>(
                              prerequisite.get()),
                          nullptr);
                ids.push_back(prerequisite->GetIdentifier());
            }
        return ids;
    }
};

// The module's theme: the meta data's, unless it declines.
struct MetaDataThemes final : IThemeNameRetriever<PartyMetaData> {
    // Grows by one per name lookup, which is how a test tells a kept name from one that was read
    // again.
    int nameReads = 0;
    bool CanUseTheme(const PartyMetaData& metaData) override { return metaData.Themed; }
    // Does not look at Themed; declining is left to CanUseTheme, which therefore has to be asked
    // first.
    std::string GetThemeName(const PartyMetaData& metaData) override {
        ++nameReads;
        return metaData.Theme;
    }
};

// This id is the key into the listed bundles and the fallbacks. It differs from the handler's type
// "Party", so mixing the two up would find nothing.
struct Identification final : VAB::IFeatureIdentification {
    std::string FeatureId() const override { return "PartyFeature"; }
};

// Writes the theme as raw JSON values, so the tests go through the real decoding. The returned
// pointer can be kept to change the meta data later.
FM::Feature Instance(const std::string& id, const std::string& theme, bool themed = true) {
    auto feature = std::make_shared<FM::FeatureData>();
    feature->Id = id;
    feature->Type = "Party";
    (*feature->MetaData)["theme"] = theme;
    (*feature->MetaData)["themed"] = themed;
    return feature;
}

// Wraps the feature without copying it: the active instance shares the FeatureData, so later
// changes to its meta data show through.
FM::ActivatedFeature Activated(FM::Feature feature) {
    auto instance = std::make_shared<FM::ActivatedFeatureInstanceData>();
    instance->FeatureInstanceActivationData =
        std::make_shared<FM::DataClasses::FeatureInstanceActivationData>(std::move(feature), 0);
    return instance;
}

// Connects the real facade, theme system and assets factory to the doubles above. Tests create the
// assets through it, switch instances with Activate and read the chosen bundle's id with BundleOf.
class ThemedFeatureAssets : public ::testing::Test {
protected:
    ThemedFeatureAssets() {
        // Both listed bundles are on the device and one is the fallback. "PartyGala" is left out
        // everywhere, so tests can use it as a theme the feature does not list.
        identifiers->ids["PartyFeature"] = {"PartyDefault", "PartySpring"};
        identifiers->fallbacks["PartyFeature"] = "PartyDefault";
        bundles->present = {"PartyDefault", "PartySpring"};
    }

    // themes may be null, which stands for a module without themes.
    std::shared_ptr<VAB::IFeatureAssets<IPartyModel>>
    Create(std::shared_ptr<IThemeNameRetriever<PartyMetaData>> themes) {
        return factory.CreateFeatureAssets<IPartyModel, PartyModel, PartyMetaData>(
            handler, std::make_shared<Identification>(), std::move(themes));
    }
    static std::string BundleOf(VAB::IFeatureAssets<IPartyModel>& assets) {
        return assets.GetAssetModel()->BundleId();
    }
    // Updates the manager, which gives the theme, and the lists, which give the prerequisites, but
    // raises no list update. A theme name kept from before stays in use until UpdateFeatureLists
    // is called.
    void Activate(FM::Feature feature) {
        manager->active = Activated(feature);
        lists->available.clear();
        lists->active = {manager->active};
    }

    // Declaration order matters from here on: the facade takes the doubles, themed takes the
    // facade and featureAssets, and factory takes themed. The constructor body runs after all of
    // them, so the ids are filled in once the system is already wired.
    std::shared_ptr<ActiveInstanceManager> manager = std::make_shared<ActiveInstanceManager>();
    std::shared_ptr<Lists> lists = std::make_shared<Lists>();
    std::shared_ptr<Identifiers> identifiers = std::make_shared<Identifiers>();
    std::shared_ptr<Bundles> bundles = std::make_shared<Bundles>();
    std::shared_ptr<PrerequisitesService> prerequisites = std::make_shared<PrerequisitesService>();
    std::shared_ptr<VAB::AssetModelCacheClearing> clearing = std::make_shared<VAB::AssetModelCacheClearing>();
    std::shared_ptr<VAB::AssetSyncEventListener> sync = std::make_shared<VAB::AssetSyncEventListener>();
    // The same clearing object goes to the assets factory and to the facade, and identifiers
    // serves as the source of both ids and fallbacks.
    std::shared_ptr<VAB::ViewAssetBundlesFacade> facade = std::make_shared<VAB::ViewAssetBundlesFacade>(
        std::make_shared<VAB::DefaultAssetIdentifierProviderFactory>(identifiers, identifiers),
        std::make_shared<VAB::AutomaticAssetBundlesFeatureAssetsFactory>(
            clearing, bundles, std::make_shared<VAB::DefaultViewAssetBundlesUnavailableBundlesProvider>()),
        clearing, sync, sync, identifiers);
    FM::FeatureAssetsPrerequisitesComposer featureAssets{lists};
    ThemedFeatureAssetsSystemComposer themed{prerequisites, manager, facade,
                                             featureAssets.featureMetaDataPrerequisitesProviderFactory};
    ProgressionFeatureAssetsFactory factory{manager, themed.themedFeatureAssetsGenerator};
    FM::FeatureHandler handler = std::make_shared<Handler>();
};

TEST_F(ThemedFeatureAssets, TheActiveInstancesThemeNamesTheBundleWhenTheFeatureListsIt) {
    auto assets = Create(std::make_shared<MetaDataThemes>());
    // No active instance: the fallback bundle.
    EXPECT_EQ(BundleOf(*assets), "PartyDefault");

    Activate(Instance("spring-1", "PartySpring"));
    // Announces the change, so that a theme name read earlier is not used for the new instance.
    manager->UpdateFeatureLists(nullptr);
    EXPECT_TRUE(assets->AreAssetsAvailable());
    EXPECT_EQ(BundleOf(*assets), "PartySpring");

    // A theme the feature does not list is not used: the fallback is.
    Activate(Instance("gala-1", "PartyGala"));
    manager->UpdateFeatureLists(nullptr);
    EXPECT_EQ(BundleOf(*assets), "PartyDefault");

    // A theme the module declines falls back too.
    Activate(Instance("plain-1", "PartySpring", false));
    manager->UpdateFeatureLists(nullptr);
    EXPECT_EQ(BundleOf(*assets), "PartyDefault");
    // Each bundle was opened once: models are kept per bundle.
    EXPECT_EQ(bundles->opened, (std::vector<std::string>{"PartyDefault", "PartySpring"}));
}

// A listed theme whose bundle is absent does not fall back, unlike a theme the feature does not
// list. The assets report themselves unavailable until the bundle arrives.
TEST_F(ThemedFeatureAssets, AThemeBundleNotOnTheDeviceLeavesTheAssetsUnavailable) {
    auto assets = Create(std::make_shared<MetaDataThemes>());
    bundles->present = {"PartyDefault"};
    Activate(Instance("spring-1", "PartySpring"));
    EXPECT_FALSE(assets->AreAssetsAvailable());
    // Its prerequisite asks for the bundle; once there, the assets are.
    EXPECT_EQ(prerequisites->All(), std::vector<std::string>{"PartySpring"});
    // No list update follows: the theme name is unchanged, and whether the bundle is there is
    // asked afresh.
    bundles->present.push_back("PartySpring");
    EXPECT_TRUE(assets->AreAssetsAvailable());
}

TEST_F(ThemedFeatureAssets, WithoutAFallbackOnlyAListedThemeNamesABundle) {
    // Cleared after the system was built, so the test depends on the fallback being looked up
    // later, when a bundle is needed.
    identifiers->fallbacks.clear();
    auto assets = Create(std::make_shared<MetaDataThemes>());
    // If the call returns at all, the line after it records a failure; if it throws, the message
    // must match. Both outcomes are non-fatal, so the rest of the test still runs.
    auto expectNoBundle = [&] {
        try {
            assets->AreAssetsAvailable();
            ADD_FAILURE() << "a bundle was named";
        } catch (const std::exception& e) {
            EXPECT_STREQ(e.what(), "It was not possible to supply an Asset Identifier!");
        }
    };
    expectNoBundle();
    // An active instance is not enough: its theme is not listed and there is no fallback to take
    // its place.
    Activate(Instance("gala-1", "PartyGala"));
    expectNoBundle();

    // A listed theme names the bundle by itself, so the missing fallback no longer matters.
    Activate(Instance("spring-1", "PartySpring"));
    manager->UpdateFeatureLists(nullptr);
    EXPECT_TRUE(assets->AreAssetsAvailable());
}

TEST_F(ThemedFeatureAssets, TheThemeNameIsKeptUntilTheNextFeatureListUpdate) {
    auto themes = std::make_shared<MetaDataThemes>();
    auto assets = Create(themes);
    // The pointer is kept so that the test can change the meta data of the instance that is
    // already active.
    const FM::Feature spring = Instance("spring-1", "PartySpring");
    Activate(spring);
    EXPECT_EQ(BundleOf(*assets), "PartySpring");

    // The server changes the instance's theme; the bundle stays until the lists update.
    (*spring->MetaData)["theme"] = std::string("PartyDefault");
    // The meta data already says PartyDefault here; the old answer shows that the name was kept
    // and not read again.
    EXPECT_EQ(BundleOf(*assets), "PartySpring");

    manager->UpdateFeatureLists(nullptr);
    EXPECT_EQ(BundleOf(*assets), "PartyDefault");

    // Two updates with the same instance: the name is looked up again after each, with the same
    // result; between updates it is not looked up at all.
    (*spring->MetaData)["theme"] = std::string("PartySpring");
    for (int update = 0; update < 2; ++update) {
        manager->UpdateFeatureLists(nullptr);
        // Taken after the update, so only lookups caused by asking for the model are counted. The
        // first request raises the count by one and the second leaves it there.
        const int reads = themes->nameReads;
        EXPECT_EQ(BundleOf(*assets), "PartySpring");
        EXPECT_EQ(themes->nameReads, reads + 1);
        EXPECT_EQ(BundleOf(*assets), "PartySpring");
        EXPECT_EQ(themes->nameReads, reads + 1);
    }
}

TEST_F(ThemedFeatureAssets, EveryAvailableOrActiveInstanceNeedsItsThemeBundle) {
    // The returned assets are dropped at once, and the provider registered while creating them
    // must go on working without them.
    Create(std::make_shared<MetaDataThemes>());
    ASSERT_EQ(prerequisites->providers.size(), 1u);
    // The repository must hold the very provider that was registered with the service, under the
    // handler's type.
    EXPECT_EQ(featureAssets.featureMetaDataPrerequisitesProviderRepository->GetByFeatureType("Party"),
              prerequisites->providers[0]);
    EXPECT_TRUE(prerequisites->All().empty());

    // "next" needs PartySpring, "declined" needs nothing, and the active "now" needs PartyGala.
    // The expected list has the available instances' bundles before the active one's.
    lists->available = {Instance("next", "PartySpring"), Instance("declined", "PartyGala", false)};
    lists->active = {Activated(Instance("now", "PartyGala"))};
    // A declined theme needs nothing; a theme the feature does not list is still asked for, and its
    // failed download is what keeps the feature hidden.
    EXPECT_EQ(prerequisites->All(), (std::vector<std::string>{"PartySpring", "PartyGala"}));

    // A used theme without a name is skipped rather than ending the resolution of every feature.
    lists->available = {Instance("unnamed", ""), Instance("next", "PartySpring")};
    // The active instance is removed as well, or its PartyGala would still be asked for.
    lists->active.clear();
    // Announces a new round of resolving before the prerequisites are asked for again with the
    // changed lists.
    featureAssets.featurePrerequisitesEventsInvoker->InvokeWillStartPrerequisitesResolving();
    EXPECT_EQ(prerequisites->All(), std::vector<std::string>{"PartySpring"});
}

TEST_F(ThemedFeatureAssets, AModuleWithoutThemesAlwaysUsesItsFallbackAndNeedsNothing) {
    auto assets = Create(nullptr);
    Activate(Instance("spring-1", "PartySpring"));
    // Set after Activate, which empties the available list. Both an active and an available
    // instance now carry a theme, and neither may lead to a prerequisite.
    lists->available = {Instance("next", "PartySpring")};
    EXPECT_EQ(BundleOf(*assets), "PartyDefault");
    EXPECT_TRUE(prerequisites->All().empty());
    EXPECT_EQ(manager->metaDataReads, 0) << "without a retriever the active meta data is never read";
}

TEST_F(ThemedFeatureAssets, ActiveMetaDataThatDoesNotDecodeFallsBack) {
    auto assets = Create(std::make_shared<MetaDataThemes>());
    // The theme name itself is listed and its bundle is present. Putting an object where the bool
    // themed is expected makes the decoding fail, and that alone leads to the fallback.
    const FM::Feature broken = Instance("broken-1", "PartySpring");
    (*broken->MetaData)["themed"] = JSON::Value(JSON::Hashtable{});
    Activate(broken);
    EXPECT_EQ(BundleOf(*assets), "PartyDefault");
    // Nor does it need a bundle.
    EXPECT_TRUE(prerequisites->All().empty());
}

} // namespace ThemedFeatureAssetsTest
