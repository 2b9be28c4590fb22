/*
 * Checks that each level session gets its own numbered scene, and that closing it brings back the
 * boot scene, destroys what the session created and spares a stacked camera. Sessions are opened
 * either through session events, which the composer answers, or by calling a scope directly. The
 * active scene changes at once, but the old scene is unloaded over later fiber updates, so the
 * tests run a few frames before they check that it is gone.
 */
#include "game/games_hub/GameCoreScope.h"

#include "boot/camera_stacking/CameraStack.h"
#include "boot/camera_stacking/ICameraLayer.h"
#include "core/fibers/FiberCtrl.h"
#include "levels/abstractions/LevelSession.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Scene.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/render/Camera.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace GameCoreScopeTest {

using namespace KorvaneModules::GamesHub::Lifetime;
using namespace KorvaneModules::LevelAbstractions;
using Engine::GameObject;
using Engine::Scene;

// Gives the stack one camera. The pointer does not own it: the camera belongs to its game object.
class OneCameraLayer final : public KorvaneModules::CameraStacking::ICameraLayer {
public:
    explicit OneCameraLayer(Engine::Camera* camera) : camera_(camera) {}
    void Cameras(std::vector<Engine::Camera*>& cameras) const override { cameras.push_back(camera_); }
    int SortOrder() const override { return 0; }
    void SetCameraEnabled(bool) override {}

private:
    Engine::Camera* camera_;
};

// Only the flow varies between sessions, because it is the part that ends up in the scene's name.
class SessionData final : public ILevelSessionData {
public:
    explicit SessionData(std::string flow) : context_(std::move(flow), "regular", "normal") {}
    const std::string& SessionId() const override { return id_; }
    bool CompletedLevel() const override { return false; }
    const LevelPlayingContext& Context() const override { return context_; }
    std::shared_ptr<ICustomLevelSessionData> FindCustomData(std::type_index) const override {
        return nullptr;
    }

private:
    std::string id_ = "s";
    LevelPlayingContext context_;
};

class GameCoreScopeTest : public testing::Test {
protected:
    // Fibers are run from global state, so an unload that is still pending would otherwise carry
    // on into the next test.
    ~GameCoreScopeTest() override { Fibers::FiberCtrl::TerminateAll(); }
    static void Frames(int count) {
        for (int i = 0; i < count; ++i)
            Fibers::FiberCtrl::ForceUpdate();
    }

    std::shared_ptr<KorvaneModules::CameraStacking::CameraStack> cameraStack =
        std::make_shared<KorvaneModules::CameraStacking::CameraStack>();
    std::shared_ptr<LevelSessionEvents> events = std::make_shared<LevelSessionEvents>();
    // Declared last because it is built from the two members above.
    GameCoreScopeSystemComposer composer{events, cameraStack};
};

TEST_F(GameCoreScopeTest, EachSessionGetsANumberedSceneAndTheBootSceneComesBack) {
    const auto boot = Scene::GetActiveScene();
    std::vector<std::string> names;
    for (int i = 0; i < 3; ++i) {
        events->InvokeSessionStarted(std::make_shared<SessionData>("BrisevaleGameboard"));
        names.push_back(Scene::GetActiveScene().name());
        // A new data object ends the session, so closing cannot depend on getting back the object
        // that started it.
        events->InvokeSessionEnded(std::make_shared<SessionData>("BrisevaleGameboard"));
        // No frame has run since the session ended, so the boot scene must become active inside
        // the event call itself.
        EXPECT_EQ(Scene::GetActiveScene(), boot);
    }
    // The flow is put in lower case, and the number rises by one per session even though the name
    // repeats.
    EXPECT_EQ(names, (std::vector<std::string>{"GameCoreSession::brisevalegameboard#1",
                                               "GameCoreSession::brisevalegameboard#2",
                                               "GameCoreSession::brisevalegameboard#3"}));
}

TEST_F(GameCoreScopeTest, OpeningWhileOpenClosesTheOldSceneFirst) {
    GameCoreScope scope(cameraStack);
    scope.OpenForSession("a");
    const auto first = scope.SessionScene();
    auto* leftover = GameObject::Create("Leftover");
    // The unload destroys this object, so a weak pointer is used to ask about it without touching
    // freed memory.
    const std::weak_ptr<Engine::Object> leftoverAlive = leftover->weak_from_this();
    scope.OpenForSession("b");
    // The number counts sessions and not names: "a" took 1, so "b" gets 2.
    EXPECT_EQ(Scene::GetActiveScene().name(), "GameCoreSession::b#2");
    Frames(2);
    EXPECT_FALSE(first.isLoaded());
    EXPECT_TRUE(leftoverAlive.expired());
    EXPECT_TRUE(scope.SessionScene().isLoaded());
}

TEST_F(GameCoreScopeTest, AStackedCameraSurvivesTheSessionWithItsTree) {
    GameCoreScope scope(cameraStack);
    const auto boot = Scene::GetActiveScene();
    scope.OpenForSession("f");
    auto* rig = GameObject::Create("Rig");
    // The camera is a child of the rig, and only the camera goes into the stack. The rig has to be
    // saved as the root of its tree.
    auto* cameraObject = GameObject::Create("Camera", rig->transform());
    auto* camera = cameraObject->AddComponent<Engine::Camera>();
    cameraStack->Add(std::make_shared<OneCameraLayer>(camera));
    const std::weak_ptr<Engine::Object> board = GameObject::Create("Board")->weak_from_this();
    const auto session = scope.SessionScene();

    scope.CloseSession();
    // Closing again with no session open must change nothing; the checks below hold as they would
    // after one call.
    scope.CloseSession();
    // Closing only starts the unload, so the scene is still loaded until frames have run.
    EXPECT_TRUE(session.isLoaded());
    Frames(2);
    EXPECT_FALSE(session.isLoaded());
    EXPECT_TRUE(board.expired());
    EXPECT_TRUE(rig->IsAlive());
    EXPECT_TRUE(camera->IsAlive());
    // The rig was moved to the boot scene before the unload could take it, while the board, which
    // no camera layer refers to, was destroyed with its scene.
    EXPECT_EQ(Scene::SceneOf(*rig), boot);
}

} // namespace GameCoreScopeTest
