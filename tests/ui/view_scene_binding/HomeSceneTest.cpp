/*
 * Checks that a view is moved to the scene that was active when the composer was built, whichever
 * scene is active later, and that binding does nothing once that scene has gone.
 */
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Scene.h"
#include "ui/view_scene_binding/IViewSceneBinder.h"

#include <gtest/gtest.h>

namespace HomeSceneTest {

namespace {

using Client::Scenes::HomeSceneSystemComposer;

class HomeSceneTest : public ::testing::Test {
protected:
};

TEST_F(HomeSceneTest, AViewMadeInAnotherSceneMovesHomeAndOneAtHomeStays) {
    HomeSceneSystemComposer composer;
    const Engine::SceneRef home = Engine::Scene::GetActiveScene();
    EXPECT_EQ(composer.homeScene->Scene(), home);

    Engine::GameObject* atHome = Engine::GameObject::Create("AtHome");
    const Engine::SceneRef level = Engine::Scene::CreateScene("Level");
    ASSERT_TRUE(Engine::Scene::SetActiveScene(level));
    EXPECT_EQ(composer.homeScene->Scene(), home) << "fixed at composition";
    // New objects go to the active scene, so this one starts in the level and really has to move.
    Engine::GameObject* view = Engine::GameObject::Create("View");
    ASSERT_EQ(Engine::Scene::SceneOf(*view), level);

    composer.viewSceneBinder->BindToScene(view);
    composer.viewSceneBinder->BindToScene(atHome);
    // A null view is accepted and ignored.
    composer.viewSceneBinder->BindToScene(nullptr);
    EXPECT_EQ(Engine::Scene::SceneOf(*view), home);
    EXPECT_EQ(Engine::Scene::SceneOf(*atHome), home);
}

TEST_F(HomeSceneTest, OnceTheHomeSceneIsUnloadedBindingDoesNothing) {
    const Engine::SceneRef first = Engine::Scene::GetActiveScene();
    const Engine::SceneRef home = Engine::Scene::CreateScene("Home");
    // Home must be active while the composer is built, since that is when it is recorded; the
    // first scene then takes over before home is unloaded.
    ASSERT_TRUE(Engine::Scene::SetActiveScene(home));
    HomeSceneSystemComposer composer;
    ASSERT_TRUE(Engine::Scene::SetActiveScene(first));
    // Returns a callable, which is checked before it is called.
    auto unload = Engine::Scene::BeginUnload(home);
    ASSERT_TRUE(unload);
    unload();

    Engine::GameObject* view = Engine::GameObject::Create("View");
    composer.viewSceneBinder->BindToScene(view);
    EXPECT_EQ(Engine::Scene::SceneOf(*view), first);
}

} // namespace

} // namespace HomeSceneTest
