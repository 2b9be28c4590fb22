#include "platform/engine/backend/ShownPicture.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/loop/Screen.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/render/Sprite.h"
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

} // namespace

} // namespace ShownPictureTest
