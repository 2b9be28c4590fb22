/*
 * Checks the meshes, material values and glint timing that distance-field graphics produce on a
 * canvas. The fixture owns the player and the canvas; a test places a sized graphic there, changes
 * its settings and then either fills a vertex helper or asks for the rendering material, which is
 * where pending changes show. The expected numbers follow from the rectangle, the sprite's part of
 * its page and the effect settings. The glint test also steps the player under a changed global
 * time scale.
 */
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/loop/Time.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/render/Shader.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/render/Texture2D.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/VertexHelper.h"
#include "ui/luma_gradients/GradientLutCache.h"
#include "ui/sdf_images/SdfImage.h"
#include "ui/sdf_images/SdfLumaImage.h"
#include "ui/sdf_images/SdfShape.h"

#include <gtest/gtest.h>

namespace SdfImagesTest {

using namespace KorvaneModules::KorvaneUI;
using Engine::Color;
using Engine::Vector2;
using Engine::Vector4;
using Engine::UI::VertexHelper;

// A 64 x 32 atlas page with a 32 x 32 sprite in its right half and its distance field.
std::shared_ptr<Engine::Sprite> AtlasSprite(Vector4 border = {}, const std::string& page = "Page") {
    auto texture = std::make_shared<Engine::Texture2D>(64, 32);
    texture->SetName(page);
    auto sprite = Engine::Sprite::Create(texture, Engine::Rect(32, 0, 32, 32), {0.5f, 0.5f}, 100.0f, border);
    auto sdf = std::make_shared<Engine::Texture2D>(64, 32);
    sdf->SetName(page + "_SDF");
    // The distance texture is the second entry, after one whose texture is null, so it has to be
    // found by its _SDFTex name and not by its position.
    sprite->SetSecondaryTextures({{"_MaskTex", nullptr}, {"_SDFTex", sdf}});
    return sprite;
}

class SdfImagesTest : public testing::Test {
protected:
    template <typename T> T* Make(Vector2 size) {
        auto* go = Engine::GameObject::Create("Sdf", canvas->transform());
        Engine::UI::RectTransform::Of(go)->SetSizeDelta(size);
        return go->AddComponent<T>();
    }
    static VertexHelper Mesh(Engine::UI::Graphic& g) {
        VertexHelper vh;
        g.FillMesh(vh);
        return vh;
    }

    Engine::Player player;
    // Members are built in declaration order, so the player exists before this first object is
    // created; keep the two in this order.
    Engine::UI::Canvas* canvas = Engine::GameObject::Create("Canvas")->AddComponent<Engine::UI::Canvas>();
};

TEST_F(SdfImagesTest, PaddingIsTheLargestEffectReachPlusTwo) {
    auto* image = Make<SdfImage>({100, 100});
    // With no effect on, the padding is exactly 0; the 2 extra units come in once an effect needs
    // room.
    EXPECT_EQ(image->ComputePaddingLocalUnits(), 0.0f);
    image->SetStrokeEnabled(true);
    EXPECT_FLOAT_EQ(image->ComputePaddingLocalUnits(), 5.0f); // 4 * 0.5 + 1 + 2
    image->SetStrokeEnabled(false);
    image->SetShadowEnabled(true);
    image->SetGlowEnabled(true);
    EXPECT_FLOAT_EQ(image->ComputePaddingLocalUnits(), 20.0f); // max(0 + 12 + 6, 16) + 2
    image->SetGlowPower(0.0f);
    image->SetStrokeWidth(-3.0f);
    EXPECT_FLOAT_EQ(image->GlowPower(), 0.01f);
    EXPECT_EQ(image->StrokeWidth(), 0.0f);
    EXPECT_EQ(canvas->additionalShaderChannels() & SdfImage::RequiredCanvasChannels,
              SdfImage::RequiredCanvasChannels);
}

TEST_F(SdfImagesTest, SimpleQuadCoversTheRectangleOrItsPaddingWithExtendedUvs) {
    auto* image = Make<SdfImage>({100, 50});
    image->SetSprite(AtlasSprite());
    auto plain = Mesh(*image);
    ASSERT_EQ(plain.currentVertCount(), 4);
    const auto& bl = plain.vertices()[0];
    EXPECT_EQ(bl.position, Engine::Vector3(-50, -25, 0));
    EXPECT_EQ(bl.uv0, Vector4(0.5f, 0.0f, 0, 0));
    EXPECT_EQ(plain.vertices()[2].uv0, Vector4(1.0f, 1.0f, 0, 0));
    EXPECT_EQ(bl.uv1, Vector4(0.5f, 0.0f, 1.0f, 1.0f));
    // The scale is the mean of both axes in local units per sprite pixel: (3.125 + 1.5625) / 2 =
    // 2.34375.
    EXPECT_FLOAT_EQ(bl.uv2.x, 0.5f * (100.0f / 32 + 50.0f / 32));
    EXPECT_EQ(Vector2(bl.uv2.z, bl.uv2.w), Vector2(bl.uv0.x, bl.uv0.y));

    image->SetStrokeEnabled(true); // padding 5
    image->SetShadowEnabled(true); // now padding max(5, 0 + 12 + 6) + 2 = 20
    auto padded = Mesh(*image);
    const auto& p = padded.vertices()[0];
    EXPECT_EQ(p.position, Engine::Vector3(-70, -45, 0));
    // Texture units per local unit: half the page over 100 units is 0.005, the full height over 50
    // is 0.02. A padding of 20 moves uv0 from (0.5, 0) to (0.4, -0.4), outside the sprite, and the
    // shadow's coordinate lands at (0.38, -0.28).
    const float du = 0.5f / 100.0f;
    const float dv = 1.0f / 50.0f;
    EXPECT_FLOAT_EQ(p.uv0.x, 0.5f - du * 20);
    EXPECT_FLOAT_EQ(p.uv0.y, 0.0f - dv * 20);
    EXPECT_FLOAT_EQ(p.uv2.z, p.uv0.x - du * 4); // moved back by the shadow offset (4, -6)
    EXPECT_FLOAT_EQ(p.uv2.w, p.uv0.y - dv * -6.0f);
}

// A sliced axis has three segments and padding adds one at either end, so the grid is 3 x 3 = 9
// quads without an effect and 5 x 5 = 25 with the glow.
TEST_F(SdfImagesTest, SlicedMeshDropsDegenerateSlicesAndShrinksOversizedBorders) {
    const struct {
        Vector4 border;
        bool effect;
        int quads;
    } cases[] = {
        {{0, 0, 0, 0}, false, 1}, // no border: the simple quad
        {{8, 8, 8, 8}, false, 9},
        {{8, 8, 8, 8}, true, 25},
    };
    for (const auto& c : cases) {
        auto* image = Make<SdfImage>({100, 100});
        image->SetType(Engine::UI::Image::Type::Sliced);
        image->SetSprite(AtlasSprite(c.border));
        image->SetGlowEnabled(c.effect);
        EXPECT_EQ(Mesh(*image).currentVertCount(), 4 * c.quads) << c.quads;
    }
    auto* small = Make<SdfImage>({10, 100});
    small->SetType(Engine::UI::Image::Type::Sliced);
    // Just the side borders are too large here; the 8 + 8 of bottom and top fit into 100, which
    // keeps all three rows.
    small->SetSprite(AtlasSprite({10, 8, 10, 8}));
    const auto vh = Mesh(*small);
    float minX = 1e9f;
    std::vector<float> xs;
    for (const auto& v : vh.vertices()) {
        minX = std::min(minX, v.position.x);
        xs.push_back(v.position.x);
    }
    EXPECT_EQ(minX, -5.0f);
    EXPECT_NE(std::find(xs.begin(), xs.end(), 0.0f), xs.end()); // 20 of borders in 10: 5 each
    EXPECT_EQ(vh.currentVertCount(), 4 * 2 * 3);                // the empty centre column is dropped
}

// Positions map to texture coordinates piecewise linearly over six stops. 50 is halfway from 10 to
// 90, so it gives 0.1 + 0.5 * 0.8 = 0.5. Beyond the stops the end segment's slope goes on: -20
// lies 10 units before the first stop at 0.01 per unit, which gives -0.2.
TEST_F(SdfImagesTest, MapAxisExtendsTheEndSegmentsAndSkipsEmptyOnes) {
    const float positions[6] = {-10, 0, 10, 90, 100, 110};
    const float uvs[6] = {-0.1f, 0.0f, 0.1f, 0.9f, 1.0f, 1.1f};
    EXPECT_FLOAT_EQ(SdfImage::MapAxis(-20.0f, positions, uvs), -0.2f);
    EXPECT_FLOAT_EQ(SdfImage::MapAxis(120.0f, positions, uvs), 1.2f);
    EXPECT_FLOAT_EQ(SdfImage::MapAxis(50.0f, positions, uvs), 0.5f);
    // Coinciding stops make segments of length 0, which must not be divided by; 5 is mapped by the
    // one real segment, from 0 to 10.
    const float flat[6] = {0, 0, 0, 10, 10, 10};
    const float flatUvs[6] = {0, 0, 0, 1, 1, 1};
    EXPECT_FLOAT_EQ(SdfImage::MapAxis(-5.0f, flat, flatUvs), 0.0f); // an empty first segment has no slope
    EXPECT_FLOAT_EQ(SdfImage::MapAxis(5.0f, flat, flatUvs), 0.5f);
}

TEST_F(SdfImagesTest, MaterialCarriesEffectsAndFollowsTheSpritesDistanceTexture) {
    auto* image = Make<SdfImage>({100, 100});
    auto first = AtlasSprite({}, "A");
    image->SetSprite(first);
    image->SetStrokeEnabled(true);
    auto m = image->materialForRendering();
    EXPECT_EQ(m->name(), "SdfImage Material");
    EXPECT_EQ(m->shader()->name(), "UI/SdfImage");
    EXPECT_EQ(m->GetTexture("_SDFTex")->name(), "A_SDF");
    EXPECT_EQ(m->GetTexture("_MainTex")->name(), "A");
    EXPECT_EQ(m->GetFloat("_SdfSpread"), 48.0f);
    EXPECT_EQ(m->GetColor("_StrokeColor"), Color(1, 1, 1, 1));
    EXPECT_EQ(m->GetColor("_GlowColor"), Color(0, 0, 0, 0)); // off: fully transparent
    image->SetSprite(AtlasSprite({}, "B"));
    EXPECT_EQ(image->materialForRendering()->GetTexture("_SDFTex")->name(), "B_SDF");
    auto plain = Engine::Sprite::Create(std::make_shared<Engine::Texture2D>(4, 4), Engine::Rect(0, 0, 4, 4));
    EXPECT_FALSE(SdfImage::SpriteHasSdfTexture(plain.get()));
    EXPECT_TRUE(SdfImage::SpriteHasSdfTexture(first.get()));
    // This sprite has no secondary textures, so the slot has to become null; otherwise the
    // material would go on drawing with the previous sprite's B_SDF.
    image->SetSprite(plain);
    EXPECT_EQ(image->materialForRendering()->GetTexture("_SDFTex"), nullptr);
}

TEST_F(SdfImagesTest, ShapeDefaultsReachTheMaterial) {
    auto* shape = Make<SdfShape>({200, 100});
    auto m = shape->materialForRendering();
    EXPECT_EQ(m->name(), "SdfShape Material");
    EXPECT_EQ(m->GetVector("_Geo"), Vector4(24, 1, 0, 3));
    EXPECT_EQ(m->GetVector("_FillP"), Vector4(0, 0, 0, 0));
    // The third component is the paint's row in the ramp atlas: 0 for the fill, and -1 for the
    // stroke because it is off by default.
    EXPECT_EQ(m->GetVector("_StrokeP"), Vector4(0, 0, -1, 0));
    EXPECT_EQ(m->GetVector("_GlintT"), Vector4(2, 3, 0, -1));
    EXPECT_EQ(m->GetTexture("_FillTex"), Engine::Texture2D::blackTexture());
    const auto atlas = m->GetTexture("_RampAtlas");
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(atlas->name(), "SdfShape RampAtlas");
    EXPECT_EQ(atlas->width(), 256);
    EXPECT_EQ(atlas->height(), 1);
    EXPECT_EQ(atlas->GetPixel32(128, 0), Engine::Color32(255, 255, 255, 255));
    EXPECT_EQ(m->GetFloat("_RampRows"), 1.0f);

    shape->SetRadiusPercent(true);
    shape->SetCornerRadius(50.0f);
    // The radius follows the rectangle as it is when the material is asked for: 50 percent on 200
    // x 80 gives 40, half the shorter side.
    Engine::UI::RectTransform::Of(shape->gameObject())->SetSizeDelta({200, 80});
    EXPECT_FLOAT_EQ(shape->materialForRendering()->GetVector("_Geo").x, 40.0f);
}

// Rows go to the paints that are on, the fill first and the stroke next, and a paint that is off
// gets -1. The paints are edited through references, so the shape is not told of a change;
// SetRampsDirty is what gets the atlas baked again.
TEST_F(SdfImagesTest, RampRowsFollowThePaintsAndTheAtlasWaitsForItsBake) {
    auto* shape = Make<SdfShape>({100, 100});
    Engine::Gradient red;
    red.SetKeys({{Color::red, 0.0f}, {Color::red, 1.0f}}, {{1.0f, 0.0f}});
    shape->StrokePaint().on = true;
    shape->StrokePaint().ramp = red;
    shape->FillPaint().on = false;
    auto m = shape->materialForRendering(); // enabling marked the atlas dirty
    shape->SetRampsDirty();
    m = shape->materialForRendering();
    EXPECT_EQ(m->GetVector("_FillP").z, -1.0f);
    EXPECT_EQ(m->GetVector("_StrokeP").z, 0.0f);
    EXPECT_EQ(shape->atlas()->height(), 1);
    EXPECT_EQ(shape->atlas()->GetPixel32(10, 0), Engine::Color32(255, 0, 0, 255));

    shape->FillPaint().on = true; // rows change at once, the atlas at the next bake
    m = shape->materialForRendering();
    // The stroke moves to row 1 because the fill takes row 0, while the atlas keeps its single row
    // until it is marked dirty.
    EXPECT_EQ(m->GetVector("_StrokeP").z, 1.0f);
    EXPECT_EQ(shape->atlas()->height(), 1);
    shape->SetRampsDirty();
    EXPECT_EQ(shape->materialForRendering()->GetTexture("_RampAtlas")->height(), 2);
    EXPECT_EQ(shape->atlas()->GetPixel32(10, 1), Engine::Color32(255, 0, 0, 255));

    shape->FillPaint().on = false;
    shape->StrokePaint().on = false;
    // Rebuild brings the atlas up to date as well. With both paints off it keeps one white row, so
    // its height does not fall to 0.
    shape->Rebuild();
    m = shape->materialForRendering();
    EXPECT_EQ(shape->atlas()->height(), 1);
    EXPECT_EQ(shape->atlas()->GetPixel32(0, 0), Engine::Color32(255, 255, 255, 255));
    EXPECT_EQ(m->GetVector("_FillP").z, -1.0f);
    EXPECT_EQ(m->GetVector("_StrokeP").z, -1.0f);
}

TEST_F(SdfImagesTest, ShapeQuadMakesRoomForSkewAndShadow) {
    auto* shape = Make<SdfShape>({100, 100});
    auto box = [&] {
        const auto vh = Mesh(*shape);
        return std::pair(vh.vertices()[0], vh.vertices()[2]);
    };
    auto [lo, hi] = box();
    EXPECT_EQ(lo.position, Engine::Vector3(-52, -52, 0));
    EXPECT_EQ(lo.uv0, Vector4(-52, -52, 0, 0));
    EXPECT_EQ(lo.uv1, Vector4(50, 50, 0, 0));
    shape->SetSkew(45.0f);
    std::tie(lo, hi) = box();
    // The tangent of 45 degrees is 1, so the half height of 50 is added sideways to the usual 52,
    // giving -102; the vertical extent stays the same.
    EXPECT_NEAR(lo.position.x, -50.0f - 52.0f, 1e-4f);
    EXPECT_EQ(lo.position.y, -52.0f);
    shape->SetSkew(0.0f);
    shape->SetHasShadow(true);
    std::tie(lo, hi) = box();
    EXPECT_EQ(hi.position, Engine::Vector3(50 + 18, 50 + 26, 0));
    Engine::UI::RectTransform::Of(shape->gameObject())->SetSizeDelta({0, 10});
    EXPECT_EQ(Mesh(*shape).currentVertCount(), 0);
}

TEST_F(SdfImagesTest, SpecularAnchorWalksTheInsetOutline) {
    auto* shape = Make<SdfShape>({200, 100});
    const Engine::Rect rect(-100, -50, 200, 100);
    // The distance counts from the middle of the right edge, which is why that anchor gives 0
    // below. The value matches an outline inset by 6 with corner radius 24: half a short side 20,
    // a quarter turn 37.699, the long side 140 and half a quarter turn 18.850.
    EXPECT_NEAR(shape->SpecAnchorPosition(rect, 24.0f), 216.549f, 1e-3f);
    shape->SetSpecAnchor(SdfShape::SpecAnchorPos::RightEdge);
    EXPECT_EQ(shape->SpecAnchorPosition(rect, 24.0f), 0.0f);
    shape->SetSpecStrength(1.0f);
    shape->SetSpecAlong(3.0f);
    EXPECT_FLOAT_EQ(shape->materialForRendering()->GetVector("_SpecAnchor").x, 3.0f);
}

TEST_F(SdfImagesTest, OneShotGlintRunsOnRealTimeWithHitchesCapped) {
    auto* shape = Make<SdfShape>({100, 100});
    shape->PlayGlint();
    EXPECT_EQ(shape->Glint(), SdfShape::GlintMode::OneShot);
    // The time scale is global and this fixture does not restore it, so the test sets it back to 1
    // before it ends.
    Engine::Time::SetTimeScale(0.0f);
    // Each 0.1 s adds 0.2 to the progress, so four frames reach 0.8.
    for (int i = 0; i < 4; ++i)
        player.Step(0.1);
    EXPECT_NEAR(shape->GlintProgress(), 0.8f, 1e-3f); // paused game, running glint
    player.Step(1.0);                                 // a hitch counts as 0.1 s
    EXPECT_NEAR(shape->GlintProgress(), 1.0f, 1e-3f);
    player.Step(0.1);
    EXPECT_EQ(shape->GlintProgress(), -1.0f); // past 1: finished
    EXPECT_EQ(shape->Glint(), SdfShape::GlintMode::OneShot);
    Engine::Time::SetTimeScale(1.0f);
    shape->PlayGlint();
    player.Step(1.0);
    EXPECT_NEAR(shape->GlintProgress(), 0.2f, 1e-3f);
}

TEST_F(SdfImagesTest, LumaFillBlendsRewriteOnlyTheFloatForEqualSides) {
    auto* image = Make<SdfLumaImage>({50, 50});
    Engine::Gradient a;
    Engine::Gradient b;
    b.SetKeys({{Color::red, 0.0f}, {Color::blue, 1.0f}}, {{1.0f, 0.0f}});
    auto m = image->materialForRendering();
    EXPECT_TRUE(m->IsKeywordEnabled(SdfLumaImage::LumaFillKeyword));
    EXPECT_FALSE(m->IsKeywordEnabled(SdfLumaImage::BlendKeyword));
    EXPECT_EQ(m->GetTexture("_GradientTex"), GradientLutCache::GetOrCreate(Engine::Gradient(), 0));

    image->SetGradientBlend(&a, &b, 0.3f);
    // The material fetched before the call is changed in place, so m shows the new state without
    // being asked for again.
    EXPECT_TRUE(m->IsKeywordEnabled(SdfLumaImage::BlendKeyword));
    EXPECT_EQ(m->GetTexture("_GradientTexB"), GradientLutCache::GetOrCreate(b, 0));
    // A marker for slot B: had the next call written the gradient textures again, the marker would
    // be gone. bAgain is another object with equal keys, so the sides have to be compared by value
    // and not by address.
    auto planted = std::make_shared<Engine::Texture2D>(1, 1);
    m->SetTexture("_GradientTexB", planted);
    const Engine::Gradient bAgain = b;
    image->SetGradientBlend(&a, &bAgain, 0.6f);
    EXPECT_EQ(m->GetTexture("_GradientTexB"), planted);
    EXPECT_FLOAT_EQ(m->GetFloat("_GradientBlend"), 0.6f);

    image->SetGradientBlendTo(nullptr, 0.5f);
    EXPECT_FALSE(image->HasGradientBlend());
    EXPECT_FALSE(m->IsKeywordEnabled(SdfLumaImage::BlendKeyword));
}

} // namespace SdfImagesTest
