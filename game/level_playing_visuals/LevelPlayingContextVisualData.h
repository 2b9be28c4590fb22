/*
 * Holds the data an author sets up for themed elements: three identifiers that name a context, and
 * the look to show for it. Each kind of look derives from one base that answers Context() from
 * those identifiers, so matching code needs no knowledge of colors, materials, sprites or texts.
 * Presets wrap an ordered list of one kind.
 */
#pragma once

#include "game/level_playing_visuals/LevelPlayingContextVisuals.h"
#include "levels/abstractions/LevelPlayingContext.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/math/Gradient.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
// Forward declarations are enough for the shared_ptr members below; code that creates or
// dereferences these objects needs the full types.
class Material;
class Sprite;
} // namespace Engine

namespace KorvaneModules::KorvaneUI {
class GradientTexture;
}

namespace Client::LevelPlayingContext {

using KorvaneModules::LevelAbstractions::LevelPlayingContext;

// The three identifiers an author picks; the context is built once, on first use.
struct LevelPlayingContextSerializedData {
    std::string raviZezuIdentifier;
    std::string levelTypeIdentifier;
    std::string levelDifficultyIdentifier;
    // Mutable so that the const GetContext() can fill it. Once filled, later changes to the
    // identifiers don't reach the context unless this is reset, and a copy of the struct takes the
    // cached value along.
    mutable std::optional<LevelPlayingContext> cachedContext;

    const LevelPlayingContext& GetContext() const;
};

// The concrete kinds below are told apart by dynamic_cast in the typed Refresh, so an element must
// be given entries of its own kind.
class LevelPlayingContextVisualData : public ILevelPlayingContextVisualData {
public:
    LevelPlayingContextSerializedData contextData;
    const LevelPlayingContext& Context() const override { return contextData.GetContext(); }
};

class LevelPlayingContextVisualGraphics final : public LevelPlayingContextVisualData {
public:
    Engine::Color mainGraphicsColor{1, 1, 1, 1};
    Engine::Gradient gradient;
    // Null until set, unlike the color and the gradient, which are held by value.
    std::shared_ptr<KorvaneModules::KorvaneUI::GradientTexture> gradientTexture;
};

class LevelPlayingContextVisualMaterial final : public LevelPlayingContextVisualData {
public:
    std::shared_ptr<Engine::Material> material;
};

class LevelPlayingContextVisualSprite final : public LevelPlayingContextVisualData {
public:
    std::shared_ptr<Engine::Sprite> sprite;
};

class LevelPlayingContextVisualText final : public LevelPlayingContextVisualData {
public:
    // The source text; translated when applied.
    std::string text;
};

template <class T> class ILevelPlayingContextPreset {
public:
    virtual ~ILevelPlayingContextPreset() = default;
    // Returns a reference to the preset's own list, so it must not be used after the preset is
    // gone.
    virtual const std::vector<std::shared_ptr<T>>& Entries() const = 0;
};

// An ordered list of one kind of visual data that several components may share.
template <class T> class LevelPlayingContextPreset final : public ILevelPlayingContextPreset<T> {
public:
    LevelPlayingContextPreset() = default;
    explicit LevelPlayingContextPreset(std::vector<std::shared_ptr<T>> entries)
        : entries_(std::move(entries)) {}
    const std::vector<std::shared_ptr<T>>& Entries() const override { return entries_; }

private:
    std::vector<std::shared_ptr<T>> entries_;
};

using LevelPlayingContextColorPreset = LevelPlayingContextPreset<LevelPlayingContextVisualGraphics>;
using LevelPlayingContextMaterialPreset = LevelPlayingContextPreset<LevelPlayingContextVisualMaterial>;
using LevelPlayingContextSpritePreset = LevelPlayingContextPreset<LevelPlayingContextVisualSprite>;
using LevelPlayingContextTextPreset = LevelPlayingContextPreset<LevelPlayingContextVisualText>;

} // namespace Client::LevelPlayingContext
