/*
 * Runs the scene, application, screen and input wrappers against the engine and checks that they
 * report or change its state. The tests first set engine state directly, by creating objects,
 * setting reachability or orientation, or queuing input, and then ask the wrapper for its answer.
 * Queued input additionally needs a Player step before it can be read. The wrappers have enums of
 * their own with the same names as the engine's, so the Engine:: prefix decides which side a value
 * belongs to.
 */
#include "foundation/runtime_tools/EngineWrappers.h"
#include "foundation/runtime_tools/GameObjectExtensions.h"
#include "foundation/runtime_tools/InputSystem.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/loop/Application.h"
#include "platform/engine/loop/Input.h"
#include "platform/engine/loop/Screen.h"
#include "platform/engine/player/Player.h"
#include "platform/system/Exceptions.h"

#include <gtest/gtest.h>

namespace SceneWrappersTest {

using namespace KorvaneModules::RuntimeTools;
using KorvaneModules::InputSystemCompatibility::InputSystem;
using KorvaneModules::RuntimeTools::Orientation::ScreenOrientation;
using KorvaneModules::RuntimeTools::Orientation::ScreenOrientationGetter;

namespace {

// Has no behaviour; it only gives the path lookup a component to start from.
class Marker : public Engine::Component {};

// GoogleTest builds a new fixture for each TEST_F, so the player exists before the test body
// creates its first object and goes away after the body ends.
class SceneTest : public ::testing::Test {
protected:
    Engine::Player player; // a clean scene for each test
};

} // namespace

TEST_F(SceneTest, HierarchyPaths) {
    auto* root = Engine::GameObject::Create("Root");
    auto* parent = Engine::GameObject::Create("Parent", root->transform());
    auto* leaf = Engine::GameObject::Create("Leaf", parent->transform());
    auto* marker = leaf->AddComponent<Marker>();
    auto* rootMarker = root->AddComponent<Marker>();

    // The two helpers format the same path differently: GetHierarchyPath wraps it in double
    // quotes, GetPathFromComponent returns it bare.
    EXPECT_EQ(GameObjectExtensions::GetHierarchyPath(leaf), "\"Root/Parent/Leaf\"");
    EXPECT_EQ(GameObjectExtensions::GetHierarchyPath(root), "\"Root\"");
    EXPECT_EQ(GameObjectHierarchy::GetPathFromComponent(marker), "Root/Parent/Leaf");
    EXPECT_EQ(GameObjectHierarchy::GetPathFromComponent(rootMarker), "Root");
    EXPECT_THROW(GameObjectExtensions::GetHierarchyPath(nullptr), System::NullReferenceException);
}

TEST_F(SceneTest, SetLayerAndHideFlagsRecursivelyReachGrandchildrenOnly) {
    auto* root = Engine::GameObject::Create("Root");
    auto* child = Engine::GameObject::Create("Child", root->transform());
    auto* grandchild = Engine::GameObject::Create("Grandchild", child->transform());
    auto* sibling = Engine::GameObject::Create("Sibling", root->transform());
    // The call sets the object it is given as well as its descendants. The tree has two levels and
    // a second branch, so a walk that stopped at direct children or followed just one branch would
    // fail here.
    GameObjectExtensions::SetLayerRecursively(root, 5);
    EXPECT_EQ(root->layer(), 5);
    EXPECT_EQ(grandchild->layer(), 5);
    EXPECT_EQ(sibling->layer(), 5);

    GameObjectExtensions::SetHideFlagsRecursively(root, Engine::GameObject::HideAndDontSave);
    // 61 is the numeric value of HideAndDontSave, compared as a plain integer.
    EXPECT_EQ(root->hideFlags(), 61);
    EXPECT_EQ(grandchild->hideFlags(), 61);
    EXPECT_EQ(sibling->hideFlags(), 61);

    // The recursive calls change the objects present at the time. One created later under the same
    // parent starts with layer 0 and no flags, so a caller has to apply them again.
    auto* late = Engine::GameObject::Create("Late", child->transform());
    EXPECT_EQ(late->layer(), 0);
    EXPECT_EQ(late->hideFlags(), 0);
    EXPECT_THROW(GameObjectExtensions::SetHideFlagsRecursively(nullptr, 1), System::NullReferenceException);
}

TEST_F(SceneTest, ConnectivityApplicationAndOrientation) {
    InternetConnectionStatus status;
    EngineApplication application;
    Engine::Application::SetInternetReachability(Engine::NetworkReachability::ReachableViaCarrierDataNetwork);
    // Either kind of network counts as connected; just NotReachable gives false.
    EXPECT_TRUE(status.IsConnected());
    EXPECT_EQ(application.GetInternetReachability(), NetworkReachability::ReachableViaCarrierDataNetwork);
    Engine::Application::SetInternetReachability(Engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    EXPECT_TRUE(status.IsConnected());
    Engine::Application::SetInternetReachability(Engine::NetworkReachability::NotReachable);
    EXPECT_FALSE(status.IsConnected());
    EXPECT_EQ(application.GetInternetReachability(), NetworkReachability::NotReachable);

    application.Quit();
    // Quit leaves a request that can be read back, and the test carries on running after it.
    EXPECT_TRUE(Engine::Application::quitRequested());

    ScreenOrientationGetter getter;
    // Each pair holds the engine's orientation and the wrapper's expected opposite. Both landscape
    // values lead to Portrait, and the remaining ones, AutoRotation and Unknown included, fall to
    // LandscapeLeft. The opposite therefore does not reverse cleanly: PortraitUpsideDown gives
    // LandscapeLeft, whose own opposite is Portrait.
    const std::pair<Engine::ScreenOrientation, ScreenOrientation> cases[] = {
        {Engine::ScreenOrientation::LandscapeLeft, ScreenOrientation::Portrait},
        {Engine::ScreenOrientation::LandscapeRight, ScreenOrientation::Portrait},
        {Engine::ScreenOrientation::Portrait, ScreenOrientation::LandscapeLeft},
        {Engine::ScreenOrientation::PortraitUpsideDown, ScreenOrientation::LandscapeLeft},
        {Engine::ScreenOrientation::AutoRotation, ScreenOrientation::LandscapeLeft},
        {Engine::ScreenOrientation::Unknown, ScreenOrientation::LandscapeLeft},
    };
    for (const auto& [screen, opposite] : cases) {
        Engine::Screen::SetOrientation(screen);
        EXPECT_EQ(getter.GetOppositeOrientation(), opposite) << static_cast<int>(screen);
    }
    // The same getter follows the change, so it reads the screen at each call and keeps no earlier
    // value. Unlike the opposite, the plain orientation keeps PortraitUpsideDown apart from
    // Portrait.
    Engine::Screen::SetOrientation(Engine::ScreenOrientation::PortraitUpsideDown);
    EXPECT_EQ(getter.GetOrientation(), ScreenOrientation::PortraitUpsideDown);
}

TEST_F(SceneTest, InputFacadeAnswersFromTheClassicInput) {
    EXPECT_FALSE(InputSystem::UseNewInputSystem);
    EXPECT_TRUE(InputSystem::IsLegacyInputManagerEnabled);

    Engine::Input::QueueKey(Engine::KeyCode::A, true);
    Engine::Input::QueueMouseButton(0, true);
    Engine::Input::QueueText("hi");
    Engine::Input::QueueTouchDown(0, {1, 1});
    // Queued events take effect in the next step; the queries below read the state of that frame.
    player.Step(0.02);
    EXPECT_TRUE(InputSystem::GetKeyDown(Engine::KeyCode::A));
    EXPECT_TRUE(InputSystem::AnyKeyDown());
    EXPECT_TRUE(InputSystem::GetMouseButton(0));
    EXPECT_TRUE(InputSystem::GetMouseButtonDown(0));
    EXPECT_EQ(InputSystem::GetTypedCharacters(), "hi");
    EXPECT_EQ(InputSystem::TouchCount(), 1);

    // No release was queued, so in the second frame the key and button are still held while their
    // "down" answers, which last one frame, have ended.
    player.Step(0.02);
    EXPECT_FALSE(InputSystem::GetKeyDown(Engine::KeyCode::A));
    EXPECT_TRUE(InputSystem::AnyKey());
    EXPECT_FALSE(InputSystem::GetMouseButtonDown(0));
    EXPECT_TRUE(InputSystem::GetMouseButton(0));
}

} // namespace SceneWrappersTest
