// The pouch view over a real board: its stage's idle (a still pose or a loop with the glow), hits
// by the stage they came from with the stage's burst and sound, landings, and rebinding.

#include "board/engine/grid/BoardLayers.h"
#include "board/engine/pieces/Health.h"
#include "board/engine/pieces/IPiece.h"
#include "board/visuals/board/VisualPiece.h"
#include "board/visuals/pouch/PouchPlaceholderTemplate.h"
#include "board/visuals/pouch/VisualPouch.h"
#include "board/visuals/sounds/SoundEffectSystem.h"
#include "platform/engine/animation/AnimationState.h"
#include "platform/engine/animation/SkeletonBehaviour.h"
#include "platform/engine/animation/TrackEntry.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/render/ParticleSystem.h"
#include "tests/board/visuals/element_support/ElementViewsBoard.h"
#include "tests/board/visuals/element_support/ViewRecorders.h"

#include <cmath>
#include <gtest/gtest.h>

namespace PouchViewTest {
namespace {

using namespace ElementViewsTesting;
namespace Anim = PouchPlaceholderTemplate::PouchAnimations;

constexpr std::int32_t Main = BoardLayer::Main;

std::string Playing(Engine::Skeletal::SkeletonAnimation& spine) {
    const auto entry = spine.AnimationState().GetCurrent(0);
    return entry != nullptr && entry->Animation() != nullptr ? entry->Animation()->Name() : "";
}

Placed PouchPiece(int hitPoints) {
    return {"pch", R"([{"_type_":"HealthState","hp":)" + std::to_string(hitPoints) + "}]"};
}

struct PouchBoard {
    explicit PouchBoard(int hitPoints) : b({"p."}, {{'p', {PouchPiece(hitPoints)}}}) {
        if (!b.Ready()) return;
        view = b.PartAt<VisualPouch>(0, 0, Main);
        if (view == nullptr) return;
        effects = view->gameObject()->GetComponent<VisualPouchEffects>();
        effects->visualBoardPool = &spawns;
        b.root->GetComponent<SoundEffectSystem>()->InjectDependencies(sounds);
    }
    HealthState& Health() const { return *view->GetVisualPiece()->Piece()->GetState<HealthState>(); }
    // Frames until the hit reaction has played out.
    void Settle() {
        for (int i = 0; i < 200 && (view->IsPlayingHitAnimation() || view->IsAnimating()); ++i)
            b.Frames();
    }

    ElementViewsBoard b;
    VisualPouch* view = nullptr;
    VisualPouchEffects* effects = nullptr;
    SpawnLog spawns;
    std::shared_ptr<SoundNames> sounds = std::make_shared<SoundNames>();
};

// Only the one-hit-point stage loops its idle, with the glow after its delay; the others hold
// the first frame of their idle with the skeleton off.
TEST(PouchView, ItsIdleIsItsStages) {
    for (const int hp : {3, 2, 1}) {
        PouchBoard p(hp);
        ASSERT_NE(p.view, nullptr) << hp;
        p.b.Frames(30);
        EXPECT_EQ(Playing(*p.view->spine), Anim::Idle + std::to_string(hp)) << hp;
        EXPECT_EQ(p.view->spine->enabled(), hp == 1) << hp;
        EXPECT_EQ(p.effects->glowParticles->gameObject()->activeSelf(), hp == 1) << hp;
        EXPECT_EQ(p.spawns.spawned.size(), static_cast<std::size_t>(PouchPlaceholderTemplate::PouchHitPoints))
            << "each stage's burst is spawned once, unplayed, to fill the pool";
    }
}

// A hit plays the stage it came from, bursts that stage's effect after its delay and sounds the
// hit points left (the last sound for counts past the list), then idles in the new stage.
TEST(PouchView, AHitPlaysTheStageItCameFrom) {
    struct Case {
        int from;
        const char* sound;
    };
    for (const Case c : {Case{3, "Pouch_Hit2"}, Case{2, "Pouch_Hit1"}, Case{5, "Pouch_Hit2"}}) {
        PouchBoard p(c.from);
        ASSERT_NE(p.view, nullptr) << c.from;
        p.b.Frames(30);
        p.spawns.spawned.clear();
        p.Health().SetHitPoints(c.from - 1);
        p.b.Frames(2);
        EXPECT_TRUE(p.view->IsPlayingHitAnimation());
        const bool staged = c.from <= PouchPlaceholderTemplate::PouchHitPoints;
        if (staged) EXPECT_EQ(Playing(*p.view->spine), Anim::Hit + std::to_string(c.from)) << c.from;
        p.b.Frames(20);
        ASSERT_EQ(p.spawns.spawned.size(), staged ? 1u : 0u) << c.from;
        if (staged) {
            const auto& entry = p.effects->effects[static_cast<std::size_t>(c.from - 1)];
            EXPECT_EQ(p.spawns.spawned[0].effect, entry.hitEffect);
            const Engine::Vector3 local = p.effects->transform()->localPosition();
            EXPECT_FLOAT_EQ(p.spawns.spawned[0].at.z, std::min(local.z - 10.0f, -1.0f));
        }
        EXPECT_EQ(p.sounds->names, (std::vector<std::string>{c.sound})) << c.from;
        p.Settle();
        EXPECT_FALSE(p.view->IsPlayingHitAnimation());
        if (staged) EXPECT_EQ(Playing(*p.view->spine), Anim::Idle + std::to_string(c.from - 1)) << c.from;
    }
}

// The last hit point's glow is a small shimmer on the pouch: every particle, whole, stays inside
// the pouch's own cell however long the pouch waits (it once rose as a plume over two columns and
// the goal bar for as long as the pouch stood).
TEST(PouchView, ItsGlowStaysInsideItsCell) {
    ElementViewsBoard b({"pp"}, {{'p', {PouchPiece(1)}}});
    ASSERT_TRUE(b.Ready());
    auto* view = b.PartAt<VisualPouch>(0, 0, Main);
    auto* next = b.PartAt<VisualPouch>(1, 0, Main);
    ASSERT_TRUE(view != nullptr && next != nullptr);
    const Engine::Vector3 centre = view->transform()->position();
    const float halfCell = std::abs(next->transform()->position().x - centre.x) / 2;
    ASSERT_GT(halfCell, 0.0f);
    const Engine::ParticleSystem& glow =
        *view->gameObject()->GetComponent<VisualPouchEffects>()->glowParticles;
    int seen = 0;
    // Twenty seconds of frames.
    for (int frame = 0; frame < 1000; ++frame) {
        b.Frames();
        for (const Engine::Particle& particle : glow.GetParticles()) {
            ++seen;
            const float reach = particle.startSize / 2;
            ASSERT_LE(std::abs(particle.position.x - centre.x) + reach, halfCell) << "frame " << frame;
            ASSERT_LE(std::abs(particle.position.y - centre.y) + reach, halfCell) << "frame " << frame;
        }
    }
    EXPECT_GT(seen, 0) << "the glow shows";
}

TEST(PouchView, TheLastHitHidesItAndStopsTheGlow) {
    PouchBoard p(1);
    ASSERT_NE(p.view, nullptr);
    p.b.Frames(30);
    ASSERT_TRUE(p.effects->glowParticles->gameObject()->activeSelf());
    // Driven as the hit points tell it: the destroying hit releases the board's view.
    p.Health().SetHitPoints(0);
    p.b.Frames(2);
    EXPECT_EQ(Playing(*p.view->spine), Anim::Hit + std::string("1"));
    p.Settle();
    EXPECT_FALSE(p.view->spine->gameObject()->activeSelf());
    EXPECT_FALSE(p.effects->glowParticles->gameObject()->activeSelf());
    EXPECT_EQ(p.sounds->names, (std::vector<std::string>{"Pouch_Hit0"}));
}

// The destroying hit takes the piece off and its view back to the pool; the burst of the stage it
// came from still follows after its delay.
TEST(PouchView, TheDestroyingHitsBurstComesAfterTheViewHasGone) {
    PouchBoard p(1);
    ASSERT_NE(p.view, nullptr);
    p.b.Frames(30);
    p.spawns.spawned.clear();
    ASSERT_GT(p.effects->effects[0].delay, 0.0f);
    p.b.Hit(0, 0);
    EXPECT_EQ(p.b.PieceAt(0, 0, Main), nullptr);
    p.b.Frames(20);
    ASSERT_EQ(p.spawns.spawned.size(), 1u);
    EXPECT_EQ(p.spawns.spawned[0].effect, p.effects->effects[0].hitEffect);
}

TEST(PouchView, ALandingBouncesUnlessAHitIsPlaying) {
    PouchBoard p(3);
    ASSERT_NE(p.view, nullptr);
    p.b.Frames(30);
    p.view->GetVisualPiece()->Landed.Raise();
    p.b.Frames(2);
    EXPECT_EQ(Playing(*p.view->spine), Anim::Bounce + std::string("3"));
    p.Settle();
    EXPECT_EQ(Playing(*p.view->spine), Anim::Idle + std::string("3"));
    p.Health().SetHitPoints(2);
    p.b.Frames(2);
    p.view->GetVisualPiece()->Landed.Raise();
    p.b.Frames(2);
    EXPECT_EQ(Playing(*p.view->spine), Anim::Hit + std::string("3")) << "no bounce during a hit";
    p.Health().SetHitPoints(1);
    p.b.Frames(2);
    EXPECT_EQ(Playing(*p.view->spine), Anim::Hit + std::string("2")) << "a second hit restarts the reaction";
}

TEST(PouchView, ABoundAgainViewHearsItsPieceOnce) {
    PouchBoard p(3);
    ASSERT_NE(p.view, nullptr);
    p.b.Frames(30);
    p.view->Bind();
    p.view->GetVisualPiece()->gameObject()->GetComponent<PouchSoundReactions>()->Bind();
    p.effects->visualBoardPool = &p.spawns;
    p.b.Frames(30);
    p.spawns.spawned.clear();
    p.Health().SetHitPoints(2);
    p.b.Frames(30);
    EXPECT_EQ(p.spawns.spawned.size(), 1u);
    EXPECT_EQ(p.sounds->names, (std::vector<std::string>{"Pouch_Hit2"}));
}

} // namespace
} // namespace PouchViewTest
