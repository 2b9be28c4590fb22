/*
 * Runs two text effects on labels and compares the vertices they leave with those of an untouched
 * label of the same text and width. The wave animator is driven by progress values and frames,
 * with checks on its uploads, its cache and its return to the plain mesh. The bend effect is tried
 * both directly on a hand-made quad and as a component that takes part in its label's layout.
 * Rebuild counts are read around each step to show which changes cost a new layout.
 */
#include "platform/engine/core/GameObject.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/RichTextLabel.h"
#include "ui/rich_text_effects/RichTextCharacterWaveAnimator.h"
#include "ui/rich_text_effects/TextEffectBase.h"

#include <cmath>
#include <gtest/gtest.h>

namespace RichTextEffectsTest {

namespace {

using namespace KorvaneModules::RichTextUtilities;
using Engine::Vector3;
using Engine::UI::RichTextInfo;
using Engine::UI::RichTextLabel;

constexpr float kFontSize = 20.0f;
// The animator's distances are given for its reference font size, so expected offsets are
// multiplied by this ratio to fit labels of size 20.
constexpr float kK = kFontSize / RichTextCharacterWaveAnimator::REFERENCE_FONT_SIZE;

// Lays nothing out itself: the caller must step the player or force a mesh update before reading
// vertices.
RichTextLabel* MakeLabel(const std::string& text, float width = 600) {
    Engine::GameObject* go = Engine::GameObject::Create("Label");
    Engine::UI::RectTransform::Of(go)->SetSizeDelta({width, 100});
    auto* label = go->AddComponent<RichTextLabel>();
    label->SetFontSize(kFontSize);
    label->SetText(text);
    return label;
}

// The mesh a plain label of that text lays out.
RichTextInfo Plain(const std::string& text, float width = 600) {
    // The label is laid out without any effect, and its text info is copied before the label is
    // destroyed. For a fair comparison the width must match that of the label under test.
    RichTextLabel* label = MakeLabel(text, width);
    label->ForceMeshUpdate();
    RichTextInfo info = label->textInfo();
    Engine::Object::DestroyImmediate(label->gameObject());
    return info;
}

// Averages the four consecutive corners of one character's quad. Scaling a quad about its centre
// leaves this point in place, so comparing centres shows the displacement alone.
Vector3 Centre(const std::vector<Vector3>& v, int first) {
    return (v[first] + v[first + 1] + v[first + 2] + v[first + 3]) / 4.0f;
}

void ExpectNear(Vector3 a, Vector3 b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-3f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-3f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-3f) << what;
}

class WaveTest : public testing::Test {
protected:
    RichTextCharacterWaveAnimator* Wave(RichTextLabel* label) {
        return label->gameObject()->AddComponent<RichTextCharacterWaveAnimator>();
    }
    Engine::Player player;
};

TEST_F(WaveTest, AtItsDefaultsTheTextIsDrawnExactlyAsLaidOut) {
    const RichTextInfo plain = Plain("Level complete!");
    RichTextLabel* label = MakeLabel("Level complete!");
    Wave(label);
    player.Step(0.016);
    const auto& mesh = label->textInfo().meshInfo[0];
    ASSERT_EQ(mesh.vertices.size(), plain.meshInfo[0].vertices.size());
    for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
        ExpectNear(mesh.vertices[i], plain.meshInfo[0].vertices[i], "vertex");
        EXPECT_EQ(mesh.colors32[i], plain.meshInfo[0].colors32[i]);
    }
    // One frame must cost one upload, carrying positions and colours together.
    EXPECT_EQ(label->vertexUploads(), 1);
    EXPECT_EQ(label->lastUploadedData(),
              Engine::UI::VertexDataUpdateFlags::Vertices | Engine::UI::VertexDataUpdateFlags::Colors32);
}

TEST_F(WaveTest, AtTheIntrosStartEveryCharacterHoldsTheFirstKeyAndSpacesStayPut) {
    const RichTextInfo plain = Plain("ab c");
    RichTextLabel* label = MakeLabel("ab c");
    auto* wave = Wave(label);
    // Set before the first step, so the first frame drawn is already the start of the intro.
    wave->SetProgress(0.0f);
    player.Step(0.016);
    const RichTextInfo& info = label->textInfo();
    ASSERT_EQ(info.characterInfo.size(), 4u);
    EXPECT_FALSE(info.characterInfo[2].isVisible);
    // The first character evaluates t = 0, the last t = -1: the same first-key values for both.
    const Vector3 offset{0.0f, -33.5f * 0.5f * kK, 0.0f};
    // Index 2 is the space: it has a character record but no quad of its own, so it is left out
    // here.
    for (int c : {0, 1, 3}) {
        const int first = info.characterInfo[static_cast<std::size_t>(c)].vertexIndex;
        const auto& base = plain.meshInfo[0].vertices;
        const Vector3 centre = Centre(base, first);
        for (int i = first; i < first + 4; ++i) {
            // Each corner keeps half its distance from the character's own centre, so a corner 10
            // to the right ends up 5 to the right, and then the whole quad is shifted by the
            // offset.
            ExpectNear(info.meshInfo[0].vertices[static_cast<std::size_t>(i)],
                       centre + (base[static_cast<std::size_t>(i)] - centre) * 0.5f + offset,
                       "scaled and moved");
            EXPECT_EQ(info.meshInfo[0].colors32[static_cast<std::size_t>(i)].a, 0)
                << "alpha 0 at the first key";
        }
    }
}

TEST_F(WaveTest, ASingleVisibleCharacterTakesTheFirstPlace) {
    const RichTextInfo plain = Plain(" x ");
    RichTextLabel* label = MakeLabel(" x ");
    auto* wave = Wave(label);
    // The idle progress is set after this step, once the animator is running, because enabling it
    // puts that value back to 0.
    player.Step(0.016);
    // The bounce's peak (0.3) for the first place; the last place would evaluate -0.7 (rest).
    wave->SetIdleProgress(0.3f);
    player.Step(0.016);
    // The text has three character records and the visible one is at index 1. Being the first and
    // the last visible character at once, it must be treated as the first.
    const int first = label->textInfo().characterInfo[1].vertexIndex;
    ExpectNear(Centre(label->textInfo().meshInfo[0].vertices, first),
               Centre(plain.meshInfo[0].vertices, first) + Vector3{0.0f, 8.0f * kK, 0.0f}, "at the peak");
}

TEST_F(WaveTest, FramesDoNotAccumulateAndTheCacheIsRebuiltOnlyForANewText) {
    RichTextLabel* label = MakeLabel("wave");
    auto* wave = Wave(label);
    player.Step(0.016);
    wave->SetIdleProgress(0.5f);
    player.Step(0.016);
    // A copy, because later steps write to the label's own mesh. The two further steps keep the
    // same progress, so the vertices must match exactly; a frame that started from the previous
    // frame's result would move them further each time.
    const std::vector<Vector3> once = label->textInfo().meshInfo[0].vertices;
    const int rebuilds = label->meshRebuilds();
    player.Step(0.016);
    player.Step(0.016);
    EXPECT_EQ(label->textInfo().meshInfo[0].vertices, once);
    EXPECT_EQ(label->meshRebuilds(), rebuilds);
    label->SetText("waves");
    player.Step(0.016);
    // Setting a new text costs exactly one rebuild, and the mesh then holds four vertices for each
    // of the five letters.
    EXPECT_EQ(label->meshRebuilds(), rebuilds + 1);
    EXPECT_EQ(label->textInfo().meshInfo[0].vertices.size(), 5u * 4);
    // A new rectangle lays the label out again: the wave takes the new layout as its base.
    wave->SetIdleProgress(0.0f);
    Engine::UI::RectTransform::Of(label->gameObject())->SetSizeDelta({300, 100});
    player.Step(0.016);
    // With the idle progress at 0 the wave adds nothing, so the mesh can be compared exactly with
    // a plain label of the new width. Checking after a second step shows that the new base holds
    // beyond the frame in which the size changed.
    player.Step(0.016);
    EXPECT_EQ(label->textInfo().meshInfo[0].vertices, Plain("waves", 300).meshInfo[0].vertices);
}

TEST_F(WaveTest, EnablingRestsTheIdleAndOutroAndDisablingRestoresThePlainMesh) {
    const RichTextInfo plain = Plain("bye");
    RichTextLabel* label = MakeLabel("bye");
    auto* wave = Wave(label);
    player.Step(0.016);
    wave->SetOutroProgress(1.0f);
    player.Step(0.016);
    EXPECT_NE(label->textInfo().meshInfo[0].vertices, plain.meshInfo[0].vertices);
    // The plain mesh must be back as soon as this call returns, as no frame is stepped before the
    // check.
    wave->SetEnabled(false);
    EXPECT_EQ(label->textInfo().meshInfo[0].vertices, plain.meshInfo[0].vertices);
    EXPECT_FALSE(wave->hasCache());
    // A value set while the animator is disabled does not survive: enabling it puts the outro and
    // the idle progress back to 0.
    wave->SetOutroProgress(1.0f);
    wave->SetEnabled(true);
    EXPECT_EQ(wave->OutroProgress(), 0.0f);
    EXPECT_EQ(wave->IdleProgress(), 0.0f);
}

TEST_F(WaveTest, ABendRadiusArcsEachLineAboutItsOwnCentre) {
    const std::string text = "abcdefghi\nabc";
    const RichTextInfo plain = Plain(text);
    struct Case {
        float radius;
        bool bent;
    };
    // A radius of 0 means no bend, and expectedDrop tests for it before dividing. For a character
    // 60 from its line's centre, a radius of 1500 gives a drop of 3600 / 3000 = 1.2, and -1500
    // lifts it by the same amount.
    for (const Case c : {Case{0.0f, false}, Case{1500.0f, true}, Case{-1500.0f, true}}) {
        RichTextLabel* label = MakeLabel(text);
        auto* wave = Wave(label);
        wave->bendRadius = c.radius;
        player.Step(0.016);
        const auto& info = label->textInfo();
        for (const auto& line : info.lineInfo) {
            // Each line's centre is its own: the middle of its visible quads.
            float minX = 1e9f;
            float maxX = -1e9f;
            for (int ch = line.firstCharacterIndex; ch <= line.lastCharacterIndex; ++ch) {
                const auto& record = info.characterInfo[static_cast<std::size_t>(ch)];
                // Characters such as the line break have no quad, so they must not widen the
                // line's extent or be measured.
                if (!record.isVisible) continue;
                // Extents come from the plain mesh, since the label's own vertices are already
                // bent by now.
                const Vector3 p = Centre(plain.meshInfo[0].vertices, record.vertexIndex);
                minX = std::min(minX, p.x);
                maxX = std::max(maxX, p.x);
            }
            const float cx = (minX + maxX) / 2;
            for (int ch = line.firstCharacterIndex; ch <= line.lastCharacterIndex; ++ch) {
                const auto& record = info.characterInfo[static_cast<std::size_t>(ch)];
                if (!record.isVisible) continue;
                const Vector3 before = Centre(plain.meshInfo[0].vertices, record.vertexIndex);
                const Vector3 after = Centre(info.meshInfo[0].vertices, record.vertexIndex);
                const float dx = before.x - cx;
                // A shallow arc drops (or, bent the other way, lifts) by about dx² / 2r.
                const float expectedDrop = c.bent ? dx * dx / (2 * c.radius) : 0.0f;
                // Glyphs keep the font's own widths, so a centre sits off the even spacing the
                // formula assumes by up to a few hundredths.
                EXPECT_NEAR(before.y - after.y, expectedDrop, 0.08f) << c.radius << " char " << ch;
            }
        }
        Engine::Object::DestroyImmediate(label->gameObject());
    }
}

TEST(TextBendEffect, BendsEachSubMeshOnItsBoundsWithARadiusOfAtLeastFive) {
    // One quad of 10 by 10 at the origin; bent with amount 2, the radius is 5.
    auto bent = [](bool centre) {
        RichTextInfo info;
        info.meshInfo.push_back({});
        info.meshInfo[0].vertices = {{0, 0, 0}, {0, 10, 0}, {10, 10, 0}, {10, 0, 0}};
        info.meshInfo.push_back({}); // an empty buffer changes nothing
        // The effect stands alone here, without a label, and works on the text info passed to it.
        // Amount and centring are set first, because ModifyText applies them to the vertices at
        // once.
        TextBendEffect effect;
        effect.SetBendAmount(2.0f);
        effect.SetCenter(centre);
        effect.ModifyText(info);
        return info.meshInfo[0].vertices;
    };
    // cx = cy = h = 5: x' = 5 + (10 + y)·sin((x − 5)/5), y' = 3 + (10 + y)·cos((x − 5)/5).
    const std::vector<Vector3> expected = {{5 - 10 * std::sin(1.0f), 3 + 10 * std::cos(1.0f), 0},
                                           {5 - 20 * std::sin(1.0f), 3 + 20 * std::cos(1.0f), 0},
                                           {5 + 20 * std::sin(1.0f), 3 + 20 * std::cos(1.0f), 0},
                                           {5 + 10 * std::sin(1.0f), 3 + 10 * std::cos(1.0f), 0}};
    // For the corner (0, 0) the angle is (0 - 5) / 5 = -1, giving x = 5 - 8.41 = -3.41 and y = 3 +
    // 5.40 = 8.40. The corner above it swings out twice as far, to about (-11.83, 13.81).
    const auto plain = bent(false);
    for (std::size_t i = 0; i < 4; ++i)
        ExpectNear(plain[i], expected[i], "bent");
    // Centred: the bent bounds' vertical middle is back at 5.
    const auto centred = bent(true);
    // Uncentred, the heights run from 8.40 to 13.81 with their middle near 11.10, so centring
    // moves the quad down by about 6.10. The shift is vertical, which is why x is still compared
    // with the uncentred value.
    const float minY = std::min({centred[0].y, centred[1].y, centred[2].y, centred[3].y});
    const float maxY = std::max({centred[0].y, centred[1].y, centred[2].y, centred[3].y});
    EXPECT_NEAR((minY + maxY) / 2, 5.0f, 1e-4f);
    EXPECT_NEAR(centred[0].x, expected[0].x, 1e-4f);
}

TEST(TextBendEffect, ItBendsEveryLayoutOfItsLabelAndRebuildsWhenMadeDirty) {
    Engine::Player player;
    RichTextLabel* label = MakeLabel("arc");
    auto* effect = label->gameObject()->AddComponent<TextBendEffect>();
    // Set before the first step, so the label's first layout is already bent.
    effect->SetBendAmount(50.0f);
    player.Step(0.016);
    const RichTextInfo plain = Plain("arc");
    EXPECT_NE(label->textInfo().meshInfo[0].vertices, plain.meshInfo[0].vertices);
    // The count is taken once the label has settled. From here an idle frame must add nothing,
    // while SetDirty and a new size each add exactly one rebuild.
    const int rebuilds = label->meshRebuilds();
    player.Step(0.016);
    EXPECT_EQ(label->meshRebuilds(), rebuilds) << "nothing asked for a rebuild";
    effect->SetDirty();
    player.Step(0.016);
    EXPECT_EQ(label->meshRebuilds(), rebuilds + 1);
    Engine::UI::RectTransform::Of(label->gameObject())->SetSizeDelta({300, 100});
    player.Step(0.016);
    EXPECT_EQ(label->meshRebuilds(), rebuilds + 2) << "a new size needs a new layout";
    effect->SetEnabled(false);
    // Forces a fresh layout with the effect disabled, which must leave the vertices plain. The
    // comparison uses a width of 300 because the label was resized above.
    label->ForceMeshUpdate();
    EXPECT_EQ(label->textInfo().meshInfo[0].vertices, Plain("arc", 300).meshInfo[0].vertices);
}

} // namespace

} // namespace RichTextEffectsTest
