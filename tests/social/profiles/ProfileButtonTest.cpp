/*
 * Checks that a click on a profile button reaches the listeners of that button, and that the
 * component's creation and destruction are announced through the static lifecycle broadcasts. The
 * fixture holds the engine player as a member, so it exists before a test creates a game object.
 */
#include "social/profiles/ProfileButton.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/player/Player.h"

#include <gtest/gtest.h>
#include <vector>

namespace ProfileButtonTest {

using Client::Profiles::ProfileButton;
using KorvaneModules::ComponentLifecycle::LifecycleBroadcasting;

class ProfileButtonTest : public ::testing::Test {
protected:
    Engine::Player player;
};

TEST_F(ProfileButtonTest, ClickRaisesClickedToEveryListener) {
    auto* button = Engine::GameObject::Create("Profile")->AddComponent<ProfileButton>();
    button->Click(); // no listener yet
    int first = 0;
    int second = 0;
    auto a = button->Clicked().Subscribe([&] { ++first; });
    auto b = button->Clicked().Subscribe([&] { ++second; });
    button->Click();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
}

TEST_F(ProfileButtonTest, ReportsItsLifeCycleSoHandlersCanFindIt) {
    // Declared before the subscriptions, whose callbacks hold references to both lists, so the
    // lists are destroyed after them.
    std::vector<Engine::Component*> created, destroyed;
    auto c = LifecycleBroadcasting::ComponentCreated().Subscribe(
        [&](Engine::Component* x) { created.push_back(x); });
    auto d = LifecycleBroadcasting::ComponentWillBeDestroyed().Subscribe(
        [&](Engine::Component* x) { destroyed.push_back(x); });
    Engine::GameObject* object = Engine::GameObject::Create("Profile");
    auto* button = object->AddComponent<ProfileButton>();
    ASSERT_EQ(created.size(), 1u);
    EXPECT_EQ(dynamic_cast<ProfileButton*>(created[0]), button);
    Engine::Object::DestroyImmediate(object);
    ASSERT_EQ(destroyed.size(), 1u);
    // The object is gone by now, so the pointers are compared by address and not followed.
    EXPECT_EQ(destroyed[0], created[0]);
}

} // namespace ProfileButtonTest
