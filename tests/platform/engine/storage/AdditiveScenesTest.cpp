/*
 * Exercises several scenes loaded side by side: which scene an object belongs to, what unloading
 * destroys and which requests are refused. The active scene is shared state reached through static
 * calls, so the tests switch it to place new roots and switch back to the main scene before
 * unloading the other one.
 */
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Scene.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/storage/SceneUnload.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace AdditiveScenesTest {

namespace {

using Engine::GameObject;
using Engine::Scene;
using Engine::SceneRef;

class AdditiveScenes : public testing::Test {
protected:
};

TEST_F(AdditiveScenes, NewRootsGoToTheActiveSceneAndReparentedRootsKeepTheirs) {
    const SceneRef main = Scene::GetActiveScene();
    ASSERT_TRUE(main.isLoaded());
    auto* before = GameObject::Create("Before");
    const SceneRef session = Scene::CreateScene("Session");
    ASSERT_TRUE(session.isLoaded());
    EXPECT_EQ(session.name(), "Session");
    EXPECT_EQ(Scene::GetActiveScene(), main);

    ASSERT_TRUE(Scene::SetActiveScene(session));
    auto* during = GameObject::Create("During");
    // A child belongs to the scene of its root, here the session scene.
    auto* child = GameObject::Create("Child", during->transform());
    EXPECT_EQ(Scene::SceneOf(*before), main);
    EXPECT_EQ(Scene::SceneOf(*during), session);
    EXPECT_EQ(Scene::SceneOf(*child), session);

    Scene::SetActiveScene(main);
    // The main scene is active at this point, so the detached child would change scene if a new
    // root were assigned to the active one. It keeps the session scene instead.
    child->transform()->SetParent(nullptr);
    EXPECT_EQ(Scene::SceneOf(*child), session);
    EXPECT_EQ(Scene::LoadedScenes(), (std::vector<SceneRef>{main, session}));
}

TEST_F(AdditiveScenes, UnloadingDestroysTheScenesRootsButNotMovedOnes) {
    const SceneRef main = Scene::GetActiveScene();
    const SceneRef session = Scene::CreateScene("Session");
    Scene::SetActiveScene(session);
    // The weak pointer lets the test see the destruction without keeping the object alive or
    // touching a dangling pointer.
    const std::weak_ptr<Engine::Object> doomed = GameObject::Create("Doomed")->weak_from_this();
    auto* kept = GameObject::Create("Kept");
    auto* keptChild = GameObject::Create("KeptChild", kept->transform());
    auto* acrossLoads = GameObject::Create("AcrossLoads");
    Engine::Object::DontDestroyOnLoad(acrossLoads);
    Scene::SetActiveScene(main);
    // Only roots can be moved between scenes. The child is refused by itself, but follows when its
    // parent moves on the next line.
    EXPECT_FALSE(Scene::MoveGameObjectToScene(keptChild, main));
    EXPECT_TRUE(Scene::MoveGameObjectToScene(kept, main));

    const auto unload = Engine::SceneUnload::UnloadSceneAsync(session);
    ASSERT_NE(unload, nullptr);
    EXPECT_FALSE(session.isLoaded());
    // The reference stays valid after the unload although its scene is no longer loaded, so
    // validity alone does not show that a scene can be used. Unloading it again returns null.
    EXPECT_TRUE(session.IsValid());
    EXPECT_TRUE(unload->isDone());
    EXPECT_TRUE(doomed.expired());
    EXPECT_TRUE(kept->IsAlive());
    EXPECT_TRUE(keptChild->IsAlive());
    EXPECT_TRUE(acrossLoads->IsAlive());
    EXPECT_EQ(Scene::LoadedScenes(), (std::vector<SceneRef>{main}));
    EXPECT_EQ(Engine::SceneUnload::UnloadSceneAsync(session), nullptr);
    EXPECT_FALSE(Scene::SetActiveScene(session));
}

TEST_F(AdditiveScenes, RefusesDuplicateNamesAndUnloadingTheActiveScene) {
    TestSupport::LogCapture log;
    const SceneRef a = Scene::CreateScene("A");
    EXPECT_FALSE(Scene::CreateScene("A").IsValid());
    EXPECT_EQ(Engine::SceneUnload::UnloadSceneAsync(Scene::GetActiveScene()), nullptr);
    EXPECT_EQ(log.Errors().size(), 2u);
    // The unload result is used without a null check, so this line depends on the scene not being
    // the active one. Once it is unloaded, its name can be taken again.
    Engine::SceneUnload::UnloadSceneAsync(a)->isDone();
    EXPECT_TRUE(Scene::CreateScene("A").isLoaded());
}

} // namespace

} // namespace AdditiveScenesTest
