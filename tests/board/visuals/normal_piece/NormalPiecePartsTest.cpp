// The parts of a normal piece's view beyond its icon: hit effect, magic shake, incoming ray, coin idle.

#include "board/visuals/normal_piece/NormalPieceParts.h"

#include "board/engine/board/AttackTypes.h"
#include "board/engine/clusters/ClusterCalculator.h"
#include "board/engine/clusters/Matchable.h"
#include "board/engine/gravity/GravityComponents.h"
#include "board/engine/pieces/IPiece.h"
#include "board/engine/pieces/IPieceBusyness.h"
#include "board/engine/pieces/IPieceDefinition.h"
#include "board/engine/pieces/IPieceStateCollection.h"
#include "board/rules/power/Magic.h"
#include "board/visuals/board/BoardEffect.h"
#include "board/visuals/board/VisualPiece.h"
#include "board/visuals/magic_rays/VisualMagicRaySystem.h"
#include "board/visuals/normal_piece/VisualNormalPiece.h"
#include "platform/engine/core/ComponentTypes.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/loop/Time.h"
#include "tests/board/visuals/board/VisualBoardSession.h"

#include <gtest/gtest.h>

namespace NormalPiecePartsTest {
namespace {

using namespace VisualBoardTesting;

// Tests the small parts around a normal piece's icon by putting a recording effect where the real
// particles go. The fixture registers that effect as a template, settles a real board and picks a
// piece from it; the tests then raise a hit, start a shake, bind the view again or refresh
// clusters by hand. Each start of the effect adds an entry to one static log, emptied before each
// test of the fixture, and the object pointer kept there later tells whether the effect was taken
// back. The coin check needs no board.
struct Spawned {
    Engine::Vector3 at;
    std::size_t parameters = 0;
    Engine::GameObject* object = nullptr;
};
// Static because the effects are made from a template and hold no pointer to the fixture.
std::vector<Spawned>& SpawnLog() {
    static std::vector<Spawned> log;
    return log;
}

// Lives until it is taken back.
class LoggingEffect final : public BoardEffect {
public:
    // Has to be spelled out, since declaring the copy constructor below removes the implicit
    // default one.
    LoggingEffect() = default;
    LoggingEffect(const LoggingEffect& other) : BoardEffect(other) {}

protected:
    void Started(const EffectParameters& parameters) override {
        SpawnLog().push_back({transform()->localPosition(), parameters.size(), gameObject()});
    }
    Fibers::Routine AnimationLogic(const EffectParameters&) override {
        // With no end of its own, an effect found inactive later was stopped by its owner and did
        // not just run out.
        for (;;)
            co_yield nullptr;
    }
};

class NormalPiecePartsTest : public ::testing::Test {
protected:
    NormalPiecePartsTest() : s(world, "play_6x6", true) {
        SpawnLog().clear();
        Engine::ComponentTypes::Register<LoggingEffect>("NormalPiecePartsLoggingEffect");
        // The fixture is built anew for each test while the registration stays, so it is made only
        // the first time.
        if (!Engine::ObjectTemplates::Contains("Effects/NormalPieceLogging"))
            Engine::ObjectTemplates::Register("Effects/NormalPieceLogging", [](Engine::GameObject& root) {
                root.AddComponent<LoggingEffect>();
            });
        effect = Engine::ObjectTemplates::Load("Effects/NormalPieceLogging");
    }
    void SetUp() override {
        ASSERT_TRUE(s.Ready());
        ASSERT_TRUE(s.Settle());
        // There is no break, so the last piece with this id is the one kept.
        for (VisualPiece* v : s.visualBoard->IterateVisualPieces())
            if (v->Piece()->Definition().Id() == "n") view = v;
        ASSERT_NE(view, nullptr);
    }
    void RenderFrame() { world.player.Step(0.02); }

    // Declared before the session, which is built from it and has to be destroyed first.
    VisualBoardWorld world;
    VisualSession s;
    const Engine::GameObject* effect = nullptr;
    VisualPiece* view = nullptr;
};

TEST_F(NormalPiecePartsTest, AHitSpawnsTheHitEffectInFrontOfThePieceWithItsColours) {
    auto* icon = view->gameObject()->GetComponent<VisualNormalPiece>();
    icon->hitEffect = effect;
    HitInfo hit{};
    hit.piece = view->Piece();
    view->Piece()->WasHit().Raise(hit);
    ASSERT_EQ(SpawnLog().size(), 1u);
    const Engine::Vector3 p = view->transform()->localPosition();
    // One in front of the piece, but never further back than -1: a piece at z 0.5 would give -0.5
    // and gets -1, while one at -3 gets -4.
    EXPECT_EQ(SpawnLog()[0].at, Engine::Vector3(p.x, p.y, std::min(p.z - 1.0f, -1.0f)));
    EXPECT_EQ(SpawnLog()[0].parameters, 1u);
}

TEST_F(NormalPiecePartsTest, ASecondShakeIsIgnoredAndTheShakeEndsWithItsParticles) {
    auto* shaker = view->gameObject()->GetComponent<VisualNormalPieceShaker>();
    ASSERT_NE(shaker, nullptr);
    shaker->particlesEffect = effect;
    const Engine::Vector3 rest = shaker->transform()->localPosition();
    const float now = Engine::Time::time();
    // The end is a point on the game clock, not a length. The second call asks for a much later
    // end, so if it took over, the frame count below would come out too high.
    shaker->BeginShake(0.0f, now + 0.1f, true);
    shaker->BeginShake(0.0f, now + 1.0f, true);
    EXPECT_FALSE(shaker->IsShaking()) << "the first step comes with the next frame";
    RenderFrame();
    EXPECT_TRUE(shaker->IsShaking());
    ASSERT_EQ(SpawnLog().size(), 1u) << "only the first shake runs";
    EXPECT_FLOAT_EQ(SpawnLog()[0].at.z, rest.z + 0.25f) << "particles behind the piece";
    int frames = 0;
    // The cap of 100 frames keeps a shake that never stops from hanging the test.
    while (shaker->IsRunning() && frames < 100) {
        RenderFrame();
        ++frames;
    }
    EXPECT_FALSE(shaker->IsShaking());
    EXPECT_FALSE(SpawnLog()[0].object->activeSelf()) << "the particles were taken back";
    // 0.1 s of shake and 0.35 s of hold, at 0.02 s a frame.
    EXPECT_NEAR(static_cast<float>(frames) * 0.02f, 0.45f, 0.061f);
    EXPECT_EQ(shaker->transform()->localPosition(), rest);
}

TEST_F(NormalPiecePartsTest, ABindingCutsTheShakeOffAndEndsIt) {
    auto* shaker = view->gameObject()->GetComponent<VisualNormalPieceShaker>();
    shaker->particlesEffect = effect;
    shaker->BeginShake(0.0f, Engine::Time::time() + 1.0f, true);
    RenderFrame();
    ASSERT_TRUE(shaker->IsShaking());
    // Binding the same piece again is enough to stop the shake. No frame runs before the checks,
    // so the particles must be given back within this call.
    view->Created(view->Piece(), s.visualBoard);
    EXPECT_FALSE(shaker->IsRunning());
    EXPECT_FALSE(shaker->IsShaking());
    ASSERT_EQ(SpawnLog().size(), 1u);
    EXPECT_FALSE(SpawnLog()[0].object->activeSelf());
}

TEST_F(NormalPiecePartsTest, APieceBoundAsAMagicTargetStartsItsIncomingRay) {
    auto* rays = s.root->GetComponent<VisualMagicRaySystem>();
    ASSERT_NE(rays, nullptr);
    VisualPiece* source = nullptr;
    // Any other piece will do as the source of the ray.
    for (VisualPiece* v : s.visualBoard->IterateVisualPieces())
        if (v != view) source = v;
    // A reference to the live list, so it shows the rays added by the bindings below.
    const auto& drawn = rays->ActiveSettings()->StretchedRayMesh.Rays;
    // Bound first without the state, to show that it is the state, not the binding alone, that
    // brings the ray.
    view->Created(view->Piece(), s.visualBoard);
    EXPECT_TRUE(drawn.empty()) << "no ray without the state";
    view->Piece()->States().AddState(std::make_shared<IncomingMagicRayState>(source->Piece()));
    view->Created(view->Piece(), s.visualBoard);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0]->Magic(), source);
    EXPECT_EQ(drawn[0]->VisualTarget(), view);
    EXPECT_EQ(drawn[0]->Color, MatchColors::Red);
    EXPECT_NEAR(drawn[0]->AnimationEndTime, Engine::Time::time() + 0.15f, 1e-5f);
    view->Piece()->States().RemoveState(typeid(IncomingMagicRayState));
}

TEST_F(NormalPiecePartsTest, AClusterWhosePieceJustFellWaitsWhileTheOthersRefresh) {
    auto* clustering = s.root->GetComponent<VisualClusteringSystem>();
    auto* registry = s.root->GetComponent<VisualNormalPieceSystem>();
    clustering->SetEnabled(false); // refreshed by hand
    std::vector<const ClusterMembers*> clusters;
    for (const auto& [id, cluster] : s.clusters->GetClusterCalculator().ClustersPerGroup())
        if (!cluster.empty()) clusters.push_back(&cluster);
    ASSERT_GE(clusters.size(), 2u);
    // True only if every icon of the cluster is waiting for its update, so one icon that is not
    // makes it false.
    const auto pending = [&](const ClusterMembers& cluster) {
        bool all = true;
        for (const MatchableState* m : cluster)
            all = all && registry->Get(m->Piece)->IconUpdatePending();
        return all;
    };
    // Uses up the updates left from the setup, so that icons pending below got there through
    // Refresh.
    for (VisualNormalPiece* icon : registry->All())
        icon->Tick(0.0f);
    // One falling piece is enough to hold back its whole cluster.
    IPiece* fell = clusters[0]->front()->Piece;
    fell->Busyness().Set(std::make_shared<GravityBusyState>());
    s.clusters->ClustersChanged.Raise();
    const float now = Engine::Time::time();
    clustering->Refresh(now);
    EXPECT_FALSE(pending(*clusters[0]));
    EXPECT_TRUE(pending(*clusters[1]));
    EXPECT_TRUE(clustering->IsDirty()) << "the held-back cluster keeps the change pending";
    fell->Busyness().Clear<GravityBusyState>();
    // The piece is no longer falling, but its cluster waits a little longer: 0.1 s after the first
    // refresh is too early, 0.2 s is enough.
    clustering->Refresh(now + 0.1f);
    EXPECT_FALSE(pending(*clusters[0])) << "still within its cool-down";
    clustering->Refresh(now + 0.2f);
    EXPECT_TRUE(pending(*clusters[0]));
    EXPECT_FALSE(clustering->IsDirty());
}

// The secondary idle needs a draw strictly below the chance: 0.29 against 0.3 plays it, 0.3 does
// not. Chance 0 therefore never plays it, and chance 1 does for draws below 1.
TEST(VisualCoinPieceTest, TheSecondaryIdlePlaysBelowItsChance) {
    VisualCoinPiece coin;
    const struct {
        float chance;
        float draw;
        bool secondary;
    } cases[] = {{0.0f, 0.0f, false}, {0.0f, 0.5f, false}, {1.0f, 0.0f, true}, {1.0f, 0.999f, true},
                 {1.0f, 1.0f, false}, {0.3f, 0.3f, false}, {0.3f, 0.29f, true}};
    for (const auto& c : cases) {
        coin.chanceForSecondaryIdle = c.chance;
        // Compares addresses, so the result has to be the coin's own field and two equal names
        // could not hide a wrong choice.
        EXPECT_EQ(&coin.IdleFor(c.draw),
                  c.secondary ? &coin.secondaryIdleAnimationName : &coin.idleAnimationName)
            << c.chance << " " << c.draw;
    }
}

} // namespace
} // namespace NormalPiecePartsTest
