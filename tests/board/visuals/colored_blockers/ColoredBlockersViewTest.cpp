// Coloured blockers and drops over a real board: the skin and pivot of each colour, idles in turn
// at random intervals, death effects given the blocker's colour, and a drop that idles otherwise
// once near its collecting cell, afresh for each piece it is bound to.

#include "board/engine/grid/BoardLayers.h"
#include "board/engine/grid/ICell.h"
#include "board/engine/grid/ICells.h"
#include "board/engine/pieces/ColorableState.h"
#include "board/engine/pieces/Health.h"
#include "board/engine/pieces/ICellOccupancy.h"
#include "board/visuals/board/BoardEffect.h"
#include "board/visuals/colored_blockers/VisualColoredBlockers.h"
#include "platform/engine/animation/AnimationState.h"
#include "platform/engine/animation/Skeleton.h"
#include "platform/engine/animation/SkeletonBehaviour.h"
#include "platform/engine/animation/SkeletonData.h"
#include "platform/engine/animation/TrackEntry.h"
#include "platform/engine/core/ComponentTypes.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "tests/board/visuals/element_support/ElementViewsBoard.h"

#include <any>
#include <gtest/gtest.h>

namespace ColoredBlockersViewTest {
namespace {

using namespace ElementViewsTesting;

constexpr std::int32_t Main = BoardLayer::Main;

// Writes the colour's integer value into the state's "hp" field, which is how these layouts give a
// piece its starting colour.
Placed Colored(const std::string& id, MatchColors colors) {
    return {id, R"([{"_type_":"ColorableState","hp":)" + std::to_string(static_cast<int>(colors)) + "}]"};
}

// An effect that keeps the parameters it was started with.
class RecordingEffect final : public BoardEffect {
public:
    RecordingEffect() = default;
    // Copies the base part alone: the record is static, so an instance has nothing of its own to
    // carry over.
    RecordingEffect(const RecordingEffect& other) : BoardEffect(other) {}
    // One list shared by all instances, because the tests never get hold of the effects the views
    // spawn. It outlives a test, so SetUp has to empty it.
    static std::vector<EffectParameters>& Started() {
        static std::vector<EffectParameters> started;
        return started;
    }

protected:
    // Ends at once, as only the start parameters matter here.
    Fibers::Routine AnimationLogic(const EffectParameters&) override { co_return; }
    void Started(const EffectParameters& parameters) override { Started().push_back(parameters); }
};

const Engine::GameObject* RecordingTemplate(const std::string& name) {
    const std::string path = "Tests/ColoredBlockers/" + name;
    // Templates stay registered from one test to the next, so a name is registered on first use
    // and merely loaded after that.
    if (!Engine::ObjectTemplates::Contains(path)) {
        Engine::ComponentTypes::Register<RecordingEffect>("ColoredBlockersRecordingEffect");
        Engine::ObjectTemplates::Register(
            path, [](Engine::GameObject& root) { root.AddComponent<RecordingEffect>(); });
    }
    return Engine::ObjectTemplates::Load(path);
}

// Gives an empty string when track 0 has no entry or the entry has no animation, so callers can
// compare names without checking first.
std::string Playing(Engine::Skeletal::SkeletonAnimation& skeleton) {
    const auto entry = skeleton.AnimationState().GetCurrent(0);
    return entry != nullptr && entry->Animation() != nullptr ? entry->Animation()->Name() : "";
}

class ColoredBlockers : public ::testing::Test {
protected:
    // Column 0 from the top: a drop far from its collecting cell (the bottom row), one near it.
    ColoredBlockers()
        : b({"arc", "...", "a.b", "..."}, {{'a', {{"Acorn"}}},
                                           {'r', {Colored("clb", MatchColors::Red)}},
                                           {'c', {Colored("cpb", MatchColors::Blue)}},
                                           {'b', {Colored("clb", MatchColors::Blue)}}}) {}
    void SetUp() override {
        ASSERT_TRUE(b.Ready());
        // Drops what earlier tests recorded, before the first frame runs.
        RecordingEffect::Started().clear();
        b.Frames(1);
    }
    // The cell must hold a piece with a ColorableState: neither pointer is checked.
    ColorableState& Colour(std::int32_t x, std::int32_t y) const {
        return *b.PieceAt(x, y, Main)->GetState<ColorableState>();
    }
    // Frames until `done`, at most `seconds`; the seconds passed.
    float Until(const std::function<bool()>& done, float seconds) {
        // Counts in frames of 0.02 seconds, so a limit of 2 seconds allows about 100. Running out
        // of time is not a failure here; the caller has to check the state afterwards.
        int frames = 0;
        while (!done() && frames < static_cast<int>(seconds / 0.02f)) {
            b.Frames(1);
            ++frames;
        }
        return static_cast<float>(frames) * 0.02f;
    }

    // Layout rows are written from the top while y counts from the bottom. "arc" is therefore y =
    // 3, with a drop at (0, 3), the red blocker at (1, 3) and the pivot blocker at (2, 3). "a.b"
    // is y = 1, with a drop at (0, 1) and the blue blocker at (2, 1).
    ElementViewsBoard b;
};

TEST_F(ColoredBlockers, ABlockerRestsInTheSkinOfItsColourOnTheFirstIdlesFirstFrameWithUpdatingOff) {
    const struct {
        std::int32_t x, y;
        const char* skin;
    } cases[] = {{1, 3, "BlockerRed"}, {2, 1, "BlockerBlue"}};
    for (const auto& c : cases) {
        auto* view = b.PartAt<VisualColoredBlocker>(c.x, c.y, Main);
        ASSERT_NE(view, nullptr);
        ASSERT_NE(view->spine->Skeleton().GetSkin(), nullptr) << c.skin;
        EXPECT_EQ(view->spine->Skeleton().GetSkin()->Name, c.skin);
        EXPECT_EQ(Playing(*view->spine), view->idleAnimations.front());
        EXPECT_FLOAT_EQ(view->spine->AnimationState().GetCurrent(0)->TrackTime(), 0.0f);
        EXPECT_FALSE(view->spine->enabled());
    }
}

TEST_F(ColoredBlockers, IdlesComeInTurnAfterTheirIntervalAndAColourChangeReskinsAtRestWithoutRestarting) {
    auto* view = b.PartAt<VisualColoredBlocker>(1, 3, Main);
    // The limit is one second beyond the longest interval, so an idle that comes late shows up in
    // the bounds below. Their 0.05 allows for whole frames of 0.02.
    const float waited = Until([&] { return view->IsIdling(); }, view->maxIdleInterval + 1.0f);
    EXPECT_GE(waited, view->minIdleInterval - 0.05f);
    EXPECT_LE(waited, view->maxIdleInterval + 0.05f);
    b.Frames(1);
    EXPECT_EQ(Playing(*view->spine), "Idle1");
    EXPECT_TRUE(view->spine->enabled());
    EXPECT_FLOAT_EQ(view->spine->AnimationState().GetCurrent(0)->TimeScale(), view->idleAnimationScale);

    // No frame runs between the colour change and the checks, so the new skin and the rest pose
    // must be applied within the call itself.
    Colour(1, 3).SetColors(MatchColors::Blue);
    EXPECT_EQ(view->spine->Skeleton().GetSkin()->Name, "BlockerBlue");
    EXPECT_FLOAT_EQ(view->spine->AnimationState().GetCurrent(0)->TrackTime(), 0.0f);
    EXPECT_FALSE(view->spine->enabled());
    EXPECT_TRUE(view->IsIdling()) << "the idle's wait goes on";

    // The running idle has to end first. Otherwise the next wait would return at once on the same
    // idle.
    Until([&] { return !view->IsIdling(); }, 2.0f);
    Until([&] { return view->IsIdling(); }, view->maxIdleInterval + 1.0f);
    b.Frames(1);
    EXPECT_EQ(Playing(*view->spine), "Idle2");
    // The index already points at the idle to come: with Idle2 playing, it has wrapped round to 0.
    EXPECT_EQ(view->CurrentIdleIndex(), 0) << "back to the first after the last";
}

TEST_F(ColoredBlockers, OnlyTheLastHitSpawnsEveryDeathEffectEachGivenTheColour) {
    auto* view = b.PartAt<VisualColoredBlocker>(2, 1, Main);
    view->deathEffects = {RecordingTemplate("First"), RecordingTemplate("Second")};
    b.Hit(2, 1);
    EXPECT_TRUE(RecordingEffect::Started().empty()) << "one hit point left";
    b.Hit(2, 1);
    ASSERT_EQ(RecordingEffect::Started().size(), 2u);
    for (const EffectParameters& parameters : RecordingEffect::Started()) {
        ASSERT_EQ(parameters.size(), 1u);
        // The effect gets the colour as a plain value; any_cast throws if the parameter holds
        // another type.
        EXPECT_EQ(std::any_cast<MatchColors>(parameters.front()), MatchColors::Blue);
    }
}

TEST_F(ColoredBlockers, ThePivotBlockerShowsOnlyItsColoursPivotAndSpawnsItsRemovalEffectWithTheState) {
    auto* view = b.PartAt<VisualColouredBlocker>(2, 3, Main);
    ASSERT_NE(view, nullptr);
    // Collects the colours whose pivot is active, in list order, so one comparison covers both the
    // pivot shown and those hidden.
    auto shown = [&] {
        std::vector<MatchColors> active;
        for (const auto& entry : view->colorPivots)
            if (entry.pivot->activeSelf()) active.push_back(entry.color);
        return active;
    };
    EXPECT_EQ(shown(), std::vector<MatchColors>{MatchColors::Blue});
    Colour(2, 3).SetColors(MatchColors::Yellow);
    EXPECT_EQ(shown(), std::vector<MatchColors>{MatchColors::Yellow});
    Colour(2, 3).SetColors(
        static_cast<MatchColors>(static_cast<int>(MatchColors::Blue) | static_cast<int>(MatchColors::Red)));
    EXPECT_TRUE(shown().empty()) << "only an exact colour has a pivot";

    // Taken before the hit, while the piece is still on the board. Afterwards the pointer is
    // compared and not followed.
    ColorableState* state = &Colour(2, 3);
    view->removalEffect = RecordingTemplate("Removal");
    b.Hit(2, 3);
    b.Ticks(30);
    ASSERT_EQ(RecordingEffect::Started().size(), 1u);
    EXPECT_EQ(std::any_cast<ColorableState*>(RecordingEffect::Started().front().front()), state);
}

TEST_F(ColoredBlockers, ADropTurnsNearItsCollectorOnceTwoRowsAboveAndAReboundViewStartsFar) {
    auto* far = b.PartAt<VisualDrop>(0, 3, Main);
    auto* near = b.PartAt<VisualDrop>(0, 1, Main);
    ASSERT_NE(far, nullptr);
    ASSERT_NE(near, nullptr);
    EXPECT_FALSE(far->IsNearCollection()) << "three rows above";
    EXPECT_TRUE(near->IsNearCollection()) << "one row above";
    // Being near halves both ends of the idle interval.
    EXPECT_FLOAT_EQ(near->CurrentMinIdleInterval(), near->minIdleInterval / 2.0f);
    EXPECT_FLOAT_EQ(near->CurrentMaxIdleInterval(), near->maxIdleInterval / 2.0f);
    EXPECT_EQ(near->CollectionCoord(), (Coord{0, 0}));

    // Moved two rows above its collecting cell.
    IPiece* drop = far->GetVisualPiece()->Piece();
    drop->CellOccupancy()->SetPrimaryCell(b.board->Cells().Get(0, 2));
    // Checked without a frame in between: the move to the new cell alone must bring the switch.
    EXPECT_TRUE(far->IsNearCollection());
    // Halved as well: 1.5 and 7.5 come from 3 and 15.
    EXPECT_FLOAT_EQ(far->CurrentMinIdleInterval(), 1.5f);
    EXPECT_FLOAT_EQ(far->CurrentMaxIdleInterval(), 7.5f);
    // 8 seconds reach just past the longest halved wait of 7.5.
    Until([&] { return Playing(*far->spine) == far->idleNearCollectionAnimation; }, 8.0f);
    EXPECT_EQ(Playing(*far->spine), far->idleNearCollectionAnimation);

    // The near view bound to a drop three rows up: far again, with the template's intervals.
    drop->CellOccupancy()->SetPrimaryCell(b.board->Cells().Get(0, 3));
    VisualPiece* view = near->GetVisualPiece();
    // The old piece is let go before the same view is bound to another. `near` still points to the
    // same component, so whatever it kept from the first piece would show below.
    view->Unbind();
    view->Created(drop, b.visualBoard);
    EXPECT_FALSE(near->IsNearCollection());
    // The full interval is back: the halving must not carry over to the next piece.
    EXPECT_FLOAT_EQ(near->CurrentMaxIdleInterval(), near->maxIdleInterval);
}

TEST_F(ColoredBlockers, ALandingPlaysTheFallThenGoesBackToTheIdleLoop) {
    auto* drop = b.PartAt<VisualDrop>(0, 3, Main);
    b.Frames(5);
    EXPECT_FALSE(drop->spine->enabled()) << "posed statically between idles";
    // Raised by hand, so the landing is tested without a real fall.
    drop->GetVisualPiece()->Landed.Raise();
    b.Frames(2);
    EXPECT_EQ(Playing(*drop->spine), drop->fallAnimation);
    EXPECT_TRUE(drop->spine->enabled());
    // 20 frames are 0.4 seconds, enough for the fall animation to run out.
    b.Frames(20);
    EXPECT_FALSE(drop->spine->enabled()) << "the landing ends posed, waiting for the next idle";
    Until([&] { return Playing(*drop->spine) == drop->idleAnimation; }, drop->maxIdleInterval + 1.0f);
    EXPECT_EQ(Playing(*drop->spine), drop->idleAnimation);
}

} // namespace
} // namespace ColoredBlockersViewTest
