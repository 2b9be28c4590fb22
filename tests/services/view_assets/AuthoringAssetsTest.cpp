#include "services/view_assets/AuthoringAssets.h"

#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace AuthoringAssetsTest {

using namespace KorvaneModules::ViewAssetBundles;
using KorvaneModules::AssetModels::IViewAssetBundle;
using KorvaneModules::AssetModels::PrefabModifierCallback;
using KorvaneModules::AssetModels::ViewAssetBundle;

class Feature final : public IFeatureIdentification {
public:
    std::string FeatureId() const override { return "SeasonPass2"; }
};

// Proposes Spring, which is also the id of one of the fixture's groups, so a path lookup for this
// proposal succeeds.
class Proposal final : public IAssetIdentifierProvider {
public:
    bool CanProvide() override { return true; }
    AssetIdentifier Get() override { return AssetIdentifier("Spring"); }
};

class NoFallbacks final : public IFallbackAssetIdRepository {
public:
    std::string GetFallbackIdForFeature(const std::string&) override { return {}; }
};

// Gives the same answer for whatever path it is asked about and records the paths in order, so a
// test can check both how a path was built and how often it was checked.
class Files final : public IFileExistenceQuerier {
public:
    bool DoesAssetFileExist(const std::string& path) override {
        asked.push_back(path);
        return exists;
    }
    std::vector<std::string> asked;
    bool exists = false;
};

// Source tells the tests which route produced a model: Model answers "bundle", and ModelEditor
// answers the folder path it was given.
class IModel {
public:
    virtual ~IModel() = default;
    virtual std::string Source() const = 0;
};
class Model final : public IModel {
public:
    // The factory builds the model from a bundle and a prefab callback, so this constructor must
    // accept both, even though neither is used here.
    Model(std::shared_ptr<IViewAssetBundle>, PrefabModifierCallback) {}
    std::string Source() const override { return "bundle"; }
};
class ModelEditor final : public IModel {
public:
    explicit ModelEditor(std::string path) : path_(std::move(path)) {}
    std::string Source() const override { return path_; }

private:
    std::string path_;
};

// Builds a group with its own setup object, so that changing the path of one group cannot affect
// another.
std::shared_ptr<AssetGroupScriptableObject> Group(const std::string& id, const std::string& path) {
    auto group = std::make_shared<AssetGroupScriptableObject>();
    group->assetIdentifier = AssetIdentifier(id);
    group->assetBundleSetup = std::make_shared<AssetBundleSetup>();
    group->assetBundleSetup->pathToAssets = path;
    return group;
}

class AuthoringAssets : public ::testing::Test {
protected:
    std::shared_ptr<AssetGroupScriptableObject> summer = Group("SummerTheme", "Assets/Summer");
    std::shared_ptr<AssetGroupScriptableObject> spring = Group("Spring", "Assets/Spring");
    // The lambda is called on the spot, so the member holds a finished theming object and not a
    // function.
    std::shared_ptr<EditorFeatureThemingScriptableObject> theming = [] {
        auto t = std::make_shared<EditorFeatureThemingScriptableObject>();
        t->featureName = "SeasonPass2";
        return t;
    }();
    // The callbacks capture the fixture and read its members when they run. Members are
    // initialised in the order of declaration, so the groups and the theming stand above the
    // repositories that refer to them.
    std::shared_ptr<EditorFeatureThemingRepository> themings =
        std::make_shared<EditorFeatureThemingRepository>(
            [this] { return std::vector<std::shared_ptr<IEditorFeatureTheming>>{theming}; });
    std::shared_ptr<AssetGroupRepository> groups = std::make_shared<AssetGroupRepository>([this] {
        return std::vector<std::shared_ptr<IAssetGroup>>{summer, spring};
    });
};

TEST_F(AuthoringAssets, AHandPickedThemeWinsOverTheProposalWhichWinsOverTheFallback) {
    // The factory gets no list of identifiers, so Spring is accepted below without being listed
    // anywhere, unlike with a composite that checks proposals against a repository.
    EditorAssetIdentifierProviderFactory factory(std::make_shared<NoFallbacks>(), themings);
    auto provider =
        factory.CreateCompositeProvider(std::make_shared<Feature>(), std::make_shared<Proposal>());
    theming->ActivateAssetGroup(summer);
    // Passing null must leave SummerTheme active; going back to no theme takes DeactivateTheming.
    theming->ActivateAssetGroup(nullptr); // ignored
    EXPECT_EQ(provider->Get().Id(), "SummerTheme") << "no identifiers list is asked";
    // The test has not called a load itself, so the provider's Get must have made the repository
    // load.
    EXPECT_TRUE(themings->IsLoaded());
    // The provider built before this change now answers Spring, which shows that the active group
    // is looked up at each Get and not fixed at creation.
    theming->DeactivateTheming();
    EXPECT_EQ(provider->Get().Id(), "Spring");
    EXPECT_THROW(themings->Get("Teams"), System::Exception);
}

TEST_F(AuthoringAssets, LocalBundlesAreFoundByTheLowerCaseGroupId) {
    auto files = std::make_shared<Files>();
    int opened = 0;
    // The callback stands in for opening a bundle file. It makes a new bundle at each call, so
    // equal pointers further down can come only from caching.
    LocalAssetBundleProvider provider(groups, files, [&](const std::string&) {
        ++opened;
        return std::make_shared<ViewAssetBundle>();
    });
    groups->Load();
    TestSupport::LogCapture log;
    EXPECT_FALSE(provider.CanGetBundle(AssetIdentifier("SummerTheme")));
    // The file name is the group id in lower case, SummerTheme becoming summertheme, and the path
    // was checked exactly once.
    EXPECT_EQ(files->asked,
              (std::vector<std::string>{
                  "Assets/[FeatureAssets]/LocalAssetBundles/ViewAssetBundles/summertheme.assetbundle"}));
    EXPECT_TRUE(log.Logged("ViewAssetBundles: You are trying to access the local bundle for 'SummerTheme'"));
    // The file check still answers false here, yet the bundle is opened: Get does not wait for a
    // positive CanGetBundle. The second call returns the same object, so the count stays at 1.
    EXPECT_EQ(provider.Get(AssetIdentifier("SummerTheme")), provider.Get(AssetIdentifier("SummerTheme")));
    EXPECT_EQ(opened, 1);
    try {
        provider.Get(AssetIdentifier("Autumn"));
        FAIL();
    } catch (const System::Exception& error) {
        EXPECT_STREQ(error.what(), "No Asset Group found for Asset Identifier 'Autumn'.");
    }
}

TEST_F(AuthoringAssets, LocalBundleUsageStoresEachIdOnceAndSavesOnlyChanges) {
    auto settings = std::make_shared<LocalBundleSettings>();
    int saves = 0;
    settings->save = [&] { ++saves; };
    LocalBundleUsage usage(settings);
    usage.EnableUseOfLocalBundles(AssetIdentifier("Spring"));
    usage.EnableUseOfLocalBundles(AssetIdentifier("Spring"));
    // Of the three calls so far, only the first changes the list: the second finds Spring already
    // there, and this one finds no Winter to remove. That leaves one id and one save.
    usage.DisableUseOfLocalBundles(AssetIdentifier("Winter"));
    EXPECT_EQ(settings->localBundles, (std::vector<std::string>{"Spring"}));
    EXPECT_EQ(saves, 1);
    EXPECT_TRUE(usage.IsUsingLocalBundle(AssetIdentifier("Spring")));
    usage.DisableUseOfLocalBundles(AssetIdentifier("Spring"));
    EXPECT_EQ(saves, 2);
    LocalBundleUsage game; // the running game's empty, unsaved settings
    game.EnableUseOfLocalBundles(AssetIdentifier("Spring"));
    EXPECT_FALSE(game.IsUsingLocalBundle(AssetIdentifier("Spring")));
}

TEST_F(AuthoringAssets, TheDynamicSetReadsTheFolderUnlessTheLocalBundleIsInUse) {
    // The editor model is found by name: the dotted type name of Model with "Editor" appended.
    // Without this entry the folder route would throw, as it does for Unregistered below.
    EditorAssetModels::Register(DottedTypeName(typeid(Model)) + "Editor",
                                [](const std::string& path) -> std::shared_ptr<void> {
                                    // The model is turned into a pointer to IModel before it
                                    // becomes a void pointer. A void pointer carries no type, so
                                    // it must hold the address of the very type it will later be
                                    // cast back to.
                                    std::shared_ptr<IModel> model = std::make_shared<ModelEditor>(path);
                                    return model;
                                });
    groups->Load();
    auto settings = std::make_shared<LocalBundleSettings>();
    auto files = std::make_shared<Files>();
    files->exists = true;
    auto clearing = std::make_shared<AssetModelCacheClearing>();
    EditorFeatureAssetsFactory factory(std::make_shared<AssetGroupPathRetriever>(groups), groups,
                                       std::make_shared<LocalBundleUsage>(settings), files, clearing,
                                       std::make_shared<DefaultViewAssetBundlesUnavailableBundlesProvider>());
    auto assets = factory.Create<IModel, Model>(std::make_shared<Proposal>());
    EXPECT_TRUE(assets->AreAssetsAvailable());
    auto first = assets->GetAssetModel();
    EXPECT_EQ(first->Source(), "Assets/Spring");
    // The variable first still keeps the earlier model alive, so its address cannot be reused and
    // unequal pointers do mean a new model.
    EXPECT_NE(assets->GetAssetModel(), first) << "folder models are never cached";
    // Changing the shared settings moves the existing set from the folder to the bundle. That
    // needs the file to count as present, which is why exists was set to true.
    settings->localBundles = {"Spring"};
    EXPECT_TRUE(assets->AreAssetsAvailable());
    EXPECT_EQ(assets->GetAssetModel()->Source(), "bundle");

    class Unregistered final : public IModel {
    public:
        Unregistered(std::shared_ptr<IViewAssetBundle>, PrefabModifierCallback) {}
        std::string Source() const override { return {}; }
    };
    // Leaves bundle mode, so that the next model has to come from the folder route, where the
    // missing registration matters.
    settings->localBundles.clear();
    try {
        factory.Create<IModel, Unregistered>(std::make_shared<Proposal>())->GetAssetModel();
        FAIL();
    } catch (const System::Exception& error) {
        // Only the start of the message is compared, because a type name follows and its spelling
        // is up to the implementation.
        EXPECT_EQ(std::string(error.what()).rfind("Failed to create asset model of type '", 0), 0u);
    }
}

TEST(AuthoringDataTest, RepositoriesAndSetupsAnswerAsAuthored) {
    auto definitions = std::make_shared<EditorFeatureAssetsDefinitionRepository>([] {
        auto definition = std::make_shared<FeatureAssetsDefinition>();
        definition->featureName = "Teams";
        definition->assetGroups = {Group("Blue", "a"), Group("Red", "b")};
        return std::vector<std::shared_ptr<IFeatureAssetsDefinition>>{definition};
    });
    EditorFeatureAssetIdentifiersRepository identifiers(definitions);
    EXPECT_EQ(identifiers.GetAssetIdentifiersForFeature("Teams").size(), 2u);
    EXPECT_TRUE(identifiers.GetAssetIdentifiersForFeature("Offers").empty());
    // Identifiers follow the order of the groups in the definition, Blue and then Red, so index 1
    // is Red.
    EXPECT_EQ(identifiers.GetAllAssetIdentifiers()[1].Id(), "Red");
    AssetBundleSetup setup;
    setup.pathToAssets = "Assets/Teams";
    setup.whitelistedPathsForAssetBundleReferences = {"Assets/Shared"};
    // The setup's own folder comes first without having been whitelisted, followed by the extra
    // paths.
    EXPECT_EQ(setup.GetWhitelistedPaths(), (std::vector<std::string>{"Assets/Teams", "Assets/Shared"}));
    EXPECT_TRUE(setup.ShouldUnpackPrefabInBuilds());
    auto groups = std::make_shared<AssetGroupRepository>(
        [] { return std::vector<std::shared_ptr<IAssetGroup>>{Group("Empty", "")}; });
    groups->Load();
    EXPECT_THROW(AssetGroupPathRetriever(groups).Get(AssetIdentifier("Empty")), System::Exception);
    // A repository built without a callback has nothing to load and answers with an empty list.
    EXPECT_TRUE(AssetGroupRepository().GetAll().empty());
}

} // namespace AuthoringAssetsTest
