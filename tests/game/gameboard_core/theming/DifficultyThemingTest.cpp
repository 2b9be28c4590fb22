/*
 * Checks that a theme component hands a difficulty to the image and mesh parts below it, and that
 * a part lacking art for that difficulty shows its normal art. The fixture owns a root object with
 * the theme on it; tests hang parts under the root, call SetDifficulty and compare the sprite or
 * material shown by identity. Parts also pick up the theme when they are enabled, which one test
 * covers by switching an object on late. The last test looks only at the generated placeholder
 * art.
 */
#include "game/gameboard_core/theming/DifficultyMeshMaterial.h"
#include "game/gameboard_core/theming/DifficultySprite.h"
#include "game/gameboard_core/theming/DifficultySpriteTheme.h"
#include "game/gameboard_core/theming/DifficultyThemeArt.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/render/Shader.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/render/Texture2D.h"
#include "platform/engine/ui/Image.h"

#include <gtest/gtest.h>
#include <memory>

namespace DifficultyThemingTest {

using namespace BrisevaleGameboardGameCore;
using BoardEngine::LevelDifficulty;

// Every call makes a new sprite on its own texture, so comparing pointers tells the normal, hard
// and very hard ones apart even though they are built alike.
std::shared_ptr<Engine::Sprite> MakeSprite() {
    return Engine::Sprite::Create(std::make_shared<Engine::Texture2D>(2, 2), Engine::Rect(0, 0, 2, 2));
}

// A new instance per call, for the same comparison by identity.
std::shared_ptr<Engine::Material> MakeMaterial() {
    return std::make_shared<Engine::Material>(Engine::Shader::Find("Sprites/Default"));
}

class DifficultyThemingTest : public ::testing::Test {
protected:
    // Objects are created in the body, after the player member has been built.
    DifficultyThemingTest() {
        root = Engine::GameObject::Create("Screen");
        theme = root->AddComponent<DifficultySpriteTheme>();
    }
    // Parts created under the root go with it, so tests clean up only what they create elsewhere.
    // The player is still alive at this point.
    ~DifficultyThemingTest() override { Engine::Object::DestroyImmediate(root); }

    // Adds an image with a themed part next to it. A sprite left out stays null, which is how a
    // test asks for the fallback. The sprites are assigned after the component is added, so on an
    // active parent the look is only meaningful after a later SetDifficulty.
    DifficultySprite* ThemedImage(Engine::GameObject& parent, bool withHard, bool withVeryHard) {
        Engine::GameObject* object = Engine::GameObject::Create("Image", parent.transform());
        object->AddComponent<Engine::UI::Image>();
        auto* sprite = object->AddComponent<DifficultySprite>();
        sprite->normalSprite = normal;
        if (withHard) sprite->hardSprite = hard;
        if (withVeryHard) sprite->veryHardSprite = veryHard;
        return sprite;
    }
    // Reads what the image really displays, not what the themed part holds.
    static const std::shared_ptr<Engine::Sprite>& Shown(const DifficultySprite& sprite) {
        return sprite.GetComponent<Engine::UI::Image>()->sprite();
    }

    Engine::Player player;
    std::shared_ptr<Engine::Sprite> normal = MakeSprite();
    std::shared_ptr<Engine::Sprite> hard = MakeSprite();
    std::shared_ptr<Engine::Sprite> veryHard = MakeSprite();
    Engine::GameObject* root = nullptr;
    DifficultySpriteTheme* theme = nullptr;
};

TEST_F(DifficultyThemingTest, EachDifficultyPicksItsSpriteOrFallsBackToNormal) {
    struct Case {
        LevelDifficulty difficulty;
        bool withHard;
        bool withVeryHard;
        int expected; // 0 normal, 1 hard, 2 very hard
    };
    // A missing sprite falls straight back to normal and never to a neighbouring difficulty: very
    // hard without its sprite gives 0 although a hard one is set. The value 7 lies outside the
    // listed difficulties and is also shown as normal.
    const Case cases[] = {
        {LevelDifficulty::Normal, true, true, 0},   {LevelDifficulty::Hard, true, true, 1},
        {LevelDifficulty::VeryHard, true, true, 2}, {LevelDifficulty::VeryHard, true, false, 0},
        {LevelDifficulty::Hard, false, true, 0},    {static_cast<LevelDifficulty>(7), true, true, 0},
    };
    for (const Case& c : cases) {
        DifficultySprite* sprite = ThemedImage(*root, c.withHard, c.withVeryHard);
        theme->SetDifficulty(c.difficulty);
        // Holds pointers to the fixture's sprites, so the case's number 0, 1 or 2 can serve as the
        // index.
        const std::shared_ptr<Engine::Sprite>* expected[] = {&normal, &hard, &veryHard};
        EXPECT_EQ(Shown(*sprite), *expected[c.expected])
            << static_cast<int>(c.difficulty) << " hard " << c.withHard << " very hard " << c.withVeryHard;
        // Removed at once, so the next case's SetDifficulty meets only its own part under the
        // root.
        Engine::Object::DestroyImmediate(sprite->gameObject());
    }
}

// Both parts sit under an inactive object, so SetDifficulty has to reach children that are
// switched off.
TEST_F(DifficultyThemingTest, MeshMaterialsFollowTheSameRulesAndInactivePartsAreThemedToo) {
    Engine::GameObject* hidden = Engine::GameObject::Create("Hidden", root->transform());
    hidden->SetActive(false);
    Engine::GameObject* meshObject = Engine::GameObject::Create("Background", hidden->transform());
    auto* renderer = meshObject->AddComponent<Engine::MeshRenderer>();
    auto* mesh = meshObject->AddComponent<DifficultyMeshMaterial>();
    mesh->normalMaterial = MakeMaterial();
    // The very hard material is left unset on purpose. The second half of the test relies on that
    // gap.
    mesh->hardMaterial = MakeMaterial();
    DifficultySprite* image = ThemedImage(*hidden, true, true);

    theme->SetDifficulty(LevelDifficulty::Hard);
    EXPECT_EQ(renderer->sharedMaterial(), mesh->hardMaterial);
    EXPECT_EQ(Shown(*image), hard);
    theme->SetDifficulty(LevelDifficulty::VeryHard);
    // One call, two outcomes: the mesh lacks a very hard material and returns to normal, while the
    // image has all three sprites and shows the very hard one.
    EXPECT_EQ(renderer->sharedMaterial(), mesh->normalMaterial);
    EXPECT_EQ(Shown(*image), veryHard);
}

// Covers the path that does not go through SetDifficulty: a part reads the theme above it when it
// is enabled.
TEST_F(DifficultyThemingTest, APartEnabledLaterTakesTheThemeAndAPartWithoutThemeKeepsItsLook) {
    theme->SetDifficulty(LevelDifficulty::VeryHard);
    Engine::GameObject* later = Engine::GameObject::Create("Later", root->transform());
    // Switched off before the part is added, so the part is fully set up before it is first
    // enabled.
    later->SetActive(false);
    DifficultySprite* sprite = ThemedImage(*later, true, true);
    // Adding the part to an inactive object shows nothing yet, even though the theme already has a
    // difficulty.
    EXPECT_EQ(Shown(*sprite), nullptr);
    later->SetActive(true);
    EXPECT_EQ(Shown(*sprite), veryHard);

    // Stands outside the root, so there is no theme anywhere above the image.
    Engine::GameObject* alone = Engine::GameObject::Create("Alone");
    Engine::GameObject* imageObject = Engine::GameObject::Create("Image", alone->transform());
    imageObject->SetActive(false);
    imageObject->AddComponent<Engine::UI::Image>()->SetSprite(hard);
    auto* unthemed = imageObject->AddComponent<DifficultySprite>();
    unthemed->normalSprite = normal;
    imageObject->SetActive(true);
    // The image keeps the sprite it was given. Without a theme the part must not even apply its
    // own normal sprite.
    EXPECT_EQ(Shown(*unthemed), hard);
    // The fixture's destructor destroys only the root, so this separate tree is removed here.
    Engine::Object::DestroyImmediate(alone);
}

TEST_F(DifficultyThemingTest, HardAndSuperHardPlaceholdersLookDifferent) {
    const DifficultyThemeArt::Sprites sprites =
        DifficultyThemeArt::PanelSprites("Panel", Engine::Color(0.2f, 0.3f, 0.6f));
    // Samples the middle of the texture, away from any border, so the comparison is about the
    // panel's fill.
    const auto centre = [](const std::shared_ptr<Engine::Sprite>& s) {
        return s->texture()->GetPixel(s->texture()->width() / 2, s->texture()->height() / 2);
    };
    EXPECT_NE(centre(sprites.normal), centre(sprites.hard));
    EXPECT_NE(centre(sprites.hard), centre(sprites.veryHard));
    // The name is the given prefix followed by the variant, so Panel becomes PanelSuperHard.
    EXPECT_EQ(sprites.veryHard->name(), "PanelSuperHard");
    const DifficultyThemeArt::Materials materials =
        DifficultyThemeArt::TintedMaterials("Bg", Engine::Color::white);
    // Materials carry the difference in their colour, so a white base must still give two distinct
    // tints.
    EXPECT_NE(materials.hard->color(), materials.veryHard->color());
}

} // namespace DifficultyThemingTest
