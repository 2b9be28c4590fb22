/*
 * Draws one scene with every kind of object (sprites, a mesh, a canvas button with its label) and
 * judges the pixels. BuildScene fills the world, DrawList::Build turns it into commands and
 * SdlSceneRenderer::RenderToTexture turns those into a texture without a window. The first test
 * holds that texture against a stored picture with some tolerance; the second changes the scene
 * step by step and holds a partial redraw against a full one with no tolerance at all. Both create
 * a Player and set the resolution before building the scene, and both skip when SDL cannot render.
 */
#include "BuildPaths.h"
#include "platform/engine/backend/DrawList.h"
#include "platform/engine/backend/SdlSceneRenderer.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/loop/Screen.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/render/Mesh.h"
#include "platform/engine/render/MeshFilter.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/render/Shader.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/engine/render/Texture2D.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>

namespace ScreenshotTest {

namespace {

using namespace Engine;

// The camera's orthographic size of 3 is half the visible height, so 240 pixels span 6 units: 40
// pixels to a unit, with x running from -2 to 2 across the width. The stored picture must have
// this exact size.
constexpr int kWidth = 160;
constexpr int kHeight = 240;

// The names given here are part of the contract: one test expects them in drawing order and the
// other finds its objects by them. Moving or recolouring anything also calls for a new stored
// picture.
void BuildScene() {
    auto* camera = GameObject::Create("camera")->AddComponent<Camera>();
    camera->transform()->SetPosition({0, 0, -10});
    camera->SetOrthographicSize(3.0f);
    camera->SetBackgroundColor(Color(0.1f, 0.12f, 0.2f));

    auto checker = std::make_shared<Texture2D>(4, 4);
    // Point filtering keeps the texel edges hard. The sprite is 4 texels at 4 per unit, so one
    // unit or 40 pixels wide, and each texel becomes a 10 pixel block.
    checker->SetFilterMode(FilterMode::Point);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x)
            checker->SetPixel(x, y, (x + y) % 2 == 0 ? Color::yellow : Color(0.2f, 0.6f, 1.0f));
    }
    checker->Apply();
    auto* a = GameObject::Create("sprite")->AddComponent<SpriteRenderer>();
    a->SetSprite(Sprite::Create(checker, Rect(0, 0, 4, 4), {0.5f, 0.5f}, 4.0f));
    a->transform()->SetPosition({-1, 1.5f, 0});
    auto* b = GameObject::Create("tinted")->AddComponent<SpriteRenderer>();
    b->SetSprite(Sprite::Create(Texture2D::whiteTexture(), Rect(0, 0, 4, 4), {0.5f, 0.5f}, 4.0f));
    b->SetColor(Color(1, 0.3f, 0.3f, 0.8f));
    // Half a unit right of and below the checker's centre, so the two overlap in a quarter of
    // their area (x -1 to -0.5, y 1 to 1.5), where the 0.8 alpha shows blending.
    b->transform()->SetPosition({-0.5f, 1.0f, 0});
    // Draws it after the order 0 renderers, including the placeholder and the mesh that are
    // created later.
    b->SetSortingOrder(1);
    GameObject::Create("missing")->AddComponent<SpriteRenderer>()->SetSprite(Sprite::Placeholder("missing"));
    GameObject::Find("missing")->transform()->SetPosition({1.2f, 1.5f, 0});

    GameObject* meshObject = GameObject::Create("mesh");
    auto mesh = meshObject->AddComponent<MeshFilter>()->mesh();
    mesh->SetVertices({{-1.5f, -0.5f, 0}, {0, 0.5f, 0}, {1.5f, -0.5f, 0}});
    // One colour per vertex, so the inside of the triangle shows how colours are interpolated.
    mesh->SetColors({Color::red, Color::green, Color::blue});
    mesh->SetTriangles({0, 1, 2});
    meshObject->AddComponent<MeshRenderer>()->SetSharedMaterial(
        std::make_shared<Material>(Shader::Find("Sprites/Default")));

    auto* canvas = GameObject::Create("canvas")->AddComponent<UI::Canvas>();
    GameObject* buttonObject = GameObject::Create("button", canvas->transform());
    auto* rect = UI::RectTransform::Of(buttonObject);
    rect->SetSizeDelta({120, 40});
    rect->SetAnchoredPosition({0, -70});
    buttonObject->AddComponent<UI::Image>()->SetColor(Color(0.2f, 0.7f, 0.3f));
    buttonObject->AddComponent<UI::Button>();
    GameObject* labelObject = GameObject::Create("label", buttonObject->transform());
    auto* labelRect = UI::RectTransform::Of(labelObject);
    // Anchors at the parent's opposite corners with a size delta of zero make the label's
    // rectangle the button's own, 120 by 40, and the text is centred in that.
    labelRect->SetAnchorMin({0, 0});
    labelRect->SetAnchorMax({1, 1});
    labelRect->SetSizeDelta({0, 0});
    auto* label = labelObject->AddComponent<UI::Text>();
    label->SetText("<b>Play</b>");
    label->SetFontSize(20);
    label->SetAlignment(UI::TextAnchor::MiddleCenter);
}

// Binary mode keeps the image bytes unchanged. A file that cannot be opened gives an empty string,
// not an error, so the caller has to notice when decoding it.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

TEST(ScreenshotTest, SceneMatchesTheExpectedImage) {
    // Software rendering into a surface needs no display; a video driver must still start.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Player player;
    Screen::SetResolution(kWidth, kHeight);
    BuildScene();
    const DrawList list = DrawList::Build();
    // Checked before any pixel, so that a wrong order is reported by name. The camera comes first,
    // "tinted" follows the mesh because of its sorting order, and the canvas graphics come last,
    // parent before child.
    EXPECT_EQ(list.Sources(),
              (std::vector<std::string>{"camera", "sprite", "missing", "mesh", "tinted", "button", "label"}));

    std::string error;
    auto actual = SdlSceneRenderer::RenderToTexture(list, kWidth, kHeight, error);
    if (!actual) GTEST_SKIP() << "SDL cannot render offscreen: " << error;

    // Saved before the comparison, so the picture is there to look at when a later check fails.
    const std::filesystem::path artefacts = std::filesystem::current_path() / "screenshots";
    std::filesystem::create_directories(artefacts);
    std::ofstream(artefacts / "scene.png", std::ios::binary) << actual->EncodeToPNG();

    const auto expectedPath =
        std::filesystem::path(BRISEVALE_FIXTURES_DIR) / "platform/screenshots/scene.png";
    // The 1 by 1 size is only a start: the decoded image sets the real one. The size checks below
    // stop the test on a mismatch, since the loop reads both textures at the same coordinates.
    Texture2D expected(1, 1);
    ASSERT_TRUE(expected.LoadImage(ReadFile(expectedPath))) << expectedPath;
    ASSERT_EQ(expected.width(), kWidth);
    ASSERT_EQ(expected.height(), kHeight);

    // Font rasterising may differ by a shade between library versions: allow small per-channel
    // differences, and a few pixels of anti-aliased text edges to differ more.
    int differing = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const Color32 a = actual->GetPixel32(x, y);
            const Color32 e = expected.GetPixel32(x, y);
            // The largest difference among red, green and blue; alpha is not compared. A pixel off
            // by 24 in one channel still passes, one off by 25 counts.
            const int d = std::max({std::abs(a.r - e.r), std::abs(a.g - e.g), std::abs(a.b - e.b)});
            if (d > 24) ++differing;
        }
    }
    // 160 * 240 / 200 allows 192 differing pixels, half a percent of the picture.
    EXPECT_LE(differing, kWidth * kHeight / 200) << "see " << (artefacts / "scene.png");
}

// A window at rest draws its next picture only where it differs from the one it shows: what it then
// shows is, to the pixel, the next picture drawn whole.
TEST(ScreenshotTest, APictureDrawnWhereItChangedIsThePictureDrawnWhole) {
    // The final 0 leaves a driver already set in the environment alone.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Player player;
    Screen::SetResolution(kWidth, kHeight);
    BuildScene();
    auto* sprite = GameObject::Find("sprite")->transform();
    auto* tinted = GameObject::Find("tinted")->transform();
    auto* button = GameObject::Find("button")->transform();
    auto* label = GameObject::Find("label")->transform();
    // The changes add up: each case starts from the scene the one before left, so their order
    // matters. The field whole is what the renderer should report, true for the last two: a new
    // background colour, and a hidden sprite that leaves one command fewer.
    const struct {
        const char* change;
        std::function<void()> make;
        bool whole;
    } cases[] = {
        // A petal's drift: a fraction of a pixel, a point-filtered texture stretched over the quad.
        {"the checker drifts", [&] { sprite->SetPosition(sprite->position() + Vector3(0.013f, -0.007f, 0)); },
         false},
        {"the checker drifts a few pixels",
         [&] { sprite->SetPosition(sprite->position() + Vector3(0.11f, 0.05f, 0)); }, false},
        // Blended over the checker and the mesh, which are drawn again under it.
        {"the tinted square turns",
         [&] {
             tinted->SetLocalEulerAngles({0, 0, 17});
         },
         false},
        // A ready button's pulse: its image and its label, over the mesh.
        {"the button pulses",
         [&] {
             button->SetLocalScale({1.06f, 1.06f, 1});
         },
         false},
        {"the label alone pulses",
         [&] {
             label->SetLocalScale({0.93f, 0.93f, 1});
         },
         false},
        {"the camera's background changes",
         [&] {
             GameObject::Find("camera")->GetComponent<Camera>()->SetBackgroundColor(Color(0.3f, 0.1f, 0.1f));
         },
         true},
        {"the checker hides", [&] { sprite->gameObject()->SetActive(false); }, true},
    };
    for (const auto& c : cases) {
        // Has to be built before the change is made, as it stands for the picture already shown.
        const DrawList before = DrawList::Build();
        c.make();
        const DrawList after = DrawList::Build();
        std::string error;
        bool whole = false;
        // Given the earlier list, the renderer may redraw only what differs, and tells through the
        // last argument whether it drew everything instead. The call after it has no earlier list
        // and serves as the reference.
        const auto partly = SdlSceneRenderer::RenderToTexture(after, kWidth, kHeight, error, &before, &whole);
        const auto entirely = SdlSceneRenderer::RenderToTexture(after, kWidth, kHeight, error);
        if (!partly || !entirely) GTEST_SKIP() << "SDL cannot render offscreen: " << error;
        // Without this check a renderer that always redrew everything would pass, because its
        // pixels would match trivially.
        EXPECT_EQ(whole, c.whole) << c.change;
        int differing = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                if (partly->GetPixel32(x, y) != entirely->GetPixel32(x, y)) ++differing;
        EXPECT_EQ(differing, 0) << c.change;
        // Only a failing case writes its pair of pictures, and a later failing case overwrites
        // them.
        if (differing > 0) {
            const std::filesystem::path artefacts = std::filesystem::current_path() / "screenshots";
            std::filesystem::create_directories(artefacts);
            std::ofstream(artefacts / "partly.png", std::ios::binary) << partly->EncodeToPNG();
            std::ofstream(artefacts / "entirely.png", std::ios::binary) << entirely->EncodeToPNG();
        }
    }
}

} // namespace

} // namespace ScreenshotTest
