// Offscreen pictures of screens on the camera stack, compared with fixtures within a tolerance;
// the actual pictures go to the build folder's "screenshots" for a person to look at.

#include "BuildPaths.h"
#include "boot/canvas_view_presentation/CanvasView.h"
#include "boot/canvas_view_presentation/CanvasViewInterfaces.h"
#include "boot/canvas_view_presentation/ClientUISystemComposer.h"
#include "boot/phases/LoadingProgress.h"
#include "core/fibers/Fiber.h"
#include "economy/rewards/chest/ChestVisuals.h"
#include "foundation/view_framework/IViewPresenter.h"
#include "platform/engine/backend/DrawList.h"
#include "platform/engine/backend/SdlSceneRenderer.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/loop/Screen.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/render/Texture2D.h"
#include "platform/engine/storage/Resources.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "tests/support/ScreenshotCompare.h"
#include "ui/boot_view/BootView.h"
#include "ui/shared_views/SharedViews.h"
#include "ui/terms_and_privacy/TermsAndPrivacy.h"
#include "ui/transition_client/TransitionClient.h"
#include "ui/user_consent/UserConsentClient.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace ScreensScreenshotTest {

using namespace KorvaneModules;
using KorvaneModules::CanvasViewPresentation::CanvasView;

// The fixture sets the screen to this size and ExpectScreen passes the same numbers to the
// comparison, so a change to either one changes what every picture here is compared at.
constexpr int kWidth = 180;
constexpr int kHeight = 390;

// A canvas view that asks the presenter, through HideViewsBelow, to stop showing whatever lies
// under it. It adds no drawing of its own, so its picture comes from the panels on its object.
class FullScreenView : public CanvasView, public CanvasViewPresentation::IFullScreenView {
public:
    // Declaring the copy constructor suppresses the implicit default one, so it has to be spelled
    // out for the class to be built without arguments.
    FullScreenView() = default;
    FullScreenView(const FullScreenView&) = default;
    bool HideViewsBelow() const override { return true; }
};

// A tracker that stands at 50 of 100 without any loading going on, so the progress in the picture
// does not depend on timing.
class HalfTracker : public BootFramework::ILoadingProgressTracker {
public:
    std::int32_t CalculateProgress() override { return 50; }
    std::int32_t MaxProgress() const override { return 100; }
    std::string ProgressText() const override { return {}; }
    // Returns a reference to the member, so the result is valid only as long as the tracker lives.
    // Setting another handler replaces the one held here.
    const std::function<void(ILoadingProgressTracker&)>& ProgressChanged() const override { return changed; }
    void SetProgressChanged(std::function<void(ILoadingProgressTracker&)> handler) override {
        changed = std::move(handler);
    }
    std::function<void(ILoadingProgressTracker&)> changed;
};

// Adds a plain coloured rectangle under `parent`. The anchors are fractions of the parent's area
// with y counted from the bottom, so {0.1, 0.4} to {0.9, 0.9} is 80% of the width and the
// upper-middle half of the height.
void Panel(Engine::GameObject& parent, const char* name, Engine::Vector2 min, Engine::Vector2 max,
           Engine::Color color) {
    Engine::GameObject* object = Engine::GameObject::Create(name, parent.transform());
    auto* rect = Engine::UI::RectTransform::Of(object);
    rect->SetAnchorMin(min);
    rect->SetAnchorMax(max);
    // With nothing added to the anchored area, the panel fills exactly the space between its
    // anchors, whatever the parent's size.
    rect->SetSizeDelta({0, 0});
    object->AddComponent<Engine::UI::Image>()->SetColor(color);
}

// Renders the current frame, writes it as `name` into the build folder and compares it with the
// fixture of that name.
void ExpectScreen(const std::string& name) {
    TestSupport::ExpectScreenMatches("ui/screenshots", name, kWidth, kHeight);
}

class ScreensScreenshotTest : public ::testing::Test {
protected:
    ScreensScreenshotTest() {
        // The last argument, 0, keeps a driver already set in the environment, so a run can choose
        // another. SDL reads the variable when its video starts, so it must be set before the
        // first picture.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        Engine::Screen::SetResolution(kWidth, kHeight);
    }
    // Declared before `ui`, so it is built first and destroyed after it.
    Engine::Player player;
    ScreenManagement::ClientUISystemComposer ui{nullptr};
};

TEST_F(ScreensScreenshotTest, AFullScreenViewHidesTheViewBelowIt) {
    Engine::GameObject* below = Engine::GameObject::Create("Below");
    // Covers the whole area, so if the lower view were still drawn, its red would show around the
    // blue and green panels.
    Panel(*below, "Red", {0, 0}, {1, 1}, Engine::Color(0.8f, 0.2f, 0.2f));
    Engine::GameObject* above = Engine::GameObject::Create("Above");
    Panel(*above, "Blue", {0.1f, 0.4f}, {0.9f, 0.9f}, Engine::Color(0.2f, 0.4f, 0.9f));
    Panel(*above, "Green", {0.3f, 0.1f}, {0.7f, 0.3f}, Engine::Color(0.2f, 0.8f, 0.3f));
    ui.viewPresenter->ShowInstantly(CanvasView::Shared(below->AddComponent<CanvasView>()));
    // Shown second, which puts it above the red view; the other order would leave nothing below it
    // to hide.
    ui.viewPresenter->ShowInstantly(CanvasView::Shared(above->AddComponent<FullScreenView>()));
    player.Step(1.0 / 60);
    // Only the full-screen layer's camera draws: black where its panels leave the screen free.
    ExpectScreen("full_screen_view.png");
}

TEST_F(ScreensScreenshotTest, TheBootViewAtHalfProgress) {
    BootFlow::BootViewSystemComposer composer(ui.viewPresenter);
    auto trackers = std::make_shared<BootFramework::LoadingProgressTrackers>();
    // The only tracker in the set, so its 50 of 100 is also the overall progress.
    trackers->AddTracker(std::make_shared<HalfTracker>());
    auto controller = composer.BootViewControllerFactory->CreateBootViewController(trackers);
    // The test drives this fiber by hand: the single Step below starts ShowBootView, and the
    // player's frame then runs with the view up.
    Fibers::Fiber show(controller->ShowBootView(), Fibers::FiberBucket::Manual);
    show.Step();
    player.Step(1.0 / 60);
    ExpectScreen("boot_view_half.png");
}

TEST_F(ScreensScreenshotTest, TheBasicDialogWithTwoButtons) {
    // The dialog is built from a registered template, so this comes before the factory is asked
    // for one.
    Client::SharedViewControllers::RegisterSharedViewTemplates();
    SharedViewControllers::SharedViewControllersFactory factory(
        std::make_shared<SharedViewControllers::AssetModel>(), ui.viewPresenter);
    factory.CreateBasicDialogViewController()->ShowView("Leave level?", "You will lose a life.", "Stay",
                                                        "Leave");
    player.Step(1.0 / 60);
    ExpectScreen("basic_dialog_two_buttons.png");
}

TEST_F(ScreensScreenshotTest, TheCancelableSpinnerOnceItsCancelButtonShows) {
    Client::SharedViewControllers::RegisterSharedViewTemplates();
    Client::SharedViewControllers::CancelableSpinnerViewController spinner(
        std::make_shared<SharedViewControllers::AssetModel>(), ui.viewPresenter);
    spinner.ShowView("Connecting");
    // Nine frames of 0.25 s make 2.25 s, which has to outlast the delay before the cancel button
    // appears. A longer delay in the spinner needs more frames here.
    for (int frame = 0; frame < 9; ++frame)
        player.Step(0.25);
    ExpectScreen("spinner_with_cancel.png");
}

TEST_F(ScreensScreenshotTest, TheDefaultTransitionHalfClosed) {
    // Set before the transition view is created, so that its assets are looked up under the right
    // folder.
    Engine::Resources::SetRoot(BRISEVALE_RESOURCE_ROOT);
    Client::TransitionClient::ClientTransitionViewFactorySystemComposer composer;
    auto view = Client::TransitionClient::TransitionClientAssetModel().CreateDefaultTransitionView();
    ui.viewPresenter->ShowInstantly(view);
    // The cast is to a reference, so a default transition of another type throws std::bad_cast and
    // fails the test here.
    auto& transition = dynamic_cast<Client::TransitionClient::EngineAnimationTransitionView&>(*view);
    Fibers::Fiber in(transition.AnimateIn(), Fibers::FiberBucket::Manual);
    // Starts the animation before the player's step, so that the whole step of about 0.196 s
    // counts towards it and the clip stops at its middle.
    in.Step();
    // Half of the 1 s "Close" at 2.55 times its speed.
    player.Step(0.5 / 2.55);
    ExpectScreen("transition_half_closed.png");
}

TEST_F(ScreensScreenshotTest, TheConsentAndTermsScreens) {
    Client::UserConsent::RegisterUserConsentViewTemplate();
    Client::TermsAndPrivacy::RegisterTermsAndPrivacyViewTemplate();
    auto consent = Client::UserConsent::AssetModel().CreateUserConsentView();
    ui.viewPresenter->ShowInstantly(consent);
    player.Step(1.0 / 60);
    ExpectScreen("user_consent.png");
    // Hidden through the same pointer it was shown with, so that nothing of the consent screen can
    // be part of the second picture.
    ui.viewPresenter->HideInstantly(consent);
    ui.viewPresenter->ShowInstantly(Client::TermsAndPrivacy::AssetModel().CreateTermsAndPrivacyView());
    player.Step(1.0 / 60);
    ExpectScreen("terms_and_privacy.png");
}

TEST_F(ScreensScreenshotTest, TheFourChestsClosedAndOpen) {
    Client::Chest::RegisterChestVisualsTemplate();
    Engine::GameObject* screen = Engine::GameObject::Create("Chests");
    screen->AddComponent<Engine::UI::Canvas>();
    // Created before the chests, so as the earlier sibling it is drawn behind them.
    Panel(*screen, "Background", {0, 0}, {1, 1}, Engine::Color(0.3f, 0.55f, 0.4f));
    for (int variant = 0; variant < 4; ++variant) {
        for (const bool open : {false, true}) {
            Engine::GameObject* chest =
                Engine::Object::Instantiate(Client::Chest::ChestVisualsTemplatePath, screen->transform());
            auto* rect = Engine::UI::RectTransform::Of(chest);
            // Closed chests stand in the left column and open ones in the right, one row for each
            // variant from the top down: y is 0.85, 0.62, 0.39 and 0.16 for variants 0 to 3.
            const Engine::Vector2 anchor{open ? 0.72f : 0.28f, 0.85f - 0.23f * static_cast<float>(variant)};
            rect->SetAnchorMin(anchor);
            rect->SetAnchorMax(anchor);
            // Both anchors are the same point, so this is the chest's whole size in canvas units
            // and not an addition to an anchored area.
            rect->SetSizeDelta({440, 440});
            // The cast relies on the variants being numbered from 0 to 3; a further one needs a
            // longer loop and a tighter row spacing.
            chest->GetComponent<Client::Chest::ChestVisuals>()->Refresh(
                {static_cast<Client::Chest::ChestVariant>(variant), open});
        }
    }
    ui.viewPresenter->ShowInstantly(CanvasView::Shared(screen->AddComponent<CanvasView>()));
    player.Step(1.0 / 60);
    ExpectScreen("chests.png");
}

} // namespace ScreensScreenshotTest
