// The lobby after a run starts: the field fills while the counter climbs, continue only afterwards,
// over the real presenter.

#include "liveops/battle_royale/game/BattleRoyaleLobbyView.h"

#include "boot/canvas_view_presentation/ClientUISystemComposer.h"
#include "core/fibers/Fiber.h"
#include "core/fibers/FiberCtrl.h"
#include "foundation/view_framework/IViewPresenter.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/loop/Screen.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/ui/Text.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace BattleRoyaleLobbyViewTest {

namespace {

using namespace Client::BattleRoyale;
namespace GI = KorvaneModules::GameItems;

// Ignores the number asked for and returns the whole field, so it is the view that must cut 50
// avatars down to its slots.
struct Generator final : IBattleRoyaleAvatarGenerator {
    std::vector<BattleRoyaleAvatar> GetCurrentSprintAvatars(std::int32_t) override {
        std::vector<BattleRoyaleAvatar> field;
        for (int i = 0; i < players; ++i)
            field.push_back({"a" + std::to_string(i), "game"});
        return field;
    }
    std::vector<BattleRoyaleAvatar> GenerateRandomAvatars(std::int32_t) override { return {}; }
    int players = 50;
};

// A fixed prize, whose amount the view has to show as the plain text "5000".
struct Gem final : IBattleRoyaleGemRewardResolver {
    GI::GameItemAmount GetGemReward() override {
        return GI::GameItemAmount(GI::GameItemId("Inventory", "Coin"), 5000);
    }
};

class BattleRoyaleLobbyViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The last argument 0 keeps a driver that is already set in the environment. It has to be
        // set before the player is created.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        player = std::make_unique<Engine::Player>();
        Fibers::FiberCtrl::AttachTo(*player);
        Engine::Screen::SetResolution(270, 585);
        ui = std::make_unique<ScreenManagement::ClientUISystemComposer>(nullptr);
        // The view is instantiated by its template path, so the templates must be registered
        // before a test opens the lobby.
        RegisterBattleRoyaleTemplates();
    }
    void TearDown() override {
        // Takes down in the reverse order of SetUp. The fiber is ended first and one frame is run,
        // so nothing still uses the view when the UI and the player go.
        fiber.Terminate();
        Step();
        ui.reset();
        Fibers::FiberCtrl::Detach();
        player.reset();
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            // The fiber is a manual one and is advanced here, before the engine's frame, so the
            // controller and the animation move together at a sixtieth of a second.
            if (!fiber.IsTerminated()) fiber.Step();
            player->Step(1.0 / 60);
        }
    }

    std::unique_ptr<Engine::Player> player;
    std::unique_ptr<ScreenManagement::ClientUISystemComposer> ui;
    std::shared_ptr<Generator> generator = std::make_shared<Generator>();
    BattleRoyaleLobbyView* view = nullptr;
    Fibers::Fiber fiber{Fibers::FiberBucket::Manual};
};

// Runs a field larger than the slots and one smaller: 50 players show 30 avatars, 3 show 3, but
// the counter still climbs to the full number.
TEST_F(BattleRoyaleLobbyViewTest, TheFieldFillsTheCounterClimbsAndContinueWaitsForTheEnd) {
    const struct {
        int players;
        std::size_t shown;
    } cases[] = {{50, 30}, {3, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.players);
        generator->players = c.players;
        BattleRoyaleLobbyViewController controller(
            [this] {
                // The controller calls this when it opens the view; keeping the pointer gives the
                // test access to the same view.
                view = Engine::Object::Instantiate(std::string(BattleRoyaleLobbyView::TemplatePath))
                           ->GetComponent<BattleRoyaleLobbyView>();
                return view;
            },
            ui->viewPresenter, std::make_shared<Gem>(), generator);
        fiber.Start(controller.ShowView());
        Step(2);
        ASSERT_NE(view, nullptr);
        // Turns false once the engine destroys the object, which the raw view pointer could not
        // tell.
        Engine::Ref<Engine::GameObject> object(view->gameObject());
        EXPECT_EQ(view->rewardText->text(), "5000");
        ASSERT_EQ(view->avatarContainer.userImages.size(), c.shown) << "as many as the slots hold";
        ASSERT_TRUE(view->IsAnimating());
        EXPECT_FALSE(view->avatarContainer.userImages.back()->activeSelf()) << "the last one comes later";
        view->InvokeContinue();
        Step(2);
        EXPECT_FALSE(fiber.IsTerminated()) << "a press during the filling is ignored";
        // Bounded at 900 frames, 15 seconds, so a stuck animation fails the test and does not hang
        // it.
        for (int i = 0; i < 900 && view->IsAnimating(); ++i)
            Step();
        ASSERT_FALSE(view->IsAnimating());
        EXPECT_EQ(view->playerCounter->text(), BattleRoyaleCounterText({c.players, c.players}));
        for (Engine::GameObject* slot : view->avatarContainer.userImages)
            EXPECT_TRUE(slot->activeSelf());
        // The same press that was ignored during the filling now ends the controller's routine.
        view->InvokeContinue();
        for (int i = 0; i < 120 && !fiber.IsTerminated(); ++i)
            Step();
        EXPECT_TRUE(fiber.IsTerminated());
        Step();
        EXPECT_FALSE(object) << "the lobby is gone";
        // The view is destroyed by now; clearing the pointer lets the null check of the next case
        // notice a view that was never opened.
        view = nullptr;
    }
}

} // namespace

} // namespace BattleRoyaleLobbyViewTest
