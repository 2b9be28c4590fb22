// The space rocket over a real board: its pivot placed by orientation, the gauge that fills with
// each gathered piece, the depths of the flying pieces, and the launch along its orientation.

#include "board/engine/grid/BoardLayers.h"
#include "board/rules/element_support/RotatableCellLayout.h"
#include "board/rules/gatherer/Gatherer.h"
#include "board/visuals/board/VisualPieceParts.h"
#include "board/visuals/flying_objects/FlyingObjects.h"
#include "board/visuals/haptics/VisualHapticFeedbackSystem.h"
#include "board/visuals/space_rocket/VisualSpaceRocket.h"
#include "platform/engine/animation/SkeletonBehaviour.h"
#include "platform/engine/animation/SkeletonData.h"
#include "platform/engine/animation/TrackEntry.h"
#include "platform/engine/backend/DrawList.h"
#include "platform/engine/math/Quaternion.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/Texture2D.h"
#include "services/platform/haptics/HapticFeedbackAssets.h"
#include "tests/board/visuals/element_support/ElementViewsBoard.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace SpaceRocketViewTest {
namespace {

using namespace ElementViewsTesting;
namespace Haptics = KorvaneModules::HapticFeedback;
using Rotation = VisualSpaceRocket::Rotation;

constexpr std::int32_t Main = BoardLayer::Main;

// Describes a piece with two states, the cell layout and the gatherer. The rotation goes into the
// layout as a number and must be the value of a Rotation, since the tests cast that enum to int
// for it.
Placed Rocket(int rotation) {
    // The gathering rocket, with a goal of 4.
    return {"srg", R"([{"_type_":"RotatableCellLayoutState","s":{"x":1,"y":2},"cr":)" +
                       std::to_string(rotation) + R"(},{"_type_":"Gatherer","g":4}])"};
}

// Looks at track 0 only, and checks both the entry and its animation before reading the name, so a
// skeleton with nothing playing can be asked too.
std::string Playing(Engine::Skeletal::SkeletonAnimation& spine) {
    const auto entry = spine.AnimationState().GetCurrent(0);
    return entry != nullptr && entry->Animation() != nullptr ? entry->Animation()->Name() : "";
}

// Drives the rocket's own gatherer state as the gatherer system would.
struct Gathering {
    // Null until the SpaceRocketBoard constructor has found the rocket's view.
    GathererState* state = nullptr;
    // The amount goes up before the signal is raised, so a listener that reads it sees the new
    // count.
    void Arrive() {
        ++state->AmountGathered;
        state->AmountGatheredChanged.Raise();
    }
    // Raising this reports that a piece has set out and leaves AmountGathered as it was, so
    // flights can be tested without filling the gauge.
    Engine::Signal<IPiece*>& started() { return state->StartedGatheringPiece; }
};

// Both ways of playing end in the same list of ids, so the tests do not depend on which one the
// view uses.
class RecordingPlayer final : public Haptics::IHapticFeedbackSequencePlayer {
public:
    void Play(std::shared_ptr<const Haptics::HapticFeedbackSequence> sequence, float) override {
        played.push_back(sequence->Id);
    }
    void Play(const std::string& id, float) override { played.push_back(id); }
    std::vector<std::string> played;
};

// A five by five board with the rocket at 2, 2 and one normal piece at 4, 2. The constructor finds
// the rocket's view, ties the gathering helper to its state, passes in the haptics recorder and
// runs three frames, so a test starts with the rocket at rest.
class SpaceRocketBoard {
public:
    explicit SpaceRocketBoard(int rotation)
        : b({".....", ".....", "..r.n", ".....", "....."},
            {{'r', {Rocket(rotation)}}, {'n', {NormalPiece()}}}) {
        // A constructor cannot use ASSERT, so a failed setup returns early and leaves the view
        // null. That is why each test checks the view before anything else.
        if (!b.Ready()) return;
        view = b.PartAt<VisualSpaceRocket>(2, 2, Main);
        if (view == nullptr) return;
        gathering.state = view->GetVisualPiece()->Piece()->GetState<GathererState>();
        b.root->GetComponent<VisualHapticFeedbackSystem>()->Inject(haptics);
        b.Frames(3);
    }
    // The view and the gathering state point into this object's own board, so a copy would still
    // refer to the first one.
    SpaceRocketBoard(const SpaceRocketBoard&) = delete;
    SpaceRocketBoard& operator=(const SpaceRocketBoard&) = delete;

    // The height of the fill element, from 0.001 when empty up to maxFill when the goal is
    // reached.
    float Gauge() const { return view->fillUIElement->Size().y; }

    Gathering gathering;
    std::shared_ptr<RecordingPlayer> haptics = std::make_shared<RecordingPlayer>();

    ElementViewsBoard b;
    VisualSpaceRocket* view = nullptr;
};

TEST(SpaceRocketView, EachOrientationPlacesThePivotAndGivesItsDirection) {
    const struct {
        Rotation rotation;
        Engine::Vector3 direction;
    } cases[] = {{Rotation::Up, {0.0f, 1.0f, 0.0f}},
                 {Rotation::Down, {0.0f, -1.0f, 0.0f}},
                 {Rotation::Left, {-1.0f, 0.0f, 0.0f}},
                 {Rotation::Right, {1.0f, 0.0f, 0.0f}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.rotation));
        SpaceRocketBoard s(static_cast<int>(c.rotation));
        ASSERT_NE(s.view, nullptr);
        const Engine::Transform* pivot = s.view->offsetPivot.get();
        const Engine::Vector3 at = pivot->localPosition();
        // Read from the view's own mapping, so the mapped offsets can be changed without touching
        // this test.
        const Engine::Vector3 expected = s.view->positionMapping.Get(c.rotation);
        EXPECT_FLOAT_EQ(at.x, expected.x);
        EXPECT_FLOAT_EQ(at.y, expected.y);
        // The mapped angle goes through a quaternion too, so both sides come in the same form and
        // equal turns written differently still match.
        EXPECT_NEAR(pivot->eulerAngles().z,
                    Engine::Quaternion::Euler(s.view->rotationMapping.Get(c.rotation)).eulerAngles().z,
                    1e-3f);
        // The direction is checked against fixed vectors instead, as the launch has to follow the
        // orientation whatever the mappings say.
        const Engine::Vector3 d = VisualSpaceRocket::GetDirection(c.rotation);
        EXPECT_FLOAT_EQ(d.x, c.direction.x);
        EXPECT_FLOAT_EQ(d.y, c.direction.y);
    }
}

TEST(SpaceRocketView, RestsWithTheMainSkeletonOffTheWeaveIdlingAndTheGaugeEmpty) {
    SpaceRocketBoard s(0);
    ASSERT_NE(s.view, nullptr);
    // At rest only the weave skeleton is enabled; the main one is put to use by the fill and
    // launch animations.
    EXPECT_FALSE(s.view->skeletonAnimation->enabled());
    EXPECT_TRUE(s.view->weaveAnimation->enabled());
    EXPECT_EQ(Playing(*s.view->weaveAnimation), s.view->idleAnimation);
    EXPECT_TRUE(s.view->weaveAnimation->AnimationState().GetCurrent(0)->Loop());
    // Empty is a height of 0.001, not 0.
    EXPECT_NEAR(s.Gauge(), 0.001f, 1e-6f);
}

TEST(SpaceRocketView, EachArrivalFillsTheGaugeByItsShareAndTheLastLaunches) {
    SpaceRocketBoard s(2); // facing left
    ASSERT_NE(s.view, nullptr);
    s.gathering.Arrive();
    // The haptic is played within the arrival itself, before any frame runs.
    EXPECT_EQ(s.haptics->played, std::vector<std::string>{s.view->goalProgressHapticFeedback->Id});
    s.b.Frames(2);
    EXPECT_EQ(Playing(*s.view->skeletonAnimation), s.view->fillAnimation);
    // How far the gauge rises in one frame of 0.02 s.
    const float perFrame = s.view->fillSpeed * s.view->fillAnimationScale * 0.02f;
    EXPECT_LT(s.Gauge(), s.view->maxFill / 4.0f) << "rises at its speed";
    // The height to gain divided by the rise per frame gives the frames needed. The two extra make
    // up for the fraction cut off by the cast.
    s.b.Frames(static_cast<int>(s.view->maxFill / 4.0f / perFrame) + 2);
    // One of four pieces fills a quarter and the gauge then stops there, exactly on its share.
    EXPECT_FLOAT_EQ(s.Gauge(), s.view->maxFill / 4.0f);
    EXPECT_FALSE(s.view->IsFilling());
    // These bring the amount to 4 of 4, and the rocket counts as flying at once, without waiting
    // for the gauge to reach the top.
    for (int i = 0; i < 3; ++i)
        s.gathering.Arrive();
    EXPECT_TRUE(s.view->IsFlying());
    s.b.Frames(3);
    // During the launch the fill element is stretched to one and a half times its height; the last
    // line of the test checks that this is undone.
    EXPECT_FLOAT_EQ(s.view->fillUIElement->transform()->localScale().y, s.view->OriginalFillScale().y * 1.5f);
    EXPECT_EQ(Playing(*s.view->skeletonAnimation), s.view->launchAnimation);
    // Taken three frames into the launch, and used below for the direction, the depth and the
    // whole distance flown.
    const Engine::Vector3 before = s.view->offsetPivot->localPosition();
    s.b.Frames(40);
    EXPECT_FLOAT_EQ(s.Gauge(), s.view->maxFill);
    EXPECT_EQ(s.haptics->played.back(), s.view->completedGoalHapticFeedback->Id);
    EXPECT_LT(s.view->offsetPivot->localPosition().x, before.x) << "flies left";
    EXPECT_LT(s.view->offsetPivot->localPosition().z, before.z) << "in front while it flies";
    // Enough frames for the flight to end, after which the pivot must have covered at least
    // FlightDistance to the left.
    s.b.Frames(2000);
    EXPECT_FALSE(s.view->IsFlying());
    EXPECT_GE(before.x - s.view->offsetPivot->localPosition().x, VisualSpaceRocket::FlightDistance);
    EXPECT_FLOAT_EQ(s.view->fillUIElement->transform()->localScale().y, s.view->OriginalFillScale().y);
}

// The height the gauge is drawn at on screen, in pixels, and whether what it draws there can be
// seen: none when the frame draws no gauge.
struct DrawnGauge {
    float height = 0.0f;
    bool opaque = false;
};
DrawnGauge GaugeOnScreen() {
    DrawnGauge drawn;
    for (const Engine::DrawCommand& command : Engine::DrawList::Build().commands) {
        // Leaves out whatever else the frame draws. The check for vertices also matters to the
        // next line, which starts from the first one.
        if (command.source != "Gauge" || command.vertices.empty() || command.texture == nullptr) continue;
        float low = command.vertices.front().position.y, high = low;
        for (const Engine::DrawVertex& vertex : command.vertices) {
            low = std::min(low, vertex.position.y);
            high = std::max(high, vertex.position.y);
        }
        drawn.height = high - low;
        // One texel with an alpha above 200 is enough to count as seen, and the flag stays set
        // from then on.
        for (const Engine::Color32 texel : command.texture->texels())
            drawn.opaque = drawn.opaque || texel.a > 200;
    }
    return drawn;
}

// The gathering rocket wears no colour: its gauge must still be drawn, and rise on screen by the
// gathered share of its goal (it showed nothing at 0, 1, 2 and 3 of 4).
TEST(SpaceRocketView, TheGaugeOnScreenRisesByTheGatheredShare) {
    SpaceRocketBoard s(0);
    ASSERT_NE(s.view, nullptr);
    Engine::GameObject* cameraObject = Engine::GameObject::Create("Camera");
    auto* camera = cameraObject->AddComponent<Engine::Camera>();
    camera->SetOrthographic(true);
    // The orthographic size is half the height of the view in cells, so one cell is drawn
    // PixelsPerCell pixels high and heights on screen can be compared with maxFill.
    camera->SetOrthographicSize(VisualBoardTesting::ScreenSize / VisualBoardTesting::PixelsPerCell / 2.0f);
    // Centred on the rocket's cell at 2, 2, which is also the middle of the board.
    cameraObject->transform()->SetPosition({2.0f, 2.0f, -10.0f});
    s.b.visualBoard->SetCamera(camera);
    s.b.Frames(2);
    EXPECT_LT(GaugeOnScreen().height, 0.5f) << "empty at rest";
    for (int gathered = 1; gathered <= 3; ++gathered) {
        SCOPED_TRACE(gathered);
        s.gathering.Arrive();
        // Gives the gauge time to rise to its new share before it is measured.
        s.b.Frames(60);
        const DrawnGauge drawn = GaugeOnScreen();
        EXPECT_TRUE(drawn.opaque) << "the gauge draws a picture that can be seen";
        // After two arrivals, for example, the gauge must be drawn at half of maxFill times
        // PixelsPerCell, within half a pixel.
        EXPECT_NEAR(drawn.height, s.view->maxFill * gathered / 4.0f * VisualBoardTesting::PixelsPerCell,
                    0.5f);
    }
    // The test made this camera itself, so it also removes it, at once, before the next test runs.
    Engine::Object::DestroyImmediate(cameraObject);
}

TEST(SpaceRocketView, GatheredPiecesFlyInAtStepDepths) {
    SpaceRocketBoard s(0);
    ASSERT_NE(s.view, nullptr);
    IPiece* normal = s.b.PieceAt(4, 2, Main);
    ASSERT_NE(normal, nullptr);
    // Counted first, so flying objects already under the root do not upset the sum below.
    const std::size_t before = s.b.root->GetComponentsInChildren<SpaceRocketFlyingObject>().size();
    // The same piece is announced ten times, and each time must start a flying object of its own.
    for (int i = 0; i < 10; ++i)
        s.gathering.started().Raise(normal);
    EXPECT_EQ(s.view->FlyingPiecesStarted(), 10);
    const auto flying = s.view->gameObject()->GetComponentsInChildren<SpaceRocketFlyingObject>();
    ASSERT_EQ(flying.size(), before + 10);
    std::vector<float> depths;
    for (const SpaceRocketFlyingObject* piece : flying)
        depths.push_back(piece->transform()->position().z);
    // The order in which the children are listed does not matter once they are sorted, only the
    // nearest and farthest depth.
    std::sort(depths.begin(), depths.end());
    // Ten pieces span 0.9 from end to end, which is a step of 0.1 between neighbours when they are
    // evenly spaced.
    EXPECT_NEAR(depths.front(), -40.9f, 1e-3f);
    EXPECT_NEAR(depths.back(), -40.0f, 1e-3f);
    s.b.Frames(60);
    EXPECT_TRUE(s.view->gameObject()->GetComponentsInChildren<SpaceRocketFlyingObject>().empty())
        << "back in the pool once landed";
}

TEST(SpaceRocketView, AReboundViewStartsEmptyAndHearsOnlyItsPiece) {
    SpaceRocketBoard s(3);
    ASSERT_NE(s.view, nullptr);
    s.gathering.Arrive();
    s.b.Frames(20);
    // Binding twice more shows whether old subscriptions are dropped; if they piled up, the single
    // arrival below would be felt more than once.
    s.view->Bind();
    s.view->Bind();
    // The gauge goes back to empty although the state still holds the one piece gathered before.
    EXPECT_NEAR(s.Gauge(), 0.001f, 1e-6f);
    s.haptics->played.clear();
    // This makes 2 of 4, short of the goal, so one progress haptic is all that is due.
    s.gathering.Arrive();
    EXPECT_EQ(s.haptics->played.size(), 1u);
}

} // namespace
} // namespace SpaceRocketViewTest
