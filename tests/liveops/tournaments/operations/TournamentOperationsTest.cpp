// The tournament operation view over the app's presenter: busy while the operation runs, its error
// until the player closes it, and closed at once after a success.

#include "liveops/tournaments/operations/TournamentOperations.h"

#include "boot/canvas_view_presentation/ClientUISystemComposer.h"
#include "core/fibers/FiberCtrl.h"
#include "foundation/view_framework/IViewPresenter.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/ui/Text.h"
#include "tests/support/economy/RewardScene.h"

#include <gtest/gtest.h>

namespace TournamentOperationsTest {

namespace TO = Client::TournamentOperations;

// The outcome hangs on fail alone: Run ends normally either way, and a failure shows through
// HadError and the two error strings, not through an exception.
struct Operation final : TO::ITournamentOperation {
    std::string Title() override { return "Joining Tournament"; }
    std::string SuccessMessage() override { return "Joined successfully!"; }
    std::string ErrorMessage() override { return fail ? "Failed to join tournament" : ""; }
    std::string ErrorDetails() override { return fail ? "Not online" : ""; }
    bool HadError() override { return fail; }
    Fibers::Routine Run() override {
        ++runs;
        // Five yields keep the operation running over several steps, so ShowAndWait really has to
        // wait for it.
        for (int i = 0; i < 5; ++i)
            co_yield nullptr;
    }
    bool fail = false;
    int runs = 0;
};

TEST(TournamentOperationViewTest, AFailureWaitsForCloseAndASuccessClosesAtOnce) {
    // Declared outside the inner block so that it is destroyed last, after the composer, the UI
    // and the player.
    TestSupport::GameResources resources;
    {
        Engine::Player player;
        Fibers::FiberCtrl::AttachTo(player);
        ScreenManagement::ClientUISystemComposer ui{nullptr};
        TO::TournamentOperationsSystemComposer composer(ui.viewPresenter);
        std::vector<TO::TournamentOperationView*> shown;
        // The event hands out the base interface, so the cast keeps just the operation views. The
        // lambda holds shown by reference, which is why shown is declared first and outlives the
        // subscription.
        auto subscription =
            ui.viewPresenter->ViewShown().Subscribe([&](KorvaneModules::ViewFramework::IView* v) {
                if (auto* view = dynamic_cast<TO::TournamentOperationView*>(v)) shown.push_back(view);
            });
        auto failing = std::make_shared<Operation>();
        failing->fail = true;
        Fibers::Fiber first(composer.operationViewController->ShowAndWait(failing));
        TestSupport::StepSeconds(player, 1.0);
        ASSERT_EQ(shown.size(), 1u);
        TO::TournamentOperationView* view = shown.back();
        EXPECT_EQ(view->title->text(), "Joining Tournament");
        EXPECT_EQ(failing->runs, 1);
        // The five yields are used up by now, so a fiber still alive here is waiting for the close
        // and not for the operation.
        EXPECT_FALSE(first.IsTerminated()) << "an error stays until it is closed";
        EXPECT_FALSE(view->loadingPivot->activeSelf());
        EXPECT_TRUE(view->errorPivot->activeSelf());
        EXPECT_TRUE(view->closeButtonPivot->activeSelf());
        EXPECT_EQ(view->errorMessage->text(), "Failed to join tournament");
        EXPECT_EQ(view->errorDetails->text(), "Not online");
        // Plays the part of the player's tap. The fiber is checked after more steps, as it has to
        // be resumed before it can end.
        view->InvokeClose();
        TestSupport::StepSeconds(player, 1.0);
        EXPECT_TRUE(first.IsTerminated());

        auto succeeding = std::make_shared<Operation>();
        // InvokeClose is not called for this one, so its end can come only from the view's own
        // handling of a success.
        Fibers::Fiber second(composer.operationViewController->ShowAndWait(succeeding));
        TestSupport::StepSeconds(player, 1.0);
        ASSERT_EQ(shown.size(), 2u) << "each operation gets its own view";
        EXPECT_TRUE(second.IsTerminated()) << "a success closes without a success state";
        EXPECT_EQ(Engine::GameObject::Find("TournamentOperationView(Clone)"), nullptr);
        // Both calls are static, so the controller is detached by hand while the player it was
        // attached to still exists.
        Fibers::FiberCtrl::Detach();
    }
}

} // namespace TournamentOperationsTest
