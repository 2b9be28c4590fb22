/*
 * Drives the skeleton preview tool against a board session and checks both what it does to the
 * board and what it shows. The tool is given a session, stays idle until that session raises
 * VisualsCreated, and then empties a rectangle of cells, blocks gravity there and puts up an
 * object with the chosen skeleton. Its settings are static properties shared across tests, so the
 * fixture writes them before a test and releases the asset and names after it. Tests raise the
 * signal by hand, which lets them look at the state before and after it.
 */
#include "devtools/debuggers/SpineOverviewTool.h"

#include "board/assembly/IGameboardVisuals.h"
#include "core/fibers/FiberCtrl.h"
#include "devtools/level_testing/IRaviZezu.h"
#include "devtools/level_testing/RaviZezuEvents.h"
#include "platform/engine/animation/SkeletonBehaviour.h"
#include "platform/engine/animation/SkeletonDataAsset.h"
#include "platform/engine/animation/TrackEntry.h"
#include "platform/engine/core/Scene.h"
#include "platform/engine/loop/Application.h"
#include "tests/board/visuals/board/VisualBoardSession.h"

#include <gtest/gtest.h>
#include <map>

namespace SpineOverviewToolTest {

using namespace BoardEngine;
using VisualBoardTesting::VisualBoardWorld;
using VisualBoardTesting::VisualSession;

// A placeholder skeleton of our own, with two skins and two animations.
constexpr const char* kSkeleton = R"({
  "name": "Preview",
  "bones": [{"name": "root"}, {"name": "body", "parent": "root"}],
  "slots": [{"name": "body", "bone": "body", "attachment": "square"}],
  "skins": {"default": {"body": "square"}, "winter": {"body": "round"}},
  "animations": {
    "idle": {"duration": 1.0, "bones": {"body": {"scale": [{"time": 0, "x": 1, "y": 1}, {"time": 1, "x": 2, "y": 1}]}}},
    "hop": {"duration": 0.5, "bones": {"body": {"scale": [{"time": 0, "x": 1, "y": 1}, {"time": 0.5, "x": 1, "y": 2}]}}}
  }
})";

// Minimal visuals, used as the payload when the tests raise VisualsCreated. Pointer getters return
// null, so code that receives this object gets no transform or camera from it.
class NoVisuals final : public IGameboardVisuals {
public:
    const VisualPieceCreatedCallback& VisualPieceCreated() const override { return callback_; }
    void SetVisualPieceCreated(VisualPieceCreatedCallback) override {}
    Engine::Signal<ShuffleType>& ShuffleStarted() override { return shuffle_; }
    Engine::Transform* RootTransform() const override { return nullptr; }
    Engine::Camera* BoardCamera() const override { return nullptr; }
    bool IsGoalsAnimating() const override { return false; }
    void InsertIntoArea(Engine::Transform&, Engine::Vector2, FitAreaParameters) override {}
    void CleanUp() override {}
    // A reference has no null to return, so a call here ends the whole test run instead of handing
    // out something invalid.
    const IGameBoardSpaceTransformation& SpaceTransformation() const override { std::abort(); }
    IVisualCollectGoalsSystem* CollectGoalsSystem() const override { return nullptr; }

private:
    VisualPieceCreatedCallback callback_;
    Engine::Signal<ShuffleType> shuffle_;
};

// Carries a session to the tool the way a level flow does. The tool reaches the session through
// GameboardSession().
class Flow final : public BoardEngineLevelTesting::IRaviZezu {
public:
    explicit Flow(std::shared_ptr<IGameboardSession> session) : session_(std::move(session)) {}
    std::shared_ptr<IGameboardSession> GameboardSession() const override { return session_; }
    // The lone co_return makes this a coroutine that finishes without doing any work.
    Fibers::Routine Run() override { co_return; }

private:
    std::shared_ptr<IGameboardSession> session_;
};

class SpineOverviewToolTest : public ::testing::Test {
protected:
    // The body runs after the members are built, so the tool already exists when the settings are
    // written and must read them later, not in its constructor.
    SpineOverviewToolTest() {
        using P = SpineOverviewToolProperties;
        // A mark left over from an earlier test would otherwise be picked up by the next tool that
        // ticks.
        P::ShouldUpdateVisuals = false;
        // Together with the 2 by 2 size this covers columns 2 to 3 and rows 3 to 4.
        P::CoordToPlace = Coord(2, 3);
        P::PieceSize = {2, 2};
        P::PieceScale = {0.5f, 0.75f};
        // The z of 9 is there to be ignored: a position test expects 0 in its place.
        P::PieceOffset = {0.25f, -0.5f, 9.0f};
        P::SkeletonDataAsset = Engine::Skeletal::SkeletonDataAsset::CreateFromJson("Preview", kSkeleton);
        P::SelectedSkinName = "winter";
        P::SelectedAnimationName = "hop";
        // Google Test's ASSERT macros cannot be used in a constructor, so a failure here is
        // reported but the test body still runs.
        EXPECT_TRUE(session.Ready());
        EXPECT_TRUE(session.Settle());
    }
    // The properties outlive the fixture, so without these resets the skeleton asset would stay
    // alive after the test.
    ~SpineOverviewToolTest() override {
        SpineOverviewToolProperties::SkeletonDataAsset.reset();
        SpineOverviewToolProperties::SelectedSkinName.reset();
        SpineOverviewToolProperties::SelectedAnimationName.reset();
    }
    // The signal is raised through the concrete session type. Casting to a reference throws
    // std::bad_cast if the session is of another type, so no null can slip through.
    GameboardSession& Concrete() { return dynamic_cast<GameboardSession&>(*session.session); }
    IPiece* PieceAt(std::int32_t x, std::int32_t y) {
        return session.board->Pieces().GetMainPieceAt(Coord(x, y));
    }
    void CreateVisuals() { Concrete().VisualsCreated.Raise(visuals); }

    // Order matters: the session is built from the world, and members are destroyed in reverse, so
    // the tool goes first and the world last.
    VisualBoardWorld world;
    VisualSession session{world, "play_6x6", /*withVisuals=*/true};
    NoVisuals visuals;
    SpineOverviewToolClientSystemComposer tool{std::make_shared<BoardEngineLevelTesting::RaviZezuEvents>()};
};

TEST_F(SpineOverviewToolTest, ClearsTheRectangleInColumnsAndKeepsItEmptyForTheLevel) {
    // Listed with x outermost and y rising within a column, because the removal order is later
    // compared with this list element by element.
    const std::vector<Coord> rectangle = {Coord(2, 3), Coord(2, 4), Coord(3, 3), Coord(3, 4)};
    // Maps pieces to their cells before anything is removed. The listener looks the pointer up
    // without reading the piece, and removals elsewhere on the board are ignored.
    std::map<IPiece*, Coord> standing;
    for (Coord at : rectangle)
        standing[PieceAt(at.x, at.y)] = at;
    std::vector<Coord> removed;
    auto heard = session.board->Pieces().PieceRemoved().Subscribe([&](IPiece* piece) {
        if (auto found = standing.find(piece); found != standing.end()) removed.push_back(found->second);
    });
    // Goes through the flow, while the other tests give the session to Follow directly.
    Flow flow(session.session);
    tool.HandleRaviZezuCreated(&flow);
    EXPECT_TRUE(removed.empty()) << "nothing before the session's visuals exist";
    CreateVisuals();
    EXPECT_EQ(removed, rectangle) << "column by column, bottom row first";
    // Gives gravity plenty of frames to refill the hole if the cells were not blocked.
    for (int i = 0; i < 100; ++i)
        session.Frame();
    for (Coord at : rectangle) {
        EXPECT_EQ(PieceAt(at.x, at.y), nullptr) << at.x << "," << at.y << " stays empty";
        EXPECT_TRUE(session.gravity->IsCellGravityBlocked(session.board->Cells().Get(at)))
            << at.x << "," << at.y;
    }
    // Column 4 lies directly right of the rectangle, which ends at column 3, so this catches a
    // width that is one too large.
    EXPECT_NE(PieceAt(4, 3), nullptr) << "the rest of the board is untouched";
}

TEST_F(SpineOverviewToolTest, AnEmptyCellOfTheRectangleIsStillBlocked) {
    // Emptied before the tool acts, so blocking has to go by cell and not by the pieces found
    // there.
    session.board->Pieces().Remove(PieceAt(3, 4));
    tool.Follow(session.session);
    CreateVisuals();
    EXPECT_TRUE(session.gravity->IsCellGravityBlocked(session.board->Cells().Get(Coord(3, 4))));
    for (int i = 0; i < 100; ++i)
        session.Frame();
    EXPECT_EQ(PieceAt(3, 4), nullptr) << "nothing fell into it";
}

TEST_F(SpineOverviewToolTest, ShowsTheChosenSkeletonOnTheVisualBoardWithItsSkinAnimationScaleAndOffset) {
    tool.Follow(session.session);
    CreateVisuals();
    Engine::GameObject* overview = tool.OverviewObject();
    ASSERT_NE(overview, nullptr);
    EXPECT_EQ(overview->name(), "SpineOverviewGO");
    EXPECT_EQ(overview->transform()->parent(), session.visualBoard->transform());
    EXPECT_EQ(overview->transform()->localScale(), Engine::Vector3(0.5f, 0.75f, 0));
    // The cell plus the offset: 2 + 0.25 = 2.25 and 3 - 0.5 = 2.5.
    EXPECT_EQ(overview->transform()->localPosition(), Engine::Vector3(2.25f, 2.5f, 0)) << "z is not used";
    Engine::Skeletal::SkeletonAnimation* skeleton = tool.OverviewSkeleton();
    EXPECT_EQ(skeleton->skeletonDataAsset(), SpineOverviewToolProperties::SkeletonDataAsset);
    ASSERT_NE(skeleton->Skeleton().GetSkin(), nullptr);
    EXPECT_EQ(skeleton->Skeleton().GetSkin()->Name, "winter");
    auto track = skeleton->AnimationState().GetCurrent(0);
    ASSERT_NE(track, nullptr);
    EXPECT_EQ(track->Animation()->Name(), "hop");
    EXPECT_TRUE(track->Loop());
}

TEST_F(SpineOverviewToolTest, WithoutSkinOrAnimationNamesNothingIsSwitchedOrPlayed) {
    SpineOverviewToolProperties::SelectedSkinName.reset();
    SpineOverviewToolProperties::SelectedAnimationName.reset();
    tool.Follow(session.session);
    CreateVisuals();
    Engine::Skeletal::SkeletonAnimation* skeleton = tool.OverviewSkeleton();
    ASSERT_NE(skeleton, nullptr);
    // Having no skin and having some other skin are both accepted here; what must not appear is
    // the name set by the fixture.
    EXPECT_NE(skeleton->Skeleton().GetSkin() == nullptr ? "" : skeleton->Skeleton().GetSkin()->Name,
              "winter");
    EXPECT_EQ(skeleton->AnimationState().GetCurrent(0), nullptr);
}

TEST_F(SpineOverviewToolTest, SettingsChangedBeforeThePreviewExistsAreAppliedOnceItDoes) {
    tool.StartTicking();
    tool.Follow(session.session);
    SpineOverviewToolProperties::ShouldUpdateVisuals = true;
    // The mark is cleared on this update although there is no preview yet, so the tick has to
    // remember that work is pending.
    Fibers::FiberCtrl::instance().Update();
    EXPECT_FALSE(SpineOverviewToolProperties::ShouldUpdateVisuals) << "taken at once";
    Fibers::FiberCtrl::instance().Update();
    CreateVisuals();
    // Changed again without a new mark: the waiting tick applies what it finds.
    SpineOverviewToolProperties::PieceScale = {2, 3};
    // The scale was changed after the preview was made, so 2 and 3 can come only from the waiting
    // tick.
    Fibers::FiberCtrl::instance().Update();
    EXPECT_EQ(tool.OverviewObject()->transform()->localScale(), Engine::Vector3(2, 3, 0));

    // Later marks are applied at the next frame; after quitting, none is.
    SpineOverviewToolProperties::PieceOffset = {1, 1, 0};
    SpineOverviewToolProperties::ShouldUpdateVisuals = true;
    Fibers::FiberCtrl::instance().Update();
    // The cell (2, 3) plus the new offset (1, 1) gives (3, 4).
    EXPECT_EQ(tool.OverviewObject()->transform()->localPosition(), Engine::Vector3(3, 4, 0));
    tool.OnQuitting();
    SpineOverviewToolProperties::ShouldUpdateVisuals = true;
    Fibers::FiberCtrl::instance().Update();
    EXPECT_TRUE(SpineOverviewToolProperties::ShouldUpdateVisuals);
    // After quitting nothing clears the mark any more, so the test takes it back itself.
    SpineOverviewToolProperties::ShouldUpdateVisuals = false;
}

} // namespace SpineOverviewToolTest
