// An offscreen picture of a label with the inline coin icon, compared with its fixture within a
// tolerance; the actual picture goes to the build folder's "screenshots".

#include "BuildPaths.h"
#include "platform/engine/backend/DrawList.h"
#include "platform/engine/backend/SdlSceneRenderer.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/loop/Screen.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/render/Texture2D.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/RichTextLabel.h"
#include "tests/support/TempFolder.h"
#include "ui/rich_text_utilities/InlineIconReplacer.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace RichTextScreenshotTest {

namespace {

// The same size serves for the screen, the render target and the fixture, so a change here needs a
// new fixture picture. It also sets the tolerance below: 320 * 120 / 200 allows 192 differing
// pixels.
constexpr int kWidth = 320;
constexpr int kHeight = 120;

TEST(RichTextScreenshot, ALabelWithTheCoinIcon) {
    // The last argument 0 keeps a video driver that is already set in the environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    TestSupport::ResourceRoot root("resources",
                                   {"RichText/DefaultSpriteAsset.json", "RichText/Currency_Coin.png"});
    Engine::Player player;
    Engine::Screen::SetResolution(kWidth, kHeight);
    Engine::GameObject* canvas = Engine::GameObject::Create("Canvas");
    canvas->AddComponent<Engine::UI::Canvas>();
    auto* background = Engine::GameObject::Create("Background", canvas->transform());
    auto* backgroundRect = Engine::UI::RectTransform::Of(background);
    // Anchors at opposite corners with a zero size delta stretch the rectangle over its whole
    // parent, so the background covers the canvas at any size.
    backgroundRect->SetAnchorMin({0, 0});
    backgroundRect->SetAnchorMax({1, 1});
    backgroundRect->SetSizeDelta({0, 0});
    background->AddComponent<Engine::UI::Image>()->SetColor(Engine::Color(0.15f, 0.2f, 0.45f));
    auto* labelObject = Engine::GameObject::Create("Price", canvas->transform());
    auto* labelRect = Engine::UI::RectTransform::Of(labelObject);
    labelRect->SetAnchorMin({0, 0});
    labelRect->SetAnchorMax({1, 1});
    labelRect->SetSizeDelta({0, 0});
    auto* label = labelObject->AddComponent<Engine::UI::RichTextLabel>();
    label->SetFontSize(48);
    label->SetAlignment(Engine::UI::TextAnchor::MiddleCenter);
    label->SetText("250 [C]");
    labelObject->AddComponent<KorvaneModules::RichTextUtilities::InlineIconReplacer>();
    // One frame lets the replacer start and the label lay out its text with the icon; the draw
    // list built next takes the scene as this frame left it.
    player.Step(1.0 / 60);

    const Engine::DrawList list = Engine::DrawList::Build();
    std::string error;
    auto actual = Engine::SdlSceneRenderer::RenderToTexture(list, kWidth, kHeight, error);
    if (!actual) GTEST_SKIP() << "SDL cannot render offscreen: " << error;
    const auto artefacts = std::filesystem::current_path() / "screenshots";
    std::filesystem::create_directories(artefacts);
    // Written before any comparison, so the picture is there to look at even when an assertion
    // below ends the test.
    std::ofstream(artefacts / "rich_text_coin.png", std::ios::binary) << actual->EncodeToPNG();

    const auto expectedPath =
        std::filesystem::path(BRISEVALE_FIXTURES_DIR) / "ui/screenshots/rich_text_coin.png";
    // The 1 x 1 size is only a start; loading the image gives the texture the size of the fixture.
    Engine::Texture2D expected(1, 1);
    ASSERT_TRUE(expected.LoadImage(TestSupport::ReadFile(expectedPath))) << expectedPath;
    // Both images are read with the same coordinates below, so unequal sizes must end the test
    // before the loops.
    ASSERT_EQ(expected.width(), kWidth);
    ASSERT_EQ(expected.height(), kHeight);
    int differing = 0;
    int gold = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const Engine::Color32 a = actual->GetPixel32(x, y);
            const Engine::Color32 e = expected.GetPixel32(x, y);
            // A pixel counts once, by its largest channel difference: 24 still passes and 25
            // counts. Alpha is not compared.
            if (std::max({std::abs(a.r - e.r), std::abs(a.g - e.g), std::abs(a.b - e.b)}) > 24) ++differing;
            // Counts strong yellow pixels in the actual picture only. For example (230, 180, 40)
            // counts, while the blue background, about (38, 51, 115), fails on red already.
            if (a.r > 200 && a.g > 120 && a.b < 90) ++gold;
        }
    }
    // Text rasterising may differ by a shade between library versions; the coin is drawn.
    EXPECT_LE(differing, kWidth * kHeight / 200) << "see " << (artefacts / "rich_text_coin.png");
    // Independent of the fixture: a fixture that itself lacked the coin would agree with a picture
    // without one, but this count would still fail.
    EXPECT_GT(gold, 500) << "the coin sprite is on screen";
}

} // namespace

} // namespace RichTextScreenshotTest
