#include "platform/engine/backend/ShownPicture.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/loop/Screen.h"
#include "platform/engine/player/FramePacing.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/engine/render/Texture2D.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"

#include <functional>
#include <gtest/gtest.h>

namespace ShownPictureTest {

namespace {

using namespace Engine;

// An overlay canvas with an image and a label: the window's picture of it, kept after one frame.
struct ShownPictureTest : testing::Test {
    Player player;
    std::shared_ptr<Texture2D> texture = std::make_shared<Texture2D>(4, 4);
    GameObject* picture = nullptr;
    UI::Image* image = nullptr;
    UI::Text* label = nullptr;
    ShownPicture shown;

    ShownPictureTest() {
        Screen::SetResolution(400, 400);
        auto* canvas = GameObject::Create("canvas")->AddComponent<UI::Canvas>();
        picture = GameObject::Create("picture", canvas->transform());
        UI::RectTransform::Of(picture)->SetSizeDelta({100, 100});
        image = picture->AddComponent<UI::Image>();
        image->SetSprite(Sprite::Create(texture, Rect(0, 0, 4, 4), {0.5f, 0.5f}, 100.0f));
        GameObject* text = GameObject::Create("label", canvas->transform());
        UI::RectTransform::Of(text)->SetSizeDelta({200, 40});
        label = text->AddComponent<UI::Text>();
        label->SetFontSize(20);
        label->SetText("12:00");
        shown.Keep(DrawList::Build());
    }
};

TEST_F(ShownPictureTest, TheSameSceneShowsNothingNewWhateverItsObjectsAreCalled) {
    EXPECT_FALSE(shown.Differs(DrawList::Build()));
    picture->SetName("renamed");
    EXPECT_FALSE(shown.Differs(DrawList::Build()));
    // A clock that sets the text it shows, or changes it and back within the frame.
    label->SetText("12:00");
    EXPECT_FALSE(shown.Differs(DrawList::Build()));
    label->SetText("11:59");
    label->SetText("12:00");
    EXPECT_FALSE(shown.Differs(DrawList::Build()));
    // A window whose pixels were lost draws the same scene again.
    shown.Forget();
    EXPECT_TRUE(shown.Differs(DrawList::Build()));
    EXPECT_TRUE(ShownPicture().Differs(DrawList::Build()));
}

TEST_F(ShownPictureTest, EveryChangeAPlayerCouldSeeIsANewPicture) {
    const struct {
        const char* change;
        std::function<void()> make;
    } cases[] = {
        // Below the engine's approximate vector equality: still another pixel row in time.
        {"a slide of a millionth",
         [&] {
             UI::RectTransform::Of(picture)->SetAnchoredPosition({0.0001f, 0});
         }},
        {"a tint", [&] { image->SetColor(Color(1, 1, 1, 0.99f)); }},
        {"a clock's text", [&] { label->SetText("11:59"); }},
        {"a texture written in place", [&] { texture->Apply(false); }},
        {"another sprite",
         [&] {
             image->SetSprite(Sprite::Create(texture, Rect(0, 0, 2, 2), {0.5f, 0.5f}, 100.0f));
         }},
        {"an object hidden", [&] { picture->SetActive(false); }},
    };
    for (const auto& c : cases) {
        c.make();
        DrawList list = DrawList::Build();
        EXPECT_TRUE(shown.Differs(list)) << c.change;
        shown.Keep(std::move(list));
        EXPECT_FALSE(shown.Differs(DrawList::Build())) << c.change << ", kept";
    }
}

// A drifting petal drawn before a prop, each with its own texture, under a world camera.
TEST(ShownPictureAmbientTest, APictureThatMovedOnlyAmbientMotionSaysSo) {
    Player player;
    Screen::SetResolution(200, 200);
    GameObject::Create("camera")->AddComponent<Camera>()->transform()->SetPosition({0, 0, -10});
    const auto petalTexture = std::make_shared<Texture2D>(4, 4);
    const auto propTexture = std::make_shared<Texture2D>(4, 4);
    auto* petal = GameObject::Create("petal")->AddComponent<SpriteRenderer>();
    petal->SetSprite(Sprite::Create(petalTexture, Rect(0, 0, 4, 4), {0.5f, 0.5f}, 4.0f));
    petal->SetAmbientMotion(true);
    auto* prop = GameObject::Create("prop")->AddComponent<SpriteRenderer>();
    prop->SetSprite(Sprite::Create(propTexture, Rect(0, 0, 4, 4), {0.5f, 0.5f}, 4.0f));
    prop->SetSortingOrder(10);
    ShownPicture shown;
    shown.Keep(DrawList::Build());
    EXPECT_EQ(shown.Compare(DrawList::Build()), ShownPicture::Change::None);

    using Change = ShownPicture::Change;
    float drift = 0.0f;
    const struct {
        const char* change;
        std::function<void()> make;
        Change expected;
    } cases[] = {
        {"the petal drifts",
         [&] {
             petal->transform()->SetPosition({drift += 0.5f, 0, 0});
         },
         Change::AmbientOnly},
        {"the petal's texture is written in place", [&] { petalTexture->Apply(false); }, Change::AmbientOnly},
        // The prop's texture is compared at its own revision after the petal's differed.
        {"the petal drifts as the prop's texture is written",
         [&] {
             petal->transform()->SetPosition({drift += 0.5f, 0, 0});
             propTexture->Apply(false);
         },
         Change::Other},
        {"the petal drifts as the prop moves",
         [&] {
             petal->transform()->SetPosition({drift += 0.5f, 0, 0});
             prop->transform()->SetPosition({0, 1, 0});
         },
         Change::Other},
        {"the petal hides", [&] { petal->SetEnabled(false); }, Change::Other},
        {"the petal shows again", [&] { petal->SetEnabled(true); }, Change::Other},
        // The room of a command that was ambient serves the next list without its flag.
        {"the petal stops being ambient and drifts",
         [&] {
             petal->SetAmbientMotion(false);
             petal->transform()->SetPosition({drift += 0.5f, 0, 0});
         },
         Change::Other},
    };
    for (const auto& c : cases) {
        c.make();
        DrawList list = DrawList::Build();
        EXPECT_EQ(shown.Compare(list), c.expected) << c.change;
        EXPECT_TRUE(shown.Differs(list)) << c.change;
        shown.Keep(std::move(list));
        EXPECT_EQ(shown.Compare(DrawList::Build()), Change::None) << c.change << ", kept";
    }
}

// A canvas graphic's ambient motion (a ready button's pulsing cost) is ambient as a renderer's is.
TEST_F(ShownPictureTest, AGraphicOfAmbientMotionMovesOnlyAmbientMotion) {
    using Change = ShownPicture::Change;
    label->SetAmbientMotion(true);
    EXPECT_EQ(shown.Compare(DrawList::Build()), Change::None) << "the flag alone draws nothing new";
    // Motion is ambient between two pictures that both drew it as such.
    shown.Keep(DrawList::Build());
    float scale = 1.0f;
    const struct {
        const char* change;
        std::function<void()> make;
        Change expected;
    } cases[] = {
        {"the label pulses",
         [&] {
             label->transform()->SetLocalScale({scale += 0.05f, scale, 1});
         },
         Change::AmbientOnly},
        {"the label pulses as the image fades",
         [&] {
             label->transform()->SetLocalScale({scale += 0.05f, scale, 1});
             image->SetColor(Color(1, 1, 1, 0.9f));
         },
         Change::Other},
        {"the label stops being ambient and pulses",
         [&] {
             label->SetAmbientMotion(false);
             label->transform()->SetLocalScale({scale += 0.05f, scale, 1});
         },
         Change::Other},
    };
    for (const auto& c : cases) {
        c.make();
        DrawList list = DrawList::Build();
        EXPECT_EQ(shown.Compare(list), c.expected) << c.change;
        shown.Keep(std::move(list));
    }
}

// A dialog's dimmer over the label and the image, and the dialog's own spinner above it: what moves
// on its own goes on moving under the cover, and only that is ambient.
TEST_F(ShownPictureTest, AmbientMotionUnderACoverMovesAsAnyOther) {
    using Change = ShownPicture::Change;
    Transform* canvas = picture->transform()->parent();
    GameObject* dimmerObject = GameObject::Create("dimmer", canvas);
    auto* dimmerRect = UI::RectTransform::Of(dimmerObject);
    dimmerRect->SetAnchorMin({0, 0});
    dimmerRect->SetAnchorMax({1, 1});
    auto* dimmer = dimmerObject->AddComponent<UI::Image>();
    dimmer->SetColor(Color(0, 0, 0, 0.6f));
    dimmer->SetCoversBelow(true);
    GameObject* spinnerObject = GameObject::Create("spinner", canvas);
    UI::RectTransform::Of(spinnerObject)->SetSizeDelta({20, 20});
    auto* spinner = spinnerObject->AddComponent<UI::Image>();
    spinner->SetAmbientMotion(true);
    label->SetAmbientMotion(true);
    shown.Keep(DrawList::Build());

    float step = 0.0f;
    const struct {
        const char* change;
        std::function<void()> make;
        Change expected;
    } cases[] = {
        {"the label pulses under the cover",
         [&] {
             label->transform()->SetLocalScale({1.0f + (step += 0.05f), 1, 1});
         },
         Change::AmbientOnly},
        {"the spinner turns above it",
         [&] {
             spinner->transform()->SetLocalEulerAngles({0, 0, step += 10.0f});
         },
         Change::AmbientOnly},
        {"the label pulses as the image under the cover fades",
         [&] {
             label->transform()->SetLocalScale({1.0f + (step += 0.05f), 1, 1});
             image->SetColor(Color(1, 1, 1, 0.9f));
         },
         Change::Other},
        {"the cover goes", [&] { dimmerObject->SetActive(false); }, Change::Other},
        {"the label pulses uncovered",
         [&] {
             label->transform()->SetLocalScale({1.0f + (step += 0.05f), 1, 1});
         },
         Change::AmbientOnly},
    };
    for (const auto& c : cases) {
        c.make();
        DrawList list = DrawList::Build();
        EXPECT_EQ(shown.Compare(list), c.expected) << c.change;
        const std::optional<std::vector<std::size_t>> changed = shown.Changed(list);
        // What moved is what a window draws again: the pulsing label's and the spinner's commands.
        if (c.expected == Change::AmbientOnly) {
            ASSERT_TRUE(changed.has_value()) << c.change;
            ASSERT_EQ(changed->size(), 1u) << c.change;
            EXPECT_TRUE(list.commands[changed->front()].ambient) << c.change;
        }
        shown.Keep(std::move(list));
    }
    EXPECT_TRUE(shown.Changed(DrawList::Build()).value().empty()) << "nothing moved since";
    dimmerObject->SetActive(true);
    EXPECT_FALSE(shown.Changed(DrawList::Build()).has_value()) << "a command more: no line-up";
}

// Ambient motion alone is drawn at every frame of a window resting at the ambient rate (a wait that
// wakes a little early included), and at every other frame of one at the full rate.
TEST_F(ShownPictureTest, AmbientMotionAloneIsDueAtEveryFrameOfARestingWindow) {
    EXPECT_TRUE(ShownPicture().AmbientDue(0.0)) << "a window with nothing shown draws";
    shown.Keep(DrawList::Build(), 10.0);
    EXPECT_FALSE(shown.AmbientDue(10.0 + 1.0 / 60.0));
    EXPECT_TRUE(shown.AmbientDue(10.0 + 2.0 / 60.0));
    EXPECT_TRUE(shown.AmbientDue(10.0 + Engine::FramePacing::kAmbientFrameSeconds - 0.005));
}

} // namespace

} // namespace ShownPictureTest
