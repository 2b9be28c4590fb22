/*
 * Draws a gallery of custom UI graphics and a patch of map fog offscreen and compares the picture
 * with a stored one. BuildGallery fills the scene, one player step lets the components prepare
 * their geometry, and the draw list built from that scene is rendered to a texture. The picture is
 * saved before any comparison, so a mismatch leaves something to look at. The comparison tolerates
 * small colour differences and a small share of differing pixels. A change to the layout, the
 * colours or the size needs a new stored picture.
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
#include "platform/engine/render/Shader.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/render/Texture2D.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "story/decoration_map/fog/MapFogRenderer.h"
#include "story/decoration_map/fog/MapPolygon.h"
#include "tests/support/TempFolder.h"
#include "ui/luma_gradients/LumaImage.h"
#include "ui/mesh_widgets/CutoutCircleMask.h"
#include "ui/mesh_widgets/FillModifier.h"
#include "ui/sdf_images/SdfImage.h"
#include "ui/sdf_images/SdfShape.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace VisualsGalleryScreenshotTest {

using namespace Engine;
using namespace KorvaneModules::KorvaneUI;

// The size serves as screen resolution, render target and loop bounds, and the stored picture must
// have it too.
constexpr int kWidth = 240;
constexpr int kHeight = 320;

// A grey disc whose brightness rises from left to right: what gradient mapping recolours.
std::shared_ptr<Texture2D> GreyDisc(int side) {
    // The side must be above 1, because both divisors below are zero for a single pixel.
    auto t = std::make_shared<Texture2D>(side, side);
    t->SetName("GreyDisc");
    // The centre lies between pixels for an even side: 15.5 for 32. Dividing by it measures
    // distance in radii, so a corner is about 1.41 away and becomes transparent, while grey runs
    // from 0 in the first column to 1 in the last.
    const float c = static_cast<float>(side - 1) / 2.0f;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const float d = std::hypot(static_cast<float>(x) - c, static_cast<float>(y) - c) / c;
            const float grey = static_cast<float>(x) / static_cast<float>(side - 1);
            t->SetPixel(x, y, Color(grey, grey, grey, d <= 1.0f ? 1.0f : 0.0f));
        }
    }
    t->Apply();
    return t;
}

Gradient Ramp(Color a, Color b) {
    Gradient g;
    // The alpha keys stay at 1 from end to end, so the ramp is opaque. Passing the same colour
    // twice gives a solid fill, which the shapes below use.
    g.SetKeys({{a, 0.0f}, {b, 1.0f}}, {{1.0f, 0.0f}, {1.0f, 1.0f}});
    return g;
}

// The rectangle is set before the caller adds its graphic, so the component starts out with its
// final size and place.
GameObject* At(Transform* parent, const std::string& name, Vector2 size, Vector2 position) {
    GameObject* go = GameObject::Create(name, parent);
    auto* rect = UI::RectTransform::Of(go);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return go;
}

void BuildGallery() {
    auto* camera = GameObject::Create("camera")->AddComponent<Camera>();
    camera->transform()->SetPosition({0, 0, -10});
    // Half the screen height of 320, so one world unit covers one pixel and the fog can be laid
    // out in pixels like the canvas.
    camera->SetOrthographicSize(160.0f);
    camera->SetBackgroundColor(Color(0.12f, 0.14f, 0.2f));

    // Fog in the world, behind the canvas: a concave outline with its stamps.
    auto stamp = GreyDisc(16);
    auto fogMaterial = std::make_shared<Material>(Shader::Find("Sprites/Default"));
    fogMaterial->SetMainTexture(stamp);
    fogMaterial->SetColor(Color(0.8f, 0.85f, 0.95f, 0.6f));
    GameObject* fog = GameObject::Create("fog");
    // Kept inactive until the outline, material and stamp settings are all in place, so the fog
    // renderer does not start on a half-configured object.
    fog->SetActive(false);
    fog->transform()->SetPosition({-40, -130, 0});
    // The point (60, 30) dips between the two upper corners at height 60, which makes the outline
    // concave: fog filling that notch would show in the picture.
    fog->AddComponent<KorvaneModules::Map::MapPolygon>()->SetVertices(
        {{0, 0, 0}, {120, 0, 0}, {120, 60, 0}, {60, 30, 0}, {0, 60, 0}});
    auto* fogRenderer = fog->AddComponent<KorvaneModules::Map::MapFogRenderer>();
    fogRenderer->SetMaterial(fogMaterial);
    fogRenderer->stampSize = 24.0f;
    fogRenderer->stampDistance = 40.0f;
    fog->SetActive(true);

    auto* canvas = GameObject::Create("canvas")->AddComponent<UI::Canvas>();
    Transform* root = canvas->transform();
    // One grey sprite serves all three images, so their differences come from the gradients alone.
    const auto disc = Sprite::Create(GreyDisc(32), Rect(0, 0, 32, 32));
    const Gradient ramps[] = {Ramp(Color(0.1f, 0.0f, 0.4f), Color(1.0f, 0.9f, 0.2f)),
                              Ramp(Color(0.0f, 0.3f, 0.0f), Color(0.6f, 1.0f, 0.6f)),
                              Ramp(Color(0.5f, 0.0f, 0.0f), Color(1.0f, 0.6f, 0.8f))};
    // The images stand 72 units apart, at x = -72, 0 and 72.
    for (int i = 0; i < 3; ++i) {
        auto* image =
            At(root, "luma" + std::to_string(i), {56, 56}, {-72.0f + 72.0f * static_cast<float>(i), 110})
                ->AddComponent<LumaImage>();
        image->SetSprite(disc);
        image->SetGradient(ramps[i]);
    }

    auto* sdf = At(root, "sdf", {56, 56}, {-72, 30})->AddComponent<SdfImage>();
    // A sprite of its own, because the secondary texture is attached to the sprite and would
    // otherwise reach the gradient images sharing the other one.
    auto sdfSprite = Sprite::Create(GreyDisc(32), Rect(0, 0, 32, 32));
    sdfSprite->SetSecondaryTextures({{"_SDFTex", GreyDisc(32)}});
    sdf->SetSprite(sdfSprite);
    sdf->SetColor(Color(0.9f, 0.9f, 1.0f));
    sdf->SetStrokeEnabled(true);
    sdf->SetStrokeColor(Color(1.0f, 0.5f, 0.0f));
    sdf->SetStrokeWidth(6.0f);

    auto* panel = At(root, "shape", {70, 44}, {10, 30})->AddComponent<SdfShape>();
    panel->FillPaint().ramp = Ramp(Color(0.2f, 0.5f, 0.9f), Color(0.2f, 0.5f, 0.9f));
    panel->StrokePaint().on = true;
    panel->StrokePaint().width = 4.0f;
    panel->StrokePaint().ramp = Ramp(Color::white, Color::white);
    panel->SetCornerRadius(12.0f);
    // The paints are edited in place through references, so the rebuild comes after the last
    // change.
    panel->Rebuild();
    auto* badge = At(root, "badge", {36, 36}, {80, 30})->AddComponent<SdfShape>();
    badge->FillPaint().ramp = Ramp(Color(0.9f, 0.2f, 0.3f), Color(0.9f, 0.2f, 0.3f));
    // The radius now counts as a percentage: 50 percent of the 36-unit side is 18, which turns the
    // square into a disc.
    badge->SetRadiusPercent(true);
    badge->SetCornerRadius(50.0f);
    badge->Rebuild();

    GameObject* bar = At(root, "bar", {180, 20}, {0, -40});
    bar->AddComponent<UI::Image>()->SetColor(Color(0.3f, 0.9f, 0.4f));
    bar->AddComponent<FillModifier>()->SetFillAmount(0.3f);

    auto* cutout = At(root, "cutout", {100, 60}, {60, -90})->AddComponent<CutoutCircleMask>();
    cutout->precalculatedCutoutMask = CutoutCircleMask::GenerateMask(64, 0.95f);
    cutout->SetColor(Color(0, 0, 0, 0.7f));
}

// Binary mode keeps the PNG bytes unchanged. A file that cannot be opened gives an empty string,
// leaving it to the caller to notice that no image could be loaded.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

TEST(VisualsGalleryScreenshotTest, GalleryMatchesTheExpectedImage) {
    // The last argument, 0, keeps a driver already chosen in the environment. It has to be set
    // before SDL picks its video driver.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Player player;
    Screen::SetResolution(kWidth, kHeight);
    BuildGallery();
    // Without a frame the components would have had no update before their output is collected.
    player.Step(0.016);
    const DrawList list = DrawList::Build();
    std::string error;
    auto actual = SdlSceneRenderer::RenderToTexture(list, kWidth, kHeight, error);
    // A machine that cannot render is skipped rather than reported as a mismatch.
    if (!actual) GTEST_SKIP() << "SDL cannot render offscreen: " << error;

    const std::filesystem::path artefacts = std::filesystem::current_path() / "screenshots";
    std::filesystem::create_directories(artefacts);
    // The temporary stream closes at the end of this statement, so the file is complete before an
    // assertion can leave the test.
    std::ofstream(artefacts / "visuals_gallery.png", std::ios::binary) << actual->EncodeToPNG();

    const auto expectedPath =
        std::filesystem::path(BRISEVALE_FIXTURES_DIR) / "ui/screenshots/visuals_gallery.png";
    // The initial size is a placeholder that loading replaces. The size checks that follow stop
    // the test before the loop could read outside a smaller picture.
    Texture2D expected(1, 1);
    ASSERT_TRUE(expected.LoadImage(ReadFile(expectedPath))) << expectedPath;
    ASSERT_EQ(expected.width(), kWidth);
    ASSERT_EQ(expected.height(), kHeight);
    int differing = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const Color32 a = actual->GetPixel32(x, y);
            const Color32 e = expected.GetPixel32(x, y);
            // The widest gap among red, green and blue decides, and alpha is ignored. A gap of 24
            // still passes and 25 counts. Subtraction happens in int, so 10 - 200 gives -190 and
            // not a wrapped value.
            if (std::max({std::abs(a.r - e.r), std::abs(a.g - e.g), std::abs(a.b - e.b)}) > 24) ++differing;
        }
    }
    // Half a percent of the picture: 76800 / 200 = 384 pixels may differ.
    EXPECT_LE(differing, kWidth * kHeight / 200) << "see " << (artefacts / "visuals_gallery.png");
}

} // namespace VisualsGalleryScreenshotTest
