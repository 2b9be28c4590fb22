#include "game/gameboard_core/play/BoardRunner.h"

#include "board/engine/recorder/SuperMagicEvent.h"
#include "board/engine/tutorials/DynamicTutorialSystemFactory.h"
#include "core/fibers/Fiber.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/loop/Screen.h"
#include "platform/engine/math/Quaternion.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/RectTransform.h"
#include "tests/game/gameboard_core/boosters/BoosterFlowsDoubles.h"
#include "tests/game/gameboard_core/play/PlayFlowDoubles.h"
#include "tests/support/LogCapture.h"
#include "ui/view_templates/TemplateBuilding.h"

#include <gtest/gtest.h>

namespace BoardRunnerTest {

using namespace BrisevaleGameboardGameCore;

TEST(BoardRunnerAreaTest, WithoutBoundsTheBoardFillsNineTenthsOfTheCamerasView) {
    struct Case {
        float orthographicSize, aspect;
        Engine::Vector2 size;
    };
    const Case cases[] = {{10, 0.5f, {9, 18}}, {12, 0.4615f, {9.9684f, 21.6f}}, {5, 2, {18, 9}}};
    for (const Case& c : cases) {
        const Engine::Vector2 size =
            BrisevaleGameboardGameCoreBoardRunner::FallbackAreaSize(c.orthographicSize, c.aspect);
        EXPECT_NEAR(size.x, c.size.x, 1e-3f) << c.orthographicSize << " " << c.aspect;
        EXPECT_NEAR(size.y, c.size.y, 1e-3f) << c.orthographicSize << " " << c.aspect;
    }
}

class BoardAreaTest : public ::testing::Test {
protected:
    BoardAreaTest() {
        // A view of 10 by 20 world units over 500 by 1000 pixels: 50 pixels a unit.
        Engine::Screen::SetResolution(500, 1000);
        cameraObject->transform()->SetPosition({0, 0, -10});
        camera->SetOrthographicSize(10);
        canvasObject->AddComponent<Engine::UI::Canvas>();
        Client::ViewTemplates::Place(*canvasObject, {0, 0}, {1, 1});
        bounds = Engine::UI::RectTransform::Of(
            Client::ViewTemplates::Child(*canvasObject, "BoardBounds", {0.1f, 0.2f}, {0.9f, 0.6f}));
    }
    ~BoardAreaTest() override {
        runner.Destroy();
        for (Engine::GameObject* object : {cameraObject, canvasObject, mount})
            Engine::Object::DestroyImmediate(object);
    }

    Engine::Player player;
    Engine::GameObject* cameraObject = Engine::GameObject::Create("BoardCamera");
    Engine::Camera* camera = cameraObject->AddComponent<Engine::Camera>();
    Engine::GameObject* canvasObject = Engine::GameObject::Create("View");
    Engine::GameObject* mount = Engine::GameObject::Create("GameWorld");
    Engine::UI::RectTransform* bounds = nullptr;
    BrisevaleGameboardGameCoreBoardRunner runner{nullptr, nullptr, nullptr, nullptr, nullptr};
};

TEST_F(BoardAreaTest, AnOverlayViewsBoundsProjectUnscaledOntoTheMountsPlane) {
    mount->transform()->SetPosition({1, 1, 0});
    const BoardArea area = runner.GetBoardArea(bounds, *mount->transform(), *camera);
    ASSERT_NE(runner.BoardBoundsMount(), nullptr);
    EXPECT_EQ(area.area, runner.BoardBoundsMount()->transform());
    EXPECT_EQ(runner.BoardBoundsMount()->name(), "Board Bounds Mount");
    EXPECT_EQ(area.area->parent(), mount->transform());
    // Pixels 50..450 by 200..600 are world -4..4 by -6..2, seen from the mount at (1, 1).
    EXPECT_NEAR(area.size.x, 8.0f, 1e-3f);
    EXPECT_NEAR(area.size.y, 8.0f, 1e-3f);
    EXPECT_NEAR(area.area->localPosition().x, -1.0f, 1e-3f);
    EXPECT_NEAR(area.area->localPosition().y, -3.0f, 1e-3f);
    EXPECT_FLOAT_EQ(area.area->localPosition().z, 0.0f);
}

TEST_F(BoardAreaTest, BoundsThatMissTheBoardsPlaneFallBackToTheMount) {
    struct Case {
        const char* name;
        bool withBounds;
        Engine::Quaternion rotation;
    };
    const Case cases[] = {
        {"no bounds", false, Engine::Quaternion::identity},
        {"a plane edge-on to the camera", true, Engine::Quaternion::Euler(0, 90, 0)},
        {"a plane behind the camera", true, Engine::Quaternion::identity},
    };
    for (const Case& c : cases) {
        mount->transform()->SetPosition(
            {0, 0, std::string(c.name) == "a plane behind the camera" ? -20.0f : 0.0f});
        mount->transform()->SetRotation(c.rotation);
        const BoardArea area =
            runner.GetBoardArea(c.withBounds ? bounds : nullptr, *mount->transform(), *camera);
        EXPECT_EQ(area.area, mount->transform()) << c.name;
        EXPECT_EQ(runner.BoardBoundsMount(), nullptr) << c.name;
        EXPECT_NEAR(area.size.x, 9.0f, 1e-3f) << c.name;
        EXPECT_NEAR(area.size.y, 18.0f, 1e-3f) << c.name;
    }
}

TEST_F(BoardAreaTest, DestroyBeforeAnyLevelFindsNothingAndMayRunTwice) {
    runner.Destroy();
    runner.Destroy();
    EXPECT_EQ(runner.Session(), nullptr);
    EXPECT_EQ(runner.LevelIntroTriggers(), nullptr);
}

// Hands out one prepared session, of no board's own kind, and keeps what the runner made it with.
class OneSessionAccess final : public BoardEngine::IGameboardAccess {
public:
    using IGameboardAccess::CreateSession;
    std::shared_ptr<BoardEngine::IGameboardSession>
    CreateSession(std::shared_ptr<BoardEngine::ILevelAsset>,
                  std::shared_ptr<const BoardEngine::MovesAdjustmentResult>,
                  std::shared_ptr<BoardEngine::IDynamicTutorialSystemFactory> dynamicTutorialsFactory,
                  std::shared_ptr<const BoardEngine::ISuperMagicEvent> superMagicEvent,
                  BoardEngine::GameboardInitializationMode) override {
        factory = std::move(dynamicTutorialsFactory);
        event = std::move(superMagicEvent);
        return session;
    }
    std::shared_ptr<BoosterFlowsTesting::Session> session = std::make_shared<BoosterFlowsTesting::Session>();
    std::shared_ptr<BoardEngine::IDynamicTutorialSystemFactory> factory;
    std::shared_ptr<const BoardEngine::ISuperMagicEvent> event;
};

TEST_F(BoardAreaTest, TheRunnerPlaysTheSessionItIsGivenWithoutHintsAndWithTheEventOff) {
    auto access = std::make_shared<OneSessionAccess>();
    BoosterFlowsTesting::Utility utility;
    access->session->boosterUtility = &utility;
    PlayFlowTesting::Log log;
    auto inGame = std::make_shared<PlayFlowTesting::InGameBoosterFlow>(log);
    BrisevaleGameboardGameCoreBoardRunner played{access, nullptr, nullptr, nullptr, nullptr};
    auto result = std::make_shared<BoardEngine::BoardStateResult>();
    TestSupport::LogCapture logs; // the double has no attempt: the runner logs it and ends lost
    Fibers::Fiber fiber{Fibers::FiberBucket::Manual};
    fiber.Start(
        played.RunLevel(nullptr, mount->transform(), camera, bounds, nullptr, nullptr, inGame, result));
    fiber.StepUntilTerminated();

    // Its visuals come from the session through the runner's camera, and the booster flow gets the
    // session's utility, whatever access made the session.
    EXPECT_EQ(access->session->visualsCameras, std::vector<Engine::Camera*>{camera});
    EXPECT_EQ(inGame->utility, &utility);
    EXPECT_EQ(result->value, BoardEngine::BoardState::Failed);
    // The game ships no dynamic hints and runs no super magic event of its own.
    EXPECT_NE(dynamic_cast<const KorvaneModules::DynamicLevelTutorials::MockedDynamicTutorialSystemFactory*>(
                  access->factory.get()),
              nullptr);
    ASSERT_NE(access->event, nullptr);
    EXPECT_NE(dynamic_cast<const BoardEngine::InactiveSuperMagicEvent*>(access->event.get()), nullptr);
    EXPECT_FALSE(access->event->IsActive());
}

} // namespace BoardRunnerTest
