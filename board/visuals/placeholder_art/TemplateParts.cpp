/*
 * Gives template builders their shared parts: child objects, sprites, textures, skeletons, sounds,
 * haptics and particles. Helpers that work on a game object add to the tree they are handed and
 * return a reference or pointer into it, so the tree stays the owner and the caller finishes the
 * wiring. Sprites come by two routes: one is kept per name and look behind a lock, the other is
 * drawn anew for each child. The skin list and the colour-to-skin map walk the same colours and
 * must go on using the same names.
 */
#include "board/visuals/placeholder_art/TemplateParts.h"

#include "base/logging/Log.h"
#include "board/visuals/effects/PlaceholderEffectArt.h"
#include "board/visuals/element_support/LogCategory.h"
#include "board/visuals/hit_reactions/HitReactions.h"
#include "board/visuals/hit_reactions/VisualHitPointsLook.h"
#include "board/visuals/normal_piece/VisualNormalPiece.h"
#include "board/visuals/quads/TextureQuad.h"
#include "foundation/audio/SoundAsset.h"
#include "platform/engine/animation/SkeletonBehaviour.h"
#include "platform/engine/animation/SkeletonData.h"
#include "platform/engine/animation/SkeletonDataAsset.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/render/MeshFilter.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/render/ParticleSystem.h"
#include "platform/engine/render/ParticleSystemRenderer.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/engine/render/Texture2D.h"

#include <cstring>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

namespace BoardEngine::TemplateParts {

using Engine::GameObject;

// Asks whether the path is registered before loading, so an unknown path gives null. A template
// built before its effects are registered keeps that null, and a caller gathering effects into a
// list has to filter it out.
const GameObject* Effect(const char* path) {
    return Engine::ObjectTemplates::Contains(path) ? Engine::ObjectTemplates::Load(path) : nullptr;
}

// The position is set after parenting and is local, so `at` is an offset from the parent and moves
// and scales with it.
GameObject& Child(GameObject& parent, const std::string& name, Engine::Vector3 at) {
    GameObject* child = GameObject::Create(name, parent.transform());
    child->transform()->SetLocalPosition(at);
    return *child;
}

// Makes a new asset on every call, holding a single clip entry; a caller that wants one sound
// shared must keep the pointer.
std::shared_ptr<const AudioCore::SoundEffectAsset> Tone(const std::string& name, const char* guid) {
    auto sound = std::make_shared<AudioCore::SoundEffectAsset>();
    sound->name = name;
    sound->audioData.push_back({guid, 1.0f, 1.0f});
    sound->cooldown = 0.05f;
    return sound;
}

std::shared_ptr<Engine::Sprite> CachedSprite(const PlaceholderArt::PieceLook& look, const std::string& name) {
    // The key holds the whole look: two templates may give one name two looks.
    std::string key = name;
    // The zero bytes keep name and glyph apart: without them name "ab" with glyph "c" and name "a"
    // with glyph "bc" would give one key.
    key += '\0';
    key += look.glyph;
    key += '\0';
    const int shape = static_cast<int>(look.shape);
    const float colours[] = {look.fill.r,       look.fill.g,       look.fill.b,       look.fill.a,
                             look.glyphColor.r, look.glyphColor.g, look.glyphColor.b, look.glyphColor.a};
    key.append(reinterpret_cast<const char*>(&shape), sizeof shape);
    key.append(reinterpret_cast<const char*>(colours), sizeof colours);

    // The lock is held while a missing sprite is drawn, so two threads asking for the same look
    // cannot both draw it. The map is never emptied here, so a sprite lives on after the views
    // that showed it.
    static std::mutex lock;
    static std::map<std::string, std::shared_ptr<Engine::Sprite>> made;
    std::lock_guard guard(lock);
    auto& cached = made[key];
    if (!cached) cached = PlaceholderArt::MakeSprite(look, name);
    return cached;
}

void AddSprite(GameObject& object, const PlaceholderArt::PieceLook& look, const std::string& name) {
    object.AddComponent<Engine::SpriteRenderer>()->SetSprite(CachedSprite(look, name));
}

Engine::Skeletal::SkeletonAnimation*
Skeleton(GameObject& object, const std::shared_ptr<Engine::Skeletal::SkeletonDataAsset>& data) {
    auto* spine = object.AddComponent<Engine::Skeletal::SkeletonAnimation>();
    // The asset has to be in place before `Initialize`, which sets the skeleton up from it.
    spine->SetSkeletonDataAsset(data);
    spine->Initialize();
    return spine;
}

GameObject& SpriteChild(GameObject& parent, const std::string& name, const PlaceholderArt::PieceLook& look,
                        Engine::Vector3 at) {
    GameObject& child = Child(parent, name, at);
    child.AddComponent<Engine::SpriteRenderer>()->SetSprite(PlaceholderArt::MakeSprite(look, name));
    return child;
}

std::shared_ptr<Engine::Texture2D> StripedTexture(Engine::Color left, Engine::Color right) {
    auto texture = std::make_shared<Engine::Texture2D>(4, 4);
    // Columns 0 and 1 take the left colour, 2 and 3 the right, so the stripes are equally wide and
    // keep alternating when the texture repeats sideways.
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 4; ++y)
            texture->SetPixel(x, y, x < 2 ? left : right);
    texture->Apply();
    return texture;
}

// Puts the filter, the renderer and the quad on one object, so the caller adds none of them
// itself.
TextureQuad& TextureQuadOn(GameObject& object, const std::shared_ptr<Engine::Texture2D>& texture,
                           Engine::Vector2 size) {
    object.AddComponent<Engine::MeshFilter>();
    object.AddComponent<Engine::MeshRenderer>();
    auto* quad = object.AddComponent<TextureQuad>();
    quad->SetTexture(texture);
    quad->SetSize(size);
    return *quad;
}

GameObject& ScaledSpriteChild(GameObject& parent, const std::string& name,
                              const PlaceholderArt::PieceLook& look, Engine::Vector3 at, float scale) {
    GameObject& child = SpriteChild(parent, name, look, at);
    // Only x and y are scaled, so depth offsets of anything placed under the child keep their
    // size. The child's own position is not affected by its scale.
    child.transform()->SetLocalScale({scale, scale, 1.0f});
    return child;
}

// The renderer sits on the badge under `graphics`, while the component that picks its sprite sits
// on `root`.
void AddHitsLeftBadge(GameObject& root, GameObject& graphics, const std::string& pieceId) {
    namespace Art = PlaceholderArt;
    GameObject& badge = Child(graphics, "HitsLeft", {Art::kHitsLeftBadgeX, Art::kHitsLeftBadgeY, -0.2f});
    badge.transform()->SetLocalScale({Art::kHitsLeftBadgeSize, Art::kHitsLeftBadgeSize, 1.0f});
    auto* renderer = badge.AddComponent<Engine::SpriteRenderer>();
    auto* look = root.AddComponent<VisualHitPointsLook>();
    look->spriteRenderer = renderer;
    // Sprites are stored from one hit upwards, so the one for `left` hits is at index `left - 1`:
    // with a count of 3, index 2 shows "3 left".
    for (int left = 1; left <= Art::HitsLeftBadgeCount(pieceId); ++left)
        look->spritesByHitPoints.push_back(
            CachedSprite(Art::HitsLeftBadgeLook(left), "HitsLeft" + std::to_string(left)));
    // The last sprite is the full count, which a fresh piece shows. For a count of zero the list
    // is empty and the renderer is left without a sprite.
    if (!look->spritesByHitPoints.empty()) renderer->SetSprite(look->spritesByHitPoints.back());
}

// Nothing is clamped: a channel of 0.9 lightened by 1.2 becomes 1.08.
Engine::Color Shade(Engine::Color colour, float by) {
    return {colour.r * by, colour.g * by, colour.b * by, colour.a};
}

std::shared_ptr<Engine::Texture2D> PlainTexture(Engine::Color colour) {
    auto texture = std::make_shared<Engine::Texture2D>(2, 2);
    for (int x = 0; x < 2; ++x)
        for (int y = 0; y < 2; ++y)
            texture->SetPixel(x, y, colour);
    texture->Apply();
    return texture;
}

std::vector<std::pair<std::string, PlaceholderArt::PieceLook>> ColourSkins(PlaceholderArt::Shape shape,
                                                                           const std::string& glyph) {
    std::vector<std::pair<std::string, PlaceholderArt::PieceLook>> skins;
    for (const PlaceholderArt::NormalColour& colour : PlaceholderArt::NormalColours())
        skins.emplace_back(colour.name,
                           PlaceholderArt::PieceLook{shape, colour.fill, glyph, Engine::Color::white});
    return skins;
}

// Each entry points to a skin by the colour's name, the same string `ColourSkins` uses; a name
// changed in one alone would point to a skin the skeleton does not have.
ColorableSpineHelper ColourSkinNames() {
    ColorableSpineHelper helper;
    for (const PlaceholderArt::NormalColour& colour : PlaceholderArt::NormalColours())
        helper.colorSkins.push_back({colour.colors, colour.name});
    return helper;
}

// Adds to the animation held by the asset itself, so every skeleton using that asset gets the
// scaling, and a second call adds a second timeline. A name that matches no animation changes
// nothing.
void HoldScale(const Engine::Skeletal::SkeletonDataAsset& asset, const std::string& animation, float from,
               float to) {
    for (const auto& made : asset.GetSkeletonData()->Animations)
        if (made->Name() == animation) {
            Engine::Skeletal::BoneTimeline stage;
            stage.Type = Engine::Skeletal::BoneTimeline::Kind::Scale;
            stage.BoneIndex = 1;
            // Two keys span the whole animation: from 1 to 0.8 over a duration of 0.4, the bone is
            // at 0.9 halfway, if the keys blend linearly, and at 0.8 on the last frame.
            stage.Keys = {{0.0f, from, from}, {made->Duration(), to, to}};
            made->AddTimeline(std::move(stage));
        }
}

std::shared_ptr<VisualNormalPieceSettings> NormalLooks() {
    // Built on the first call and then handed to every caller, so a change made through one
    // pointer shows in all views that use it.
    static const auto settings = [] {
        auto made = std::make_shared<VisualNormalPieceSettings>();
        made->normalPieceCollection = PlaceholderArt::NormalPieceSprites({"Night"});
        for (const PlaceholderArt::NormalColour& colour : PlaceholderArt::NormalColours())
            made->colorableNames.push_back({colour.colors, colour.name, colour.fill});
        return made;
    }();
    return settings;
}

std::shared_ptr<const KorvaneModules::HapticFeedback::HapticFeedbackSequence>
HapticPattern(const char* id, KorvaneModules::HapticFeedback::HapticFeedbackType type) {
    namespace Haptics = KorvaneModules::HapticFeedback;
    return std::make_shared<Haptics::HapticFeedbackSequence>(
        id, std::vector<Haptics::HapticFeedbackSequenceStep>{
                Haptics::HapticFeedbackSequenceStep::SetHapticFeedback(type)});
}

Engine::ParticleSystem* Shimmer(GameObject& object, Engine::Color tint) {
    auto* system = object.AddComponent<Engine::ParticleSystem>();
    object.AddComponent<Engine::ParticleSystemRenderer>();
    // The numbers are the same for each shimmer; only the tint differs between callers.
    PlaceholderEffectArt::ConfigureTrail(*system, tint, 0.35f, 0.25f, 8.0f);
    return system;
}

void ReportLayout(const std::vector<std::string>& errors, const std::string& pieceId) {
    // Writes one log entry per error, each naming the piece, and nothing for an empty list;
    // building goes on either way.
    for (const std::string& error : errors)
        KorvaneModules::KorvaneLogging::Log::Error(ElementViews::LogCategory::Instance(), [&] {
            return "The view template of '" + pieceId + "': " + error;
        });
}

} // namespace BoardEngine::TemplateParts
