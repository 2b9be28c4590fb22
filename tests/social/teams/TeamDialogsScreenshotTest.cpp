// Offscreen pictures of the two team dialogs a player meets before the team screens exist: the
// retry dialog of a call that found no connection, and the "Create team?" confirmation.

#include "boot/canvas_view_presentation/ClientUISystemComposer.h"
#include "core/fibers/Fiber.h"
#include "foundation/shared_view_controllers/SharedViewControllers.h"
#include "foundation/view_framework/IViewPresenter.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/loop/Screen.h"
#include "platform/engine/player/Player.h"
#include "social/teams/operations/CloudErrorHandlers.h"
#include "tests/support/ScreenshotCompare.h"
#include "ui/shared_views/SharedViews.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace TeamDialogsScreenshotTest {

using namespace KorvaneModules::Teams;
namespace Shared = KorvaneModules::SharedViewControllers;

constexpr int kWidth = 180;
constexpr int kHeight = 390;

class TeamDialogsScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        Engine::Screen::SetResolution(kWidth, kHeight);
        Client::SharedViewControllers::RegisterSharedViewTemplates();
    }

    // Steps the routine until its dialog is up, then renders.
    void Picture(Fibers::Routine routine, const char* name) {
        Fibers::Fiber fiber;
        fiber.Start(std::move(routine));
        for (int i = 0; i < 3; ++i) {
            fiber.Step();
            player.Step(1.0 / 60);
        }
        EXPECT_FALSE(fiber.IsTerminated()) << "the dialog waits for the player";
        TestSupport::ExpectScreenMatches("social/screenshots", name, kWidth, kHeight);
        fiber.Terminate();
        player.Step(1.0 / 60);
    }

    Engine::Player player;
    ScreenManagement::ClientUISystemComposer ui{nullptr};
    std::shared_ptr<Shared::SharedViewControllersFactory> shared =
        std::make_shared<Shared::SharedViewControllersFactory>(std::make_shared<Shared::AssetModel>(),
                                                               ui.viewPresenter);
    std::shared_ptr<DialogDisplayer> dialogs =
        std::make_shared<DialogDisplayer>(std::make_shared<MessageViewControllersFactory>(
            std::make_shared<NoSwitchTeamViewProvider>(), shared));
};

TEST_F(TeamDialogsScreenshotTest, TheRetryDialogOfACallWithoutConnection) {
    CloudErrorHandlerFactory factory(dialogs, std::make_shared<TeamEvents>());
    auto handler = factory.CreateGetTeamCloudErrorHandler();
    Picture(handler->HandleError(ClientConnectionError, ""), "team_retry_dialog.png");
}

TEST_F(TeamDialogsScreenshotTest, TheCreateTeamConfirmation) {
    // The texts as the creation passes them: the name only as the argument.
    Picture(dialogs->ShowConfirmationDialog("Create team?",
                                            "Do you want to create a team with the name Loopback Larks?",
                                            std::make_shared<Fibers::EnumeratorResult<bool>>()),
            "team_create_confirmation.png");
}

} // namespace TeamDialogsScreenshotTest
