// Offscreen pictures of a safe-area panel holding a top bar and a filled bar on three phone and
// tablet shapes, compared with fixtures within a tolerance; the actual pictures go to the build
// folder's "screenshots".

#include "BuildPaths.h"
#include "platform/engine/backend/DrawList.h"
#include "platform/engine/backend/SdlSceneRenderer.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Scene.h"
#include "platform/engine/loop/Screen.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/render/Texture2D.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "ui/aspect_correction/AspectCorrection.h"
#include "ui/progress_bars/ProgressBar.h"
#include "ui/safe_area/SafeArea.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace SafeAreaScreenshotTest {

namespace {

using Engine::Color;
using Engine::Vector2;
using Engine::UI::RectTransform;

// Makes a coloured rectangle under the parent. The size means two things: with equal anchors it is
// the size itself, as for the 1080 x 160 top bar; with anchors apart it is added to the stretched
// size, so zero fills the anchored area and negative values shrink it.
Engine::GameObject* Panel(Engine::Transform* parent, const char* name, Vector2 min, Vector2 max, Vector2 size,
                          Color color) {
    Engine::GameObject* object = Engine::GameObject::Create(name, parent);
    auto* rect = RectTransform::Of(object);
    rect->SetAnchorMin(min);
    rect->SetAnchorMax(max);
    rect->SetSizeDelta(size);
    object->AddComponent<Engine::UI::Image>()->SetColor(color);
    return object;
}

// Reads the bytes unchanged. A file that cannot be opened gives an empty string and no error, so
// the caller has to check that the image decoded.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// One screen to draw. The name serves both as part of the picture's file name and, slightly
// changed, as part of the test's name, so it must be unique among the shapes.
struct Shape {
    const char* name;
    int width, height;
    Engine::Rect safeArea; // all zero: the whole screen
};

class SafeAreaScreenshotTest : public ::testing::TestWithParam<Shape> {
protected:
    SafeAreaScreenshotTest() { setenv("SDL_VIDEODRIVER", "offscreen", 0); }

    // A canvas scaled from 1080 x 1920; inside the safe area a 1080-wide top bar and, across the
    // middle, a bar filled to 60 %.
    void BuildScreen() {
        Engine::GameObject* root = Engine::GameObject::Create("Canvas");
        // The tree is built under an inactive root so that the components added below are enabled
        // together at the end, with their fields set and their children in place.
        root->SetActive(false);
        root->AddComponent<Engine::UI::Canvas>();
        auto* scaler = root->AddComponent<Engine::UI::CanvasScaler>();
        scaler->SetUiScaleMode(Engine::UI::CanvasScaler::ScaleMode::ScaleWithScreenSize);
        scaler->SetReferenceResolution({1080, 1920});
        root->AddComponent<Code::Modules::Client::AspectCorrection::KorvaneUICanvasScaler>()
            ->aspectScalerAdjustment = true;
        // Covers the whole canvas behind the safe-area panel. Where the panel is inset for a
        // notch, this red shows, which makes a wrong inset visible in the picture.
        Panel(root->transform(), "Backdrop", {0, 0}, {1, 1}, {0, 0}, Color(0.55f, 0.1f, 0.1f));
        Engine::GameObject* safe =
            Panel(root->transform(), "SafeArea", {0, 0}, {1, 1}, {0, 0}, Color(0.15f, 0.2f, 0.3f));
        safe->AddComponent<KorvaneModules::KorvaneUI::SafeArea>();
        Engine::GameObject* top =
            Panel(safe->transform(), "TopBar", {0.5f, 1}, {0.5f, 1}, {1080, 160}, Color(0.9f, 0.75f, 0.2f));
        // Anchor and pivot are both at the top centre, so the bar hangs down from the upper edge
        // of the safe area and keeps to it when scaled.
        RectTransform::Of(top)->SetPivot({0.5f, 1});
        top->AddComponent<Code::Modules::Client::AspectCorrection::TopBarWidthScaler>()->designWidth = 1080;
        // Placed by anchors alone: 80 % of the panel's width and 5 % of its height, whatever the
        // screen.
        Engine::GameObject* track = Panel(safe->transform(), "Track", {0.1f, 0.45f}, {0.9f, 0.5f}, {0, 0},
                                          Color(0.05f, 0.05f, 0.08f));
        // Stretched over the track but 16 units smaller on each axis, so the dark track shows as a
        // border around the fill.
        Engine::GameObject* fill =
            Panel(track->transform(), "Fill", {0, 0}, {1, 1}, {-16, -16}, Color(0.2f, 0.8f, 0.4f));
        auto* fillImage = fill->GetComponent<Engine::UI::Image>();
        // A filled image draws only the part given by its fill amount; without this type the bar
        // would be drawn at full width whatever the progress.
        fillImage->SetType(Engine::UI::Image::Type::Filled);
        fillImage->SetFillMethod(Engine::UI::Image::FillMethod::Horizontal);
        auto* bar = track->AddComponent<KorvaneModules::KorvaneUI::FilledProgressBar>();
        bar->filledImage = fillImage;
        // The image is assigned first, so the progress has something to fill.
        bar->SetProgress(0.6f);
        root->SetActive(true);
    }

    Engine::Player player;
};

TEST_P(SafeAreaScreenshotTest, SafeAreaTopBarAndFilledBar) {
    const Shape shape = GetParam();
    Engine::Screen::SetResolution(shape.width, shape.height);
    // A shape without a safe area leaves the screen's own setting alone instead of passing on an
    // empty rectangle.
    if (shape.safeArea.width > 0) Engine::Screen::SetSafeArea(shape.safeArea);
    BuildScreen();
    // Drawing fits the canvases each frame; the headless loop does not draw between frames.
    for (int frame = 0; frame < 2; ++frame) {
        // The canvases are fitted before each step, so the components stepped after it work with
        // the size of the current screen. The second round takes in what the first one changed.
        Engine::UI::Canvas::ForceUpdateCanvases();
        player.Step(1.0 / 60);
    }

    const Engine::DrawList list = Engine::DrawList::Build();
    std::string error;
    auto actual = Engine::SdlSceneRenderer::RenderToTexture(list, shape.width, shape.height, error);
    if (!actual) GTEST_SKIP() << "SDL cannot render offscreen: " << error;
    const std::string name = std::string("safe_area_") + shape.name + ".png";
    const std::filesystem::path artefacts = std::filesystem::current_path() / "screenshots";
    std::filesystem::create_directories(artefacts);
    // Saved before the comparison, so a failed run still leaves its picture behind.
    std::ofstream(artefacts / name, std::ios::binary) << actual->EncodeToPNG();
    const auto expectedPath = std::filesystem::path(BRISEVALE_FIXTURES_DIR) / "ui/screenshots" / name;
    Engine::Texture2D expected(1, 1);
    ASSERT_TRUE(expected.LoadImage(ReadFile(expectedPath))) << expectedPath;
    // The loops below read both images at the same coordinates, so the sizes must agree first.
    ASSERT_EQ(expected.width(), shape.width);
    ASSERT_EQ(expected.height(), shape.height);
    int differing = 0;
    for (int y = 0; y < shape.height; ++y) {
        for (int x = 0; x < shape.width; ++x) {
            const Engine::Color32 a = actual->GetPixel32(x, y);
            const Engine::Color32 e = expected.GetPixel32(x, y);
            if (std::max({std::abs(a.r - e.r), std::abs(a.g - e.g), std::abs(a.b - e.b)}) > 24) ++differing;
        }
    }
    // Half a percent of the pixels may differ, so the allowance grows with the screen: 10368 for
    // 1080 x 1920 and 15728 for 1536 x 2048, rounded down.
    EXPECT_LE(differing, shape.width * shape.height / 200) << "see " << (artefacts / name);
}

// The notched shape leaves 102 pixels below its safe area and 2436 - 102 - 2202 = 132 above it.
// The last shape is wider than the 1080 x 1920 reference, with a ratio of 0.75 against 0.5625, so
// it takes the other branch of the aspect scaling.
INSTANTIATE_TEST_SUITE_P(Shapes, SafeAreaScreenshotTest,
                         ::testing::Values(Shape{"1080x1920", 1080, 1920, {}},
                                           Shape{"1125x2436_notched", 1125, 2436, {0, 102, 1125, 2202}},
                                           Shape{"1536x2048", 1536, 2048, {}}),
                         [](const ::testing::TestParamInfo<Shape>& info) {
                             // Each x becomes an underscore, so "1125x2436_notched" gives
                             // "Screen_1125_2436_notched". The picture's file name is built from
                             // the unchanged shape name, so a rename there needs a renamed fixture
                             // as well.
                             std::string n = info.param.name;
                             std::replace(n.begin(), n.end(), 'x', '_');
                             return "Screen_" + n;
                         });

} // namespace

} // namespace SafeAreaScreenshotTest
