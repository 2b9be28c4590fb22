/*
 * Builds the rocket, bomb, magic and propeller pieces, the seeker a propeller launches, and the
 * systems that show power combos and boosters, all in code with placeholder sprites. Each builder
 * is handed a root object, hangs child nodes below it, adds components and fills in their
 * settings. MakeSkeleton turns a look and a list of tracks into a small skeleton, which the piece
 * builders keep in statics so that instances of a piece share one asset. Track lists and settings
 * meet only through animation names, so both must spell them alike. Effects are looked up by path,
 * so templates must be registered before the builders run.
 */
#include "board/visuals/placeholder_art/PowerPieceTemplates.h"

#include "board/visuals/board/PrewarmPoolInstances.h"
#include "board/visuals/board/VisualBoard.h"
#include "board/visuals/board/VisualPiece.h"
#include "board/visuals/boosters/VisualBoosters.h"
#include "board/visuals/catalogue/VisualPieceCollection.h"
#include "board/visuals/combos/PowerComboVisuals.h"
#include "board/visuals/piece_motion/PieceMotionVisuals.h"
#include "board/visuals/placeholder_art/BoardEffectTemplates.h"
#include "board/visuals/placeholder_art/BoosterViewTemplates.h"
#include "board/visuals/placeholder_art/ElementViewTemplates.h"
#include "board/visuals/placeholder_art/PlaceholderPieceArt.h"
#include "board/visuals/power_pieces/PowerPieceFeedback.h"
#include "board/visuals/power_pieces/PropellerVisual.h"
#include "board/visuals/power_pieces/VisualBomb.h"
#include "board/visuals/power_pieces/VisualMagic.h"
#include "board/visuals/power_pieces/VisualRocket.h"
#include "board/visuals/seeker_view/SeekerViews.h"
#include "foundation/audio/SoundAsset.h"
#include "platform/engine/animation/SkeletonBehaviour.h"
#include "platform/engine/animation/SkeletonData.h"
#include "platform/engine/animation/SkeletonDataAsset.h"
#include "platform/engine/core/ComponentTypes.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/render/SpriteAtlas.h"
#include "services/platform/haptics/HapticFeedbackAssets.h"

#include <map>

namespace BoardEngine::PowerPieceTemplates {

namespace {

namespace Haptics = KorvaneModules::HapticFeedback;
using Engine::Skeletal::Animation;
using Engine::Skeletal::BoneTimeline;

// A path with no template gives null instead of a failed load, so an effect slot filled from here
// can be empty. The lookup happens at the moment of the call: a template registered later does not
// reach a piece that is already built.
const Engine::GameObject* Effect(const char* path) {
    return Engine::ObjectTemplates::Contains(path) ? Engine::ObjectTemplates::Load(path) : nullptr;
}

// Adds `perPiece` instances of the effect for each piece a level starts with, while the pool holds
// fewer than `cap`.
void PrewarmEffect(PrewarmPoolInstances& prewarm, const char* path, std::int32_t perPiece, std::int32_t cap) {
    // The template is looked up now, while the piece is built, not when the pool fills. For the
    // rocket's heads, 2 a piece with a cap of 30, ten rockets ask for 20; fifteen bring the pool
    // to 30 and a sixteenth adds nothing.
    prewarm.effectsToPrewarm.push_back({{Effect(path), perPiece, cap}});
}

// The generated tones of the clip database that these views play, by name.
const std::map<std::string, std::string>& ToneGuids() {
    // Filled on the first call and only read after that. The keys are the exact names handed to
    // Tone, so a new sound needs its row here before a builder can use it.
    static const std::map<std::string, std::string> guids{
        {"Magic_Spawn", "ba586ff3d7b6f8fbcdbdbe0b3ef3dc32"},
        {"Magic_Activate", "d9a50f349f268636741c371acc3ec1bc"},
        {"SuperMagic_Spawn", "bf585244bb83176528e5119636a2e756"},
        {"SuperMagic_Activate", "782a92d46b57fc9d5ef08eef98b884ca"},
        {"Seeker_Launch", "4d683e257e1b68e0d2e1979b344c3be5"},
        {"Seeker_Explosion", "5f11ec6eeb1f721e8bc53d2df7f140a8"},
        {"Combo_Bombs", "ae4da9a8ac0dff791e33edc73e5cfd3e"},
        {"Combo_BombRocket", "be0f5fe93b8503b17f8eaf83b37d48ea"},
        {"Combo_BombRockets", "509af74b95ed9cf62ab2eb08daf3169a"},
        {"Combo_Rockets", "c4c3e8bb1126f4f9a37697a358c06756"},
        {"Combo_Magics", "fc1ae833615dda4bc9c392660859ddb1"},
        {"Combo_MagicsBlast", "675e96891278bcc8a8ab7db292e6f1d8"},
        {"Combo_SuperMagics", "4b142a03f6863363eefd06687f0f9024"},
        {"Combo_SuperMagicsBlast", "e497350ede7dc59de48441de5a4c8444"},
        {"Combo_MagicBomb", "ea3d9c248f9566de92e095ff31d75984"},
        {"Combo_SuperMagicBomb", "c7dcfdfff2e2bc526b7a2bc29f342e5e"},
        {"Combo_MagicRocket", "3c622ed517d48b6ba2b6c9cbf90c3968"},
        {"Combo_SuperMagicRocket", "834b068da8d813c1f54df3a6acda64ce"},
        {"Combo_PropellerCarry", "d38fef2f9064ffd3f250f08675686c96"},
    };
    return guids;
}

// Makes a new asset on each call, so two pieces playing the same tone hold separate objects with
// the same clip.
std::shared_ptr<const AudioCore::SoundEffectAsset> Tone(const char* name) {
    auto sound = std::make_shared<AudioCore::SoundEffectAsset>();
    sound->name = name;
    // at() throws std::out_of_range for a name without a row, so a misspelt tone stops the build
    // of the piece instead of leaving it silent.
    sound->audioData.push_back({ToneGuids().at(name), 1.0f, 1.0f});
    sound->cooldown = 0.05f;
    return sound;
}

// Wraps a single haptic type in a one-step sequence, because the feedback components take
// sequences rather than bare types.
HapticSequence Pattern(const char* id, Haptics::HapticFeedbackType type) {
    return std::make_shared<Haptics::HapticFeedbackSequence>(
        id, std::vector<Haptics::HapticFeedbackSequenceStep>{
                Haptics::HapticFeedbackSequenceStep::SetHapticFeedback(type)});
}

// The local position is zeroed after the object has its parent, so the child sits exactly on the
// parent wherever that stands. Callers keep plain references and pointers to it and never free it.
Engine::GameObject& Child(Engine::GameObject& parent, const char* name) {
    Engine::GameObject* child = Engine::GameObject::Create(name, parent.transform());
    child->transform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
    return *child;
}

// The asset is shared, while the component is the object's own, so each instance plays its
// animations at its own pace.
Engine::Skeletal::SkeletonAnimation* AddSkeleton(Engine::GameObject& object,
                                                 std::shared_ptr<Engine::Skeletal::SkeletonDataAsset> asset) {
    auto* skeleton = object.AddComponent<Engine::Skeletal::SkeletonAnimation>();
    skeleton->SetSkeletonDataAsset(std::move(asset));
    // Comes after the asset is set, since the skeleton is set up from it. The rocket and bomb
    // builders rely on a ready skeleton when they sync their merge durations.
    skeleton->Initialize();
    return skeleton;
}

// Each row is a name, a length in seconds and a list of events, here empty. The nine names are the
// ones MagicSettings hands to the view, and both the normal and the super skeleton are built from
// this one list.
const std::vector<AnimationTrack>& MagicAnimations() {
    static const std::vector<AnimationTrack> animations{
        {"spawn", 0.4f, {}}, {"idle", 1.2f, {}},        {"activate", 0.3f, {}},
        {"cycle", 0.5f, {}}, {"end", 0.2f, {}},         {"fail", 0.3f, {}},
        {"combo", 0.6f, {}}, {"secondCycle", 0.4f, {}}, {"comboFinal", 0.5f, {}}};
    return animations;
}

// In the brMerge names the first letter is the direction of the merge and the second the direction
// the rocket points, as the assignments in BuildBomb show: brMergeVH is a vertical merge with a
// horizontal rocket.
const std::vector<AnimationTrack>& BombAnimations() {
    static const std::vector<AnimationTrack> animations{
        {"spawn", 0.35f, {}},    {"idle", 1.6f, {}},      {"bbMergeV", 0.55f, {}}, {"bbMergeH", 0.5f, {}},
        {"brMergeVV", 0.6f, {}}, {"brMergeVH", 0.6f, {}}, {"brMergeHV", 0.6f, {}}, {"brMergeHH", 0.6f, {}}};
    return animations;
}

// Two tracks are enough here: the flight belongs to the seeker, a separate piece with its own
// skeleton and track list.
const std::vector<AnimationTrack>& PropellerAnimations() {
    static const std::vector<AnimationTrack> animations{{"spawn", 0.3f, {}}, {"idle", 0.8f, {}}};
    return animations;
}

// Each cargo has a short take track and a longer fly track, 0.25 and 0.4 seconds; the plain fly
// track is for a seeker that carries nothing. PropellerSeekerVisuals is given all seven names.
const std::vector<AnimationTrack>& SeekerAnimations() {
    static const std::vector<AnimationTrack> animations{{"fly", 0.4f, {}},        {"bombTake", 0.25f, {}},
                                                        {"bombFly", 0.4f, {}},    {"rocketHTake", 0.25f, {}},
                                                        {"rocketHFly", 0.4f, {}}, {"rocketVTake", 0.25f, {}},
                                                        {"rocketVFly", 0.4f, {}}};
    return animations;
}

// The merge tracks cover the pairs of rocket directions: both vertical, one of each, both
// horizontal. BuildRocket uses the three for vertical and horizontal merges alike.
const std::vector<AnimationTrack>& RocketAnimations() {
    static const std::vector<AnimationTrack> animations{{"spawn", 0.3f, {}},
                                                        {"idle", 1.4f, {}},
                                                        {"mergeVV", 0.5f, {}},
                                                        {"mergeHV", 0.45f, {}},
                                                        {"mergeHH", 0.4f, {}}};
    return animations;
}

// One skin per colour of normal pieces and a colourless one for the magic+magic combo.
const std::shared_ptr<Engine::Skeletal::SkeletonDataAsset>& MagicSkeleton(bool super) {
    // The normal and super skeletons differ in their name and in the glyph, which becomes "S" for
    // the super one. Everything else, skins and tracks included, comes from the same code, so a
    // change here reaches both.
    static const auto make = [](bool isSuper) {
        PlaceholderArt::PieceLook look = PlaceholderArt::LookOf("m");
        if (isSuper) look.glyph = "S";
        std::vector<std::pair<std::string, PlaceholderArt::PieceLook>> skins;
        for (const PlaceholderArt::NormalColour& colour : PlaceholderArt::NormalColours()) {
            PlaceholderArt::PieceLook tinted = look;
            // Only the letter takes the colour; the body keeps its own fill, so a magic stays
            // recognisable as the same piece in each skin.
            tinted.glyphColor = colour.fill;
            skins.emplace_back(colour.name, tinted);
        }
        // Keeps the untinted look, with the glyph colour the piece has by default. MagicSettings
        // ties this skin to MatchColors::None, so the name must stay the same in both places.
        skins.emplace_back("none", look);
        return MakeSkeleton(isSuper ? "SuperMagic" : "Magic", look, MagicAnimations(), skins);
    };
    // Both skeletons are built on the first call, whichever one is asked for, and live until the
    // program ends. That is what makes it fine to return a reference.
    static const auto normal = make(false);
    static const auto superMagic = make(true);
    return super ? superMagic : normal;
}

// Gives the normal and the super form the same names and effects; only the skeleton passed in
// differs. A setting that should differ between the two has to be changed by the caller after this
// returns.
VisualMagicSettings MagicSettings(Engine::Skeletal::SkeletonAnimation* spine) {
    VisualMagicSettings settings;
    settings.spine = spine;
    settings.spawnAnimationName = "spawn";
    settings.idleAnimationName = "idle";
    settings.comboAnimationName = "combo";
    settings.activateAnimationName = "activate";
    settings.cycleAnimationName = "cycle";
    settings.secondCycleAnimationName = "secondCycle";
    settings.endAnimationName = "end";
    settings.failAnimationName = "fail";
    settings.comboFinalAttackAfterMultiple = "comboFinal";
    // Walks the same colour list as MagicSkeleton, so each colour points to a skin that exists. A
    // colour added to NormalColours turns up in both without a change here.
    for (const PlaceholderArt::NormalColour& colour : PlaceholderArt::NormalColours())
        settings.skins.push_back({colour.colors, colour.name});
    settings.skins.push_back({MatchColors::None, "none"});
    settings.spawnEffect = Effect(BoardEffectTemplates::AnimationPop);
    settings.chargeEffect = Effect(BoardEffectTemplates::ColorableParticles);
    settings.blastEffect = Effect(BoardEffectTemplates::BlowApart);
    settings.shockwaveEffect = Effect(BoardEffectTemplates::Shockwave);
    settings.shockwaveComboEffect = Effect(BoardEffectTemplates::Shockwave);
    settings.magicSpinEffect = Effect(BoardEffectTemplates::Particles);
    settings.magicToMagicBlastEffect = Effect(BoardEffectTemplates::BlowApart);
    settings.magicToMagicComboChargeEffect = Effect(BoardEffectTemplates::ColorableParticles);
    settings.magicToMagicComboFinalEffect = Effect(BoardEffectTemplates::Shockwave);
    return settings;
}

// The prefix keeps the ids of the two forms apart: "Super" gives "SuperMagicClicked",
// "SuperMagicRay" and so on. The result is filled by position, so the four patterns must stay in
// the order of the struct's fields.
VisualMagicHapticsSettings MagicHaptics(const char* prefix) {
    const std::string p(prefix);
    return {Pattern((p + "MagicClicked").c_str(), Haptics::HapticFeedbackType::Medium),
            Pattern((p + "MagicRay").c_str(), Haptics::HapticFeedbackType::Light),
            Pattern((p + "MagicFlaskEnd").c_str(), Haptics::HapticFeedbackType::Heavy),
            Pattern((p + "MagicChainReaction").c_str(), Haptics::HapticFeedbackType::Medium)};
}

// The common start of the four power pieces. It returns the graphics node, and the builders hang
// the visible parts below that node, so whatever the drop does to graphics carries them along
// while the root stays where the board put it.
Engine::GameObject& PowerPieceRoot(Engine::GameObject& root, const char* id, bool magic) {
    root.AddComponent<VisualPiece>(id);
    Engine::GameObject& graphics = Child(root, "graphics");
    // A glow that swells where the group merged into the piece.
    root.AddComponent<VisualMergeSpawnBusyState>()->spawnEffect =
        Effect(BoardEffectTemplates::ScaledParticles);
    // A magic gets its own drop component, which takes the node to animate in a differently named
    // field. Either way the piece ends up with one drop component acting on graphics.
    if (magic)
        root.AddComponent<VisualSpawnDropForMagic>()->newBehaviourAnimationTransform = graphics.transform();
    else
        root.AddComponent<VisualSpawnDrop>()->animationTransform = graphics.transform();
    return graphics;
}

} // namespace

// Makes the smallest skeleton that can play the tracks: one body bone carrying one sprite, which
// the skins swap and the tracks scale. With no skins passed, as for the rocket, the bomb, the
// propeller and the seeker, the default look is the only one.
std::shared_ptr<Engine::Skeletal::SkeletonDataAsset>
MakeSkeleton(const std::string& name, const PlaceholderArt::PieceLook& look,
             const std::vector<AnimationTrack>& animations,
             const std::vector<std::pair<std::string, PlaceholderArt::PieceLook>>& skins) {
    auto data = std::make_shared<Engine::Skeletal::SkeletonData>();
    data->Name = name;
    data->Bones.push_back({0, "root"});
    // The body hangs from bone 0 and takes all the movement, so the root bone keeps its scale and
    // the object's own transform is left alone. The slot below and the pulse further down refer to
    // this bone by its index, 1.
    data->Bones.push_back({1, "body", 0});
    // This name ties three things together: the slot's setup attachment, the sprite in the atlas
    // and the entry in the default skin. For the bomb it is "Bomb_default".
    const std::string setupAttachment = name + "_default";
    data->Slots.push_back({0, "body", 1, setupAttachment});
    auto atlas = std::make_shared<Engine::SpriteAtlas>();
    atlas->SetName(name);
    atlas->Add(PlaceholderArt::MakeSprite(look, setupAttachment));
    data->Skins.push_back({"default", {{0, setupAttachment}}});
    for (const auto& [skinName, skinLook] : skins) {
        // Built the same way as the default name, so skin "none" of "Magic" becomes "Magic_none".
        // A skin called "default" would collide with the one already added.
        const std::string attachment = name + "_" + skinName;
        atlas->Add(PlaceholderArt::MakeSprite(skinLook, attachment));
        data->Skins.push_back({skinName, {{0, attachment}}});
    }
    // Events are gathered over all the tracks before any animation is built. The animations keep
    // pointers into data->Events, and a later push_back could move the vector's elements and leave
    // those pointers dangling.
    std::map<std::string, std::size_t> eventIndex;
    for (const AnimationTrack& track : animations)
        for (const auto& event : track.events)
            if (eventIndex.emplace(event.first, data->Events.size()).second) {
                Engine::Skeletal::EventData definition;
                definition.Name = event.first;
                data->Events.push_back(std::move(definition));
            }
    for (const AnimationTrack& track : animations) {
        auto animation = std::make_shared<Animation>(track.name, track.duration);
        BoneTimeline pulse;
        pulse.Type = BoneTimeline::Kind::Scale;
        pulse.BoneIndex = 1;
        // A track that folds away shrinks the body to nothing at its end; the others return to
        // full size, so they can loop or hand over to another track without a jump.
        const float end = track.foldsAway ? 0.0f : 1.0f;
        // Starts at full size, swells to 1.12 halfway and ends at the value above. For the magic's
        // spawn of 0.4 seconds the keys fall at 0, 0.2 and 0.4.
        pulse.Keys = {{0.0f, 1.0f, 1.0f}, {track.duration * 0.5f, 1.12f, 1.12f}, {track.duration, end, end}};
        animation->AddTimeline(std::move(pulse));
        Engine::Skeletal::AttachmentTimeline shown;
        // The name is put together as for the skins, so a track can show only a look that was
        // passed in as a skin, or "default" for the basic one.
        if (!track.shows.empty()) shown.Keys.push_back({0.0f, name + "_" + track.shows, false});
        // Folding away starts from the piece's own look and leaves nothing.
        if (track.foldsAway) {
            // Without a look of its own to show, the track still needs a key at its start, so that
            // playing it again brings back the sprite its last key took away.
            if (track.shows.empty()) shown.Keys.push_back({0.0f, "", true});
            shown.Keys.push_back({track.duration, "", false});
        }
        // A track that neither shows a look nor folds away gets no attachment timeline, so it only
        // scales the body and leaves the current skin's sprite in place.
        if (!shown.Keys.empty()) animation->AddTimeline(std::move(shown));
        for (const auto& [eventName, time] : track.events) {
            Engine::Skeletal::Event event;
            // Points into the shared skeleton data, whose event list must not grow from here on.
            // The name was entered in the first pass over the same tracks, so at() finds it.
            event.Data = &data->Events[eventIndex.at(eventName)];
            event.Time = time;
            animation->AddEvent(event);
        }
        data->Animations.push_back(std::move(animation));
    }
    auto asset = std::make_shared<Engine::Skeletal::SkeletonDataAsset>(name, data);
    // The atlas is handed over once it holds the default sprite and one for each skin; after the
    // move the local pointer is empty.
    asset->SetAtlas(std::move(atlas));
    return asset;
}

// Both forms stand side by side under one bounce node, so a bounce moves whichever is showing. The
// effect pivot and the ray's start hang from the root instead and stay still while graphics or
// bounce is animated.
void BuildMagic(Engine::GameObject& root) {
    Engine::GameObject& graphics = PowerPieceRoot(root, "m", true);
    Engine::GameObject& bounce = Child(graphics, "bounce");
    Engine::GameObject& normal = Child(bounce, "magic");
    Engine::GameObject& super = Child(bounce, "superMagic");
    Engine::GameObject& pivot = Child(root, "effectPivot");
    Engine::GameObject& start = Child(root, "rayStart");
    auto* magic = root.AddComponent<VisualMagic>();
    magic->normalMagicSettings = MagicSettings(AddSkeleton(normal, MagicSkeleton(false)));
    magic->superMagicSettings = MagicSettings(AddSkeleton(super, MagicSkeleton(true)));
    // The normal form is the one the piece is set up with; the super form has its own node and
    // skeleton ready beside it.
    magic->initialSetup = normal.transform();
    magic->bouncePivot = bounce.transform();
    magic->effectPivot = pivot.transform();
    magic->startLocationPivot = start.transform();
    magic->magicRayEffect = Effect(BoardEffectTemplates::MagicRay);
    magic->magicComboShockwaveWaitTime = 0.2f;

    auto* sounds = root.AddComponent<MagicSoundReactions>();
    sounds->normalMagicSoundSettings = {Tone("Magic_Spawn"), Tone("Magic_Activate")};
    sounds->superMagicSoundSettings = {Tone("SuperMagic_Spawn"), Tone("SuperMagic_Activate")};
    auto* haptics = root.AddComponent<VisualMagicHapticFeedback>();
    // The feedback component is pointed at the view it follows, so the view has to be added first,
    // as it is above.
    haptics->visualMagic = magic;
    haptics->normalMagicSettings = MagicHaptics("");
    haptics->superMagicSettings = MagicHaptics("Super");
}

void BuildRocket(Engine::GameObject& root) {
    // Built for the first rocket and shared by later ones. Each still gets its own skeleton
    // component, so they animate independently.
    static const auto skeleton = MakeSkeleton("Rocket", PlaceholderArt::LookOf("h"), RocketAnimations());
    Engine::GameObject& graphics = PowerPieceRoot(root, "h", false);
    // A separate node between graphics and the skeleton, given to the view as the rocket's body,
    // so turning it does not interfere with the drop, which works on graphics.
    Engine::GameObject& body = Child(graphics, "body");
    Engine::GameObject& spineObject = Child(body, "rocket");
    auto* rocket = root.AddComponent<VisualRocket>();
    rocket->spine = AddSkeleton(spineObject, skeleton);
    rocket->rocketBody = body.transform();
    rocket->idleAnimationName = "idle";
    rocket->spawnAnimationName = "spawn";
    rocket->spawnEffect = Effect(BoardEffectTemplates::AnimationPop);
    rocket->headEffect = Effect(BoardEffectTemplates::FlyingRocketHead);
    rocket->explodeBoardEffect = Effect(BoardEffectTemplates::BlowApart);
    rocket->spinMergeEffect = Effect(BoardEffectTemplates::Particles);
    rocket->rotationDuration = 0.25f;
    // The curve's keys run from 0 to 1 rather than over the 0.25 seconds of the turn, and so do
    // those of the scale curve, which peaks at 1.2 halfway.
    rocket->rotationCurve = Engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    rocket->scaleRotationCurve = {{0.0f, 1.0f}, {0.5f, 1.2f}, {1.0f, 1.0f}};
    rocket->delayRocketBodyRemoval = 0.05f;
    rocket->spineVerticalLocalPosition = {0.0f, 0.0f, 0.0f};
    // Six settings share three tracks: only the directions of the two rockets choose the
    // animation, and the direction of the merge makes no difference.
    rocket->rrMergeVerticalVVAnimation = "mergeVV";
    rocket->rrMergeVerticalHVAnimation = "mergeHV";
    rocket->rrMergeVerticalHHAnimation = "mergeHH";
    rocket->rrMergeHorizontalVVAnimation = "mergeVV";
    rocket->rrMergeHorizontalHVAnimation = "mergeHV";
    rocket->rrMergeHorizontalHHAnimation = "mergeHH";
    rocket->mergeAnimationSpeed = 1.0f;
    rocket->mergeAnimationEndDelay = 0.05f;
    // Kept after the skeleton and the merge names are assigned, because the durations come from
    // those tracks. Changing a length in RocketAnimations then needs no second edit here.
    rocket->SyncMergeDurationsFromSpine();
    // Two heads and a burst a rocket, and the rockets of a board go off together.
    auto* prewarm = root.AddComponent<PrewarmPoolInstances>();
    PrewarmEffect(*prewarm, BoardEffectTemplates::FlyingRocketHead, 2, 30);
    // The bomb and the propeller ask for the same effect with the same cap of 24, so a change to
    // one of these caps should be weighed against the other two.
    PrewarmEffect(*prewarm, BoardEffectTemplates::BlowApart, 1, 24);

    auto* haptics = root.AddComponent<VisualRocketHapticFeedbacks>();
    haptics->visualRocket = rocket;
    haptics->clickedPowerUpFeedback = Pattern("RocketClicked", Haptics::HapticFeedbackType::Medium);
    haptics->magicComboRocketHeadHapticFeedback =
        Pattern("MagicComboRocketHead", Haptics::HapticFeedbackType::Light);
    haptics->regularRocketFeedback = Pattern("RocketLaunch", Haptics::HapticFeedbackType::Medium);
}

void BuildBomb(Engine::GameObject& root) {
    static const auto skeleton = MakeSkeleton("Bomb", PlaceholderArt::LookOf("b"), BombAnimations());
    Engine::GameObject& graphics = PowerPieceRoot(root, "b", false);
    // Holds the skeleton and the three fuse nodes together, so scaling the bomb scales its fuse
    // with it. It is also the pivot the view animates.
    Engine::GameObject& scale = Child(graphics, "scale");
    Engine::GameObject& spineObject = Child(scale, "bomb");
    auto* bomb = root.AddComponent<VisualBomb>();
    bomb->spine = AddSkeleton(spineObject, skeleton);
    bomb->fuseParticleMain = &Child(scale, "fuse");
    bomb->fuseParticleMergeAnim1 = &Child(scale, "mergeFuse1");
    bomb->fuseParticleMergeAnim2 = &Child(scale, "mergeFuse2");
    bomb->scaleAnimationPivot = scale.transform();
    bomb->spawnEffect = Effect(BoardEffectTemplates::AnimationPop);
    bomb->spawnAnimationName = "spawn";
    bomb->idleAnimationName = "idle";
    bomb->bbMergeVerticalAnimation = "bbMergeV";
    bomb->bbMergeHorizontalAnimation = "bbMergeH";
    bomb->brMergeVerticalVRocketAnimation = "brMergeVV";
    bomb->brMergeVerticalHRocketAnimation = "brMergeVH";
    bomb->brMergeHorizontalVRocketAnimation = "brMergeHV";
    bomb->brMergeHorizontalHRocketAnimation = "brMergeHH";
    bomb->mergeAnimationEndDelay = 0.05f;
    // As with the rocket, this follows the skeleton and the merge names, from which the durations
    // are taken.
    bomb->SyncMergeDurationsFromSpine();
    auto* effects = root.AddComponent<VisualBombEffects>();
    // An ordinary blast has its own effect; a bomb set off by a magic and a large blast both use
    // the shockwave.
    effects->endEffect = Effect(BoardEffectTemplates::BlowApart);
    effects->endEffectFromMagic = Effect(BoardEffectTemplates::Shockwave);
    effects->endEffectLarge = Effect(BoardEffectTemplates::Shockwave);
    effects->mergeSpinEffect = Effect(BoardEffectTemplates::Particles);
    // A chain of bombs bursts one after another.
    PrewarmEffect(*root.AddComponent<PrewarmPoolInstances>(), BoardEffectTemplates::BlowApart, 1, 24);
    auto* haptics = root.AddComponent<VisualBombHapticFeedback>();
    haptics->clickedPowerUpFeedback = Pattern("BombClicked", Haptics::HapticFeedbackType::Medium);
    haptics->magicComboBombFeedback = Pattern("MagicComboBomb", Haptics::HapticFeedbackType::Heavy);
    haptics->regularBombFeedback = Pattern("BombExplosion", Haptics::HapticFeedbackType::Heavy);
}

void BuildPropeller(Engine::GameObject& root) {
    static const auto skeleton =
        MakeSkeleton("Propeller", PlaceholderArt::LookOf("p"), PropellerAnimations());
    Engine::GameObject& graphics = PowerPieceRoot(root, "p", false);
    auto* propeller = root.AddComponent<PropellerVisual>();
    propeller->spine = AddSkeleton(Child(graphics, "propeller"), skeleton);
    propeller->spawnAnimationName = "spawn";
    propeller->idleAnimationName = "idle";
    propeller->spawnEffect = Effect(BoardEffectTemplates::AnimationPop);
    // Each launches a seeker that draws three trails, puffs at its launch and bursts where it lands.
    auto* prewarm = root.AddComponent<PrewarmPoolInstances>();
    const std::string seeker = std::string(VisualPieceCollection::PATH) + "PropellerSeeker";
    // The seeker is a whole piece, so it goes in the list for pieces, not effects. Its template
    // must be registered before a propeller is built, or the entry holds null.
    prewarm->piecesToPrewarm.push_back({{Effect(seeker.c_str()), 1, 12}});
    // The numbers hang together: 12 seekers at most, three trails each, make 36. Raising the
    // seekers' cap means raising this one too.
    PrewarmEffect(*prewarm, BoardEffectTemplates::SeekerTrail, 3, 36);
    PrewarmEffect(*prewarm, BoardEffectTemplates::Particles, 1, 12);
    PrewarmEffect(*prewarm, BoardEffectTemplates::BlowApart, 1, 24);
}

// Does not go through PowerPieceRoot: a seeker is launched rather than merged or dropped, so it
// has no graphics node, merge glow or drop component.
void BuildPropellerSeeker(Engine::GameObject& root) {
    static const auto skeleton =
        MakeSkeleton("PropellerSeeker", PlaceholderArt::LookOf("PropellerSeeker"), SeekerAnimations());
    root.AddComponent<VisualPiece>("PropellerSeeker");
    Engine::GameObject& sprites = Child(root, "sprites");
    // A sibling of the sprites, not a child, so scaling or turning the sprites leaves the shadow
    // unaffected.
    Engine::GameObject& shadow = Child(root, "shadow");
    Engine::Skeletal::SkeletonAnimation* spine = AddSkeleton(sprites, skeleton);
    auto* sounds = root.AddComponent<VisualSeekerSoundReactions>();
    sounds->launchingSound = Tone("Seeker_Launch");
    sounds->explosionSound = Tone("Seeker_Explosion");
    auto* seeker = root.AddComponent<VisualSeeker>();
    auto* movement = root.AddComponent<VisualSeekerMovement>();
    movement->offSet = -0.5f;
    auto* rotator = root.AddComponent<VisualSeekerRotator>();
    auto* launching = root.AddComponent<VisualSeekerLaunchingAnimation>();
    launching->launchingScale = {1.3f, 1.3f, 1.0f};
    launching->launchingInAnimationTime = 0.15f;
    launching->launchingOutAnimationTime = 0.2f;
    // Unlike the rocket's turn, these two curves run over seconds: their last keys, 0.15 and 0.2,
    // repeat the durations above. Change a duration and its curve together.
    launching->launchingInAnimationCurve = Engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 0.15f, 1.0f);
    launching->launchingOutAnimationCurve = Engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 0.2f, 1.0f);
    auto* normalizer = root.AddComponent<VisualSeekerNormalizer>();
    normalizer->seeker = sprites.transform();
    normalizer->duration = 0.2f;
    auto* scaler = root.AddComponent<VisualSeekerScaler>();
    scaler->pivot = sprites.transform();
    scaler->scaleCurve = {{0.0f, 0.8f}, {2.0f, 1.0f}, {6.0f, 1.15f}};
    auto* sfx = root.AddComponent<VisualSeekerSFX>();
    sfx->soundReactions = sounds;
    auto* shadowPart = root.AddComponent<VisualSeekerShadow>();
    shadowPart->group = &shadow;
    auto* timeScale = root.AddComponent<VisualSeekerSpineTimeScale>();
    timeScale->spine = spine;
    // Faster flight plays the animation faster: at a standstill the 0.4 second fly track takes 0.8
    // seconds, at a velocity of 10 it takes 0.2.
    timeScale->timeScaleByVelocity = {{0.0f, 0.5f}, {10.0f, 2.0f}};
    auto* spritesPart = root.AddComponent<VisualSeekerSprites>();
    spritesPart->seeker = &sprites;
    spritesPart->targetTransform = sprites.transform();
    // Four starting positions round the centre, with the rotations below listed in the same order:
    // the first, up and to the left, goes with 20 degrees. Keep both lists the same length.
    spritesPart->initialPositions = {
        {-0.2f, 0.1f, 0.0f}, {0.2f, 0.1f, 0.0f}, {-0.2f, -0.1f, 0.0f}, {0.2f, -0.1f, 0.0f}};
    spritesPart->initialRotations = {
        {0.0f, 0.0f, 20.0f}, {0.0f, 0.0f, -20.0f}, {0.0f, 0.0f, 160.0f}, {0.0f, 0.0f, -160.0f}};
    auto* vfx = root.AddComponent<VisualSeekerVFX>();
    vfx->impactEffectTemplate = Effect(BoardEffectTemplates::BlowApart);
    vfx->sparksEffectTemplate = Effect(BoardEffectTemplates::SeekerTrail);
    vfx->smokeEffectTemplate = Effect(BoardEffectTemplates::SeekerTrail);
    vfx->smokeShadowEffectTemplate = Effect(BoardEffectTemplates::SeekerTrail);
    vfx->launchEffectTemplate = Effect(BoardEffectTemplates::Particles);
    // Sparks and smoke trail behind the root, while the shadow's smoke trails behind the shadow
    // node, so that it follows the shadow's path.
    vfx->sparksTrailTarget = root.transform();
    vfx->smokeTrailTarget = root.transform();
    vfx->shadowSmokeTrailTarget = shadow.transform();
    auto* haptics = root.AddComponent<VisualSeekerHapticFeedback>();
    haptics->hapticFeedbackSequence = Pattern("PropellerSeekerImpact", Haptics::HapticFeedbackType::Light);
    // The seeker works through this list, so a new part must be added here as well as to the
    // object. The sound reactions are left out because the sfx part holds them, and
    // PropellerSeekerVisuals is wired on its own.
    seeker->components = {movement,   rotator,   launching,   normalizer, scaler, sfx,
                          shadowPart, timeScale, spritesPart, vfx,        haptics};
    auto* visuals = root.AddComponent<PropellerSeekerVisuals>();
    visuals->spine = spine;
    visuals->defaultFlyAnimationName = "fly";
    visuals->bombTakeAnimationName = "bombTake";
    visuals->bombFlyAnimationName = "bombFly";
    visuals->rocketHTakeAnimationName = "rocketHTake";
    visuals->rocketHFlyAnimationName = "rocketHFly";
    visuals->rocketVTakeAnimationName = "rocketVTake";
    visuals->rocketVFlyAnimationName = "rocketVFly";
}

// Adds one component for each kind of combo to a shared root, not to the pieces. Combos with a
// magic carry a second set of sounds for the super form.
void AddComboSystems(Engine::GameObject& root) {
    // Turns pairs of tone name and delay into one helper, so a combo can play several sounds in
    // sequence. The names go through Tone, so each needs a row in ToneGuids.
    const auto sounds = [](std::initializer_list<std::pair<const char*, float>> tones) {
        SoundActivationHelper helper;
        for (const auto& [name, delay] : tones)
            helper.activationSounds.push_back({Tone(name), delay});
        return helper;
    };
    auto* bombs = root.AddComponent<VisualBombToBomb>();
    bombs->soundActivationHelper = sounds({{"Combo_Bombs", 0.0f}});
    bombs->comboEndEffectLeadTime = 0.1f;
    auto* bombRocket = root.AddComponent<VisualBombToRocket>();
    bombRocket->soundActivationHelper = sounds({{"Combo_BombRocket", 0.0f}});
    bombRocket->mergeEffectTemplate = Effect(BoardEffectTemplates::Shockwave);
    bombRocket->rocketHeadTemplate = Effect(BoardEffectTemplates::FlyingRocketHead);
    root.AddComponent<VisualBombToRockets>()->soundActivationHelper = sounds({{"Combo_BombRockets", 0.0f}});
    root.AddComponent<VisualRocketToRocket>()->soundActivationHelper = sounds({{"Combo_Rockets", 0.0f}});
    auto* magics = root.AddComponent<VisualMagicToMagic>();
    // The blast follows 0.6 seconds after the first tone, the length of the magic's "combo" track.
    // If that track changes, these delays should follow.
    magics->soundActivationHelper = sounds({{"Combo_Magics", 0.0f}, {"Combo_MagicsBlast", 0.6f}});
    magics->superMagicFlaskSoundActivationHelper =
        sounds({{"Combo_SuperMagics", 0.0f}, {"Combo_SuperMagicsBlast", 0.6f}});
    auto* magicBomb = root.AddComponent<VisualMagicToBomb>();
    magicBomb->soundActivationHelper = sounds({{"Combo_MagicBomb", 0.0f}});
    magicBomb->superMagicFlaskSoundActivationHelper = sounds({{"Combo_SuperMagicBomb", 0.0f}});
    auto* magicRocket = root.AddComponent<VisualMagicToRocket>();
    magicRocket->soundActivationHelper = sounds({{"Combo_MagicRocket", 0.0f}});
    magicRocket->superMagicFlaskSoundActivationHelper = sounds({{"Combo_SuperMagicRocket", 0.0f}});
    root.AddComponent<VisualPropellerCarry>()->soundActivationHelper =
        sounds({{"Combo_PropellerCarry", 0.0f}});
}

namespace {

// AddBoosterSystem looks the views up by these paths and Register files them under the same ones,
// so both sides use the constants.
constexpr const char* SpawnBombViewPath = "BoardEffects/Boosters/SpawnBomb";
constexpr const char* SpawnMagicViewPath = "BoardEffects/Boosters/SpawnMagic";
constexpr const char* SpawnRocketViewPath = "BoardEffects/Boosters/SpawnRocket";

// Works for a view type that has both a spawn effect and a haptic sequence as members; the three
// spawn boosters differ only in type and pattern id.
template <class View> void BuildSpawnView(Engine::GameObject& root, const char* pattern) {
    auto* view = root.AddComponent<View>();
    view->spawnEffect = Effect(BoardEffectTemplates::PiecesMerged);
    view->hapticFeedbackSequence = Pattern(pattern, Haptics::HapticFeedbackType::Medium);
}

} // namespace

// Collects the booster views that are registered by now. An unknown path is skipped without a
// message, so a booster whose view is registered later is missing from the system.
void AddBoosterSystem(Engine::GameObject& root) {
    auto* boosters = root.AddComponent<VisualBoosterSystem>();
    for (const char* path :
         {SpawnBombViewPath, SpawnMagicViewPath, SpawnRocketViewPath, BoosterViewTemplates::HitSingleViewPath,
          BoosterViewTemplates::LightningViewPath, ElementViewTemplates::HitColumnViewPath,
          ElementViewTemplates::HitRowViewPath, ElementViewTemplates::ShuffleViewPath})
        if (const Engine::GameObject* view = Effect(path)) boosters->visualBoosterTemplates.push_back(view);
}

void Register() {
    // Comes first so that the board effects are in place for the builders, which look them up by
    // path.
    RegisterBoardEffectTemplates();
    // Component types are entered under their own class names. A new component added to one of the
    // builders here belongs in this list too.
    Engine::ComponentTypes::Register<VisualMagic>("VisualMagic");
    Engine::ComponentTypes::Register<VisualRocket>("VisualRocket");
    Engine::ComponentTypes::Register<MagicSoundReactions>("MagicSoundReactions");
    Engine::ComponentTypes::Register<VisualMagicHapticFeedback>("VisualMagicHapticFeedback");
    Engine::ComponentTypes::Register<VisualRocketHapticFeedbacks>("VisualRocketHapticFeedbacks");
    Engine::ComponentTypes::Register<VisualBomb>("VisualBomb");
    Engine::ComponentTypes::Register<VisualBombEffects>("VisualBombEffects");
    Engine::ComponentTypes::Register<VisualBombHapticFeedback>("VisualBombHapticFeedback");
    Engine::ComponentTypes::Register<VisualRocketReset>("VisualRocketReset");
    Engine::ComponentTypes::Register<PropellerVisual>("PropellerVisual");
    Engine::ComponentTypes::Register<VisualSeeker>("VisualSeeker");
    Engine::ComponentTypes::Register<VisualSeekerHapticFeedback>("VisualSeekerHapticFeedback");
    Engine::ComponentTypes::Register<VisualSeekerLaunchingAnimation>("VisualSeekerLaunchingAnimation");
    Engine::ComponentTypes::Register<VisualSeekerMovement>("VisualSeekerMovement");
    Engine::ComponentTypes::Register<VisualSeekerNormalizer>("VisualSeekerNormalizer");
    Engine::ComponentTypes::Register<VisualSeekerRotator>("VisualSeekerRotator");
    Engine::ComponentTypes::Register<VisualSeekerScaler>("VisualSeekerScaler");
    Engine::ComponentTypes::Register<VisualSeekerSFX>("VisualSeekerSFX");
    Engine::ComponentTypes::Register<VisualSeekerShadow>("VisualSeekerShadow");
    Engine::ComponentTypes::Register<VisualSeekerSpineTimeScale>("VisualSeekerSpineTimeScale");
    Engine::ComponentTypes::Register<VisualSeekerSprites>("VisualSeekerSprites");
    Engine::ComponentTypes::Register<VisualSeekerVFX>("VisualSeekerVFX");
    Engine::ComponentTypes::Register<VisualSeekerSoundReactions>("VisualSeekerSoundReactions");
    Engine::ComponentTypes::Register<PropellerSeekerVisuals>("PropellerSeekerVisuals");
    Engine::ComponentTypes::Register<VisualBombToBomb>("VisualBombToBomb");
    Engine::ComponentTypes::Register<VisualBombToRocket>("VisualBombToRocket");
    Engine::ComponentTypes::Register<VisualBombToRockets>("VisualBombToRockets");
    Engine::ComponentTypes::Register<VisualRocketToRocket>("VisualRocketToRocket");
    Engine::ComponentTypes::Register<VisualMagicToMagic>("VisualMagicToMagic");
    Engine::ComponentTypes::Register<VisualMagicToBomb>("VisualMagicToBomb");
    Engine::ComponentTypes::Register<VisualMagicToRocket>("VisualMagicToRocket");
    Engine::ComponentTypes::Register<VisualPropellerCarry>("VisualPropellerCarry");
    Engine::ComponentTypes::Register<VisualBoosterSystem>("VisualBoosterSystem");
    Engine::ComponentTypes::Register<BoosterPieceFallOffBoardAnimation>("BoosterPieceFallOffBoardAnimation");
    Engine::ComponentTypes::Register<VisualBoosterSpawnBomb>("VisualBoosterSpawnBomb");
    Engine::ComponentTypes::Register<VisualBoosterSpawnMagic>("VisualBoosterSpawnMagic");
    Engine::ComponentTypes::Register<VisualBoosterSpawnRocket>("VisualBoosterSpawnRocket");
    BoosterViewTemplates::Register();
    // One check stands for all three paths, since they are registered together. It keeps a second
    // call of Register from entering them again; a fourth spawn view belongs inside the same
    // block.
    if (!Engine::ObjectTemplates::Contains(SpawnBombViewPath)) {
        Engine::ObjectTemplates::Register(SpawnBombViewPath, [](Engine::GameObject& root) {
            BuildSpawnView<VisualBoosterSpawnBomb>(root, "BoosterBombPlaced");
        });
        Engine::ObjectTemplates::Register(SpawnMagicViewPath, [](Engine::GameObject& root) {
            BuildSpawnView<VisualBoosterSpawnMagic>(root, "BoosterMagicPlaced");
        });
        Engine::ObjectTemplates::Register(SpawnRocketViewPath, [](Engine::GameObject& root) {
            BuildSpawnView<VisualBoosterSpawnRocket>(root, "BoosterRocketPlaced");
        });
    }
}

} // namespace BoardEngine::PowerPieceTemplates
