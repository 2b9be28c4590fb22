// The template progression feature's views read from its shipped "Default" bundle: every template
// its model loads is there, and the main view with a count of levels won is drawn offscreen and
// compared with a fixture within a tolerance (the actual picture goes to the build folder's
// "screenshots").

#include "boot/canvas_view_presentation/ClientUISystemComposer.h"
#include "core/fibers/FiberCtrl.h"
#include "foundation/view_framework/IViewPresenter.h"
#include "liveops/template_features/TemplateProgressionFeatureClient.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/loop/Screen.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/PointerEventData.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "services/view_assets/ShippedViewAssetBundles.h"
#include "tests/support/ScreenshotCompare.h"
#include "tests/support/economy/RewardScene.h"
#include "tests/ui/support/FixedTranslations.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace TemplateProgressionFeatureScreenshotTest {
namespace {

namespace VAB = KorvaneModules::ViewAssetBundles;
namespace TP = Client::TemplateProgressionFeature;
using KorvaneModules::AssetModels::IViewAssetBundle;
using KorvaneModules::AssetModels::PrefabModifierCallback;

// Width and height go both to Screen::SetResolution and to ExpectScreenMatches in the two view
// tests, so the picture drawn and the size it is compared at cannot drift apart. The button test
// uses its own smaller pair.
constexpr int kWidth = 270;
constexpr int kHeight = 585;

// Fills the linker slot that BundledFeatureAssets takes, and leaves every object it is handed
// untouched.
class NoLinking final : public VAB::IViewAssetLinker {
public:
    void LinkAssets(Engine::GameObject*) override {}
};

// Names the bundle to read and reports that it can, whatever the id. A missing bundle therefore
// has to be noticed further down the chain, which is what the "Autumn" check relies on.
class Identifier final : public VAB::IAssetIdentifierProvider {
public:
    explicit Identifier(std::string id) : id_(std::move(id)) {}
    bool CanProvide() override { return true; }
    VAB::AssetIdentifier Get() override { return VAB::AssetIdentifier(id_); }

private:
    std::string id_;
};

// Stacks the feature's typed assets over the shipped bundles for one theme id. Each call builds a
// new chain with its own model cache, so two calls, even with the same id, share no loaded model
// through it.
std::shared_ptr<TP::TemplateProgressionFeatureAssets> Shipped(const std::string& id) {
    return std::make_shared<TP::TemplateProgressionFeatureAssets>(
        std::make_shared<VAB::TypedFeatureAssets<TP::ITemplateProgressionFeatureAssetModel>>(
            std::make_shared<VAB::BundledFeatureAssets>(
                std::make_shared<Identifier>(id), std::make_shared<VAB::ShippedViewAssetBundles>(),
                std::make_shared<VAB::AssetModelCache<void>>(), std::make_shared<NoLinking>(),
                std::make_shared<VAB::DefaultViewAssetBundlesUnavailableBundlesProvider>(),
                [](std::shared_ptr<IViewAssetBundle> bundle,
                   PrefabModifierCallback callback) -> std::shared_ptr<void> {
                    // The model is held by its interface before it is returned as a void pointer.
                    // A void pointer may only be cast back to the type it came from, so returning
                    // the concrete class directly would make a later cast to the interface
                    // invalid.
                    std::shared_ptr<TP::ITemplateProgressionFeatureAssetModel> model =
                        std::make_shared<TP::TemplateProgressionFeatureAssetModel>(std::move(bundle),
                                                                                   std::move(callback));
                    return model;
                })));
}

// Holds the count at 12, the number the main view test expects to read as text, and ignores added
// progress so that nothing can move it during the run.
class FixedProgression final : public TP::ITemplateProgressionFeatureProgression {
public:
    std::int32_t LevelsWon() override { return 12; }
    void AddProgress() override {}
};

TEST(TemplateProgressionFeatureShippedBundle, TheDefaultThemeShipsEveryViewTheModelLoads) {
    TestSupport::GameResources resources;
    // The templates are registered before the first view is created, here and in the other tests.
    TP::RegisterTemplateProgressionFeatureTemplates();
    auto assets = Shipped(TP::ThemeName);
    ASSERT_TRUE(assets->AreAssetsAvailable());
    auto* button = assets->CreateFeatureButton();
    // The cast checks in one step that a button was made and that it has the feature's own class.
    // It is an ASSERT because the next check dereferences the button.
    ASSERT_NE(dynamic_cast<TP::TemplateProgressionFeatureButton*>(button), nullptr);
    EXPECT_NE(button->previewUnlockText.get(), nullptr);
    auto* intro = assets->CreateIntroView();
    ASSERT_NE(dynamic_cast<TP::TemplateProgressionFeatureIntroView*>(intro), nullptr);
    // The main view is first created inside this list, so its creation is exercised here and it is
    // destroyed along with the two checked above.
    for (Engine::GameObject* made :
         {assets->CreateMainView()->gameObject(), button->gameObject(), intro->ViewGameObject()})
        Engine::Object::Destroy(made);
    EXPECT_FALSE(Shipped("Autumn")->AreAssetsAvailable()) << "a theme that is not shipped has no views";
}

TEST(TemplateProgressionFeatureScreenshotTest, TheMainViewShowsTheLevelsWonUntilClosed) {
    // The last argument 0 keeps a value that is already in the environment, so another driver can
    // be chosen from outside. SDL reads the variable when its video starts, so it has to be set
    // before anything draws.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    TestSupport::GameResources resources;
    UiWidgetTests::ScopedTranslations translations;
    {
        // The inner block ends the player and the UI before the translations and resources
        // declared outside it, since locals are destroyed in reverse order.
        Engine::Player player;
        // Fibers are attached to this player before any is started, and detached at the end of the
        // block while the player still exists.
        Fibers::FiberCtrl::AttachTo(player);
        Engine::Screen::SetResolution(kWidth, kHeight);
        TP::RegisterTemplateProgressionFeatureTemplates();
        ScreenManagement::ClientUISystemComposer ui{nullptr};
        TP::TemplateProgressionMainViewController controller(Shipped(TP::ThemeName), ui.viewPresenter,
                                                             std::make_shared<FixedProgression>());
        TP::TemplateProgressionFeatureMainView* shown = nullptr;
        // The controller does not hand out its view, so the test catches it from the presenter's
        // event. The cast lets other kinds of view pass without replacing the one remembered.
        auto subscription =
            ui.viewPresenter->ViewShown().Subscribe([&](KorvaneModules::ViewFramework::IView* v) {
                if (auto* main = dynamic_cast<TP::TemplateProgressionFeatureMainView*>(v)) shown = main;
            });
        Fibers::Fiber fiber(controller.ShowView());
        // A second of frames carries the show flow to the point where the view stands and can be
        // compared.
        TestSupport::StepSeconds(player, 1.0);
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->levelsWonText->text(), "12");
        TestSupport::ExpectScreenMatches("liveops/screenshots", "template_progression_feature_main_view.png",
                                         kWidth, kHeight);
        Engine::UI::PointerEventData tap;
        // The click goes straight to the button's handler, with no pointer position or hit test
        // involved. The frames after it let the flow finish, so both the controller's open state
        // and the fiber's end can be checked.
        shown->closeButton->OnPointerClick(tap);
        TestSupport::StepSeconds(player, 1.0);
        EXPECT_FALSE(controller.IsViewOpen());
        EXPECT_TRUE(fiber.IsTerminated());
        Fibers::FiberCtrl::Detach();
    }
}

TEST(TemplateProgressionFeatureScreenshotTest, TheIntroInvitesToPlayAndItsPlayButtonRecordsThePress) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    TestSupport::GameResources resources;
    UiWidgetTests::ScopedTranslations translations;
    {
        Engine::Player player;
        Fibers::FiberCtrl::AttachTo(player);
        Engine::Screen::SetResolution(kWidth, kHeight);
        TP::RegisterTemplateProgressionFeatureTemplates();
        ScreenManagement::ClientUISystemComposer ui{nullptr};
        auto* intro =
            dynamic_cast<TP::TemplateProgressionFeatureIntroView*>(Shipped(TP::ThemeName)->CreateIntroView());
        ASSERT_NE(intro, nullptr);
        // The same shared handle is used for showing and for hiding, so the presenter is asked to
        // hide the very view it was given.
        auto shared = KorvaneModules::CanvasViewPresentation::CanvasView::Shared(intro);
        // Showing the view and waiting for its buttons are separate fibers: the first brings the
        // intro up, the second ends once the player has answered.
        Fibers::Fiber show(ui.viewPresenter->Show(shared));
        Fibers::Fiber run(intro->Run());
        TestSupport::StepSeconds(player, 1.0);
        TestSupport::ExpectScreenMatches("liveops/screenshots", "template_progression_feature_intro.png",
                                         kWidth, kHeight);
        // Still running after a full second, so it is the press below that ends the intro and not
        // the passing of time.
        EXPECT_FALSE(run.IsTerminated());
        Engine::UI::PointerEventData tap;
        intro->playButton->OnPointerClick(tap);
        TestSupport::StepSeconds(player, 0.2);
        EXPECT_TRUE(intro->IntroButtonClicked());
        EXPECT_TRUE(run.IsTerminated()) << "play closes the intro";
        // The test showed the view itself, without a controller, so it also hides it and destroys
        // its object before the fibers are detached.
        ui.viewPresenter->HideInstantly(shared);
        Engine::Object::DestroyImmediate(intro->gameObject());
        Fibers::FiberCtrl::Detach();
    }
}

// The shipped side button twice on a small canvas: locked in its preview with the unlock level
// above, running below.
TEST(TemplateProgressionFeatureScreenshotTest, TheButtonShowsItsUnlockLevelInPreviewAndItsGlyphRunning) {
    // This test attaches no fibers: the buttons are placed directly and the player is stepped by
    // hand.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    TestSupport::GameResources resources;
    UiWidgetTests::ScopedTranslations translations;
    constexpr int width = 240;
    constexpr int height = 480;
    {
        Engine::Player player;
        Engine::Screen::SetResolution(width, height);
        TP::RegisterTemplateProgressionFeatureTemplates();
        auto* camera = Engine::GameObject::Create("camera")->AddComponent<Engine::Camera>();
        camera->SetBackgroundColor(Engine::Color(0.55f, 0.78f, 0.95f));
        auto* canvas = Engine::GameObject::Create("Canvas")->AddComponent<Engine::UI::Canvas>();
        Engine::UI::RectTransform::Of(canvas->gameObject())->SetSizeDelta({width, height});
        auto assets = Shipped(TP::ThemeName);
        // Parents the button before setting its anchored position, which is relative to the
        // parent. Both buttons get unlock level 5, so the preview flag is the only state in which
        // they differ.
        auto place = [&](Engine::Vector2 at, bool preview) {
            auto* button = assets->CreateFeatureButton();
            button->transform()->SetParent(canvas->transform(), false);
            Engine::UI::RectTransform::Of(button->gameObject())->SetAnchoredPosition(at);
            button->SetPreviewState(preview, 5);
            return button;
        };
        auto* locked = place({0, 115}, true);
        place({0, -115}, false);
        // The expected text has a space before its line break, and the 5 is the level passed by
        // the helper above.
        ASSERT_EQ(locked->previewUnlockText.get()->text(), "Unlock at level \n5");
        for (int i = 0; i < 3; ++i)
            player.Step(1.0 / 60.0);
        TestSupport::ExpectScreenMatches("liveops/screenshots", "template_progression_feature_buttons.png",
                                         width, height);
        // Both buttons are children of the canvas and go with it, so they need no destruction of
        // their own.
        Engine::Object::DestroyImmediate(canvas->gameObject());
        Engine::Object::DestroyImmediate(camera->gameObject());
    }
}

} // namespace
} // namespace TemplateProgressionFeatureScreenshotTest
