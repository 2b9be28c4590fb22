#pragma once

#include "board/visuals/placeholder_art/PlaceholderPieceArt.h"
#include "platform/engine/core/Forward.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/math/Vector2.h"
#include "platform/engine/math/Vector3.h"
#include "services/platform/haptics/HapticFeedbackAssets.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Engine {
class ParticleSystem;
class Sprite;
class Texture2D;
namespace Skeletal {
class SkeletonAnimation;
class SkeletonDataAsset;
} // namespace Skeletal
} // namespace Engine

namespace BoardEngine::AudioCore {
class SoundEffectAsset;
}

namespace BoardEngine {
struct ColorableSpineHelper;
class TextureQuad;
class VisualNormalPieceSettings;
} // namespace BoardEngine

// Small pieces every placeholder template file builds with.
namespace BoardEngine::TemplateParts {

// A registered effect template, or none when its path is not registered.
const Engine::GameObject* Effect(const char* path);
Engine::GameObject& Child(Engine::GameObject& parent, const std::string& name, Engine::Vector3 at = {});
// A generated tone of the clip database.
std::shared_ptr<const AudioCore::SoundEffectAsset> Tone(const std::string& name, const char* guid);
// The look drawn under the name. Each name and look is drawn once and the sprite shared by every
// template that asks for it again, on any thread.
std::shared_ptr<Engine::Sprite> CachedSprite(const PlaceholderArt::PieceLook& look, const std::string& name);
// Draws the look on the object, with the sprite of `CachedSprite`.
void AddSprite(Engine::GameObject& object, const PlaceholderArt::PieceLook& look, const std::string& name);
Engine::Skeletal::SkeletonAnimation*
Skeleton(Engine::GameObject& object, const std::shared_ptr<Engine::Skeletal::SkeletonDataAsset>& data);
// A child drawing one generated look, the look drawn afresh for it.
Engine::GameObject& SpriteChild(Engine::GameObject& parent, const std::string& name,
                                const PlaceholderArt::PieceLook& look, Engine::Vector3 at = {});
// The colour darkened (or lightened) by the factor, its alpha kept.
Engine::Color Shade(Engine::Color colour, float by);
// A small texture of one colour, for quads and strips to stretch.
std::shared_ptr<Engine::Texture2D> PlainTexture(Engine::Color colour);
// A small texture of two vertical stripes, for a body that repeats it along its length.
std::shared_ptr<Engine::Texture2D> StripedTexture(Engine::Color left, Engine::Color right);
// A texture quad of the size drawn on the object.
TextureQuad& TextureQuadOn(Engine::GameObject& object, const std::shared_ptr<Engine::Texture2D>& texture,
                           Engine::Vector2 size);
// `SpriteChild`, scaled.
Engine::GameObject& ScaledSpriteChild(Engine::GameObject& parent, const std::string& name,
                                      const PlaceholderArt::PieceLook& look, Engine::Vector3 at, float scale);

// A badge in the corner of a piece of several hits whose own look cannot count them: the hits it
// has left, its full count included, shown by a `VisualHitPointsLook` on the view's root.
void AddHitsLeftBadge(Engine::GameObject& root, Engine::GameObject& graphics, const std::string& pieceId);

// One skin per colour of normal pieces, each in that colour's fill, named after the colour.
std::vector<std::pair<std::string, PlaceholderArt::PieceLook>> ColourSkins(PlaceholderArt::Shape shape,
                                                                           const std::string& glyph);
// The colours of normal pieces mapped to the skins of `ColourSkins`.
ColorableSpineHelper ColourSkinNames();
// Makes `animation` end at `to` times its size from `from`, so its last frame tells a stage.
void HoldScale(const Engine::Skeletal::SkeletonDataAsset& asset, const std::string& animation, float from,
               float to);
// The normal pieces' sprites, for views that show a normal piece of their own.
std::shared_ptr<VisualNormalPieceSettings> NormalLooks();
// A haptic pattern of one step.
std::shared_ptr<const KorvaneModules::HapticFeedback::HapticFeedbackSequence>
HapticPattern(const char* id, KorvaneModules::HapticFeedback::HapticFeedbackType type);
// A trail of particles of the tint on the object.
Engine::ParticleSystem* Shimmer(Engine::GameObject& object, Engine::Color tint);
// A template that cannot give every part still builds; its view then draws without those parts.
void ReportLayout(const std::vector<std::string>& errors, const std::string& pieceId);

} // namespace BoardEngine::TemplateParts
