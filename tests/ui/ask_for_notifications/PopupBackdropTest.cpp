// A popup shown over another view takes the taps meant for it: the view beneath stays drawn but
// must not answer them.

#include "boot/canvas_view_presentation/CanvasView.h"
#include "boot/canvas_view_presentation/ClientUISystemComposer.h"
#include "foundation/view_framework/IViewPresenter.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/loop/Input.h"
#include "platform/engine/loop/Screen.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Selectable.h"
#include "ui/ask_for_notifications/AskForNotificationsControllers.h"
#include "ui/view_templates/TemplateBuilding.h"

#include <gtest/gtest.h>

namespace PopupBackdropTest {

namespace {

// Adds nothing to CanvasView; it only gives the hand-built home object a view component of its own
// type to attach.
class HomeView final : public KorvaneModules::CanvasViewPresentation::CanvasView {};

// Taps the same point three times, before, during and after the popup, so that the popup is the
// only thing that differs between the counts.
TEST(PopupBackdropTest, APopupsBackdropKeepsTapsFromTheViewBeneath) {
    Engine::Player player;
    ScreenManagement::ClientUISystemComposer ui{nullptr};
    Engine::Screen::SetResolution(180, 390);

    // A home screen whose one button fills the screen, drawn on its own camera first.
    Engine::GameObject* home = Engine::GameObject::Create("Home");
    home->AddComponent<Engine::UI::Canvas>();
    Client::ViewTemplates::Place(*home, {0, 0}, {1, 1});
    auto* homeView = home->AddComponent<HomeView>();
    Engine::GameObject* face = Client::ViewTemplates::Child(*home, "Face", {0, 0}, {1, 1});
    Client::ViewTemplates::Panel(*face, Engine::Color(0.2f, 0.5f, 0.3f))->SetRaycastTarget(true);
    auto* button = face->AddComponent<Engine::UI::Button>();
    int homeTaps = 0;
    Engine::Subscription tapped = button->onClick().AddListener([&] { ++homeTaps; });
    ui.viewPresenter->ShowInstantly(KorvaneModules::CanvasViewPresentation::CanvasView::Shared(homeView));
    player.Step(1.0 / 60);
    // Queues one tap and runs two frames, so the count is read only after the engine has had time
    // to handle it.
    const auto tap = [&](Engine::Vector2 at) {
        Engine::Input::QueueTap(at);
        player.Step(1.0 / 60);
        player.Step(1.0 / 60);
    };
    tap({10, 10});
    // An assertion that stops the test: had this tap missed the button, an unchanged count under
    // the popup would prove nothing.
    ASSERT_EQ(homeTaps, 1) << "the home screen answers while nothing covers it";

    KorvaneModules::AskForNotifications::AssetModel assets;
    auto popup = assets.CreateAskForNotificationsView();
    ui.viewPresenter->ShowInstantly(popup);
    player.Step(1.0 / 60);
    tap({10, 10}); // a corner: only the popup's backdrop is there
    // The count stays at 1 although the same point reached the button a moment ago.
    EXPECT_EQ(homeTaps, 1);

    // The frame after Destroy lets the engine take the popup away before the next tap is queued.
    Engine::Object::Destroy(popup->ViewGameObject());
    player.Step(1.0 / 60);
    tap({10, 10});
    // Going from 1 to 2 shows that the blocked tap was dropped, not kept for later: a delayed one
    // would have made it 3.
    EXPECT_EQ(homeTaps, 2) << "the popup gone, the home screen answers again";
    Engine::Object::Destroy(home);
    player.Step(1.0 / 60);
}

} // namespace

} // namespace PopupBackdropTest
