// The lightning booster's view: clouds enter, each strike lands when the view says and the storm
// goes on only once the strike has been shown, and the clouds leave whichever way the storm ends.

#include "board/visuals/boosters/VisualBoosterLightning.h"

#include "board/engine/board/AttackSystem.h"
#include "board/engine/board/AttackTypes.h"
#include "board/rules/boosters/BoosterSystem.h"
#include "board/visuals/boosters/StormLightningBolt.h"
#include "board/visuals/haptics/VisualHapticFeedbackSystem.h"
#include "board/visuals/placeholder_art/BoosterViewTemplates.h"
#include "core/fibers/FiberCtrl.h"
#include "platform/engine/backend/DrawList.h"
#include "platform/engine/backend/SdlSceneRenderer.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Scene.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/math/Color32.h"
#include "platform/engine/render/Texture2D.h"
#include "services/platform/haptics/HapticFeedbackAssets.h"
#include "tests/board/visuals/board/VisualBoardSession.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <vector>

namespace VisualBoosterLightningTest {
namespace {

using namespace VisualBoardTesting;
using Lightning::LightningStrikeInfo;
using Lightning::LightningStrikeRequest;
namespace Haptics = KorvaneModules::HapticFeedback;

// Keeps the ids of the sequences asked for, by object or by id, in the order they were asked for.
// The tests count one id to tell how many pulses the storm gave.
class RecordingHaptics final : public Haptics::IHapticFeedbackSequencePlayer {
public:
    void Play(std::shared_ptr<const Haptics::HapticFeedbackSequence> sequence, float) override {
        played.push_back(sequence->Id);
    }
    void Play(const std::string& sequenceId, float) override { played.push_back(sequenceId); }
    std::vector<std::string> played;
};

using View = VisualBoosterLightning;

TEST(VisualBoosterLightningRules, TheBezierPathRunsFromStartToEndAndBendsAlongTheLeftNormal) {
    // Each control point is a share of the way from start to end and an offset to the left of it.
    // Both offsets are zero here, so the path is a straight line.
    const View::CloudBezierPath straight{{0.0f, 0.0f}, {1.0f, 0.0f}};
    const Engine::Vector3 from{0.0f, 0.0f, 1.0f};
    const Engine::Vector3 to{4.0f, 0.0f, 1.0f};
    EXPECT_EQ(straight.Evaluate(from, to, 0.0f), from);
    EXPECT_EQ(straight.Evaluate(from, to, 1.0f), to);
    EXPECT_EQ(straight.Evaluate(from, to, 7.0f), to) << "progress is clamped";
    // Control points at half way with an offset of 2 lift the middle of a rightward path upward.
    const View::CloudBezierPath bent{{0.5f, 2.0f}, {0.5f, 2.0f}};
    // The control points land at (2, 2). Half way, each of them weighs 3/8 and each end 1/8, so x
    // is 0.75 + 0.75 + 0.5 = 2 and y is 0.75 + 0.75 = 1.5. The offset is in world units: it is not
    // multiplied by the path's length of 4.
    const Engine::Vector3 middle = bent.Evaluate(from, to, 0.5f);
    EXPECT_FLOAT_EQ(middle.x, 2.0f);
    EXPECT_FLOAT_EQ(middle.y, 1.5f);
    // A path of no length bends along +y.
    const Engine::Vector3 still = bent.Evaluate(from, from, 0.5f);
    // Half of no distance is still 0, while the offset lifts the middle by the same 1.5.
    EXPECT_FLOAT_EQ(still.x, 0.0f);
    EXPECT_FLOAT_EQ(still.y, 1.5f);
}

TEST(VisualBoosterLightningRules, StrikesBeyondTheBeatTableUseItsLastBeatAndNegativeTimesCountAsZero) {
    View view;
    EXPECT_EQ(view.GetStrikeBeat(3).DelayBeforeStrike(), 0.0f) << "no table: every strike at once";
    EXPECT_EQ(view.GetStrikeBeat(3).ImpactTime(), 0.0f);
    // The table has three beats, so strike 9 takes the third one. The negative times of the second
    // are read back as zero and shorten nothing.
    view.strikeBeats = {{0.3f, 0.2f}, {-1.0f, -0.5f}, {0.05f, 0.15f}};
    EXPECT_FLOAT_EQ(view.GetStrikeBeat(0).DelayBeforeStrike(), 0.3f);
    EXPECT_EQ(view.GetStrikeBeat(1).DelayBeforeStrike(), 0.0f);
    EXPECT_EQ(view.GetStrikeBeat(1).ImpactTime(), 0.0f);
    EXPECT_FLOAT_EQ(view.GetStrikeBeat(2).ImpactTime(), 0.15f);
    EXPECT_FLOAT_EQ(view.GetStrikeBeat(9).DelayBeforeStrike(), 0.05f);
}

TEST(VisualBoosterLightningRules, TheHitDurationIsTheTimeToReachTheFarthestCell) {
    LightningStrikeInfo info;
    info.PrimaryCoord = Coord(3, 3);
    // The farthest cell is 3 across and 4 up from the primary one, so its distance is 5. The first
    // cell of distance is free, which leaves 4 cells at 2 a second.
    info.HitCoords = {Coord(3, 3), Coord(4, 3), Coord(6, 7)};
    info.BlastUnitsPerSecond = 2.0f;
    EXPECT_FLOAT_EQ(View::GetHitDuration(info), 2.0f) << "(5 - 1) cells at 2 cells a second";
    // A speed of zero gives no duration at all instead of a division by zero.
    info.BlastUnitsPerSecond = 0.0f;
    EXPECT_EQ(View::GetHitDuration(info), 0.0f);
    info.BlastUnitsPerSecond = 2.0f;
    info.HitCoords = {Coord(3, 3)};
    EXPECT_EQ(View::GetHitDuration(info), 0.0f) << "the primary cell is hit at once";
    info.HitCoords.clear();
    EXPECT_EQ(View::GetHitDuration(info), 0.0f);
}

// Plays the game's view on a real board in two ways. Most tests raise the storm's signals by hand,
// which lets them hold back or hurry a strike; the last ones run the whole booster and watch the
// view pace it.
class VisualBoosterLightningTest : public ::testing::Test {
protected:
    VisualBoosterLightningTest()
        : world({"LightningSettings", "TargetEvaluatorSettings"}), s(world, "power_pieces_apart", true) {}
    void SetUp() override {
        ASSERT_TRUE(s.Ready());
        Fibers::FiberCtrl::AttachTo(world.player);
        s.root->GetComponent<VisualHapticFeedbackSystem>()->Inject(haptics);
        ASSERT_TRUE(s.Settle());
    }
    void TearDown() override {
        if (viewObject_ != nullptr) Engine::Object::DestroyImmediate(viewObject_);
        Fibers::FiberCtrl::Detach();
    }
    // The game's view, played for a storm the test drives itself.
    View& StartView() {
        // The instance comes from the template the game uses, so the timings the tests expect are
        // those of that template. TearDown destroys it.
        viewObject_ = Engine::Object::Instantiate(BoosterViewTemplates::LightningViewPath);
        view_ = viewObject_->GetComponent<View>();
        // The storm is passed only as the source of the signals the view listens to. Its own play
        // is never started here, so no strike comes unless the test raises one.
        view_->StartEffect(
            nullptr, false,
            {static_cast<IBoosterDefinition*>(&storm), s.visualBoard, std::shared_ptr<void>()});
        return *view_;
    }
    std::shared_ptr<LightningStrikeRequest> Request(std::int32_t index, bool final) {
        LightningStrikeInfo info;
        info.PrimaryCoord = Coord(2, 3);
        // The second cell is one step from the primary, so the blast takes (1 - 1) / 20 = 0 s and
        // adds nothing to the times measured.
        info.HitCoords = {Coord(2, 3), Coord(3, 3)};
        info.StrikeIndex = index;
        info.BlastUnitsPerSecond = 20.0f;
        info.IsFinalStrike = final;
        // The callback counts an impact when it lands. It holds on to the fixture, so a request
        // must not be landed after the test has ended.
        auto request = std::make_shared<LightningStrikeRequest>(std::move(info), [this] { ++impacts; });
        requests_.push_back(request);
        return request;
    }
    // Frames until the condition holds; the count, or -1 when it never did. Between frames the
    // test lands the impacts the view has asked for, as the storm does at its steps.
    template <class F> int FramesUntil(F condition, int limit = 600) {
        // Every request is landed on every round, also those the view has not asked for yet. This
        // relies on LandImpact doing nothing before the view asks and nothing a second time; the
        // tests that count one impact would fail otherwise.
        const auto land = [this] {
            for (const auto& request : requests_)
                request->LandImpact();
        };
        // Landing comes before the check, so an impact asked for in the last frame is already
        // counted. A condition that holds from the start returns 0 without playing a frame.
        for (int i = 0; i < limit; ++i) {
            land();
            if (condition()) return i;
            s.Frame();
        }
        // The last frame of the loop has not been looked at yet, so it gets its own landing and
        // check.
        land();
        return condition() ? limit : -1;
    }
    bool CloudsShown() const {
        // Each slot must have its cloud, which holds for the game's view but not for the empty
        // slots one test makes by hand.
        for (const View::CloudSlot& slot : view_->cloudSlots)
            if (slot.Cloud()->activeSelf()) return true;
        return false;
    }
    int Bolts() const {
        return static_cast<int>(
            viewObject_->GetComponentsInChildren<Lightning::StormLightningBolt>(true).size());
    }

    VisualBoardWorld world;
    VisualSession s;
    // TearDown destroys the view first, so the storm outlives the view that listens to it.
    BoosterLightning storm;
    std::shared_ptr<RecordingHaptics> haptics = std::make_shared<RecordingHaptics>();
    int impacts = 0;
    // Keeps every request within reach of FramesUntil, including those whose test has let go of
    // them.
    std::vector<std::shared_ptr<LightningStrikeRequest>> requests_;
    Engine::GameObject* viewObject_ = nullptr;
    View* view_ = nullptr;
};

TEST_F(VisualBoosterLightningTest,
       AStrikeAskedForDuringTheEntranceLandsAfterItAndIsShownOnlyOnceItsAttacksEnd) {
    View& view = StartView();
    // One frame is played first, so the request arrives while the clouds are still on their way
    // in.
    s.Frame();
    auto request = Request(0, false);
    storm.StrikeRequested().Raise(request);
    // The last cloud starts 0.3 s late and enters for 0.6 s; then the first beat's delay and impact.
    const float entrance = 0.3f + 0.6f;
    ASSERT_GE(FramesUntil([&] { return impacts > 0; }), 0);
    // The earliest impact is at 0.9 + 0.15 + 0.2 = 1.25 s. The next line allows 0.1 s, or five
    // frames, on top of that.
    EXPECT_GE(view.SequenceTime(), entrance + 0.15f + 0.2f - 1e-3f);
    EXPECT_LT(view.SequenceTime(), entrance + 0.15f + 0.2f + 0.1f);
    EXPECT_EQ(Bolts(), 1);
    EXPECT_EQ(std::count(haptics->played.begin(), haptics->played.end(), "BoosterLightningStrike"), 2)
        << "the clouds' entrance and the impact";
    // These 40 frames last 0.8 s, longer than the strike's animation, so only the open attacks can
    // still hold the request back.
    for (int i = 0; i < 40; ++i)
        s.Frame();
    EXPECT_FALSE(request->PresentationCompleted()) << "the attacks have not ended";
    request->CompleteAttacks();
    // With the animation long over, the end of the attacks must be noticed within three frames.
    ASSERT_GE(FramesUntil([&] { return request->PresentationCompleted(); }, 3), 0);
    EXPECT_EQ(impacts, 1);
    EXPECT_TRUE(CloudsShown()) << "the clouds wait for the next strike";
    // The clouds leave on this signal; the end of a strike that is not the final one does not send
    // them away.
    storm.LightningFinished().Raise();
    ASSERT_GE(FramesUntil([&] { return !view.IsRunning(); }), 0);
    EXPECT_FALSE(CloudsShown());
}

TEST_F(VisualBoosterLightningTest, TheFinalStrikeWaitsItsRecoveryAndThenTheCloudsLeave) {
    View& view = StartView();
    auto request = Request(4, true);
    storm.StrikeRequested().Raise(request);
    // The attacks end before the impact has even landed, so the wait measured below belongs to the
    // view alone.
    request->CompleteAttacks();
    ASSERT_GE(FramesUntil([&] { return impacts > 0; }), 0);
    const float impactAt = view.SequenceTime();
    ASSERT_GE(FramesUntil([&] { return request->PresentationCompleted(); }), 0);
    // The rest of the strike animation (0.35 - 0.15) and the recovery.
    EXPECT_NEAR(view.SequenceTime() - impactAt, 0.2f + view.finalRecoveryDelay, 0.05f);
    // The storm is released before the clouds have gone. Nobody raises LightningFinished here: the
    // final strike is enough to make them leave.
    EXPECT_TRUE(view.IsRunning()) << "the clouds are leaving";
    ASSERT_GE(FramesUntil([&] { return !view.IsRunning(); }), 0);
    EXPECT_FALSE(CloudsShown());
}

TEST_F(VisualBoosterLightningTest, AStormWithoutStrikesStillShowsTheCloudsComeAndGo) {
    View& view = StartView();
    // The storm ends before the view has played a single frame, and the clouds must still come in
    // before they go.
    storm.LightningFinished().Raise();
    s.Frame();
    EXPECT_TRUE(CloudsShown());
    const auto entrance = view.CloudEntrancePositions();
    const auto centre = view.CloudCenterPositions();
    ASSERT_EQ(entrance.size(), 3u);
    EXPECT_LT(entrance[0].x, centre[0].x) << "the first cloud comes from the left";
    EXPECT_GT(entrance[1].x, centre[1].x) << "the second from the right";
    ASSERT_GE(FramesUntil([&] { return !view.IsRunning(); }), 0);
    EXPECT_FALSE(CloudsShown());
    EXPECT_EQ(impacts, 0);
}

TEST_F(VisualBoosterLightningTest, EveryCloudStrikesOncePerCycleInARandomOrder) {
    View& view = StartView();
    for (int cycle = 0; cycle < 3; ++cycle) {
        // Three draws that fill a set of three cannot contain a repeat. The fourth draw begins a
        // new cycle, so the same cloud may close one cycle and open the next.
        std::set<int> used;
        for (int i = 0; i < 3; ++i)
            used.insert(view.GetNextStrikeCloudIndex(s.visualBoard->ViewRandom()));
        EXPECT_EQ(used, (std::set<int>{0, 1, 2})) << "cycle " << cycle;
    }
    View bare;
    // Without any slot there is no cloud to choose, and -1 says so instead of an index.
    EXPECT_EQ(bare.GetNextStrikeCloudIndex(s.visualBoard->ViewRandom()), -1);
    bare.cloudSlots.resize(2);
    EXPECT_EQ(bare.GetNextStrikeCloudIndex(s.visualBoard->ViewRandom()), -1)
        << "slots without clouds never strike";
}

TEST_F(VisualBoosterLightningTest, TheViewStandsInTheMiddleColumnJustAboveTheBoard) {
    const auto rect = s.visualBoard->GetBoardRect();
    View view;
    const Coord at = view.GetEffectSpawnPos(Coord(0, 0), *s.visualBoard);
    // The rectangle is read as left, bottom, width and height, so the sum is the board's top edge
    // and the view stands just past the highest row.
    EXPECT_EQ(at.y, rect[1] + rect[3]);
    // Halves go to the even column, as the default rounding mode rounds.
    const auto expected = static_cast<int>(std::nearbyint(rect[0] + rect[2] * 0.5f));
    // With the left edge at 0, a board 9 wide has its middle at 4.5 and gives column 4, while one
    // 7 wide has it at 3.5 and gives column 4 as well.
    EXPECT_EQ(at.x, expected) << rect[0] << " " << rect[2];
}

TEST_F(VisualBoosterLightningTest, AStormOnTheBoardIsPacedByTheGameView) {
    auto* boosters = s.board->GetSystem<BoosterSystem>();
    ASSERT_NE(boosters, nullptr);
    int frames = 0;
    int firstHitFrame = -1;
    // The subscription is kept in a variable for the whole storm. The handler stores only the
    // first hit, stamped with the number of frames counted so far.
    Engine::Subscription hits = s.board->GetSystem<AttackSystem>()->PieceHit().Subscribe([&](const HitInfo&) {
        if (firstHitFrame < 0) firstHitFrame = frames;
    });
    Fibers::Fiber fiber(boosters->CheckAndRunBooster(BoosterLightning::ID, Coord(2, 3)),
                        Fibers::FiberBucket::Manual);
    fiber.Step();
    while (!fiber.IsTerminated() && frames < 3000) {
        // The frame moves the view and the step then moves the storm, so the storm sees in the
        // same round what the view has just finished.
        s.Frame();
        fiber.Step();
        ++frames;
    }
    ASSERT_TRUE(fiber.IsTerminated());
    // Nothing is hit before the clouds have entered (0.9 s) and the first bolt has fallen (0.35 s).
    ASSERT_GE(firstHitFrame, 0);
    // A frame lasts 0.02 s, so the first hit may come at about frame 61 at the earliest. The 0.03
    // s of slack covers the rounding to whole frames.
    EXPECT_GE(firstHitFrame * 0.02f, 1.25f - 0.03f);
    EXPECT_EQ(std::count(haptics->played.begin(), haptics->played.end(), "BoosterLightningStrike"), 6)
        << "the clouds' entrance and five impacts";
}

TEST_F(VisualBoosterLightningTest, AnOffscreenPictureShowsTheCloudsAndABolt) {
    // The last argument leaves a video driver already chosen in the environment as it is.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    auto* boosters = s.board->GetSystem<BoosterSystem>();
    Fibers::Fiber fiber(boosters->CheckAndRunBooster(BoosterLightning::ID, Coord(2, 3)),
                        Fibers::FiberBucket::Manual);
    fiber.Step();
    // The board spawns the view by itself and the test has no pointer to it, so playing bolts are
    // looked for in the whole scene.
    const auto boltInTheAir = [] {
        for (Engine::GameObject* root : Engine::Scene::GetRootGameObjects())
            for (auto* bolt : root->GetComponentsInChildren<Lightning::StormLightningBolt>())
                if (bolt->IsPlaying()) return true;
        return false;
    };
    int frames = 0;
    while (!boltInTheAir() && frames < 400) {
        s.Frame();
        fiber.Step();
        ++frames;
    }
    ASSERT_TRUE(boltInTheAir());
    s.Frame();

    std::string error;
    auto image =
        Engine::SdlSceneRenderer::RenderToTexture(Engine::DrawList::Build(), ScreenSize, ScreenSize, error);
    // A machine that cannot draw offscreen skips the picture instead of failing, and the rest of
    // the storm is then not played.
    if (!image) GTEST_SKIP() << "SDL cannot render offscreen: " << error;
    // The picture is also written below the working directory, so that a person can look at it.
    const std::filesystem::path artefacts = std::filesystem::current_path() / "screenshots";
    std::filesystem::create_directories(artefacts);
    std::ofstream(artefacts / "lightning_booster.png", std::ios::binary) << image->EncodeToPNG();
    // The clouds' grey-blue stands above the board.
    const Engine::Color32 cloud = Engine::Color(0.45f, 0.48f, 0.58f);
    int cloudPixels = 0;
    for (int y = 0; y < image->height(); ++y)
        for (int x = 0; x < image->width(); ++x) {
            const Engine::Color32 p = image->GetPixel32(x, y);
            // The channel that differs most decides, so a pixel counts only when all three are
            // close. The cloud's red is about 115, which lets through roughly 107 to 123.
            if (std::max({std::abs(p.r - cloud.r), std::abs(p.g - cloud.g), std::abs(p.b - cloud.b)}) <= 8)
                ++cloudPixels;
        }
    EXPECT_GT(cloudPixels, 100);
    // The storm is played out, so the fixture is not taken down in the middle of it.
    while (!fiber.IsTerminated() && frames < 3000) {
        s.Frame();
        fiber.Step();
        ++frames;
    }
}

} // namespace
} // namespace VisualBoosterLightningTest
