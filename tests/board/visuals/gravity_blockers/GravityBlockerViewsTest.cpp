// The gravity blockers' views over a real board: the cocoon frozen until its first hit colours
// it, the pebble's posed rest and hit effect, the coloured block's pose per hit-point count and
// landing, its sounds, and its colour drawn by the board whether a view watches or not.

#include "board/engine/board/AttackTypes.h"
#include "board/engine/clusters/HittableColorable.h"
#include "board/engine/grid/BoardLayers.h"
#include "board/engine/pieces/ColorableState.h"
#include "board/engine/pieces/Health.h"
#include "board/engine/pieces/IPieces.h"
#include "board/visuals/board/BoardEffect.h"
#include "board/visuals/gravity_blockers/GravityBlockersPlaceholderTemplate.h"
#include "board/visuals/gravity_blockers/VisualGravityBlockers.h"
#include "board/visuals/sounds/SoundEffectSystem.h"
#include "board/visuals/sounds/SoundReactions.h"
#include "platform/engine/animation/SkeletonBehaviour.h"
#include "platform/engine/animation/SkeletonData.h"
#include "platform/engine/animation/TrackEntry.h"
#include "platform/engine/core/Transform.h"
#include "tests/board/visuals/element_support/ElementViewsBoard.h"
#include "tests/board/visuals/element_support/LevelViewsBoard.h"
#include "tests/board/visuals/sounds/SoundReactionsFixture.h"

#include <gtest/gtest.h>

namespace GravityBlockerViewsTest {
namespace {

using namespace ElementViewsTesting;
using SoundReactionsTesting::RecordingFactory;
namespace Anim = GravityBlockersPlaceholderTemplate::GravityBlockerAnimations;

// Drives the gravity blockers' views and checks what they leave on their skeletons: track
// animation, track time, skin, time scale and whether the component is enabled. The view tests
// place pieces on a small board, run a few frames so the views reach their resting state, then
// raise a hit or a landing and look again. Playing and ActiveEffects read the result, the second
// as a count taken before and after a hit. The last two tests run the same picture with and
// without visuals and compare the board state, which a view must leave alone.
constexpr std::int32_t Main = BoardLayer::Main;

// Reads track 0 only. With no entry or no animation it gives an empty string, so an idle skeleton
// shows up as a failed name comparison instead of a null dereference.
std::string Playing(Engine::Skeletal::SkeletonAnimation& spine) {
    const auto entry = spine.AnimationState().GetCurrent(0);
    return entry != nullptr && entry->Animation() != nullptr ? entry->Animation()->Name() : "";
}

// Counts live effects among all descendants of `under`, not on `under` itself. Tests compare the
// count before and after a hit, so effects that were already there do not matter.
int ActiveEffects(const Engine::Transform& under) {
    int found = 0;
    for (int i = 0; i < under.childCount(); ++i) {
        const Engine::Transform* child = under.GetChild(i);
        if (child->gameObject()->activeInHierarchy() &&
            child->gameObject()->GetComponent<BoardEffect>() != nullptr)
            ++found;
        // Descends whether or not the child itself counted, because an effect may sit below an
        // object that carries none.
        found += ActiveEffects(*child);
    }
    return found;
}

// Builds a "cgb" piece with its saved state as JSON. Both states keep their value under the key
// "hp": for ColorableState that number is the colour's enum value, so Coloured(2, Red) writes 2 in
// the first and Red's number in the second.
Placed Coloured(int hitPoints, MatchColors colour) {
    return {"cgb", R"([{"_type_":"HealthState","hp":)" + std::to_string(hitPoints) +
                       R"(},{"_type_":"ColorableState","hp":)" + std::to_string(static_cast<int>(colour)) +
                       "}]"};
}

TEST(CocoonBlockerView, ItStaysAFrozenCocoonUntilTheFirstHitColoursItThenPlaysUpToTheLoopStartOnce) {
    ElementViewsBoard b({"c"}, {{'c', {{"gbc"}}}});
    ASSERT_TRUE(b.Ready());
    auto* view = b.PartAt<VisualBlockerWithGravityColorable>(0, 0, Main);
    ASSERT_NE(view, nullptr);
    b.Frames(3);
    Engine::Skeletal::SkeletonAnimation& spine = *view->spine;
    EXPECT_EQ(Playing(spine), Anim::Cocoon);
    EXPECT_FLOAT_EQ(spine.AnimationState().GetCurrent(0)->TrackTime(), 0.0f);
    // The freeze is held twice, by a zero time scale and by a disabled component; the hit below
    // has to undo both before the hatch can play.
    EXPECT_FLOAT_EQ(spine.timeScale, 0.0f);
    EXPECT_FALSE(spine.enabled());
    EXPECT_FALSE(view->IsAnimating());

    // The board's colouring hit, as the hittable colourable raises it.
    IPiece* piece = view->GetVisualPiece()->Piece();
    // The hit is assembled by hand and raised on the piece's state, so no board code applies
    // damage. That is why the hit points are set separately, and before the raise: listeners then
    // see the count as it stands after the hit.
    HitInfo hit;
    hit.piece = piece;
    hit.attackInfo.matchColours = static_cast<std::int32_t>(MatchColors::Blue);
    piece->GetState<HealthState>()->SetHitPoints(1);
    piece->GetState<HittableColorable::State>()->OnWasHit(hit);
    // Skin and time scale are checked before a frame runs, so they must change inside the raise
    // itself; the animation name is only checked two frames later.
    EXPECT_EQ(spine.Skeleton().GetSkin()->Name, "Blue");
    EXPECT_FLOAT_EQ(spine.timeScale, 1.0f);
    b.Frames(2);
    EXPECT_EQ(Playing(spine), Anim::Hatch);
    EXPECT_TRUE(spine.enabled());
    EXPECT_TRUE(piece->GetState<HittableColorable::State>()->HasPlayedFirstHitAnimationOnce);
    ASSERT_GT(view->IdleStartTime(), 0.0f);
    // Turns the loop start into frames of 0.02 s. The cast drops the fraction and the 4 extra
    // frames cover it: a start at 0.5 s waits about 25 + 4 frames.
    b.Frames(static_cast<int>(view->IdleStartTime() / 0.02f) + 4);
    EXPECT_FALSE(spine.enabled()) << "rests at the loop start";
    EXPECT_TRUE(view->IsAnimating()) << "waiting to replay the loop part";

    // A locked area hides it by scale alone.
    IConcealableVisual* concealable = view;
    concealable->Hide();
    EXPECT_EQ(view->transform()->localScale().x, 0.0f);
    EXPECT_TRUE(view->gameObject()->activeSelf());
    concealable->Show();
    EXPECT_EQ(view->transform()->localScale().x, 1.0f);
    // Hiding and showing must not cost the cocoon the colour its first hit gave it.
    EXPECT_EQ(spine.Skeleton().GetSkin()->Name, "Blue");
}

TEST(PebbleBlockerView, ItRestsPosedAndItsOneHitSpawnsTheEffectInFront) {
    ElementViewsBoard b({"p"}, {{'p', {{"gb1"}}}});
    ASSERT_TRUE(b.Ready());
    auto* view = b.PartAt<VisualBlockerWithGravity1Hp>(0, 0, Main);
    ASSERT_NE(view, nullptr);
    b.Frames(3);
    EXPECT_EQ(Playing(*view->spine), Anim::Static);
    const auto entry = view->spine->AnimationState().GetCurrent(0);
    // A posed rest is the static animation held at its last frame with the skeleton disabled, so
    // both the track time and the enabled flag are checked.
    EXPECT_FLOAT_EQ(entry->TrackTime(), entry->AnimationEnd());
    EXPECT_FALSE(view->spine->enabled());
    EXPECT_TRUE(view->IsIdling());
    // Counted from the board's root, since the effect need not be a child of the view that spawned
    // it.
    const int before = ActiveEffects(*b.root->transform());
    b.Hit(0, 0);
    EXPECT_TRUE(view->WasHit());
    EXPECT_EQ(ActiveEffects(*b.root->transform()), before + 1);
}

TEST(GravityBlockerEffects, TheyStandAtTheViewAtLeastOneUnitInFrontAndIndexesClampToTheArray) {
    struct Case {
        float z;
        float expected;
    };
    // The effect stands one unit in front of whichever is nearer, the view or the zero plane: z 0
    // gives -1, z -2.5 gives -3.5, and z 2, behind the plane, still gives -1.
    for (const Case& c : {Case{0.0f, -1.0f}, Case{-2.5f, -3.5f}, Case{2.0f, -1.0f}})
        EXPECT_FLOAT_EQ(GravityBlockerEffectPosition({0.0f, 0.0f, c.z}).z, c.expected) << c.z;
    struct Index {
        std::int32_t index;
        std::size_t count;
        std::size_t expected;
    };
    // Indexes below zero go to the first entry and those past the end to the last: -1 of 3 gives
    // 0, 5 of 3 gives 2. A count of 0 also gives 0, which is no valid index, so an empty array has
    // to be ruled out before indexing.
    for (const Index& c : {Index{-1, 3, 0}, Index{0, 3, 0}, Index{2, 3, 2}, Index{5, 3, 2}, Index{1, 0, 0}})
        EXPECT_EQ(ClampedIndex(c.index, c.count), c.expected) << c.index << " of " << c.count;
}

TEST(ColoredBlockerView, EachHitPointCountRestsOnItsPoseAndALandingPlaysTheDropOfItsCount) {
    // hit points, the resting pose, the landing's drop (two drops for three counts)
    struct Case {
        int hitPoints;
        std::string rest;
        std::string drop;
    };
    const std::vector<Case> cases{{1, "Health1", "Drop1"}, {2, "Health2", "Drop2"}, {3, "Health3", "Drop2"}};
    // Column i of the row must hold the piece that cases[i] describes, because the loop uses one
    // index for both.
    ElementViewsBoard b({"123"}, {{'1', {Coloured(1, MatchColors::Red)}},
                                  {'2', {Coloured(2, MatchColors::Blue)}},
                                  {'3', {Coloured(3, MatchColors::Yellow)}}});
    ASSERT_TRUE(b.Ready());
    b.Frames(3);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.hitPoints);
        auto* view = b.PartAt<VisualColoredBlockerWithGravity>(static_cast<std::int32_t>(i), 0, Main);
        ASSERT_NE(view, nullptr);
        EXPECT_TRUE(view->LayoutErrors().empty());
        EXPECT_EQ(Playing(*view->spine), c.rest);
        EXPECT_FALSE(view->spine->enabled());
        // Raises the landing event directly; the piece does not fall, so only the view's reaction
        // is under test.
        view->GetVisualPiece()->Landed.Raise();
        b.Frames(2);
        EXPECT_EQ(Playing(*view->spine), c.drop);
        EXPECT_TRUE(view->spine->enabled());
        // These frames have to outlast the drop animation, or the pose check below would still
        // find the drop on the track.
        b.Frames(20);
        EXPECT_EQ(Playing(*view->spine), c.rest) << "back on its pose";
        const auto entry = view->spine->AnimationState().GetCurrent(0);
        EXPECT_FLOAT_EQ(entry->TrackTime(), entry->AnimationEnd());
        EXPECT_FALSE(view->spine->enabled());
    }
    const auto* yellow = b.PartAt<VisualColoredBlockerWithGravity>(2, 0, Main);
    EXPECT_EQ(yellow->spine->Skeleton().GetSkin()->Name, "Yellow");
}

TEST(ColoredBlockerView, AHitReplaysTheNewCountsPoseSpawnsATintedEffectAndSoundsHitThenCollect) {
    ElementViewsBoard b({"c"}, {{'c', {Coloured(2, MatchColors::Red)}}});
    ASSERT_TRUE(b.Ready());
    auto* view = b.PartAt<VisualColoredBlockerWithGravity>(0, 0, Main);
    ASSERT_NE(view, nullptr);
    auto factory = std::make_shared<RecordingFactory>();
    // The recording factory goes in before the first hit so that both sounds reach its list.
    b.root->GetComponent<SoundEffectSystem>()->InjectDependencies(factory);
    auto* sfx = view->gameObject()->GetComponent<VisualColoredBlockerWithGravitySFX>();
    ASSERT_NE(sfx, nullptr);
    // Maps each sound asset to a short word, so the played list can be compared as text.
    factory->names[sfx->hitSound.get()] = "hit";
    factory->names[sfx->collectSound.get()] = "collect";
    b.Frames(3);
    const int before = ActiveEffects(*b.root->transform());
    b.Hit(0, 0);
    b.Frames(2);
    EXPECT_EQ(Playing(*view->spine), "Health1");
    EXPECT_EQ(ActiveEffects(*b.root->transform()), before + 1);
    EXPECT_EQ(factory->played, std::vector<std::string>{"hit"});
    b.Ticks(20);
    // Takes the last of the two hit points. The list then gains "collect" alone: a final hit does
    // not play the hit sound as well.
    b.Hit(0, 0);
    EXPECT_EQ(factory->played, (std::vector<std::string>{"hit", "collect"}));
}

TEST(ColoredBlockerView, AColourlessBlockMadeDuringPlayTakesTheSameColourWithOrWithoutAView) {
    LevelViewsTesting::LevelPicture picture;
    picture.rows = {"en", "nn"};
    picture.pieces = {{'n', {R"("id":"n","sd":[{"_type_":"ColorableState","hp":0}])"}}};
    picture.spawners = R"([{"pid":"n","dsl":[],"sd":[],"si":false}])";
    std::vector<MatchColors> colours;
    // The run with visuals comes first, so colours[0] belongs to the watched board and colours[1]
    // to the unwatched one.
    for (const bool withVisuals : {true, false}) {
        LevelViewsTesting::LevelViewsBoard b(picture, withVisuals);
        ASSERT_TRUE(b.BoardReady());
        // The piece is created by id with no saved state, so the colour it ends up with has to be
        // picked while it is being made.
        IPiece* piece = b.board->Pieces().CreatePieceAt("cgb", Coord(0, 1));
        ASSERT_NE(piece, nullptr);
        colours.push_back(piece->GetState<ColorableState>()->Colors);
        EXPECT_NE(colours.back(), MatchColors::None);
        if (!withVisuals) continue;
        VisualPiece* view = b.visualBoard->GetVisualPiece(piece);
        ASSERT_NE(view, nullptr);
        auto* blocker = view->gameObject()->GetComponent<VisualColoredBlockerWithGravity>();
        ASSERT_NE(blocker, nullptr);
        std::string expected;
        // Looks the skin name up in the view's own table, so the test does not depend on which
        // colour was picked.
        for (const ColorableSkinData& skin : blocker->skinsData.colorSkins)
            if (skin.colors == colours.back()) expected = skin.skinName;
        EXPECT_EQ(blocker->spine->Skeleton().GetSkin()->Name, expected);
    }
    // Holds only while the pick repeats for the same picture and the view neither makes a pick of
    // its own nor disturbs the board's.
    EXPECT_EQ(colours[0], colours[1]);
}

TEST(CocoonBlockerView, TheFlagItsViewSetsLeavesTheBoardPlayingAsItDoesWithoutAView) {
    // A power hit colours nothing, a blue one colours the cocoon; a red one then cannot hit it.
    LevelViewsTesting::LevelPicture picture;
    picture.rows = {"cn"};
    picture.pieces = {{'c', {R"("id":"gbc","sd":[])"}},
                      {'n', {R"("id":"n","sd":[{"_type_":"ColorableState","hp":1}])"}}};
    picture.spawners = R"([{"pid":"n","dsl":[],"sd":[],"si":false}])";
    // The defaulted equality compares every field, so a field added here joins the comparison of
    // the two runs.
    struct Outcome {
        std::int32_t hitPoints;
        MatchColors colour;
        bool coloured;
        bool animatedOnce;
        bool operator==(const Outcome&) const = default;
    };
    std::vector<Outcome> outcomes;
    for (const bool withVisuals : {true, false}) {
        LevelViewsTesting::LevelViewsBoard b(picture, withVisuals);
        ASSERT_TRUE(b.BoardReady());
        IPiece* cocoon = b.board->Pieces().GetMainPieceAt(Coord(0, 0));
        ASSERT_NE(cocoon, nullptr);
        auto* filter = cocoon->Definition().GetComponent<HittableColorable>();
        ASSERT_NE(filter, nullptr);
        CellAttackInfo blue;
        blue.matchColours = static_cast<std::int32_t>(MatchColors::Blue);
        HitInfo hit;
        hit.piece = cocoon;
        hit.damage = 1;
        hit.attackInfo = blue;
        // Before it has a colour the cocoon accepts a blue attack; the checks after the hit show
        // the filter narrowed to blue.
        ASSERT_TRUE(filter->IsAttackAllowed(cocoon, blue));
        cocoon->GetState<HealthState>()->SetHitPoints(1);
        cocoon->GetState<HittableColorable::State>()->OnWasHit(hit);
        // Gives the view time to play the first part and set its mark. The run without visuals
        // advances by the same number of frames, so the two outcomes stay comparable.
        b.Frames(60);
        CellAttackInfo red;
        red.matchColours = static_cast<std::int32_t>(MatchColors::Red);
        EXPECT_FALSE(filter->IsAttackAllowed(cocoon, red));
        EXPECT_TRUE(filter->IsAttackAllowed(cocoon, blue));
        const auto* state = cocoon->GetState<HittableColorable::State>();
        outcomes.push_back({cocoon->GetState<HealthState>()->HitPoints(),
                            cocoon->GetState<ColorableState>()->Colors, state->HasReceivedColor,
                            state->HasPlayedFirstHitAnimationOnce});
    }
    ASSERT_EQ(outcomes.size(), 2u);
    // Only the view's own mark differs: the first part played once, so a rebound view skips it.
    EXPECT_TRUE(outcomes[0].animatedOnce);
    EXPECT_FALSE(outcomes[1].animatedOnce);
    // Evens out the one field that may differ, so the equality below still checks hit points,
    // colour and the received-colour flag.
    outcomes[1].animatedOnce = outcomes[0].animatedOnce;
    EXPECT_EQ(outcomes[0], outcomes[1]);
    EXPECT_EQ(outcomes[0].colour, MatchColors::Blue);
}

} // namespace
} // namespace GravityBlockerViewsTest
