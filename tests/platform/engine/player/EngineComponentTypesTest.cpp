/*
 * Checks that while a Player exists, ComponentTypes can create engine components from their string
 * names, turn an instance back into its name, and supply the types needed to copy a live object.
 * Both tests construct the Player first and then use the static registry without passing the
 * Player to it.
 */
#include "platform/engine/player/EngineComponentTypes.h"

#include "platform/engine/animation/BoneComponent.h"
#include "platform/engine/animation/SkeletonBehaviour.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/core/ComponentTypes.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/render/ParticleSystem.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"

#include <gtest/gtest.h>
#include <typeindex>

namespace EngineComponentTypesTest {

namespace {

using namespace Engine;

TEST(EngineComponentTypesTest, ARunResolvesTheEngineComponentsByName) {
    Player player;
    const std::pair<const char*, std::type_index> cases[] = {
        {"SpriteRenderer", typeid(SpriteRenderer)},
        {"ParticleSystem", typeid(ParticleSystem)},
        {"Image", typeid(UI::Image)},
        {"Text", typeid(UI::Text)},
        {"SkeletonGraphic", typeid(Skeletal::SkeletonGraphic)},
        {"BoneComponent", typeid(Skeletal::BoneComponent)},
        {"AudioSource", typeid(AudioSource)},
    };
    for (const auto& [name, type] : cases) {
        auto component = ComponentTypes::Create(name);
        ASSERT_NE(component, nullptr) << name;
        // Create returns a pointer to the base type, so typeid is applied to the dereferenced
        // object: for a polymorphic type that yields the dynamic class, which is what the table
        // lists.
        const Component& made = *component;
        EXPECT_EQ(std::type_index(typeid(made)), type) << name;
        EXPECT_EQ(ComponentTypes::NameOf(*component), name);
    }
    EXPECT_EQ(ComponentTypes::Create("NoSuchComponent"), nullptr);
    RegisterEngineComponentTypes(); // again: nothing changes
    EXPECT_TRUE(ComponentTypes::Contains("Camera"));
}

TEST(EngineComponentTypesTest, InstantiatingALiveObjectCopiesItsEngineComponents) {
    Player player;
    auto* original = GameObject::Create("label");
    // The cast is unchecked, so it relies on "Text" mapping to UI::Text, as the test above
    // verifies; the assertion after it catches only null.
    auto* text = static_cast<UI::Text*>(original->AddComponent("Text"));
    ASSERT_NE(text, nullptr);
    text->SetText("<b>Hi</b>");
    GameObject* copy = Object::Instantiate(*original);
    const auto* copied = copy->GetComponent<UI::Text>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->text(), "<b>Hi</b>");
}

} // namespace

} // namespace EngineComponentTypesTest
