/*
 * Checks how collected pieces become flights, and how landings become slot counts, on a session
 * with real visuals. The earlier tests install a flying template with FlyWith, raise the tracker's
 * collected event by hand and step only the player, so the board itself does not tick. There
 * RecordingGoalPiece can take the place of a real flight: it stores its parameters in the
 * fixture's list and reports its landing after a set number of frames. The later tests play taps
 * through whole frames and compare slots, pictures and board hashes with the logic.
 */
#include "board/engine/clusters/Matchable.h"
#include "board/engine/pieces/IPiece.h"
#include "board/engine/pieces/IPieceDefinition.h"
#include "board/engine/pieces/IPieces.h"
#include "board/engine/play/MovesTracker.h"
#include "board/visuals/board/VisualPiece.h"
#include "board/visuals/goals/GoalPieces.h"
#include "board/visuals/normal_piece/VisualNormalPiece.h"
#include "board/visuals/placeholder_art/PlaceholderPieceArt.h"
#include "board/visuals/sprites/VisualSprite.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/core/Scene.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/render/Texture2D.h"
#include "platform/engine/ui/Layout.h"
#include "tests/board/visuals/goals/GoalVisualsSession.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>
#include <set>
#include <tuple>

namespace VisualCollectGoalsSystemTest {
namespace {

using namespace GoalVisualsTesting;

// A started flight as Animate received it. The parameters are held by value, so tests can read
// them after the piece has landed or gone back to the pool.
struct Flight {
    VisualAnimatingGoalPieceParams parameters;
    MatchColors colors;
};

// Records every flight, then lands after a few frames, or never reports at all.
class RecordingGoalPiece final : public VisualAnimatingGoalPiece {
public:
    RecordingGoalPiece() = default;
    // Only the base part is copied, so a copied piece starts with colour None until Initialize
    // sets one.
    RecordingGoalPiece(const RecordingGoalPiece& other) : VisualAnimatingGoalPiece(other) {}
    // Static because templates create the pieces without any link to the fixture. Null means that
    // flights are not recorded.
    static inline std::vector<Flight>* flights = nullptr;
    static inline int framesInTheAir = 3;

    void Initialize(MatchColors colors) override { colors_ = colors; }
    // The body runs only once the routine is first stepped, so a flight appears in the list on the
    // frame after it was collected. The parameters are taken by value and therefore stay alive
    // across the yields. With framesInTheAir at 3 the report comes on the fourth step, and a
    // routine dropped before that never reports.
    Fibers::Routine Animate(VisualAnimatingGoalPieceParams parameters) override {
        if (flights != nullptr) flights->push_back({parameters, colors_});
        for (int i = 0; i < framesInTheAir; ++i)
            co_yield nullptr;
        parameters.TriggerOnAnimatingGoalPieceDone();
    }

private:
    MatchColors colors_ = MatchColors::None;
};

constexpr const char* RecordingPath = "Test/Recording";
constexpr const char* SilentPath = "Test/Silent";

class CollectGoals : public ::testing::Test {
protected:
    CollectGoals() {
        RecordingGoalPiece::flights = &flights;
        RecordingGoalPiece::framesInTheAir = 3;
        const std::string folder = VisualCollectGoalPool::ResourceFolder;
        // The template registry keeps its entries between tests, so the two templates are
        // registered by the first fixture only.
        if (!Engine::ObjectTemplates::Contains(folder + RecordingPath)) {
            Engine::ObjectTemplates::Register(folder + RecordingPath, [](Engine::GameObject& root) {
                root.AddComponent<RecordingGoalPiece>();
            });
            Engine::ObjectTemplates::Register(folder + SilentPath, [](Engine::GameObject& root) {
                root.AddComponent<SimpleSpriteGoalPiece>();
            });
        }
    }
    // The list dies with the fixture while the static pointer lives on, so it is reset here.
    ~CollectGoals() override { RecordingGoalPiece::flights = nullptr; }

    // Every collected piece of `ids` flies with the given template.
    static void FlyWith(GoalSession& s, const std::vector<std::string>& ids, const std::string& path) {
        VisualCollectGoalsSystem& collect = *s.collect;
        // Old entries are dropped first, so a piece id missing from ids has no flying template
        // from here on.
        collect.database.animatingGoals.clear();
        for (const std::string& id : ids)
            collect.database.animatingGoals.push_back({{id, path}});
        collect.delayPerClusterPiece = 0.1f;
        collect.maxDelayPerCluster = 0.15f;
        // This shared_ptr points at the board's pool but owns nothing, because it is built around
        // an empty owner. The visual board keeps the pool and has to outlive its use here.
        // Injection comes last, when the database is already filled.
        collect.InjectPool(std::shared_ptr<VisualCollectGoalsSystem::PersistentPool>(
            std::shared_ptr<void>(), s.visualBoard->GoalsPool()));
    }
    // Returns at most count pieces, and fewer if the board holds fewer, so the result can be
    // shorter than asked for.
    static std::vector<IPiece*> PiecesOf(GoalSession& s, const std::string& id, std::size_t count) {
        std::vector<IPiece*> out;
        for (IPiece* piece : s.board->Pieces().IteratePieces(CellsFilter::AllCells))
            if (piece->Definition().Id() == id && out.size() < count) out.push_back(piece);
        return out;
    }
    // Raises the event directly instead of playing a move, so the same piece can be collected more
    // than once.
    static void Collect(GoalSession& s, IGoalData* goal, IPiece* piece) {
        s.board->GetSystem<IGoalsTracker>()->Events().PieceCollected().Raise(goal, piece);
    }
    // The number held by the slot, which lags behind the goal's own amount while pieces are in the
    // air.
    std::int32_t SlotCount(GoalSession& s, IGoalData* goal) {
        return s.widget->SlotOf(*goal)->GoalAmountLeft();
    }

    GoalVisualsWorld world;
    std::vector<Flight> flights;
};

TEST_F(CollectGoals, StaggerIndicesRunPerClusterFromZeroAndWithoutOneFromOneEachFrame) {
    GoalSession s(world, "good_9x9");
    ASSERT_TRUE(s.Ready());
    FlyWith(s, {"n", "Box"}, RecordingPath);
    IGoalData* normalGoal = s.GoalOf("n");
    IGoalData* boxGoal = s.GoalOf("Box");
    ASSERT_NE(normalGoal, nullptr);
    ASSERT_NE(boxGoal, nullptr);
    const auto normals = PiecesOf(s, "n", 3);
    const auto boxes = PiecesOf(s, "Box", 3);
    ASSERT_EQ(normals.size(), 3u);
    ASSERT_EQ(boxes.size(), 3u);
    // A shared cluster id makes the three normal pieces one cluster; the boxes are collected
    // without one.
    for (IPiece* piece : normals)
        piece->GetState<MatchableState>()->clusterId = 7;

    for (IPiece* piece : normals)
        Collect(s, normalGoal, piece);
    for (IPiece* piece : boxes)
        Collect(s, boxGoal, piece);
    // Six flights are in the air and each adds 0.1 to the offset.
    EXPECT_NEAR(s.collect->CurrentZOffset(), 0.6f, 1e-5f);
    EXPECT_TRUE(s.visuals->IsGoalsAnimating());
    // Flights take their first step with the next rendered frame, which also starts the counters
    // again.
    world.player.Step(FrameSeconds);
    ASSERT_EQ(flights.size(), 6u);
    // Cluster: 0, 1, 2; without a cluster: 1, 2, 3; each clamped to the maximum.
    const float delays[] = {0.0f, 0.1f, 0.15f, 0.1f, 0.15f, 0.15f};
    // The delay is the index times 0.1, capped at 0.15: index 2 would give 0.2 and index 3 would
    // give 0.3, and both become 0.15. Flights are recorded in the order of collection, so position
    // i in both lists means the same piece.
    for (std::size_t i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        const VisualAnimatingGoalPieceParams& p = flights[i].parameters;
        EXPECT_FLOAT_EQ(p.Delay, delays[i]);
        // Each flight starts behind those already in the air by one step each.
        EXPECT_NEAR(p.To.z - p.From.z, 0.1f * static_cast<float>(i), 1e-4f);
        EXPECT_EQ(p.GoalSize, Engine::Vector2(67, 67));
        EXPECT_FALSE(p.IsLastMovesAnimation);
    }
    // The first piece of a cluster flies from exactly over its cell.
    const Engine::Vector3 firstView = s.visualBoard->GetVisualPiece(normals[0])->transform()->position();
    // Only x and y are compared, since z carries the depth offset.
    EXPECT_NEAR(flights[0].parameters.From.x, firstView.x, 1e-3f);
    EXPECT_NEAR(flights[0].parameters.From.y, firstView.y, 1e-3f);

    // The same cluster is collected again after a rendered frame and starts at index 0, the box at
    // 1. Had the counters run on, both delays would be at the cap of 0.15.
    Collect(s, normalGoal, normals[0]);
    Collect(s, boxGoal, boxes[0]);
    world.player.Step(FrameSeconds);
    ASSERT_EQ(flights.size(), 8u);
    EXPECT_FLOAT_EQ(flights[6].parameters.Delay, 0.0f);
    EXPECT_FLOAT_EQ(flights[7].parameters.Delay, 0.1f);
}

TEST_F(CollectGoals, SlotsCountLandingsAndTheDepthOffsetFallsBackToZero) {
    GoalSession s(world, "good_9x9");
    ASSERT_TRUE(s.Ready());
    FlyWith(s, {"Box"}, RecordingPath);
    IGoalData* goal = s.GoalOf("Box");
    const auto boxes = PiecesOf(s, "Box", 2);
    const std::int32_t before = SlotCount(s, goal);
    Collect(s, goal, boxes[0]);
    world.player.Step(FrameSeconds);
    Collect(s, goal, boxes[1]);
    EXPECT_NEAR(s.collect->CurrentZOffset(), 0.2f, 1e-5f);
    EXPECT_EQ(SlotCount(s, goal), before) << "nothing has landed yet";
    std::vector<float> offsets;
    // A recorded flight reports on its fourth step. The second box takes its first step in this
    // loop's first frame, so both have landed before the fifth is over.
    for (int i = 0; i < 5; ++i) {
        world.player.Step(FrameSeconds);
        offsets.push_back(s.collect->CurrentZOffset());
    }
    EXPECT_EQ(SlotCount(s, goal), before - 2);
    EXPECT_NEAR(offsets.back(), 0.0f, 1e-6f);
    EXPECT_FALSE(s.visuals->IsGoalsAnimating());
    // A piece the goal gains shows at once.
    s.board->GetSystem<IGoalsTracker>()->Events().PieceAdded().Raise(goal, boxes[0]);
    // Two landings took the slot to before - 2, and the gained piece brings it back up by one
    // without a frame in between.
    EXPECT_EQ(SlotCount(s, goal), before - 1);
}

TEST_F(CollectGoals, FlightsCutByCleanUpNeverLand) {
    GoalSession s(world, "good_9x9");
    ASSERT_TRUE(s.Ready());
    FlyWith(s, {"Box"}, RecordingPath);
    IGoalData* goal = s.GoalOf("Box");
    const std::int32_t before = SlotCount(s, goal);
    Collect(s, goal, PiecesOf(s, "Box", 1)[0]);
    // One step lets the flight begin; the clean-up then comes while it still has frames to go.
    world.player.Step(FrameSeconds);
    s.visuals->CleanUp();
    // Six frames are more than the flight would have needed, so a landing that survived the
    // clean-up would show in the count.
    for (int i = 0; i < 6; ++i)
        world.player.Step(FrameSeconds);
    EXPECT_EQ(SlotCount(s, goal), before);
    EXPECT_FALSE(s.visuals->IsGoalsAnimating());
}

TEST_F(CollectGoals, PiecesThatCannotFlyCountDownAtOnceAndSilentFlightsStillLand) {
    GoalSession s(world, "good_9x9");
    ASSERT_TRUE(s.Ready());
    FlyWith(s, {"Box"}, SilentPath);
    IGoalData* boxGoal = s.GoalOf("Box");
    IGoalData* normalGoal = s.GoalOf("n");
    const std::int32_t boxes = SlotCount(s, boxGoal);
    const std::int32_t normals = SlotCount(s, normalGoal);
    // No flying template for normal pieces: counted in the same call, without a flight.
    Collect(s, normalGoal, PiecesOf(s, "n", 1)[0]);
    EXPECT_EQ(SlotCount(s, normalGoal), normals - 1);
    EXPECT_FALSE(s.visuals->IsGoalsAnimating());
    // Null is a valid argument here and is answered with false.
    EXPECT_FALSE(s.collect->HasAnimatingGoalPiece(nullptr));
    // A flight that ends without reporting still counts down and gives its piece back.
    Collect(s, boxGoal, PiecesOf(s, "Box", 1)[0]);
    // The flight has not taken its first step yet, so the slot is unchanged.
    EXPECT_EQ(SlotCount(s, boxGoal), boxes);
    world.player.Step(FrameSeconds);
    // The flight of SimpleSpriteGoalPiece is over within this one frame. Its end counts the piece
    // once, although the piece itself reported nothing.
    EXPECT_EQ(SlotCount(s, boxGoal), boxes - 1);
    EXPECT_FALSE(s.visuals->IsGoalsAnimating());
    EXPECT_NEAR(s.collect->CurrentZOffset(), 0.0f, 1e-6f);
}

TEST_F(CollectGoals, APieceWithAFlyingTemplateButNoViewCountsDownAtOnceWithOneWarning) {
    GoalSession s(world, "good_9x9");
    ASSERT_TRUE(s.Ready());
    // Pieces of a board without visuals have no view on this visual board.
    GoalSession elsewhere(world, "good_9x9", false);
    ASSERT_TRUE(elsewhere.Ready());
    // Box gets a flying template, so a missing template cannot be the reason why the piece does
    // not fly.
    FlyWith(s, {"Box"}, RecordingPath);
    IGoalData* boxGoal = s.GoalOf("Box");
    const std::int32_t boxes = SlotCount(s, boxGoal);
    // Capturing starts after both sessions are set up, so the exact list below holds only what
    // Collect logs.
    TestSupport::LogCapture logs;
    Collect(s, boxGoal, PiecesOf(elsewhere, "Box", 1)[0]);
    EXPECT_EQ(SlotCount(s, boxGoal), boxes - 1) << "counted in the same call";
    EXPECT_TRUE(flights.empty()) << "nothing flies";
    EXPECT_FALSE(s.visuals->IsGoalsAnimating());
    EXPECT_EQ(logs.Warnings(),
              std::vector<std::string>{"Goal piece Box has no view to fly from; counted at once"});
}

TEST_F(CollectGoals, TheLastMovesFlagIsSetBelowTwoMovesLeft) {
    GoalSession s(world, "good_9x9");
    ASSERT_TRUE(s.Ready());
    FlyWith(s, {"Box"}, RecordingPath);
    IGoalData* goal = s.GoalOf("Box");
    IPiece* box = PiecesOf(s, "Box", 1)[0];
    auto* moves = s.board->GetSystem<MovesTracker>();
    for (const std::int32_t left : {2, 1, 0}) {
        // Emptying the counter and adding moves back sets it to an exact value. Nothing is added
        // for 0, where the empty counter is already right.
        moves->DepleteMoves();
        if (left > 0) moves->AddMoves(left, "test");
        ASSERT_EQ(s.session->GetMovesLeft(), left);
        Collect(s, goal, box);
        // The flight is recorded on its first step, so this frame is needed before flights.back()
        // is the new one. The flag is false at 2 moves left and true at 1 and 0.
        world.player.Step(FrameSeconds);
        EXPECT_EQ(flights.back().parameters.IsLastMovesAnimation, left < 2) << left;
    }
}

TEST_F(CollectGoals, AClearedClusterFliesToItsSlotAndTheSlotsReadTheGoalsOnceStable) {
    GoalSession s(world, "play_6x6");
    ASSERT_TRUE(s.Ready());
    ASSERT_TRUE(s.Settle());
    IGoalData* goal = s.GoalOf("n");
    const std::int32_t before = SlotCount(s, goal);
    // The group earns a power piece: it merges first, and its pieces count when the merge ends.
    s.ClickAt(*s.FindMove());
    // The wait ends on the first frame in which the goal's amount changes, so the checks below see
    // the moment when the logic has counted and the pieces are still flying. It gives up after 100
    // frames.
    for (int i = 0; i < 100 && goal->GoalAmountLeft() == before; ++i)
        s.Frame();
    EXPECT_LT(goal->GoalAmountLeft(), before) << "the logic counts before anything lands";
    EXPECT_TRUE(s.visuals->IsGoalsAnimating());
    EXPECT_EQ(SlotCount(s, goal), before) << "the slot waits for the landings";
    for (int i = 0; i < 400 && s.visuals->IsGoalsAnimating(); ++i)
        s.Frame();
    EXPECT_FALSE(s.visuals->IsGoalsAnimating());
    // The end of the flights does not mean that the board is at rest, so it settles before slot
    // and goal are compared.
    ASSERT_TRUE(s.Settle());
    EXPECT_EQ(SlotCount(s, goal), goal->GoalAmountLeft());
}

// Every goal picture on screen belongs to the panel: on its slot, or flying in its layer.
std::vector<std::string> GoalPicturesOutsideThePanel(const GoalSession& s) {
    std::vector<std::string> outside;
    // The search covers every root of the scene and not just the session's objects, so a picture
    // left without a parent is found as well. Name and position go into the result to make a
    // failure readable.
    for (Engine::GameObject* root : Engine::Scene::GetRootGameObjects())
        for (const VisualGoalPiece* piece : root->GetComponentsInChildren<VisualGoalPiece>())
            if (!piece->transform()->IsChildOf(s.widgetObject->transform()))
                outside.push_back(piece->gameObject()->name() + " at " +
                                  std::to_string(piece->transform()->position().x) + ", " +
                                  std::to_string(piece->transform()->position().y));
    return outside;
}

// The goal of play_6x6 takes normal pieces of any colour.
TEST_F(CollectGoals, AnAnyColourGoalShowsTheAnyColourPictureWhateverLandsOnIt) {
    GoalSession s(world, "play_6x6");
    ASSERT_TRUE(s.Ready());
    ASSERT_TRUE(s.Settle());
    IGoalData* goal = s.GoalOf("n");
    ASSERT_NE(goal, nullptr);
    ASSERT_EQ(goal->Colors(), MatchColors::None);
    const auto shown =
        s.widget->verticalSlotGrid.get()->gameObject()->GetComponentsInChildren<VisualNormalGoalPiece>();
    ASSERT_EQ(shown.size(), 1u);
    const VisualNormalGoalPiece& picture = *shown.front();
    const std::optional<std::string> anyColour = picture.settings->GetSpriteName(MatchColors::None);
    ASSERT_TRUE(anyColour) << "the goal pictures have an any-colour look";
    // Each single colour must have a sprite other than the any-colour one; otherwise the sprite
    // name checked below could not tell them apart.
    for (MatchColors colour : {MatchColors::Red, MatchColors::Purple, MatchColors::Blue, MatchColors::Yellow,
                               MatchColors::Pink, MatchColors::Orange})
        EXPECT_NE(picture.settings->GetSpriteName(colour), anyColour);
    EXPECT_EQ(picture.mainSprite->SpriteName(), *anyColour);
    // It shows pieces of several colours: one flat colour read as a blank square.
    const std::shared_ptr<Engine::Sprite> drawn = picture.mainSprite->Sprite();
    ASSERT_TRUE(drawn && drawn->texture());
    // Collects the distinct colours of the drawn texture, leaving out fully transparent texels.
    std::set<std::tuple<int, int, int>> fills;
    const Engine::Texture2D& texels = *drawn->texture();
    for (int y = 0; y < texels.height(); ++y)
        for (int x = 0; x < texels.width(); ++x)
            if (const Engine::Color32 c = texels.GetPixel32(x, y); c.a > 0) fills.insert({c.r, c.g, c.b});
    // Counts the palette colours whose fill occurs exactly in the texture. Blended edge texels
    // match no fill and so do not raise the count.
    int colours = 0;
    for (const PlaceholderArt::NormalColour& colour : PlaceholderArt::NormalColours()) {
        const Engine::Color32 fill = Engine::Color32(colour.fill);
        colours += fills.count({fill.r, fill.g, fill.b}) > 0 ? 1 : 0;
    }
    EXPECT_GE(colours, 3) << "the any-colour goal shows no pieces of different colours";
    EXPECT_TRUE(GoalPicturesOutsideThePanel(s).empty());

    for (int tap = 0; tap < 3; ++tap) {
        s.ClickAt(*s.FindMove());
        // The check runs on each frame of the flights, so a picture that leaves the panel for a
        // single frame is caught too.
        for (int i = 0; i < 400 && s.visuals->IsGoalsAnimating(); ++i) {
            s.Frame();
            EXPECT_EQ(GoalPicturesOutsideThePanel(s), std::vector<std::string>{});
        }
        ASSERT_TRUE(s.Settle());
    }
    // The slot's count has to have gone down; without landings the picture check that follows
    // would prove nothing.
    EXPECT_LT(s.widget->SlotOf(*goal)->GoalAmountLeft(), 40);
    EXPECT_EQ(picture.mainSprite->SpriteName(), *anyColour);
}

TEST_F(CollectGoals, ReplayingWithTheVisualsGivesTheBoardOnlyHashes) {
    GoalSession played(world, "play_6x6");
    ASSERT_TRUE(played.Ready());
    ASSERT_TRUE(played.Settle());
    for (int move = 0; move < 6 && !played.attempt.IsTerminated(); ++move) {
        const auto at = played.FindMove();
        // Play ends early when no cell can be cleared.
        if (!at) break;
        played.ClickAt(*at);
        ASSERT_TRUE(played.Settle());
    }
    // These extra frames are hashed like the others, so the replay has to run them as well.
    for (int i = 0; i < 400 && played.visuals->IsGoalsAnimating(); ++i)
        played.Frame();
    IGoalData* goal = played.GoalOf("n");
    EXPECT_EQ(SlotCount(played, goal), goal->GoalAmountLeft());
    // Without a recorded tap the comparison would cover nothing but an idle board.
    ASSERT_FALSE(played.taps.empty());

    GoalSession replay(world, "play_6x6", false);
    ASSERT_TRUE(replay.Ready());
    for (const auto& [frame, at] : played.taps) {
        // The replay ticks up to the frame count noted with the tap, then gets the tap before its
        // next tick, which is the point at which the played session handled it.
        while (replay.board->FrameCount() < frame)
            replay.Frame();
        // The cell goes straight to the board's input, because a board-only session has no visuals
        // to map a click.
        replay.input->HandleInput(DetectedInput(at), false);
    }
    // After the last tap the replay runs on until it has as many hashes as the played session. The
    // comparison then covers each frame and not just the final board.
    while (replay.hashes.size() < played.hashes.size())
        replay.Frame();
    EXPECT_EQ(replay.hashes, played.hashes);
}

} // namespace
} // namespace VisualCollectGoalsSystemTest
