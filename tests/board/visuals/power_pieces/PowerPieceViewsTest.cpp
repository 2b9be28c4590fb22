// The magic and rocket views through the real board: what each plays from spawn to firing, the
// patterns and sounds they hand on, and the timing tables the combo visuals read.

#include "board/engine/formations/AttackFormations.h"
#include "board/engine/grid/ICell.h"
#include "board/engine/grid/ICells.h"
#include "board/engine/pieces/ColorableState.h"
#include "board/engine/pieces/IPiece.h"
#include "board/engine/pieces/IPieceDefinition.h"
#include "board/engine/pieces/IPieces.h"
#include "board/rules/power/Magic.h"
#include "board/visuals/board/BoardEffect.h"
#include "board/visuals/board/PrewarmPoolInstances.h"
#include "board/visuals/fireworks/VisualFireworksSystem.h"
#include "board/visuals/haptics/VisualHapticFeedbackSystem.h"
#include "board/visuals/magic_rays/MagicRayEffect.h"
#include "board/visuals/power_pieces/PowerPieceFeedback.h"
#include "board/visuals/power_pieces/PropellerVisual.h"
#include "board/visuals/power_pieces/VisualBomb.h"
#include "board/visuals/power_pieces/VisualMagic.h"
#include "board/visuals/power_pieces/VisualRocket.h"
#include "board/visuals/quads/TextureQuad.h"
#include "board/visuals/seeker_view/SeekerViews.h"
#include "board/visuals/sounds/SoundEffectSystem.h"
#include "core/fibers/FiberCtrl.h"
#include "foundation/audio/AudioPlayerFactory.h"
#include "foundation/audio/SoundAsset.h"
#include "foundation/audio/SoundEffectPlayer.h"
#include "platform/engine/animation/SkeletonBehaviour.h"
#include "platform/engine/animation/TrackEntry.h"
#include "services/platform/haptics/HapticFeedbackAssets.h"
#include "tests/board/visuals/board/VisualBoardSession.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace PowerPieceViewsTest {
namespace {

using namespace VisualBoardTesting;
using namespace BoardEngine::AudioCore;
namespace Haptics = KorvaneModules::HapticFeedback;

// Where the "power_pieces_apart" level holds its power pieces. SetUp and the tests look views up
// and click by these, so they must move together with the level.
constexpr Coord MagicAt{2, 4};
constexpr Coord RocketAt{4, 2};
constexpr Coord BombAt{1, 2};
constexpr Coord PropellerAt{5, 6};

// Active effects of one template under the board, by the name their instances carry.
int ActiveEffects(const Engine::Transform& under, const std::string& templateName) {
    // Walks the whole tree below the given transform, which is not counted itself. A name counts
    // when it starts with the template's, so a suffix added to an instance does no harm. The walk
    // also enters inactive children, but nothing below them is active in the hierarchy, so they
    // add nothing.
    int count = 0;
    for (int i = 0; i < under.childCount(); ++i) {
        const Engine::Transform* child = under.GetChild(i);
        const Engine::GameObject* object = child->gameObject();
        if (object->activeInHierarchy() && object->name().rfind(templateName, 0) == 0) ++count;
        count += ActiveEffects(*child, templateName);
    }
    return count;
}

// Stands in for the haptics player and only writes down what is asked for. Both overloads push an
// id and a delay together, so played[i] and delays[i] belong to the same request.
class RecordingHaptics final : public Haptics::IHapticFeedbackSequencePlayer {
public:
    void Play(std::shared_ptr<const Haptics::HapticFeedbackSequence> sequence, float delay) override {
        played.push_back(sequence->Id);
        delays.push_back(delay);
    }
    void Play(const std::string& sequenceId, float delay) override {
        played.push_back(sequenceId);
        delays.push_back(delay);
    }
    std::vector<std::string> played;
    std::vector<float> delays;
};

// A player that makes no sound: it reports no clip, is not playing, and its EffectPlayed signal is
// not raised from here.
class SilentPlayer final : public ISoundEffectPlayer {
public:
    Engine::Signal<const ISoundEffectAsset&>& EffectPlayed() override { return played_; }
    std::shared_ptr<Engine::AudioClip> CurrentClip() const override { return nullptr; }
    bool IsPlaying() const override { return false; }
    void Play(float) override {}
    void PlaySequential() override {}
    void Stop() override {}
    void Unload() override {}

private:
    Engine::Signal<const ISoundEffectAsset&> played_;
};

// Names the power pieces' sounds the board asks for; other views' sounds are not this test's.
class RecordingSounds final : public IAudioPlayerFactory {
public:
    std::shared_ptr<ISoundEffectPlayer>
    CreateSoundEffectPlayer(std::shared_ptr<const ISoundEffectAsset> asset) override {
        // The cast gives null for a null asset or one of another kind. Such a request goes
        // unrecorded but still gets a player back, so the asking code runs on as usual.
        const auto* sound = dynamic_cast<const SoundEffectAsset*>(asset.get());
        // The text may stand anywhere in the name, so "SuperMagic_Activate" is recorded as well as
        // "Magic_Activate".
        if (sound != nullptr && sound->name.find("Magic_") != std::string::npos)
            played.push_back(sound->name);
        return std::make_shared<SilentPlayer>();
    }
    std::shared_ptr<IMusicPlayer> CreateMusicPlayer(std::shared_ptr<const IMusicAsset>) override {
        return nullptr;
    }
    Engine::Signal<const std::shared_ptr<ISoundEffectPlayer>&>& PlayerCreated() override { return created_; }

    std::vector<std::string> played;

private:
    Engine::Signal<const std::shared_ptr<ISoundEffectPlayer>&> created_;
};

// The names of the animations that start on track 0 of a skeleton, in order.
class TrackLog {
public:
    // The animation already playing raised its Start before this log subscribed, so it is read
    // from the track first; later ones come through the signal. A log made while the spawn plays
    // therefore begins with "spawn". The handler captures this, so a log must stay where it was
    // built.
    explicit TrackLog(Engine::Skeletal::SkeletonAnimation& skeleton) {
        if (const auto current = skeleton.AnimationState().GetCurrent(0))
            names.push_back(current->Animation()->Name());
        subscription_ =
            skeleton.AnimationState().Start.Subscribe([this](Engine::Skeletal::TrackEntry& entry) {
                if (entry.TrackIndex() == 0 && entry.Animation() != nullptr)
                    names.push_back(entry.Animation()->Name());
            });
    }
    std::vector<std::string> names;

private:
    Engine::Subscription subscription_;
};

// Each test gets a fresh session on one level, with haptics and sounds going to the recorders and
// with the magic and rocket views already found.
class PowerPieceViewsTest : public ::testing::Test {
protected:
    PowerPieceViewsTest() : s(world, "power_pieces_apart", true) {}
    // Seekers find their targets only with the shipped settings.
    static std::vector<std::string> Settings() {
        return {"SeekerSettings",         "TargetEvaluatorSettings", "TargetValueOverriderSettings",
                "PropellerComboSettings", "BombComboSettings",       "MagicComboSettings"};
    }
    // A fatal failure here keeps the test body from running, which is why the tests use magic,
    // rocket and their views without checking them again.
    void SetUp() override {
        ASSERT_TRUE(s.Ready());
        // The recorders go in once the session stands, so their lists hold only what is asked for
        // from here on.
        s.root->GetComponent<VisualHapticFeedbackSystem>()->Inject(haptics);
        s.root->GetComponent<SoundEffectSystem>()->InjectDependencies(sounds);
        magicView = s.visualBoard->TryGetVisualPiece(MagicAt);
        rocketView = s.visualBoard->TryGetVisualPiece(RocketAt);
        ASSERT_NE(magicView, nullptr);
        ASSERT_NE(rocketView, nullptr);
        magic = magicView->gameObject()->GetComponent<VisualMagic>();
        rocket = rocketView->gameObject()->GetComponent<VisualRocket>();
        ASSERT_NE(magic, nullptr) << "the magic's template carries its view";
        ASSERT_NE(rocket, nullptr) << "the rocket's template carries its view";
    }
    // Colour alone is not enough, since other pieces can carry a ColorableState too; the id check
    // keeps them out of the count.
    int CountColour(MatchColors colour) const {
        int count = 0;
        for (IPiece* piece : s.board->Pieces().IteratePieces(CellsFilter::AllCells)) {
            const auto* colorable = piece->GetState<ColorableState>();
            if (piece->Definition().Id() == "n" && colorable != nullptr && colorable->Colors == colour)
                ++count;
        }
        return count;
    }
    // Compares the whole id, so a search for "MagicClicked" does not pick up "SuperMagicClicked".
    std::vector<std::string> HapticsNamed(const std::string& id) const {
        std::vector<std::string> out;
        for (const std::string& played : haptics->played)
            if (played == id) out.push_back(played);
        return out;
    }

    // Must stay declared before s: members are built in this order and the session takes the world
    // in its constructor. Destruction runs the other way, so the world also outlives the session.
    VisualBoardWorld world{Settings()};
    VisualSession s;
    std::shared_ptr<RecordingHaptics> haptics = std::make_shared<RecordingHaptics>();
    std::shared_ptr<RecordingSounds> sounds = std::make_shared<RecordingSounds>();
    VisualPiece* magicView = nullptr;
    VisualPiece* rocketView = nullptr;
    VisualMagic* magic = nullptr;
    VisualRocket* rocket = nullptr;
};

TEST_F(PowerPieceViewsTest, ATappedMagicSpawnsIdlesChargesRaysEveryTargetAndBlasts) {
    Engine::Skeletal::SkeletonAnimation* spine = magic->ActiveSettings()->spine.get();
    ASSERT_NE(spine, nullptr);
    EXPECT_EQ(magic->ActiveSettings(), &magic->normalMagicSettings);
    // Made before a frame is run, while the spawn is still on the track, so that the expected list
    // below can start with "spawn".
    TrackLog track(*spine);
    EXPECT_TRUE(magic->UnbreakableRunning()) << "the spawn animation cannot be cut short";
    ASSERT_TRUE(s.Settle());
    for (int i = 0; i < 30; ++i)
        s.Frame();
    EXPECT_FALSE(magic->UnbreakableRunning());
    EXPECT_EQ(spine->Skeleton().GetSkin()->Name, "Red") << "the skin follows the piece's colour";

    // Counted before the click, because the activation goes for these very pieces. More than two
    // are required so that "one ray for each" says more than "a ray was fired".
    const int reds = CountColour(MatchColors::Red);
    ASSERT_GT(reds, 2);
    std::vector<MagicRayEffect::Parameters> rays;
    int ends = 0;
    auto raySubscription = magic->OnMagicRayTriggered.Subscribe(
        [&rays](const MagicRayEffect::Parameters& ray) { rays.push_back(ray); });
    auto endSubscription = magic->OnMagicAnimationEnd.Subscribe([&ends] { ++ends; });
    s.ClickAt(MagicAt);
    ASSERT_TRUE(s.Settle());

    EXPECT_EQ(track.names, (std::vector<std::string>{"spawn", "idle", "activate", "cycle"}))
        << "only mesh rays end on the end animation";
    EXPECT_EQ(static_cast<int>(rays.size()), reds) << "one ray for every red piece";
    // The argument true takes in inactive objects as well. The board has settled by now, so
    // effects that have finished their flight may already be switched off.
    const std::vector<MagicRayEffect*> flown = s.root->GetComponentsInChildren<MagicRayEffect>(true);
    ASSERT_FALSE(flown.empty()) << "each ray flies as a pooled effect of its own";
    ASSERT_NE(flown.front()->tip.get(), nullptr);
    EXPECT_NE(flown.front()->tip->texture, nullptr) << "the tip shows the ray's colour";
    for (const MagicRayEffect::Parameters& ray : rays) {
        EXPECT_EQ(ray.color, MatchColors::Red);
        // The ray starts at the magic's own cell: MagicAt {2, 4} is the position 2, 4, 0, one unit
        // to a cell.
        EXPECT_EQ(ray.startPos, Engine::Vector3(2.0f, 4.0f, 0.0f));
        EXPECT_GT(ray.moveDuration, 0.0f);
    }
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(spine->gameObject()->activeSelf()) << "the activation ends with the skeleton hidden";

    ASSERT_FALSE(haptics->played.empty());
    EXPECT_EQ(haptics->played.front(), "MagicClicked");
    EXPECT_EQ(static_cast<int>(HapticsNamed("MagicRay").size()), reds);
    EXPECT_EQ(HapticsNamed("MagicFlaskEnd").size(), 1u);
    EXPECT_TRUE(HapticsNamed("MagicChainReaction").empty()) << "a tapped magic plays its tap pattern instead";
    // The ray's pattern is asked for with the ray's flight time as its delay, so it is felt when
    // the ray arrives and not when it leaves. The shared index ties each delay to its id, and the
    // first ray's time serves for them all here.
    for (std::size_t i = 0; i < haptics->played.size(); ++i)
        if (haptics->played[i] == "MagicRay") EXPECT_FLOAT_EQ(haptics->delays[i], rays.front().moveDuration);
    EXPECT_EQ(sounds->played, (std::vector<std::string>{"Magic_Activate"}));
}

// The board's view closed while a magic's activation runs (a level left mid-activation) goes
// cleanly: the magic's view, going after the board's, spawns no blast from a pool already gone.
TEST_F(PowerPieceViewsTest, ClosingTheBoardViewMidActivationSpawnsNothing) {
    ASSERT_TRUE(s.Settle());
    s.ClickAt(MagicAt);
    for (int i = 0; i < 5; ++i)
        s.Frame();
    int ends = 0;
    auto endSubscription = magic->OnMagicAnimationEnd.Subscribe([&ends] { ++ends; });
    // Guards the test's meaning: with no end seen after five frames, the one counted further down
    // can only come from the destruction.
    ASSERT_EQ(ends, 0) << "the activation still runs";
    // Destroys the tree before returning, so the end signal has been raised by the time of the
    // check below. An ordinary deferred destroy would leave that to a later frame.
    Engine::Object::DestroyImmediate(s.root);
    // These pointers led into the tree just destroyed; cleared, they read as null and not as dead
    // objects.
    s.root = nullptr;
    s.visualBoard = nullptr;
    magicView = nullptr;
    magic = nullptr;
    EXPECT_EQ(ends, 1) << "the activation ended with the view, where its blast was spawned";
}

TEST_F(PowerPieceViewsTest, ASuperMagicRebindsToItsOwnRecordsAndPlaysEachPatternOnce) {
    IPiece* piece = magicView->Piece();
    // The view was bound while the piece was still a normal magic. The new state shows in the
    // view's choice of settings only after the Bind calls below.
    piece->States().AddState(std::make_shared<SuperMagicState>());
    auto* feedback = magicView->gameObject()->GetComponent<VisualMagicHapticFeedback>();
    auto* magicSounds = magicView->gameObject()->GetComponent<MagicSoundReactions>();
    ASSERT_NE(feedback, nullptr);
    ASSERT_NE(magicSounds, nullptr);
    // Bound twice, as a pooled view is: the second binding must not hear the tap twice.
    for (VisualComponent* part :
         {static_cast<VisualComponent*>(magic), static_cast<VisualComponent*>(feedback),
          static_cast<VisualComponent*>(magicSounds)}) {
        part->Bind();
        part->Bind();
    }
    EXPECT_EQ(magic->ActiveSettings(), &magic->superMagicSettings);
    // Binding to the super records also has to put the normal skeleton away, or both would be
    // drawn on the same piece.
    EXPECT_TRUE(magic->normalMagicSettings.spine->gameObject()->activeSelf() == false);
    ASSERT_TRUE(s.Settle());
    s.ClickAt(MagicAt);
    ASSERT_TRUE(s.Settle());
    EXPECT_EQ(HapticsNamed("SuperMagicClicked").size(), 1u);
    EXPECT_TRUE(HapticsNamed("MagicClicked").empty());
    EXPECT_EQ(HapticsNamed("SuperMagicFlaskEnd").size(), 1u);
    // The recorder would have caught "Magic_Activate" too, so this exact list shows that the super
    // sound replaces the normal one, and that two bindings still give one sound.
    EXPECT_EQ(sounds->played, (std::vector<std::string>{"SuperMagic_Activate"}));
}

TEST_F(PowerPieceViewsTest, ATappedRocketLaunchesItsHeadsAndHidesItsBody) {
    Engine::Skeletal::SkeletonAnimation* spine = rocket->spine.get();
    ASSERT_NE(spine, nullptr);
    TrackLog track(*spine);
    EXPECT_EQ(rocket->RocketDirection(), VisualRocket::Direction::Horizontal);
    // Horizontal is the body's unturned pose; a vertical rocket turns it by 90 degrees about z.
    EXPECT_EQ(rocket->rocketBody->localEulerAngles().z, 0.0f);
    ASSERT_TRUE(s.Settle());
    for (int i = 0; i < 20; ++i)
        s.Frame();
    int launches = 0;
    auto subscription = rocket->OnPlayRocketHeadsAnimation.Subscribe([&launches] { ++launches; });
    s.ClickAt(RocketAt);
    ASSERT_TRUE(s.Settle());
    // The launch starts nothing new on track 0 of this skeleton. The heads are set off through
    // OnPlayRocketHeadsAnimation instead, and the body disappears by being scaled to zero.
    EXPECT_EQ(track.names, (std::vector<std::string>{"spawn", "idle"}));
    EXPECT_EQ(launches, 1);
    EXPECT_EQ(rocket->rocketBody->localScale(), Engine::Vector3(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(HapticsNamed("RocketClicked").size(), 1u);
    EXPECT_TRUE(HapticsNamed("RocketLaunch").empty()) << "a tapped rocket plays only its tap pattern";
}

TEST_F(PowerPieceViewsTest, AVerticalRocketLiesTurnedAndPicksItsMergeRows) {
    auto* line = rocketView->Piece()->GetState<LineAttackFormation::State>();
    ASSERT_NE(line, nullptr);
    // Set before Bind, which is what applies the vertical position and scale to the skeleton.
    rocket->spineVerticalLocalPosition = {0.0f, 0.25f, 0.0f};
    rocket->spineVerticalLocalScale = {0.8f, 0.8f, 1.0f};
    line->SetDirection(LineAttackFormation::Direction::Vertical);
    rocket->Bind();
    EXPECT_NEAR(rocket->rocketBody->localEulerAngles().z, 90.0f, 1e-3f);
    EXPECT_EQ(rocket->spine->transform()->localPosition(), Engine::Vector3(0.0f, 0.25f, 0.0f));
    EXPECT_EQ(rocket->spine->transform()->localScale(), Engine::Vector3(0.8f, 0.8f, 1.0f));

    using D = VisualRocket::Direction;
    // Invented names, each different, so that a wrong row shows up by name in the table below.
    rocket->rrMergeVerticalVVAnimation = "VV";
    rocket->rrMergeVerticalHVAnimation = "VHV";
    rocket->rrMergeVerticalHHAnimation = "VHH";
    rocket->rrMergeHorizontalVVAnimation = "HVV";
    rocket->rrMergeHorizontalHVAnimation = "HHV";
    rocket->rrMergeHorizontalHHAnimation = "HHH";
    struct Case {
        D own;
        bool isVertical;
        D other;
        const char* name;
    };
    // The eight cases are every mix of own direction, merge axis and other direction. A mixed pair
    // picks the same row whichever rocket is which: on the vertical axis, Vertical with Horizontal
    // and Horizontal with Vertical both give "VHV".
    const Case cases[] = {
        {D::Vertical, true, D::Vertical, "VV"},     {D::Vertical, true, D::Horizontal, "VHV"},
        {D::Horizontal, true, D::Vertical, "VHV"},  {D::Horizontal, true, D::Horizontal, "VHH"},
        {D::Vertical, false, D::Vertical, "HVV"},   {D::Vertical, false, D::Horizontal, "HHV"},
        {D::Horizontal, false, D::Vertical, "HHV"}, {D::Horizontal, false, D::Horizontal, "HHH"}};
    for (const Case& c : cases) {
        // No Bind follows, so the name has to come from the piece's state at the time of the call
        // and not from a direction kept at binding.
        line->SetDirection(c.own);
        EXPECT_EQ(rocket->GetRocketRocketMergeAnimName(c.isVertical, c.other), c.name)
            << static_cast<int>(c.own) << c.isVertical << static_cast<int>(c.other);
    }
    line->SetDirection(D::Horizontal);
    rocket->rrMergeHorizontalHHDuration = 0.8f;
    rocket->mergeAnimationSpeed = 2.0f;
    rocket->mergeAnimationEndDelay = 0.1f;
    // The speed divides the raw length and the end delay is added afterwards, unscaled: 0.8 / 2 +
    // 0.1 = 0.5. Scaling the delay as well would give 0.45.
    EXPECT_FLOAT_EQ(rocket->GetRocketRocketMergeAnimDuration(false, D::Horizontal), 0.5f);
}

TEST_F(PowerPieceViewsTest, TheTemplateFillsTheMergeLengthsFromItsSkeleton) {
    using D = VisualRocket::Direction;
    EXPECT_FLOAT_EQ(rocket->GetRocketRocketMergeRawDuration(true, D::Vertical), 0.45f)
        << "own Horizontal and other Vertical is the mixed row";
    EXPECT_FLOAT_EQ(rocket->GetRocketRocketMergeRawDuration(false, D::Horizontal), 0.4f);
    rocket->rrMergeHorizontalHHAnimation = "missing";
    // The lengths are stored, so a changed animation name counts only after this call. A name the
    // skeleton lacks gives 0 in place of the 0.4 held before.
    rocket->SyncMergeDurationsFromSpine();
    EXPECT_EQ(rocket->GetRocketRocketMergeRawDuration(false, D::Horizontal), 0.0f);
}

TEST_F(PowerPieceViewsTest, ABombSetOffByARocketExplodesAndPlaysItsUntappedPattern) {
    VisualPiece* bombView = s.visualBoard->TryGetVisualPiece(BombAt);
    ASSERT_NE(bombView, nullptr);
    auto* bomb = bombView->gameObject()->GetComponent<VisualBomb>();
    ASSERT_NE(bomb, nullptr);
    ASSERT_NE(bomb->BombEffects(), nullptr);
    const VisualBombEffects& effects = *bomb->BombEffects();
    const auto pool = world.poolsCache->GetOrCreate(GameBoardPoolIds::BOARD_EFFECTS_ID, nullptr);
    ASSERT_NE(pool, nullptr);
    // Each effect the bomb can show must already have an instance in the board's effect pool, so
    // that its first use does not have to create one in the middle of play.
    for (const Engine::GameObject* effect : {bomb->spawnEffect, effects.endEffect, effects.endEffectFromMagic,
                                             effects.endEffectLarge, effects.mergeSpinEffect}) {
        ASSERT_NE(effect, nullptr);
        EXPECT_GE(pool->GetAmountOfPrefabInstancesInPool(effect), 1)
            << effect->name() << ": ready before the bomb first needs it";
    }
    TrackLog track(*bomb->Spine());
    EXPECT_TRUE(bomb->UnbreakableRunning());
    // Binding during the spawn leaves it running, unlike the propeller, whose spawn starts over
    // when it is bound again.
    bomb->Bind();
    EXPECT_EQ(track.names, (std::vector<std::string>{"spawn"})) << "a new binding cannot cut the spawn";
    ASSERT_TRUE(s.Settle());
    for (int i = 0; i < 25; ++i)
        s.Frame();
    EXPECT_FALSE(bomb->UnbreakableRunning());
    EXPECT_EQ(track.names, (std::vector<std::string>{"spawn", "idle"}));

    int explosions = 0;
    // Counted at the moment the death sequence starts, because the explosion may be over once the
    // board has settled. If the bomb does not die, explosions stays 0 and the last check fails.
    auto death = bombView->Piece()->DeathSequenceStarted().Subscribe(
        [&] { explosions = ActiveEffects(*s.root->transform(), "BlowApart"); });
    const int before = ActiveEffects(*s.root->transform(), "BlowApart");
    // The rocket at {4, 2} and the bomb at {1, 2} share row 2, and the rocket lies horizontal, so
    // its line runs through the bomb.
    s.ClickAt(RocketAt);
    ASSERT_TRUE(s.Settle());
    EXPECT_EQ(HapticsNamed("BombExplosion").size(), 1u) << "the bomb was set off, not tapped";
    EXPECT_TRUE(HapticsNamed("BombClicked").empty());
    EXPECT_EQ(HapticsNamed("RocketClicked").size(), 1u);
    EXPECT_GT(explosions, before) << "the bomb's explosion shows as it dies";
}

TEST_F(PowerPieceViewsTest, BombMergeLengthsComeFromItsSkeleton) {
    VisualPiece* bombView = s.visualBoard->TryGetVisualPiece(BombAt);
    ASSERT_NE(bombView, nullptr);
    auto* bomb = bombView->gameObject()->GetComponent<VisualBomb>();
    using D = VisualBomb::Direction;
    EXPECT_EQ(bomb->GetBombBombMergeAnimName(true), "bbMergeV");
    // The first letter after "brMerge" is the merge axis and the second the rocket's direction:
    // true with Horizontal gives "VH", false with Vertical gives "HV".
    EXPECT_EQ(bomb->GetBombRocketMergeAnimName(true, D::Horizontal), "brMergeVH");
    EXPECT_EQ(bomb->GetBombRocketMergeAnimName(false, D::Vertical), "brMergeHV");
    EXPECT_FLOAT_EQ(bomb->GetBombBombMergeRawDuration(true), 0.55f);
    // The raw horizontal length of 0.5 plus the default end delay of 0.05. With the speed set to 2
    // and the delay to 0 further down, 0.8 becomes 0.8 / 2 = 0.4.
    EXPECT_FLOAT_EQ(bomb->GetBombBombMergeAnimDuration(false), 0.5f + 0.05f);
    bomb->mergeAnimationSpeed = 2.0f;
    bomb->mergeAnimationEndDelay = 0.0f;
    EXPECT_FLOAT_EQ(bomb->GetAnimDuration(0.8f), 0.4f);

    // Switched on first so that HidePiece has something to hide. RevealPiece brings back the main
    // fuse alone, so a merge that needs the others has to call this again.
    bomb->SetMergeFusesActive(true);
    bomb->HidePiece();
    EXPECT_FALSE(bomb->fuseParticleMergeAnim1->activeSelf()) << "hiding hides the merge fuses too";
    bomb->RevealPiece();
    EXPECT_TRUE(bomb->fuseParticleMain->activeSelf());
    EXPECT_FALSE(bomb->fuseParticleMergeAnim2->activeSelf()) << "revealing never shows them";
}

TEST_F(PowerPieceViewsTest, APropellerBoundTwiceHoldsOneDepthOffset) {
    VisualPiece* view = s.visualBoard->TryGetVisualPiece(PropellerAt);
    ASSERT_NE(view, nullptr);
    auto* propeller = view->gameObject()->GetComponent<PropellerVisual>();
    ASSERT_NE(propeller, nullptr);
    ASSERT_NE(propeller->DepthOffsetProvider(), nullptr);
    TrackLog track(*propeller->spine);
    ASSERT_TRUE(s.Settle());
    s.Frame();
    // Read with the first binding's offset already applied; a second offset added by the binding
    // below would move the view away from this depth.
    const float z = view->transform()->localPosition().z;
    // Bind together with WasCreated repeats what a view goes through when it is taken into use
    // again, without its first registration having been undone.
    propeller->Bind();
    view->WasCreated.Raise();
    for (int i = 0; i < 25; ++i)
        s.Frame();
    // The first "spawn" was playing when the log was made, the second comes from the new binding,
    // and the idle follows within the 25 frames.
    EXPECT_EQ(track.names, (std::vector<std::string>{"spawn", "spawn", "idle"}))
        << "a new binding restarts the spawn";
    // The accessor hands out a pointer to const while the query takes a plain one, hence the cast;
    // only the provider's identity matters to the question.
    EXPECT_TRUE(view->PositioningStrategy()->HasRegisteredDepthOffsetProvider(
        const_cast<PropellerVisual::PropellerDepthOffsetProvider*>(propeller->DepthOffsetProvider())));
    EXPECT_FLOAT_EQ(view->transform()->localPosition().z, z) << "the offset is added once, not twice";
}

TEST_F(PowerPieceViewsTest, APropellersSeekersFlyLandAndGiveTheirEffectLocksBack) {
    ASSERT_TRUE(s.Settle());
    auto* fireworks = s.root->GetComponent<VisualFireworksSystem>();
    ASSERT_NE(fireworks, nullptr) << "the visual board template carries the fireworks budget";
    ASSERT_NE(fireworks->FireworksVFXSystem(), nullptr);
    std::vector<IPiece*> seekers;
    // Subscribed before the click so that no seeker is missed. The pointers are only counted later
    // and not followed, since the seekers are gone from the board by then.
    auto added = s.board->Pieces().PieceAdded().Subscribe([&seekers](IPiece* piece) {
        if (piece->Definition().Id() == "PropellerSeeker") seekers.push_back(piece);
    });
    std::size_t mostLocks = 0;
    bool sawFlight = false;
    s.ClickAt(PropellerAt);
    // Stepped frame by frame because locks and flights can be seen only while the seekers are
    // under way. The limit of 400 ends the loop on a board that does not settle, and the Settle
    // check after it then reports that.
    for (int i = 0; i < 400 && !s.Settled(); ++i) {
        s.Frame();
        mostLocks = std::max(mostLocks, fireworks->FireworksVFXSystem()->LocksHeld());
        for (VisualPiece* view : s.visualBoard->IterateVisualPieces())
            if (auto* seeker = view->gameObject()->GetComponent<VisualSeeker>(); seeker && seeker->IsFlying())
                sawFlight = true;
    }
    ASSERT_TRUE(s.Settle());
    ASSERT_FALSE(seekers.empty());
    EXPECT_TRUE(sawFlight);
    // The peak equals the number of seekers, so they held their locks at the same time and none
    // was refused; the next check shows that each lock came back.
    EXPECT_EQ(mostLocks, seekers.size()) << "every seeker got its effects";
    EXPECT_EQ(fireworks->FireworksVFXSystem()->LocksHeld(), 0u);
    EXPECT_EQ(HapticsNamed("PropellerSeekerImpact").size(), seekers.size());
}

TEST(VisualSeekerTest, LaunchSlotsWrapAndDirectionsTurnFromUp) {
    // The slot is the index modulo the number of slots: 5 of 4 wraps to 1, while 3 of 4 stays 3.
    // With no slots there is nothing to divide by, so the result is empty.
    EXPECT_EQ(VisualSeekerSprites::SlotFor(5, 4), std::optional<std::size_t>(1));
    EXPECT_EQ(VisualSeekerSprites::SlotFor(3, 4), std::optional<std::size_t>(3));
    EXPECT_EQ(VisualSeekerSprites::SlotFor(2, 0), std::nullopt) << "no slots: no launch offset";
    // Angles are measured from up and grow counter-clockwise, so pointing right is a quarter turn
    // the other way, -90.
    EXPECT_FLOAT_EQ(VisualSeekerRotator::AngleFor({1.0f, 0.0f}), -90.0f);
    EXPECT_FLOAT_EQ(VisualSeekerRotator::AngleFor({0.0f, 1.0f}), 0.0f);
}

TEST(PropellerSeekerVisualsTest, OnlyBombsAndRocketsHaveCarryAnimations) {
    using P = PropellerSeekerVisuals::PayloadVisual;
    using D = LineAttackFormation::Direction;
    // Starts on a value other than the first one expected, so the Bomb below must have been
    // written by the call. Callers have to look at the returned bool before they use the payload.
    P payload = P::RocketV;
    EXPECT_TRUE(PropellerSeekerVisuals::TryResolvePayloadVisual("b", D::Horizontal, payload));
    EXPECT_EQ(payload, P::Bomb);
    EXPECT_TRUE(PropellerSeekerVisuals::TryResolvePayloadVisual("h", D::Horizontal, payload));
    EXPECT_EQ(payload, P::RocketH);
    EXPECT_TRUE(PropellerSeekerVisuals::TryResolvePayloadVisual("h", D::Vertical, payload));
    EXPECT_EQ(payload, P::RocketV);
    EXPECT_FALSE(PropellerSeekerVisuals::TryResolvePayloadVisual("m", D::Vertical, payload));
}

TEST(VisualFireworksVFXSystemTest, AtMost46SeekersHoldALock) {
    VisualFireworksVFXSystem budget(nullptr);
    // Seekers are told apart by their state's address alone.
    std::vector<char> seekers(48);
    // The pointers serve as keys and are not followed. 48 chars give 48 different addresses, which
    // hold as long as the vector is not resized.
    const auto state = [&seekers](std::size_t i) {
        return reinterpret_cast<const SeekerPropellerMovementState*>(&seekers[i]);
    };
    // 47 states ask, 0 to 46. The first 46 are granted, so state 45 holds the last lock and state
    // 46 is refused, which also costs it its trail effect below.
    for (std::size_t i = 0; i < 47; ++i)
        budget.SetVFXLock(state(i));
    EXPECT_EQ(budget.LocksHeld(), 46u);
    EXPECT_TRUE(budget.HaveVFXLock(state(45)));
    EXPECT_FALSE(budget.HaveVFXLock(state(46)));
    EXPECT_EQ(budget.SpawnSeekerTrailEffect(nullptr, {}, 0, nullptr, state(46)), nullptr);
    budget.ReleaseVFXLock(state(47));
    EXPECT_EQ(budget.LocksHeld(), 46u) << "releasing a lock not held changes nothing";
    // Gives one lock back first, bringing the count from 46 to 45, so that state 1's second
    // request does not meet a full budget.
    budget.ReleaseVFXLock(state(0));
    budget.SetVFXLock(state(1));
    budget.ReleaseVFXLock(state(1));
    EXPECT_TRUE(budget.HaveVFXLock(state(1))) << "a state locked twice holds one lock after one release";
}

TEST(VisualFireworksVFXSystemTest, BoxBurstsAreCountedForHalfASecond) {
    Engine::Player player;
    Fibers::FiberCtrl::AttachTo(player); // each burst's countdown runs on the controller
    VisualFireworksVFXSystem budget(nullptr);
    // 22 bursts with no time passing between them, so they all fall into the same window and the
    // counter stops at 21.
    for (int i = 0; i < 22; ++i)
        budget.SpawnBoxEffect({}, {}, 7u, 0);
    EXPECT_EQ(budget.SpawnedBoxEffectsCounter(), 21)
        << "the 22nd burst in the window is dropped, not counted";
    // 30 steps of 0.02 make 0.6 seconds, just past the half second, so each countdown has run out
    // and a new burst is counted from 0 again.
    for (int i = 0; i < 30; ++i)
        player.Step(0.02);
    EXPECT_EQ(budget.SpawnedBoxEffectsCounter(), 0);
    budget.SpawnBoxEffect({}, {}, 7u, 0);
    EXPECT_EQ(budget.SpawnedBoxEffectsCounter(), 1);
    // The player is local to this test, so the controller has to let go of it before it is
    // destroyed.
    Fibers::FiberCtrl::Detach();
}

TEST(VisualMagicTest, MeshRaysAreStaggeredWithinTheAttack) {
    struct Case {
        float attackTime;
        std::size_t count;
        float stagger;
    };
    // The time left after the 0.1 flight is shared among the rays, with 0.01 as the upper limit.
    // For 0.5 and 4 rays the share is 0.4 / 4 = 0.1, cut to 0.01; for 0.12 it is 0.02 / 4 = 0.005
    // and stays. No rays gives 0 and avoids the division.
    const Case cases[] = {{0.5f, 4, 0.01f}, {0.12f, 4, 0.005f}, {0.5f, 0, 0.0f}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(VisualMagic::RayStagger(c.attackTime, 0.1f, 0.01f, c.count), c.stagger)
            << c.attackTime;
}

} // namespace
} // namespace PowerPieceViewsTest
