// The template feature's main view read from its shipped bundle and drawn offscreen, compared with
// a fixture within a tolerance; the actual picture goes to the build folder's "screenshots".

#include "boot/canvas_view_presentation/ClientUISystemComposer.h"
#include "core/fibers/FiberCtrl.h"
#include "foundation/view_framework/IViewPresenter.h"
#include "liveops/template_features/TemplateFeatureClient.h"
#include "liveops/template_features/TemplateMiniGameFeatureClient.h"
#include "platform/engine/loop/Screen.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/ui/Text.h"
#include "services/view_assets/ShippedViewAssetBundles.h"
#include "tests/support/ScreenshotCompare.h"
#include "tests/support/economy/RewardScene.h"
#include "tests/ui/support/FixedTranslations.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace TemplateFeatureScreenshotTest {
namespace {

namespace VAB = KorvaneModules::ViewAssetBundles;
using KorvaneModules::AssetModels::IViewAssetBundle;
using KorvaneModules::AssetModels::PrefabModifierCallback;

// The screen is set to this size and the picture is compared at it, so the fixture picture has to
// be made at 270 by 585 too.
constexpr int kWidth = 270;
constexpr int kHeight = 585;

// Leaves a loaded prefab untouched, because these tests have nothing to link into it.
class NoLinking final : public VAB::IViewAssetLinker {
public:
    void LinkAssets(Engine::GameObject*) override {}
};

// Can provide its fixed id at any time, so whether the assets are available depends on the bundle
// and not on this provider.
class Identifier final : public VAB::IAssetIdentifierProvider {
public:
    explicit Identifier(std::string id) : id_(std::move(id)) {}
    bool CanProvide() override { return true; }
    VAB::AssetIdentifier Get() override { return VAB::AssetIdentifier(id_); }

private:
    std::string id_;
};

// The feature's assets over the shipped bundle of that id, as the facade builds them.
template <class TInterface, class TModel>
std::shared_ptr<VAB::IFeatureAssets<TInterface>>
Shipped(std::shared_ptr<VAB::ShippedViewAssetBundles> bundles, const std::string& id) {
    // The typed wrapper sits over type-erased assets, and the callback at the end builds the
    // concrete model. A call makes its own identifier and model cache, while the bundles can be
    // shared between calls.
    return std::make_shared<VAB::TypedFeatureAssets<TInterface>>(std::make_shared<VAB::BundledFeatureAssets>(
        std::make_shared<Identifier>(id), std::move(bundles), std::make_shared<VAB::AssetModelCache<void>>(),
        std::make_shared<NoLinking>(),
        std::make_shared<VAB::DefaultViewAssetBundlesUnavailableBundlesProvider>(),
        [](std::shared_ptr<IViewAssetBundle> bundle,
           PrefabModifierCallback callback) -> std::shared_ptr<void> {
            // The model is held as TInterface before it becomes a void pointer. The erased pointer
            // then carries the address of the interface part, which a later cast back to
            // TInterface needs; erasing a TModel pointer directly could give another address.
            std::shared_ptr<TInterface> model =
                std::make_shared<TModel>(std::move(bundle), std::move(callback));
            return model;
        }));
}

// Supplies a fixed count of 7 levels won, which the screenshot test expects to find as text on the
// view.
class CountingGatherer final
    : public Client::SimpleViews::IViewDataGatherer<Client::TemplateFeature::TemplateFeatureMainViewData> {
public:
    Client::TemplateFeature::TemplateFeatureMainViewData Get() override { return {7}; }
};

TEST(TemplateFeatureShippedBundles, BothTemplatesShipEveryViewTheirModelsLoad) {
    TestSupport::GameResources resources;
    // Both sets of templates are registered before a view is created from either bundle.
    Client::TemplateFeature::RegisterTemplateFeatureTemplates();
    Client::TemplateMiniGameFeature::RegisterTemplateMiniGameFeatureTemplates();
    auto bundles = std::make_shared<VAB::ShippedViewAssetBundles>();
    auto feature = Client::TemplateFeature::TemplateFeatureAssets(
        Shipped<Client::TemplateFeature::ITemplateFeatureAssetModel,
                Client::TemplateFeature::TemplateFeatureAssetModel>(bundles, "TemplateFeatureDefault"));
    // A fatal check, since the create calls below dereference their results at once.
    ASSERT_TRUE(feature.AreAssetsAvailable());
    // The braced list is built in full before the loop body runs, so the three views exist side by
    // side before the first is destroyed.
    for (Engine::GameObject* made :
         {feature.CreateIntroView()->gameObject(), feature.CreateMainView()->gameObject(),
          feature.CreateSideButton()->gameObject()})
        Engine::Object::Destroy(made);
    auto miniGame = Client::TemplateMiniGameFeature::TemplateMiniGameFeatureAssets(
        Shipped<Client::TemplateMiniGameFeature::ITemplateMiniGameFeatureAssetModel,
                Client::TemplateMiniGameFeature::TemplateMiniGameFeatureAssetModel>(
            bundles, "TemplateMiniGameDefault"));
    ASSERT_TRUE(miniGame.AreAssetsAvailable());
    for (Engine::GameObject* made :
         {miniGame.CreateIntroView()->gameObject(), miniGame.CreateMainView()->gameObject(),
          miniGame.CreateSideButton()->gameObject(), miniGame.CreateEnergyRewardWidget()->gameObject()})
        Engine::Object::Destroy(made);

    // Same model and same bundles object as the first case; the id alone differs, so the result
    // comes from the bundle that cannot be found.
    auto missing = Client::TemplateFeature::TemplateFeatureAssets(
        Shipped<Client::TemplateFeature::ITemplateFeatureAssetModel,
                Client::TemplateFeature::TemplateFeatureAssetModel>(bundles, "TemplateFeatureAutumn"));
    EXPECT_FALSE(missing.AreAssetsAvailable()) << "a bundle that is not shipped keeps the feature off";
}

TEST(TemplateFeatureScreenshotTest, TheMainViewShowsTheLevelsWon) {
    // The last argument 0 keeps a value already set in the environment, so a run can still choose
    // another driver. It is set before the player exists, because SDL reads the variable when its
    // video starts.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    // Resources and translations are declared outside the inner block, so they outlive the player,
    // the views and the controller that are destroyed at its end.
    TestSupport::GameResources resources;
    UiWidgetTests::ScopedTranslations translations;
    {
        Engine::Player player;
        // Fibers advance as this player is stepped, so a show or a close makes no headway until
        // StepSeconds runs. Detach at the end of the block undoes this while the player still
        // exists.
        Fibers::FiberCtrl::AttachTo(player);
        // Set before the UI is composed, so the view is laid out at the size of the comparison.
        Engine::Screen::SetResolution(kWidth, kHeight);
        Client::TemplateFeature::RegisterTemplateFeatureTemplates();
        auto assets = std::make_shared<Client::TemplateFeature::TemplateFeatureAssets>(
            Shipped<Client::TemplateFeature::ITemplateFeatureAssetModel,
                    Client::TemplateFeature::TemplateFeatureAssetModel>(
                std::make_shared<VAB::ShippedViewAssetBundles>(), "TemplateFeatureDefault"));
        ScreenManagement::ClientUISystemComposer ui{nullptr};
        Client::TemplateFeature::TemplateFeatureMainViewController controller(
            assets, ui.viewPresenter, std::make_shared<CountingGatherer>());
        Client::TemplateFeature::TemplateFeatureMainView* shown = nullptr;
        // Subscribed before the show starts, or the signal for this view could be missed. The
        // callback writes to a local declared above it, which therefore outlives the subscription.
        auto subscription =
            ui.viewPresenter->ViewShown().Subscribe([&](KorvaneModules::ViewFramework::IView* v) {
                // Views of another type are passed over, so the pointer stays null unless the main
                // view itself was shown.
                if (auto* main = dynamic_cast<Client::TemplateFeature::TemplateFeatureMainView*>(v))
                    shown = main;
            });
        Fibers::Fiber fiber(controller.ShowView());
        // One second of stepping lets the show come to rest before the text and the picture are
        // checked.
        TestSupport::StepSeconds(player, 1.0);
        ASSERT_NE(shown, nullptr);
        // The 7 has travelled from the gatherer through the controller into the view's text;
        // checking it first tells a data error from a drawing error.
        EXPECT_EQ(shown->levelsWonText->text(), "7");
        TestSupport::ExpectScreenMatches("liveops/screenshots", "template_feature_main_view.png", kWidth,
                                         kHeight);
        // Closing takes frames as well, so the view counts as closed after another second of
        // stepping.
        controller.CloseView();
        TestSupport::StepSeconds(player, 1.0);
        EXPECT_FALSE(controller.IsViewOpen());
        fiber.Terminate();
        Fibers::FiberCtrl::Detach();
    }
}

} // namespace
} // namespace TemplateFeatureScreenshotTest
