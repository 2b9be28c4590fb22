// What the shipped piece templates show when their pieces are hit, merged into, shaken or tapped in
// vain, and the idle of the coin: the templates' own effects, over a real board.

#include "board/engine/board/AttackTypes.h"
#include "board/engine/clusters/Matchable.h"
#include "board/engine/clusters/MergeBusyStates.h"
#include "board/engine/grid/BoardLayers.h"
#include "board/engine/pieces/IPieceBusyness.h"
#include "board/engine/play/BoardInput.h"
#include "board/engine/play/BoardInputTypes.h"
#include "board/visuals/board/BoardEffect.h"
#include "board/visuals/effects/NormalMagicParticleEffect.h"
#include "board/visuals/effects/ParticleEffects.h"
#include "board/visuals/effects/PieceEffects.h"
#include "board/visuals/invalid_tap/VisualPieceWobblerSystem.h"
#include "board/visuals/normal_piece/NormalPieceParts.h"
#include "board/visuals/normal_piece/VisualNormalPiece.h"
#include "board/visuals/piece_motion/PieceMotionVisuals.h"
#include "board/visuals/placeholder_art/PlaceholderPieceArt.h"
#include "platform/engine/animation/SkeletonBehaviour.h"
#include "platform/engine/animation/SkeletonData.h"
#include "platform/engine/animation/TrackEntry.h"
#include "platform/engine/backend/DrawList.h"
#include "platform/engine/backend/SdlSceneRenderer.h"
#include "platform/engine/loop/Time.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/ParticleSystem.h"
#include "platform/engine/render/Texture2D.h"
#include "platform/engine/ui/Text.h"
#include "tests/board/visuals/element_support/ElementViewsBoard.h"
#include "tests/board/visuals/element_support/ViewRecorders.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace PieceTemplateEffectsTest {
namespace {

using namespace ElementViewsTesting;

// Sets off the effects of normal pieces, a bomb and a coin on a small real board and looks at what
// appears under the board's root. Most tests cause one event directly (a raised hit, a busy state,
// a refused tap or a shake), let some frames pass, and find the spawned copies of an effect with
// Running. The coin and label test reads state that is there without any event. The last test
// combines several events, renders the board to an image and counts red pixels outside the board.
constexpr std::int32_t Main = BoardLayer::Main;

// The colour travels in the state's "hp" field, as the number behind the enum value.
Placed Normal(MatchColors colour) {
    return {"n", R"([{"_type_":"ColorableState","hp":)" + std::to_string(static_cast<int>(colour)) + "}]"};
}

// Looks for an exact match in the placeholder art's table, the same source the expected colours
// come from; a colour with no entry gives white.
Engine::Color FillOf(MatchColors colour) {
    for (const PlaceholderArt::NormalColour& c : PlaceholderArt::NormalColours())
        if (c.colors == colour) return c.fill;
    return Engine::Color::white;
}

// The first string is the top row, so the tests' coordinates are: red at (0, 2), yellow at (2, 0),
// the bomb at (1, 1) and the coin at (2, 1).
class PieceTemplateEffects : public ::testing::Test {
protected:
    PieceTemplateEffects()
        : b({"rry", "rbc", "yyy"}, {{'r', {Normal(MatchColors::Red)}},
                                    {'y', {Normal(MatchColors::Yellow)}},
                                    {'b', {{"b"}}},
                                    {'c', {{"coin"}}}}) {}
    // A fatal failure here keeps the test body from running on a board that is not ready.
    void SetUp() override {
        ASSERT_TRUE(b.Ready());
        b.Frames(2);
    }
    // Raises the refused-tap event itself, without going through touch input. The cast is to a
    // reference, so events that lack the trigger interface throw instead of giving null.
    void TapInVain(std::int32_t x, std::int32_t y) {
        auto* input = b.board->GetSystem<BoardInput>();
        dynamic_cast<IBoardInputEventsTrigger&>(input->Events()).TriggerCannotMatch(Coord(x, y));
    }

    ElementViewsBoard b;
};

TEST_F(PieceTemplateEffects, AHitNormalPieceBurstsInItsColourInFrontOfIt) {
    for (const auto& [x, y, colour] :
         {std::tuple{0, 2, MatchColors::Red}, std::tuple{2, 0, MatchColors::Yellow}}) {
        auto* icon = b.PartAt<VisualNormalPiece>(x, y, Main);
        ASSERT_NE(icon, nullptr);
        ASSERT_NE(icon->hitEffect, nullptr);
        // Counted before each hit, because the burst of the first round may still be running in
        // the second.
        const std::size_t before = Running(*b.root, icon->hitEffect).size();
        HitInfo hit{};
        hit.piece = icon->GetVisualPiece()->Piece();
        // The hit is announced on the piece's own event, so only its listeners react; no attack is
        // played on the board.
        hit.piece->WasHit().Raise(hit);
        b.Frames(1);
        const auto spawned = Running(*b.root, icon->hitEffect);
        ASSERT_EQ(spawned.size(), before + 1);
        // The newest effect is taken to be the last in the list.
        const auto* burst = dynamic_cast<const NormalPieceClearedEffect*>(spawned.back());
        ASSERT_NE(burst, nullptr);
        EXPECT_EQ(burst->mainParticles->main().startColor.Evaluate(0.0f), FillOf(colour));
        EXPECT_TRUE(burst->mainParticles->isPlaying());
        // The camera looks from negative z, so a lower z is nearer to it and drawn in front.
        EXPECT_LE(burst->transform()->localPosition().z, -1.0f);
    }
}

TEST_F(PieceTemplateEffects, APowerPieceMergedIntoSwellsAGlowThatFollowsIt) {
    auto* merge = b.PartAt<VisualMergeSpawnBusyState>(1, 1, Main);
    ASSERT_NE(merge, nullptr);
    ASSERT_NE(merge->spawnEffect, nullptr);
    VisualPiece* bomb = b.ViewOf(b.PieceAt(1, 1, Main));
    // Setting the busy state is the trigger, and the effect must exist at once: Running is asked
    // before any frame passes.
    bomb->Piece()->Busyness().Set(std::make_shared<MergeSpawnBusyState>());
    const auto spawned = Running(*b.root, merge->spawnEffect);
    ASSERT_EQ(spawned.size(), 1u);
    EXPECT_EQ(spawned[0]->transform()->parent(), bomb->transform()) << "moves with the new piece";
    const auto* glow = dynamic_cast<const BoardScaledParticleEffect*>(spawned[0]);
    ASSERT_NE(glow, nullptr);
    // A frame lasts 0.02 s, so this looks 0.06 s into the swelling; the 16 frames further down
    // bring it to 0.38 s, past the 0.3 s.
    b.Frames(3);
    EXPECT_TRUE(glow->scalePivot->gameObject()->activeSelf()) << "the glow swells";
    b.Frames(16);
    EXPECT_FALSE(glow->scalePivot->gameObject()->activeSelf()) << "for 0.3 s";
    EXPECT_GT(glow->particles->particleCount(), 0) << "then sparks fly";
}

TEST_F(PieceTemplateEffects, TapsInVainSparkOncePerSixTenthsOfASecond) {
    auto* wobbler = b.root->GetComponent<VisualPieceWobblerSystem>();
    ASSERT_NE(wobbler->clickEffect, nullptr);
    // Counts afresh at each call, so it follows sparks that start or end between the checks.
    const auto sparks = [&] { return Running(*b.root, wobbler->clickEffect).size(); };
    TapInVain(0, 2);
    b.Frames(1);
    ASSERT_EQ(sparks(), 1u);
    TapInVain(2, 0);
    b.Frames(1);
    EXPECT_EQ(sparks(), 1u) << "the second piece wobbles without a spark";
    // With the frame before it, this makes 32 frames since the second tap, or 0.64 s, just over
    // the 0.6 s pause.
    b.Frames(31);
    // The first spark may or may not have ended by now, so the check compares with this count, not
    // with a fixed number.
    const std::size_t before = sparks();
    TapInVain(2, 0);
    b.Frames(1);
    EXPECT_EQ(sparks(), before + 1) << "0.64 s later";
}

TEST_F(PieceTemplateEffects, AShakenNormalPieceSparklesBehindItInItsColour) {
    auto* shaker = b.PartAt<VisualNormalPieceShaker>(0, 2, Main);
    ASSERT_NE(shaker->particlesEffect, nullptr);
    // The end is given as a point in time, 0.2 s from now, not as a length.
    shaker->BeginShake(0.0f, Engine::Time::time() + 0.2f, true);
    b.Frames(2);
    const auto spawned = Running(*b.root, shaker->particlesEffect);
    ASSERT_EQ(spawned.size(), 1u);
    const auto* sparkles = dynamic_cast<const NormalMagicParticleEffect*>(spawned[0]);
    ASSERT_NE(sparkles, nullptr);
    EXPECT_EQ(sparkles->ChosenColor(), FillOf(MatchColors::Red));
}

TEST_F(PieceTemplateEffects, TheCoinIdlesOnItsSkeletonAndANormalPieceKeepsItsClusterIdHidden) {
    auto* coin = b.PartAt<VisualCoinPiece>(2, 1, Main);
    ASSERT_NE(coin, nullptr);
    ASSERT_NE(coin->spine.get(), nullptr);
    const auto entry = coin->spine->AnimationState().GetCurrent(0);
    ASSERT_NE(entry, nullptr);
    const std::string playing = entry->Animation()->Name();
    // Either idle may be the one playing, so the test accepts both.
    EXPECT_TRUE(playing == coin->idleAnimationName || playing == coin->secondaryIdleAnimationName) << playing;
    EXPECT_TRUE(entry->Loop());
    // Only one of the two plays now; looking both up in the skeleton's data also catches a wrong
    // name in the other.
    for (const std::string& name : {coin->idleAnimationName, coin->secondaryIdleAnimationName})
        EXPECT_NE(coin->spine->Skeleton().Data().FindAnimation(name), nullptr) << name;

    auto* matchable = b.PartAt<VisualMatchable>(0, 2, Main);
    ASSERT_NE(matchable, nullptr);
    ASSERT_NE(matchable->label.get(), nullptr);
    b.Ticks(1);
    const auto* state = b.PieceAt(0, 2, Main)->GetState<MatchableState>();
    EXPECT_EQ(matchable->label->text(), std::to_string(state->clusterId));
    // Asks about the whole hierarchy, so a label hidden through an inactive parent counts as
    // hidden too.
    EXPECT_FALSE(matchable->label->gameObject()->activeInHierarchy()) << "a player never sees it";
}

// An offscreen picture for a person to look at: a red and a yellow piece bursting from hits, a
// bomb's merge glow swelling and a tap in vain sparking, all in one frame.
TEST_F(PieceTemplateEffects, APictureOfHitsAMergeGlowAndATapInVain) {
    // The final 0 keeps a video driver already set in the environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Engine::GameObject* cameraObject = Engine::GameObject::Create("BoardCamera");
    auto* camera = cameraObject->AddComponent<Engine::Camera>();
    camera->SetOrthographic(true);
    // This is half the height of the view: 5 units are seen, from -1.5 to 3.5 round the board's
    // centre at (1, 1).
    camera->SetOrthographicSize(2.5f);
    camera->SetBackgroundColor(Engine::Color(0.12f, 0.14f, 0.2f));
    cameraObject->transform()->SetPosition({1.0f, 1.0f, -10.0f});
    b.visualBoard->SetCamera(camera);
    for (const auto& [x, y] : {std::pair{0, 2}, std::pair{2, 0}}) {
        HitInfo hit{};
        hit.piece = b.PieceAt(x, y, Main);
        hit.piece->WasHit().Raise(hit);
    }
    b.PieceAt(1, 1, Main)->Busyness().Set(std::make_shared<MergeSpawnBusyState>());
    // The events are staggered to share one picture: at the end the hits and the glow are 10
    // frames old (0.2 s, within the glow's 0.3 s) and the tap is 4 frames old.
    b.Frames(6);
    TapInVain(0, 0);
    b.Frames(4);
    std::string error;
    // The draw list is built while the camera still exists; the camera goes right after, before
    // the skip, so both ways out of the test clean it up.
    auto image = Engine::SdlSceneRenderer::RenderToTexture(
        Engine::DrawList::Build(), VisualBoardTesting::ScreenSize, VisualBoardTesting::ScreenSize, error);
    Engine::Object::DestroyImmediate(cameraObject);
    if (!image) GTEST_SKIP() << "SDL cannot render offscreen: " << error;
    // The picture lands under the directory the test is run from, and a later run overwrites it.
    const std::filesystem::path artefacts = std::filesystem::current_path() / "screenshots";
    std::filesystem::create_directories(artefacts);
    std::ofstream(artefacts / "piece_template_effects.png", std::ios::binary) << image->EncodeToPNG();

    // The red burst flies out past the board's edge, where nothing else is red.
    const float pixelsPerUnit = static_cast<float>(image->width()) / 5.0f;
    // The board is 3 cells wide, so its edge is 1.5 units from the centre. In a picture 500 pixels
    // wide, a unit is 100 pixels and the board spans 100 to 400.
    const float edge = 1.5f * pixelsPerUnit;
    const float centre = static_cast<float>(image->width()) / 2.0f;
    int redOutside = 0;
    for (int y = 0; y < image->height(); ++y)
        for (int x = 0; x < image->width(); ++x) {
            // Half a pixel is added to measure from the pixel's middle. The test is the same on
            // both sides of the centre, so it does not matter which way y runs.
            const bool outside = std::abs(static_cast<float>(x) + 0.5f - centre) > edge ||
                                 std::abs(static_cast<float>(y) + 0.5f - centre) > edge;
            const Engine::Color32 p = image->GetPixel32(x, y);
            // Strong red with little green and blue: yellow fails on its green, and the dark
            // background on its weak red.
            if (outside && p.r > 150 && p.g < 90 && p.b < 90) ++redOutside;
        }
    EXPECT_GT(redOutside, 0);
}

} // namespace
} // namespace PieceTemplateEffectsTest
