/*
 * Loads a bundle stored among the resources and checks that a view whose shared sprites and
 * prefabs were stripped out gets them back. The fixture copies the bundle into a temporary
 * resources root and registers object templates in which tags record what was removed. A set of
 * feature assets then builds the model from the bundle, and the linker fills the gaps using a
 * table of prefabs and a database of sprites. The second test downloads a present and a missing
 * bundle through the same shipped bundles object. The resources root is process-wide, so it is
 * restored after each test.
 */
#include "BuildPaths.h"
#include "core/fibers/FiberCtrl.h"
#include "core/instantiator/Instantiator.h"
#include "core/instantiator/InstantiatorStripping.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/storage/Resources.h"
#include "platform/engine/ui/Image.h"
#include "services/view_assets/ShippedViewAssetBundles.h"
#include "services/view_assets/SpriteStripping.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace ShippedViewBundleTest {

using namespace KorvaneModules::ViewAssetBundles;
using KorvaneModules::AssetModels::AssetLoader;
using KorvaneModules::AssetModels::DataAsset;
using KorvaneModules::AssetModels::IViewAssetBundle;
using KorvaneModules::AssetModels::PrefabModifierCallback;
using KorvaneModules::AssetModels::ViewAssetBundle;

// Keeps the JSON text as it was read, so the test can look into the theme data without a parser.
class FixtureTheme final : public DataAsset {
public:
    explicit FixtureTheme(std::string json) : json_(std::move(json)) {}
    const std::string& Json() const { return json_; }

private:
    std::string json_;
};

// Has no behaviour of its own; it gives the view a component type by which it can be requested
// from the bundle.
class MainViewPanel final : public Engine::ScriptBehaviour {};

class ITemplateFeatureModel {
public:
    virtual ~ITemplateFeatureModel() = default;
    virtual MainViewPanel* MainView() = 0;
    virtual FixtureTheme* Theme() = 0;
};

// The feature's asset model: what it loads passes through the set's callback.
class TemplateFeatureModel final : public ITemplateFeatureModel {
public:
    TemplateFeatureModel(std::shared_ptr<IViewAssetBundle> bundle, PrefabModifierCallback callback)
        : bundle_(std::move(bundle)), callback_(std::move(callback)) {}
    MainViewPanel* MainView() override {
        // The callback goes along with the load so that the prefab can be changed on its way out.
        // Without it the view would come back with its sprites and prefabs still missing.
        return AssetLoader::GetAsset<MainViewPanel>(*bundle_, "Views/MainView.prefab", callback_);
    }
    FixtureTheme* Theme() override {
        return AssetLoader::GetAsset<FixtureTheme>(*bundle_, "Theme.asset", callback_);
    }

private:
    std::shared_ptr<IViewAssetBundle> bundle_;
    PrefabModifierCallback callback_;
};

// Names the bundle file that SetUp copies, without the extension.
class Single final : public IAssetIdentifierProvider {
public:
    bool CanProvide() override { return true; }
    AssetIdentifier Get() override { return AssetIdentifier("TemplateFeatureDefault"); }
};

class ShippedViewBundle : public ::testing::Test {
protected:
    void SetUp() override {
        previousRoot = Engine::Resources::Root();
        // copy_file does not create missing folders, so they have to exist first.
        std::filesystem::create_directories(resources.Path() / "ViewAssetBundles/Shipped");
        std::filesystem::copy_file(
            std::filesystem::path(BRISEVALE_FIXTURES_DIR) / "view_assets/TemplateFeatureDefault.bundle",
            resources.Path() / "ViewAssetBundles/Shipped/TemplateFeatureDefault.bundle");
        Engine::Resources::SetRoot(resources.Path());
        // Lets the bundle turn data assets that name this type into FixtureTheme objects. The
        // model's Theme asks for exactly this type.
        ViewAssetBundle::RegisterDataAssetReader(
            "FixtureTheme", [](const std::string& json) { return std::make_shared<FixtureTheme>(json); });
        // The app's own row, shared by every bundle; the bundle's badge lost its sprite.
        Engine::ObjectTemplates::Register("ViewAssetsFixture/Row", [](Engine::GameObject&) {});
        Engine::ObjectTemplates::Register("ViewAssetsFixture/Badge", [](Engine::GameObject& root) {
            auto* icon =
                Engine::GameObject::Create("Icon", root.transform())->AddComponent<Engine::UI::Image>();
            // The icon is left without a sprite, and the tag remembers which image lost one and
            // its name, Circle. The linker later looks that name up in the sprite database.
            root.AddComponent<StrippedImagesTag>()->AddImage(icon, "Circle");
        });
        // Creates three children in a fixed order: Background, RowSlot and BadgeSlot. The test
        // fetches them by index 0, 1 and 2, so a new child has to go at the end.
        Engine::ObjectTemplates::Register("ViewAssetsFixture/MainView", [](Engine::GameObject& root) {
            root.AddComponent<MainViewPanel>();
            auto* background = Engine::GameObject::Create("Background", root.transform());
            auto* image = background->AddComponent<Engine::UI::Image>();
            background->AddComponent<StrippedImagesTag>()->AddImage(image, "GreyButton");
            auto* row = Engine::GameObject::Create("RowSlot", root.transform());
            row->AddComponent<Instantiator>();
            // The slot's instantiator has no prefab, just the path of the one removed. The
            // linker's table leads from Assets/Shared/Row.prefab to the template
            // ViewAssetsFixture/Row.
            row->AddComponent<StrippedInstantiatorPrefabTag>()->prefabPath = "Assets/Shared/Row.prefab";
            auto* badge = Engine::GameObject::Create("BadgeSlot", root.transform());
            // Unlike the row, the badge keeps its prefab; what is missing lies one level down,
            // inside that template. The linking tag marks the slot so that the nested template
            // gets linked as well.
            badge->AddComponent<Instantiator>()->SetPrefab(
                Engine::ObjectTemplates::Load("ViewAssetsFixture/Badge"));
            badge->AddComponent<NestedInstantiatorLinkingTag>();
        });
    }
    // Later tests in the same process would otherwise look for resources in a folder made for this
    // test.
    void TearDown() override { Engine::Resources::SetRoot(previousRoot); }

    // Builds the linker from two parts that share one table: one gives instantiators their
    // prefabs, the other gives images their sprites. The sprite database is passed as a callback
    // that returns it, and the callback's copy of the pointer keeps the database alive after this
    // method returns.
    std::shared_ptr<IViewAssetLinker> Linker() {
        auto table = std::make_shared<StrippedAssets>();
        // The path must match the one in the RowSlot tag exactly, since it is the key that
        // connects the two.
        table->assets = {{nullptr, "Assets/Shared/Row.prefab", "ViewAssetsFixture/Row"}};
        auto sprites = std::make_shared<StrippableSpritesDatabase>();
        sprites->spriteHandles = {{"Circle", Engine::Sprite::Placeholder("Circle")},
                                  {"GreyButton", Engine::Sprite::Placeholder("GreyButton")}};
        auto retriever = std::make_shared<KorvaneModules::InstantiatorStripping::InstantiatorTagRetriever>();
        return std::make_shared<ViewAssetLinker>(
            std::vector<std::shared_ptr<IComponentLinker>>{
                std::make_shared<InstantiatorPrefabLinker>(table, retriever),
                std::make_shared<EngineSpritesAssetLinker>(table, [sprites] { return sprites; })},
            retriever);
    }

    // A new fixture object is made for each test, so each gets its own folder and the copied
    // bundle cannot collide with an earlier copy.
    TestSupport::TempFolder resources;
    std::filesystem::path previousRoot;
    std::shared_ptr<ShippedViewAssetBundles> shipped = std::make_shared<ShippedViewAssetBundles>();
};

TEST_F(ShippedViewBundle, AThemedViewComesBackWholeFromItsStrippedBundle) {
    TestSupport::LogCapture log;
    // The cache holds models as untyped pointers; the typed wrapper around the set turns them back
    // into the feature's interface.
    auto cache = std::make_shared<AssetModelCache<void>>();
    auto assets =
        std::make_shared<TypedFeatureAssets<ITemplateFeatureModel>>(std::make_shared<BundledFeatureAssets>(
            std::make_shared<Single>(), shipped, cache, Linker(),
            std::make_shared<DefaultViewAssetBundlesUnavailableBundlesProvider>(),
            [](std::shared_ptr<IViewAssetBundle> bundle,
               PrefabModifierCallback callback) -> std::shared_ptr<void> {
                // Converting to the interface before the type is dropped matters: the wrapper
                // casts the untyped pointer back to ITemplateFeatureModel, so it must have been
                // made from that same type.
                std::shared_ptr<ITemplateFeatureModel> model =
                    std::make_shared<TemplateFeatureModel>(std::move(bundle), std::move(callback));
                return model;
            }));
    ASSERT_TRUE(assets->AreAssetsAvailable());
    auto model = assets->GetAssetModel();
    // The quotes are part of the search, so Spring has to appear as a complete JSON string and not
    // as a piece of a longer word.
    EXPECT_NE(model->Theme()->Json().find("\"Spring\""), std::string::npos);
    MainViewPanel* view = model->MainView();
    ASSERT_NE(view, nullptr);
    Engine::GameObject* root = view->gameObject();
    auto* background = root->transform()->GetChild(0)->gameObject()->GetComponent<Engine::UI::Image>();
    // The template was registered without a sprite here, so a sprite can only have come from the
    // linker. The ASSERT stops the test before a null pointer is used.
    ASSERT_NE(background->sprite(), nullptr);
    EXPECT_EQ(background->sprite()->name(), "GreyButton");
    auto* row = root->transform()->GetChild(1)->gameObject()->GetComponent<Instantiator>();
    // Compares pointers: the slot must refer to the app's registered row itself and not to a copy
    // that came with the bundle.
    EXPECT_EQ(row->Prefab(), Engine::ObjectTemplates::Load("ViewAssetsFixture/Row"));
    auto* badge = root->transform()->GetChild(2)->gameObject()->GetComponent<Instantiator>();
    auto* badgeIcon =
        badge->Prefab()->transform()->GetChild(0)->gameObject()->GetComponent<Engine::UI::Image>();
    ASSERT_NE(badgeIcon->sprite(), nullptr) << "the nested template is linked too";
    EXPECT_EQ(badgeIcon->sprite()->name(), "Circle");
    // The bundle also holds a data asset of unknown type. It is reported in the log by file name
    // and does not stop the view and the theme from loading.
    EXPECT_TRUE(log.Logged(
        "AssetDelivery: TemplateFeatureDefault.bundle: Broken.asset names no known data asset type"));
}

TEST_F(ShippedViewBundle, TheDownloaderFindsShippedBundlesAndReportsMissingOnes) {
    // The shipped bundles object serves as the source of download requests, so bundles in the
    // resources go through the same downloader as others.
    AssetsDownloaderFactory factory(shipped);
    auto present = factory.CreateAssetsDownloader(AssetIdentifier("TemplateFeatureDefault"));
    // The tags are given as hd, a but the file looked for is Autumn_a_hd.bundle: they are sorted
    // and then joined to the id with underscores.
    auto absent = factory.CreateAssetsDownloader(AssetIdentifier("Autumn", {"hd", "a"}));
    TestSupport::LogCapture log;
    present->StartDownload();
    absent->StartDownload();
    // Starting does not finish the work at once; the outcome arrives with the next update.
    EXPECT_EQ(present->DownloadProgress(), 0.0f);
    Fibers::FiberCtrl::ForceUpdate();
    EXPECT_TRUE(present->AreAllAssetsDownloaded());
    // The downloader and a direct Get hand out the same bundle object, so it is not loaded a
    // second time.
    EXPECT_EQ(present->AssetBundle(), shipped->Get(AssetIdentifier("TemplateFeatureDefault")));
    EXPECT_FALSE(absent->AreAllAssetsDownloaded());
    EXPECT_TRUE(log.Logged(
        "Failed downloading Assets Downloader for 'Autumn'! Error: No shipped bundle Autumn_a_hd.bundle"));
    try {
        // Get does not start a download: asking for a bundle that has not been loaded throws.
        shipped->Get(AssetIdentifier("Autumn"));
        FAIL();
    } catch (const System::Exception& error) {
        EXPECT_STREQ(error.what(),
                     "Tried to get an asset before the asset bundle was downloaded for 'Autumn'.");
    }
}

} // namespace ShippedViewBundleTest
