/*
 * Checks images coloured through a gradient lookup texture (LUT), from the hash of a gradient to
 * the material that is drawn. A static cache bakes a gradient and a shift into a row of 256 texels
 * and hands equal requests the same texture, up to 64 of them. A gradient asset instead offers a
 * texture of its own, used directly at shift zero while the game runs; otherwise its gradient goes
 * through the cache. Images write textures, blend and phase into their material and listen to
 * their assets for changes, while the selector and the phase animator drive an image from outside.
 * The last tests load the game's own palettes and sprites.
 */
#include "BuildPaths.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/loop/Application.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/render/Shader.h"
#include "platform/engine/render/Texture2D.h"
#include "platform/engine/storage/Resources.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/RectTransform.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"
#include "ui/luma_gradients/GradientLutCache.h"
#include "ui/luma_gradients/GradientTexture.h"
#include "ui/luma_gradients/LumaGradientPalette.h"
#include "ui/luma_gradients/LumaGradientPhaseAnimator.h"
#include "ui/luma_gradients/LumaGradientSelector.h"
#include "ui/luma_gradients/LumaImage.h"
#include "ui/luma_gradients/LumaImageBlended.h"
#include "ui/sdf_images/SdfImage.h"
#include "ui/sdf_images/SdfSprites.h"

#include <cmath>
#include <gtest/gtest.h>

namespace LumaGradientsTest {

using namespace KorvaneModules::KorvaneUI;
using Engine::Color;
using Engine::Color32;
using Engine::Gradient;

// A blend from a to b that is fully opaque throughout. Passing one colour twice gives a flat
// gradient, so a test can check a single texel.
Gradient TwoColours(Color a, Color b) {
    Gradient g;
    g.SetKeys({{a, 0.0f}, {b, 1.0f}}, {{1.0f, 0.0f}, {1.0f, 1.0f}});
    return g;
}

// Runs from a red of the given strength to blue; a different strength makes a different gradient
// and so a different cache entry.
Gradient Ramp(float red) {
    return TwoColours(Color(red, 0, 0, 1), Color(0, 0, 1, 1));
}

class LumaGradientsTest : public testing::Test {
protected:
    LumaGradientsTest() {}

    // Gives the image an area of 100 by 100 and leaves it active, so it is enabled as soon as the
    // component is added.
    template <typename T = LumaImage> T* MakeImage(const std::string& name = "Luma") {
        auto* go = Engine::GameObject::Create(name);
        Engine::UI::RectTransform::Of(go)->SetSizeDelta({100, 100});
        return go->AddComponent<T>();
    }
    // Goes through materialForRendering on each call, because asking for it also brings the
    // textures up to date. Tests that plant a texture read it from a material they hold, as this
    // route could replace it.
    static std::shared_ptr<Engine::Texture2D> Tex(LumaImage& image, const char* name) {
        return image.materialForRendering()->GetTexture(name);
    }

    Engine::Player player; // the game runs: assets bake their runtime textures
};

TEST_F(LumaGradientsTest, KeyIsFnv1a64OverTheGradientWords) {
    // Golden values computed apart from this code from the word list.
    EXPECT_EQ(GradientLutCache::ComputeKey(Gradient(), 256, false, 0), 1633530317134052733ULL);
    // Uneven key times, a falling alpha, the Fixed mode and a negative shift all enter this second
    // value. A change in how they are packed into words changes the key.
    Gradient g;
    g.SetKeys({{Color(1, 0, 0, 1), 0.0f}, {Color(0, 0, 1, 1), 0.5f}}, {{1.0f, 0.0f}, {0.5f, 1.0f}});
    g.SetMode(Engine::GradientMode::Fixed);
    EXPECT_EQ(GradientLutCache::ComputeKey(g, 256, false, -3), 13755835893490346171ULL);
}

TEST_F(LumaGradientsTest, BakedTexelsSampleTheShiftedGradientAndRoundHalvesToEven) {
    // On this ramp texel i has the value i when unshifted, so a shifted LUT can be checked by
    // plain counting.
    const Gradient ramp = TwoColours(Color::black, Color::white);
    const auto lut = GradientLutCache::GetOrCreate(ramp, 10);
    ASSERT_EQ(lut->width(), 256);
    EXPECT_EQ(lut->name(), "GradientLUT_256_sRGB_Shift10");
    EXPECT_FALSE(lut->isReadable());
    EXPECT_FALSE(lut->mipChain());
    EXPECT_FALSE(lut->isLinear());
    EXPECT_EQ(lut->wrapMode(), Engine::TextureWrapMode::Clamp);
    const auto& texels = lut->texels();
    EXPECT_EQ(texels[0].r, 10); // the colour texel 10 shows unshifted
    // From texel 245 on, adding the shift of 10 reaches or passes 255, so the tail repeats the
    // last colour.
    for (int i = 245; i < 256; ++i)
        EXPECT_EQ(texels[static_cast<std::size_t>(i)].r, 255) << i;

    // 0.5 * 255 = 127.5 rounds to 128 (even); a half below an odd number rounds up to even too.
    Gradient half;
    half.SetKeys({{Color(0.5f, 0.5f, 0.5f, 1), 0.0f}, {Color(0.5f, 0.5f, 0.5f, 1), 1.0f}}, {{1.0f, 0.0f}});
    EXPECT_EQ(GradientLutCache::GetOrCreate(half, 0)->texels()[0].r, 128);
    Gradient half2;
    // 2.5 / 255 * 255 is 2.5, halfway between 2 and 3; rounding to even gives 2, where rounding
    // halves up would give 3.
    half2.SetKeys({{Color(2.5f / 255, 0, 0, 1), 0.0f}}, {{1.0f, 0.0f}});
    EXPECT_EQ(GradientLutCache::GetOrCreate(half2, 0)->texels()[0].r, 2);
}

TEST_F(LumaGradientsTest, EqualGradientsShareOneLutAndAChangedKeyMakesAnother) {
    auto* a = MakeImage("A");
    auto* b = MakeImage("B");
    a->SetGradient(Ramp(1.0f));
    b->SetGradient(Ramp(1.0f));
    // Compares the texture objects themselves: equal gradients built separately must lead to one
    // shared LUT.
    EXPECT_EQ(Tex(*a, LumaImage::kGradientTex), Tex(*b, LumaImage::kGradientTex));
    b->SetGradient(Ramp(0.5f));
    EXPECT_NE(Tex(*a, LumaImage::kGradientTex), Tex(*b, LumaImage::kGradientTex));
    // Counts the whole cache, so the test relies on finding it empty and on nothing else being
    // baked meanwhile, an image's default gradient included.
    EXPECT_EQ(GradientLutCache::Count(), 2);
}

TEST_F(LumaGradientsTest, The65thLutEvictsTheLeastRecentlyUsedAndWarnsOnce) {
    TestSupport::LogCapture log;
    // One gradient at shifts 0 to 63 fills the cache, since each shift makes its own entry.
    auto first = GradientLutCache::GetOrCreate(Ramp(0.0f), 0);
    auto second = GradientLutCache::GetOrCreate(Ramp(0.0f), 1);
    for (int i = 2; i < 64; ++i)
        GradientLutCache::GetOrCreate(Ramp(0.0f), i);
    EXPECT_EQ(GradientLutCache::GetOrCreate(Ramp(0.0f), 0), first); // now the most recent
    // Shift 0 was touched again just above, so shift 1 is now the oldest entry and the one this
    // request pushes out.
    GradientLutCache::GetOrCreate(Ramp(0.0f), 64);
    EXPECT_EQ(GradientLutCache::Count(), 64);
    EXPECT_TRUE(first->IsAlive());
    EXPECT_FALSE(second->IsAlive()); // least recently used: destroyed
    // Evicts once more, to show that a further eviction does not repeat the warning.
    GradientLutCache::GetOrCreate(Ramp(0.0f), 65);
    // Counts the warnings by the start of their message, so the rest of the wording is free to
    // vary.
    auto warnings = [&] {
        int n = 0;
        for (const auto& line : log.Console()) {
            if (line.type == Engine::LogType::Warning &&
                line.message.starts_with(
                    "GradientLutCache exceeded its 64 LUT capacity and started evicting. "
                    "This normally means something is generating")) {
                ++n;
            }
        }
        return n;
    };
    EXPECT_EQ(warnings(), 1);
    GradientLutCache::Clear();
    EXPECT_FALSE(first->IsAlive());
    // Starting from an empty cache, 65 shifts go one over the capacity, which is enough for a
    // single eviction and its warning.
    for (int i = 0; i < 65; ++i)
        GradientLutCache::GetOrCreate(Ramp(0.0f), i);
    EXPECT_EQ(warnings(), 2); // again after Clear
}

TEST_F(LumaGradientsTest, ALutDestroyedBehindTheCachesBackIsRebuilt) {
    auto* image = MakeImage();
    image->SetGradient(Ramp(1.0f));
    auto lut = Tex(*image, LumaImage::kGradientTex);
    // The image and the cache both still hold the pointer, so neither can tell from it alone that
    // the texture is dead.
    lut->Destroy();
    const auto again = Tex(*image, LumaImage::kGradientTex);
    EXPECT_TRUE(again->IsAlive());
    EXPECT_NE(again, lut);
    // The replacement went into the cache too, so the image and later requests go on sharing one
    // texture.
    EXPECT_EQ(GradientLutCache::GetOrCreate(Ramp(1.0f), 0), again);
    // No gradient gives the engine's shared white texture instead of a null that callers would
    // have to check.
    EXPECT_EQ(GradientLutCache::GetOrCreate(nullptr, 0), Engine::Texture2D::whiteTexture());
}

TEST_F(LumaGradientsTest, ShiftIsClampedAndSwitchesTheLut) {
    auto* image = MakeImage();
    image->SetGradient(Ramp(1.0f));
    // The allowed range is not symmetric, -255 to 256: 300 is stored as 256 and -1000 as -255,
    // while both ends are kept as they are.
    const struct {
        int set;
        int stored;
    } cases[] = {{300, 256}, {-1000, -255}, {256, 256}, {-255, -255}, {7, 7}};
    for (const auto& c : cases) {
        image->SetShift(c.set);
        EXPECT_EQ(image->Shift(), c.stored) << c.set;
        // The name holds the clamped shift, which proves that the LUT was made for the stored
        // value and not for the one passed in.
        EXPECT_EQ(Tex(*image, LumaImage::kGradientTex)->name(),
                  GradientLutCache::LutName(256, false, c.stored));
    }
}

TEST_F(LumaGradientsTest, AnUnshiftedAssetDrawsItsOwnTextureRebakedInPlace) {
    auto asset = std::make_shared<GradientTexture>("Difficulty");
    asset->SetGradient(TwoColours(Color::red, Color::red));
    auto* image = MakeImage();
    image->SetGradientTextureAsset(asset);
    const auto texture = Tex(*image, LumaImage::kGradientTex);
    // At shift zero the asset's texture object is bound itself, not a copy, which is why a later
    // rebake shows without binding anything again.
    ASSERT_EQ(texture, asset->texture());
    EXPECT_EQ(texture->name(), "Difficulty_RuntimeTex");
    EXPECT_EQ(texture->GetPixel32(0, 0), Color32(255, 0, 0, 255));
    // Remembered so that the check below can tell that the asset's change reached the image.
    const int dirty = image->materialDirtyCount();
    asset->SetGradient(TwoColours(Color::green, Color::green));
    EXPECT_GT(image->materialDirtyCount(), dirty); // the image heard of it
    // The texture is the same object with new pixels: references held elsewhere stay good after an
    // asset changes.
    EXPECT_EQ(Tex(*image, LumaImage::kGradientTex), texture);
    EXPECT_EQ(texture->GetPixel32(255, 0), Color32(0, 255, 0, 255));

    // The asset's own texture is baked unshifted, so with any other shift the image turns to the
    // cache.
    image->SetShift(3);
    const auto shifted = Tex(*image, LumaImage::kGradientTex);
    EXPECT_NE(shifted, texture);
    EXPECT_EQ(shifted->name(), "GradientLUT_256_sRGB_Shift3");
    // A cached LUT is found by the gradient's content, so the edit leads to a different entry
    // rather than a rebake of the old one.
    asset->SetGradient(TwoColours(Color::blue, Color::blue));
    EXPECT_NE(Tex(*image, LumaImage::kGradientTex), shifted); // a new cached LUT
    EXPECT_EQ(Tex(*image, LumaImage::kGradientTex)->texels()[0], Color32(0, 0, 255, 255));

    // Setting an inline gradient drops the asset.
    image->SetGradient(Ramp(1.0f));
    EXPECT_EQ(image->GradientTextureAsset(), nullptr);
    EXPECT_EQ(image->Gradient(), Ramp(1.0f));
}

// A plain test without the fixture, because the fixture's player would put the engine in play
// mode.
TEST(LumaGradientsEditModeTest, AnAssetWithoutTextureGoesThroughTheCacheWhileTheGameIsNotRunning) {
    ASSERT_FALSE(Engine::Application::isPlaying()); // no player: edit mode
    auto asset = std::make_shared<GradientTexture>("Edit");
    EXPECT_EQ(asset->GetTextureForRendering(), nullptr);
    // The asset's gradient is baked through the cache here; the asset itself still has no texture
    // afterwards.
    const auto lut = LumaImage::GetGradientLut(asset, nullptr, 0);
    EXPECT_EQ(lut->name(), "GradientLUT_256_sRGB_Shift0");
    EXPECT_EQ(asset->texture(), nullptr);
}

TEST_F(LumaGradientsTest, ADestroyedImageIsNeverCalledBackByItsAsset) {
    auto asset = std::make_shared<GradientTexture>();
    auto* image = MakeImage();
    image->SetGradientTextureAsset(asset);
    EXPECT_EQ(asset->ChangedListenerCount(), 1U);
    // The image listens only while it is enabled, so switching it off must remove its entry and
    // switching it on must add exactly one.
    image->gameObject()->SetActive(false);
    EXPECT_EQ(asset->ChangedListenerCount(), 0U); // disabled: not listening
    image->gameObject()->SetActive(true);
    EXPECT_EQ(asset->ChangedListenerCount(), 1U);
    Engine::Object::DestroyImmediate(image->gameObject());
    EXPECT_EQ(asset->ChangedListenerCount(), 0U);
    // With the image gone, this change has no listener to call.
    asset->SetGradient(std::nullopt); // none becomes the empty gradient
    EXPECT_EQ(asset->gradient(), Gradient());
}

TEST_F(LumaGradientsTest, PhaseWrapsAndTogglesItsKeywordOnlyWhenCrossingZero) {
    auto* image = MakeImage();
    auto material = image->materialForRendering();
    // Only the fraction is kept: 1.25 becomes 0.25.
    image->SetGradientPhase(1.25f);
    EXPECT_FLOAT_EQ(image->GradientPhase(), 0.25f);
    image->SetGradientPhase(0.0f);
    EXPECT_FALSE(material->IsKeywordEnabled(LumaImage::PhaseKeyword));
    image->SetGradientPhase(0.1f);
    EXPECT_TRUE(material->IsKeywordEnabled(LumaImage::PhaseKeyword));
    // A float-only write leaves a texture planted in the material alone.
    auto planted = std::make_shared<Engine::Texture2D>(1, 1);
    material->SetTexture(LumaImage::kGradientTex, planted);
    // The phase goes from 0.1 to 0.2 without touching zero, so the keyword stays as it is and one
    // float is written.
    image->SetGradientPhase(0.2f);
    EXPECT_EQ(material->GetTexture(LumaImage::kGradientTex), planted);
    EXPECT_FLOAT_EQ(material->GetFloat(LumaImage::kGradientPhase), 0.2f);
    // Back at zero the keyword goes off, and that change brings a full refresh which replaces the
    // planted texture.
    image->SetGradientPhase(0.0f);
    EXPECT_FALSE(material->IsKeywordEnabled(LumaImage::PhaseKeyword));
    EXPECT_NE(material->GetTexture(LumaImage::kGradientTex), planted);
}

TEST_F(LumaGradientsTest, BlendsRewriteTexturesOnlyWhenTheyStartStopOrChange) {
    auto* image = MakeImage();
    image->SetGradient(Ramp(1.0f));
    auto material = image->materialForRendering();
    // Kept to show later that ending the blend brings back the image's own gradient.
    const auto primary = material->GetTexture(LumaImage::kGradientTex);

    // The target goes into the second texture slot and the first is left alone, so the shader has
    // both to mix at 0.5.
    image->SetGradientBlendTo(Ramp(0.2f), 0.5f);
    EXPECT_TRUE(image->HasGradientBlend());
    EXPECT_TRUE(material->IsKeywordEnabled(LumaImage::BlendKeyword));
    EXPECT_EQ(material->GetTexture(LumaImage::kGradientTex), primary);
    EXPECT_EQ(material->GetTexture(LumaImage::kGradientTexB), GradientLutCache::GetOrCreate(Ramp(0.2f), 0));
    EXPECT_FLOAT_EQ(material->GetFloat(LumaImage::kGradientBlend), 0.5f);

    // A marker: if the image wrote the second slot again, this texture would be gone.
    auto planted = std::make_shared<Engine::Texture2D>(1, 1);
    material->SetTexture(LumaImage::kGradientTexB, planted);
    image->SetGradientBlend(0.8f);
    // The target is a new gradient object with equal content, so it must be compared by value to
    // count as unchanged.
    image->SetGradientBlendTo(Ramp(0.2f), 0.9f); // same target: floats only
    EXPECT_EQ(material->GetTexture(LumaImage::kGradientTexB), planted);
    EXPECT_FLOAT_EQ(material->GetFloat(LumaImage::kGradientBlend), 0.9f);
    // The blend is limited to 1 rather than wrapped as the phase is.
    image->SetGradientBlend(2.0f);
    EXPECT_FLOAT_EQ(image->GradientBlend(), 1.0f);

    // This form sets both ends, so the first slot now holds the LUT of Ramp(0.3f) in place of the
    // image's own gradient.
    image->SetGradientBlend(Ramp(0.3f), Ramp(0.4f), 0.25f);
    EXPECT_EQ(material->GetTexture(LumaImage::kGradientTex), GradientLutCache::GetOrCreate(Ramp(0.3f), 0));
    material->SetTexture(LumaImage::kGradientTex, planted);
    // The same pair with another amount: neither texture is written, and the marker survives.
    image->SetGradientBlend(Ramp(0.3f), Ramp(0.4f), 0.75f);
    EXPECT_EQ(material->GetTexture(LumaImage::kGradientTex), planted);
    EXPECT_FLOAT_EQ(material->GetFloat(LumaImage::kGradientBlend), 0.75f);

    // Ending the blend does rewrite the first slot, marker and all, with the gradient set at the
    // start.
    image->ClearGradientBlend();
    EXPECT_FALSE(image->HasGradientBlend());
    EXPECT_FALSE(material->IsKeywordEnabled(LumaImage::BlendKeyword));
    EXPECT_EQ(material->GetTexture(LumaImage::kGradientTex), primary);
}

TEST_F(LumaGradientsTest, OwnMaterialCarriesTheMaskStencilAndAssignedMaterialsAreCopied) {
    auto* maskObject = Engine::GameObject::Create("Mask");
    Engine::UI::RectTransform::Of(maskObject)->SetSizeDelta({50, 50});
    maskObject->AddComponent<Engine::UI::Mask>();
    auto* image = MakeImage();
    // Parented under the mask before the material is asked for, so the stencil values checked
    // below take the mask into account.
    image->transform()->SetParent(maskObject->transform(), false);
    const auto material = image->materialForRendering();
    EXPECT_EQ(material, image->defaultMaterial());
    EXPECT_EQ(material->name(), "Luma Material");
    EXPECT_EQ(material->shader()->name(), "UI/LumaToGradient");
    EXPECT_EQ(material->GetInt("_Stencil"), 1);
    EXPECT_EQ(material->GetInt("_StencilComp"), 3);
    EXPECT_EQ(material->GetInt("_ColorMask"), 15);

    // The image writes its gradient into the material it draws with. Doing that in an assigned
    // material would change everything else using it, so the writes go to a named copy.
    auto assigned = std::make_shared<Engine::Material>(Engine::Shader::Find("Custom/Glow"));
    assigned->SetName("Glow");
    image->SetMaterial(assigned);
    const auto copy = image->materialForRendering();
    EXPECT_NE(copy, assigned);
    EXPECT_EQ(copy->name(), "Glow (instance)");
    EXPECT_FALSE(image->ownsDefaultMaterial());
    EXPECT_NE(copy->GetTexture(LumaImage::kGradientTex), nullptr);
    EXPECT_EQ(assigned->GetTexture(LumaImage::kGradientTex), nullptr); // the shared one is untouched
    EXPECT_EQ(image->materialForRendering(), copy);                    // made once per source
}

TEST_F(LumaGradientsTest, PhaseAnimatorWrapsAndRestoresItsPhaseOnReenable) {
    auto* image = MakeImage();
    auto* animator = image->gameObject()->AddComponent<LumaGradientPhaseAnimator>();
    EXPECT_TRUE(animator->isPlaying());
    animator->SetPhase(0.9f);
    // While paused, the half second below would otherwise add 0.125 and move the phase past 1.
    animator->Pause();
    player.Step(0.5);
    EXPECT_FLOAT_EQ(animator->phase, 0.9f);
    animator->Play();
    // Five steps of 0.1 seconds at 0.25 cycles per second add 0.125; 0.9 + 0.125 is 1.025, which
    // wraps to 0.025. The sum builds up in floats, hence the tolerance.
    for (int i = 0; i < 5; ++i)
        player.Step(0.1); // 0.25 cycles per second
    EXPECT_NEAR(animator->phase, 0.025f, 1e-4f);
    EXPECT_NEAR(image->GradientPhase(), 0.025f, 1e-4f);
    // Disabling puts the image's phase back to zero, but the animator keeps its own value and
    // writes it again when enabled.
    animator->SetEnabled(false);
    EXPECT_EQ(image->GradientPhase(), 0.0f);
    animator->SetEnabled(true);
    EXPECT_NEAR(image->GradientPhase(), 0.025f, 1e-4f);
}

TEST_F(LumaGradientsTest, SelectorPicksEntriesByIndexOrIdIgnoringCase) {
    auto palette = std::make_shared<LumaGradientPalette>();
    auto easy = std::make_shared<GradientTexture>("Easy");
    auto hard = std::make_shared<GradientTexture>("Hard");
    // The third entry has an id but no gradient, which the loop below uses as an index that is in
    // range and still cannot be selected.
    palette->entries = {{"Easy", easy}, {"Hard", hard}, {"Empty", nullptr}};
    auto* image = MakeImage<LumaImageBlended>();
    image->gradientBlend = 0.5f;
    image->SetSecondaryGradient(Ramp(0.1f));
    // The selector is enabled without a palette, so it has nothing to apply and leaves the image
    // alone.
    auto* selector = image->gameObject()->AddComponent<LumaGradientSelector>();
    EXPECT_EQ(image->GradientTextureAsset(), nullptr); // no palette when enabled
    selector->palette = palette;

    selector->Select("hARD");
    EXPECT_EQ(selector->SelectedIndex(), 1);
    EXPECT_EQ(image->GradientTextureAsset(), hard);
    EXPECT_EQ(image->GradientBlend(), 0.0f); // a blended image's blend resets
    EXPECT_TRUE(image->HasGradientBlend());  // while its secondary stays bound
    // -1 and 3 lie outside the palette and 2 has no gradient. Each is refused and the image keeps
    // the last good choice.
    for (int bad : {-1, 2, 3}) {
        EXPECT_FALSE(selector->TrySelect(bad)) << bad;
        EXPECT_EQ(image->GradientTextureAsset(), hard);
    }
    // An id that no entry has leaves the selection where it was.
    selector->Select("Medium");
    EXPECT_EQ(selector->SelectedIndex(), 1);
    EXPECT_EQ(palette->FindIndex("EASY"), 0);
    EXPECT_EQ(palette->GetEntry(3), nullptr);
}

TEST_F(LumaGradientsTest, BlendedImageAppliesItsAuthoredBlendAndFollowsItsSecondaryAsset) {
    auto* image = MakeImage<LumaImageBlended>();
    image->SetGradient(Ramp(1.0f));
    // Written to the field directly, so the value reaches the material only when the image is
    // enabled again below.
    image->gradientBlend = 0.5f;
    auto secondary = std::make_shared<GradientTexture>("Second");
    secondary->SetGradient(TwoColours(Color::green, Color::green));
    image->SetSecondaryGradientTextureAsset(secondary);
    image->gameObject()->SetActive(false);
    image->gameObject()->SetActive(true);
    const auto material = image->materialForRendering();
    EXPECT_EQ(material->GetTexture(LumaImage::kGradientTex), GradientLutCache::GetOrCreate(Ramp(1.0f), 0));
    // At shift zero the secondary asset follows the same rule as the primary one: its own texture
    // is bound.
    EXPECT_EQ(material->GetTexture(LumaImage::kGradientTexB), secondary->texture());
    EXPECT_FLOAT_EQ(material->GetFloat(LumaImage::kGradientBlend), 0.5f);
    EXPECT_TRUE(material->IsKeywordEnabled(LumaImage::BlendKeyword));

    image->SetShift(2); // the secondary now comes from the cache at that shift
    // Changes the asset while its shifted copy is in use, so the image has to hear of it and fetch
    // a new LUT for the second slot.
    secondary->SetGradient(TwoColours(Color::blue, Color::blue));
    EXPECT_EQ(image->materialForRendering()->GetTexture(LumaImage::kGradientTexB)->texels()[0],
              Color32(0, 0, 255, 255));
    // Destroying the image must end its listening to the secondary asset as well, or the asset
    // would call a dead object.
    Engine::Object::DestroyImmediate(image->gameObject());
    EXPECT_EQ(secondary->ChangedListenerCount(), 0U);
}

} // namespace LumaGradientsTest

namespace LumaGradientsResourcesTest {

using namespace KorvaneModules::KorvaneUI;

// The game's own resources for the length of a test.
class LumaGradientsResourcesTest : public testing::Test {
protected:
    LumaGradientsResourcesTest() { Engine::Resources::SetRoot(BRISEVALE_RESOURCE_ROOT); }
    ~LumaGradientsResourcesTest() override { Engine::Resources::SetRoot(previous_); }

private:
    // Initialised before the constructor's body runs, so it holds the root from before the switch;
    // the destructor can then restore it even if a test has set yet another root.
    std::filesystem::path previous_ = Engine::Resources::Root();
};

TEST_F(LumaGradientsResourcesTest, ShippedPalettesNameTheirGradientAssets) {
    Engine::Player player;
    const auto palette = Engine::Resources::Load<LumaGradientPalette>("UI/Gradients/DifficultyPalette");
    ASSERT_NE(palette, nullptr);
    ASSERT_EQ(palette->Count(), 4);
    for (const auto& entry : palette->entries)
        EXPECT_NE(entry.gradient, nullptr) << entry.id;
    // The palette lists its id in another case; the search ignores that.
    EXPECT_EQ(palette->FindIndex("hard"), 1);
    const auto& hard = palette->GetEntry(1)->gradient;
    EXPECT_EQ(hard->name(), "Hard");
    EXPECT_GT(hard->gradient().Evaluate(0.6f).r, 0.8f); // the red of hard levels
    EXPECT_EQ(Engine::Resources::Load<LumaGradientPalette>("UI/Gradients/FlowPalette")->Count(), 2);

    TestSupport::LogCapture log;
    TestSupport::TempFolder folder;
    // A mode of 9 and an empty list of colour keys do not make a gradient. Loading gives null and
    // logs an error instead of returning a half-filled asset.
    folder.Write("Bad.json", R"({"mode": 9, "colorKeys": []})");
    Engine::Resources::SetRoot(folder.Path());
    EXPECT_EQ(Engine::Resources::Load<GradientTexture>("Bad"), nullptr);
    EXPECT_FALSE(log.Errors().empty());
}

TEST_F(LumaGradientsResourcesTest, TheShippedSdfSpriteCarriesItsDistanceField) {
    const auto sprite = SdfSprites::Load("UI/Sprites/SdfDisc");
    ASSERT_NE(sprite, nullptr);
    EXPECT_TRUE(SdfImage::SpriteHasSdfTexture(sprite.get()));
    // The counterpart: a sprite that loads just as well but has no distance field, so a check that
    // answered yes to every sprite would fail here.
    const auto plain = SdfSprites::Load("UI/Sprites/GreyDisc");
    ASSERT_NE(plain, nullptr);
    EXPECT_FALSE(SdfImage::SpriteHasSdfTexture(plain.get()));
}

} // namespace LumaGradientsResourcesTest
