/*
 * Checks the pass that draws the highlights layer into a mask texture of its own, away from the
 * ordinary draw commands. DrawList::Build runs the pass and publishes the mask as a global shader
 * texture, which Mask reads back and the overlay's material uses to leave highlighted areas clear.
 * The tests compare texture pointers to tell a reused mask from a new one. The feature's toggle
 * and render scale are static, so each test has to leave them at their defaults.
 */
#include "platform/engine/backend/DrawList.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/loop/Screen.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/render/HighlightsRenderFeature.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/render/RenderLayers.h"
#include "platform/engine/render/Shader.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/engine/render/Texture2D.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RawImage.h"
#include "platform/engine/ui/RectTransform.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>

namespace HighlightsPassTest {

namespace {

using namespace Engine;

// The shared pointer keeps the texture alive, so a new mask cannot turn up at the address of an
// old one that a test still holds.
std::shared_ptr<Texture2D> Mask() {
    return Shader::GetGlobalTexture(HighlightConstants::HighlightsTextureName);
}

// An overlay canvas at one screen pixel per unit with an 80-pixel opaque square on the
// highlights layer at screen (100, 100) and a plain panel beside it.
struct HighlightsPassTest : testing::Test {
    Player player;
    GameObject* canvasObject = nullptr;
    GameObject* highlight = nullptr;

    HighlightsPassTest() {
        Screen::SetResolution(400, 400);
        // Both settings are static and outlive a test, so they are set here and put back in the
        // destructor, even after a failed assertion.
        HighlightsRenderFeature::SetRuntimeToggle(true);
        HighlightsRenderPassSettings::SetRenderScale(1.0f);
        canvasObject = GameObject::Create("canvas");
        canvasObject->AddComponent<UI::Canvas>()->UpdateRoot();
        auto texture = std::make_shared<Texture2D>(8, 8);
        texture->SetPixels32(std::vector<Color32>(64, Color32(255, 255, 255, 255)));
        texture->SetWrapMode(TextureWrapMode::Clamp);
        highlight = GameObject::Create("highlight", canvasObject->transform());
        highlight->AddComponent<SpriteRenderer>()->SetSprite(
            Sprite::Create(texture, Rect(0, 0, 8, 8), {0.5f, 0.5f}, 1.0f));
        highlight->SetLayer(RenderLayers::NameToLayer("TutorialHighlights"));
        const Vector3 origin = canvasObject->GetComponent<UI::Canvas>()->ScreenToCanvasWorld({100, 100});
        highlight->transform()->SetPosition({origin.x, origin.y, 0});
        // The sprite is 8 texels at one pixel per unit, so a scale of 10 makes it 80 pixels wide.
        // Around (100, 100) it covers 60 to 140 on both axes.
        highlight->transform()->SetLocalScale({10, 10, 1});
        GameObject* panel = GameObject::Create("panel", canvasObject->transform());
        UI::RectTransform::Of(panel)->SetSizeDelta({50, 50});
        panel->AddComponent<UI::Image>();
    }
    ~HighlightsPassTest() override {
        HighlightsRenderFeature::SetRuntimeToggle(true);
        HighlightsRenderPassSettings::SetRenderScale(1.0f);
    }
};

TEST_F(HighlightsPassTest, TheHighlightsLayerGoesIntoTheMaskOnlyAndTheMaskIsPublished) {
    const DrawList list = DrawList::Build();
    const auto sources = list.Sources();
    EXPECT_EQ(std::ranges::count(sources, std::string("highlight")), 0);
    EXPECT_EQ(std::ranges::count(sources, std::string("panel")), 1);
    const auto mask = Mask();
    ASSERT_NE(mask, nullptr);
    ASSERT_EQ(mask->width(), 400);
    ASSERT_EQ(mask->height(), 400);
    EXPECT_EQ(mask->GetPixel32(100, 100).a, 255);
    // Points close to the edges check size and place: 62 is just inside the left edge at 60, and
    // 145 just above the top edge at 140.
    EXPECT_EQ(mask->GetPixel32(62, 100).a, 255);
    EXPECT_EQ(mask->GetPixel32(100, 145).a, 0);
    EXPECT_EQ(mask->GetPixel32(300, 300), Color32(0, 0, 0, 0));

    // Half the render scale halves the mask and everything on it.
    HighlightsRenderPassSettings::SetRenderScale(0.5f);
    DrawList::Build();
    ASSERT_EQ(Mask()->width(), 200);
    // At half scale the square is centred on (50, 50) and covers 30 to 70, so (80, 80) lies
    // outside.
    EXPECT_EQ(Mask()->GetPixel32(50, 50).a, 255);
    EXPECT_EQ(Mask()->GetPixel32(80, 80).a, 0);

    // Switched off, no pass runs and the published mask stays what it was.
    const auto last = Mask();
    HighlightsRenderFeature::SetRuntimeToggle(false);
    // The square moves while the pass is off, so a pass that ran regardless would publish a
    // different mask.
    highlight->transform()->SetPosition(highlight->transform()->position() + Vector3(200, 200, 0));
    DrawList::Build();
    EXPECT_EQ(Mask(), last);
    // The layer stays out of the ordinary commands even when no pass draws it.
    EXPECT_EQ(std::ranges::count(DrawList::Build().Sources(), std::string("highlight")), 0);

    // With nothing highlighted the blank mask of the frame before serves again.
    HighlightsRenderFeature::SetRuntimeToggle(true);
    highlight->SetActive(false);
    DrawList::Build();
    const auto blank = Mask();
    // The square now stands at screen (300, 300), which is (150, 150) in the half size mask. The
    // same pixel is read again once the highlight is back.
    EXPECT_EQ(blank->GetPixel32(150, 150).a, 0);
    DrawList::Build();
    EXPECT_EQ(Mask(), blank);
    highlight->SetActive(true);
    DrawList::Build();
    EXPECT_NE(Mask(), blank);
    EXPECT_EQ(Mask()->GetPixel32(150, 150).a, 255);
}

TEST_F(HighlightsPassTest, AnUnchangedHighlightKeepsItsMaskAndAMovedOneDrawsANewOne) {
    DrawList::Build();
    const auto first = Mask();
    // An equal pointer alone would not show a mask drawn over in place; an unchanged revision
    // does.
    const auto revision = first->revision();
    DrawList::Build();
    EXPECT_EQ(Mask(), first);
    EXPECT_EQ(Mask()->revision(), revision);

    // Half a pixel to the right is another mask.
    highlight->transform()->SetPosition(highlight->transform()->position() + Vector3(0.5f, 0, 0));
    DrawList::Build();
    EXPECT_NE(Mask(), first);

    // The highlighted sprite's texture written in place draws the mask again.
    const auto moved = Mask();
    auto texture = highlight->GetComponent<SpriteRenderer>()->sprite()->texture();
    // Only the texels change here, neither sprite nor transform, so the check for an unchanged
    // highlight must also look at the texture's contents.
    texture->SetPixels32(std::vector<Color32>(64, Color32(255, 255, 255, 0)));
    texture->Apply(false);
    DrawList::Build();
    EXPECT_NE(Mask(), moved);
    EXPECT_EQ(Mask()->GetPixel32(100, 100).a, 0);
}

TEST_F(HighlightsPassTest, TheOverlayShaderDarkensEverythingButTheMask) {
    GameObject* overlay = GameObject::Create("overlay", canvasObject->transform());
    auto* rect = UI::RectTransform::Of(overlay);
    // The anchors span the whole canvas, so the overlay lies over the highlight as well as the
    // empty area around it.
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    auto* image = overlay->AddComponent<UI::RawImage>();
    image->SetMaterial(
        std::make_shared<Material>(Shader::Find("BrisevaleGameboardGameCore/TutorialHighlightOverlay")));
    const DrawList list = DrawList::Build();
    const auto it = std::ranges::find(list.commands, std::string("overlay"), &DrawCommand::source);
    ASSERT_NE(it, list.commands.end());
    ASSERT_NE(it->texture, nullptr);
    // The command's texture already holds the shader's result: clear at (100, 100) inside the
    // highlighted square, black with alpha 179 of 255, about 0.7, away from it.
    EXPECT_EQ(it->texture->GetPixel32(100, 100).a, 0);
    EXPECT_EQ(it->texture->GetPixel32(300, 300), Color32(0, 0, 0, 179));
}

TEST(HighlightsRenderPass, SettingsPassTagsAndTheMaskLifetime) {
    Screen::SetResolution(1080, 1920);
    HighlightsRenderPassSettings::SetRenderScale(0.5f);
    auto settings = std::make_shared<HighlightsRenderPassSettings>();
    int width = 0;
    int height = 0;
    // The mask follows the screen size times the render scale: 1080 * 0.5 = 540 and 1920 * 0.5 =
    // 960.
    settings->GetMaskResolution(width, height);
    EXPECT_EQ(width, 540);
    EXPECT_EQ(height, 960);
    EXPECT_EQ(settings->renderPassEvent, 200);
    EXPECT_EQ(settings->LayerMask, 0);

    HighlightsRenderPass pass(settings);
    EXPECT_EQ(pass.renderPassEvent(), 200);
    ASSERT_EQ(pass.shaderTagIdList().size(), 12u);
    EXPECT_EQ(pass.shaderTagIdList().front(), "UniversalForward");
    EXPECT_EQ(pass.shaderTagIdList()[9], "VertexLMRGBM");
    EXPECT_EQ(pass.shaderTagIdList().back(), "Transparent");
    EXPECT_EQ(pass.highlightsTexture(), nullptr);
    // The texture is made at camera setup, blank, and not in the constructor. Another setup at the
    // same size keeps it, while a new scale replaces it: 1080 * 0.25 = 270. Finishing the camera
    // stack lets it go.
    pass.OnCameraSetup();
    const auto first = pass.highlightsTexture();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->width(), 540);
    EXPECT_EQ(first->GetPixel32(10, 10), Color32(0, 0, 0, 0));
    pass.OnCameraSetup();
    EXPECT_EQ(pass.highlightsTexture(), first);
    HighlightsRenderPassSettings::SetRenderScale(0.25f);
    pass.OnCameraSetup();
    EXPECT_EQ(pass.highlightsTexture()->width(), 270);
    pass.OnFinishCameraStackRendering();
    EXPECT_EQ(pass.highlightsTexture(), nullptr);
    HighlightsRenderPassSettings::SetRenderScale(1.0f);

    HighlightsRenderFeature feature;
    // A pass is added only if both the argument and the static toggle are true; otherwise the
    // result is null.
    EXPECT_EQ(feature.AddRenderPasses(true), &feature.renderPass());
    EXPECT_EQ(feature.AddRenderPasses(false), nullptr);
    HighlightsRenderFeature::SetRuntimeToggle(false);
    EXPECT_EQ(feature.AddRenderPasses(true), nullptr);
    // The toggle is shared by all features, so it goes back on for whatever test runs next.
    HighlightsRenderFeature::SetRuntimeToggle(true);
    EXPECT_TRUE(HighlightsRenderFeature::Default().DrawsLayer(RenderLayers::TutorialHighlights));
    EXPECT_FALSE(HighlightsRenderFeature::Default().DrawsLayer(RenderLayers::Default));
}

} // namespace

} // namespace HighlightsPassTest
