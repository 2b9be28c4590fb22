/*
 * Declares the components that restyle themselves for a playing context. One family holds a preset
 * and exposes its entries, from which the retriever picks the best match for the protected
 * Refresh. The other family holds entries keyed by a single string and is updated through a public
 * Set. LevelPlayingContextTheme reaches both families, along with buttons that implement
 * IDifficultyThemedButton, and hands each the part of the context it needs.
 */
#pragma once

#include "game/level_playing_visuals/IDifficultyThemedButton.h"
#include "game/level_playing_visuals/LevelPlayingContextVisualData.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Forward.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/ui/Forward.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {
class Renderer;
} // namespace Engine

namespace KorvaneModules::KorvaneUI {
class LumaImage;
}

namespace Client::LevelPlayingContext {

using KorvaneModules::KorvaneUI::LumaImage;

// Converts a preset's typed list into the untyped candidates the retriever walks.
template <class T>
std::vector<std::shared_ptr<ILevelPlayingContextVisualData>>
PresetEntries(const std::shared_ptr<ILevelPlayingContextPreset<T>>& preset) {
    // A missing preset gives an empty list, so the retriever reports no match instead of following
    // a null pointer.
    if (!preset) return {};
    // The range takes its begin from one Entries() call and its end from another, so both must
    // refer to the same container. Only the pointers are copied, and the data stays shared with
    // the preset.
    return {preset->Entries().begin(), preset->Entries().end()};
}

// Colours a single graphic. It uses the same data type as LevelPlayingContextLumaImageVisuals but
// reads only the main colour from it, so one preset can serve both.
class LevelPlayingContextColorVisuals final
    : public Client::LevelPlayingVisuals::LevelPlayingContextVisuals<LevelPlayingContextVisualGraphics> {
public:
    Engine::Ref<Engine::UI::Graphic> mainGraphics;
    std::shared_ptr<ILevelPlayingContextPreset<LevelPlayingContextVisualGraphics>> preset;

    std::vector<std::shared_ptr<ILevelPlayingContextVisualData>> Entries() const override {
        return PresetEntries(preset);
    }
    // Appears in the retriever's no-match warning, and equals the name under which the component
    // is registered.
    const char* TypeName() const override { return "LevelPlayingContextColorVisuals"; }

protected:
    void Refresh(const LevelPlayingContextVisualGraphics& data) override;
};

// Swaps the sprite of one image. An unset icon makes Refresh do nothing.
class LevelPlayingContextImageVisuals final
    : public Client::LevelPlayingVisuals::LevelPlayingContextVisuals<LevelPlayingContextVisualSprite> {
public:
    Engine::Ref<Engine::UI::Image> icon;
    std::shared_ptr<ILevelPlayingContextPreset<LevelPlayingContextVisualSprite>> preset;

    std::vector<std::shared_ptr<ILevelPlayingContextVisualData>> Entries() const override {
        return PresetEntries(preset);
    }
    const char* TypeName() const override { return "LevelPlayingContextImageVisuals"; }

protected:
    void Refresh(const LevelPlayingContextVisualSprite& data) override;
};

// Paints one image, a list of images, or both, from the gradient or gradient texture of the chosen
// entry.
class LevelPlayingContextLumaImageVisuals final
    : public Client::LevelPlayingVisuals::LevelPlayingContextVisuals<LevelPlayingContextVisualGraphics> {
public:
    Engine::Ref<LumaImage> lumaImage;
    std::vector<Engine::Ref<LumaImage>> lumaImages;
    std::shared_ptr<ILevelPlayingContextPreset<LevelPlayingContextVisualGraphics>> preset;

    std::vector<std::shared_ptr<ILevelPlayingContextVisualData>> Entries() const override {
        return PresetEntries(preset);
    }
    const char* TypeName() const override { return "LevelPlayingContextLumaImageVisuals"; }

protected:
    void Refresh(const LevelPlayingContextVisualGraphics& data) override;
};

// Sets the chosen material on the renderer as its shared material.
class LevelPlayingContextMaterialVisuals final
    : public Client::LevelPlayingVisuals::LevelPlayingContextVisuals<LevelPlayingContextVisualMaterial> {
public:
    Engine::Ref<Engine::Renderer> targetRenderer;
    std::shared_ptr<ILevelPlayingContextPreset<LevelPlayingContextVisualMaterial>> preset;

    std::vector<std::shared_ptr<ILevelPlayingContextVisualData>> Entries() const override {
        return PresetEntries(preset);
    }
    const char* TypeName() const override { return "LevelPlayingContextMaterialVisuals"; }

protected:
    void Refresh(const LevelPlayingContextVisualMaterial& data) override;
};

// Shows the chosen entry's text after a localization lookup, so presets hold keys for L::Get.
class LevelPlayingContextTextVisuals final
    : public Client::LevelPlayingVisuals::LevelPlayingContextVisuals<LevelPlayingContextVisualText> {
public:
    Engine::Ref<Engine::UI::RichTextLabel> text;
    std::shared_ptr<ILevelPlayingContextPreset<LevelPlayingContextVisualText>> preset;

    std::vector<std::shared_ptr<ILevelPlayingContextVisualData>> Entries() const override {
        return PresetEntries(preset);
    }
    const char* TypeName() const override { return "LevelPlayingContextTextVisuals"; }

protected:
    void Refresh(const LevelPlayingContextVisualText& data) override;
};

// Keyed components: refreshed only by a theme above them. An entry keyed "" or "any" is the
// fallback; the first exact key (any letter case) wins.
class LevelPlayingDifficultyGradientVisuals final : public Engine::ScriptBehaviour {
public:
    // When gradientTexture is set it is used in place of gradient.
    struct Entry {
        std::string difficulty;
        Engine::Gradient gradient;
        std::shared_ptr<KorvaneModules::KorvaneUI::GradientTexture> gradientTexture;
    };
    std::vector<Entry> entries;
    // May be left unset: the first Set that finds an entry then looks for the image on this
    // component's own object.
    Engine::Ref<LumaImage> lumaImage;

    void Set(const std::string& difficulty);
};

// The flow context counterpart of the difficulty gradients. Its entries have no texture, and
// applying one resets the image's texture asset.
class LevelPlayingFlowGradientVisuals final : public Engine::ScriptBehaviour {
public:
    struct Entry {
        std::string flowContext;
        Engine::Gradient gradient;
    };
    std::vector<Entry> entries;
    Engine::Ref<LumaImage> lumaImage;

    void Set(const std::string& flowContext);
};

// Changes only the label's shared font material and leaves its text alone, so it can sit beside
// LevelPlayingDifficultyTextVisuals on one label.
class LevelPlayingDifficultyTextMaterialVisuals final : public Engine::ScriptBehaviour {
public:
    struct Entry {
        std::string difficulty;
        std::shared_ptr<Engine::Material> material;
    };
    std::vector<Entry> entries;
    Engine::Ref<Engine::UI::RichTextLabel> text;

    void Set(const std::string& difficulty);
};

// Works like the difficulty version but is keyed by flow context. The theme runs it later, so it
// prevails when both act on the same label.
class LevelPlayingFlowTextMaterialVisuals final : public Engine::ScriptBehaviour {
public:
    struct Entry {
        std::string flowContext;
        std::shared_ptr<Engine::Material> material;
    };
    std::vector<Entry> entries;
    Engine::Ref<Engine::UI::RichTextLabel> text;

    void Set(const std::string& flowContext);
};

// Shown as written: these texts are not translated.
class LevelPlayingDifficultyTextVisuals final : public Engine::ScriptBehaviour {
public:
    Engine::Ref<Engine::UI::RichTextLabel> text;
    std::string normalText = "Normal";
    std::string hardText = "Hard";
    std::string superHardText = "Super Hard";

    // Returns a reference to one of the three members above, so it must not be kept longer than
    // this component.
    const std::string& GetText(const std::string& difficulty) const;
    void Set(const std::string& difficulty);
};

// Without an "any" fallback: an object is active exactly when one of its entries names the difficulty.
class LevelPlayingDifficultyGameobjectToggler final : public Engine::ScriptBehaviour {
public:
    // An object may appear in several entries, and one matching entry is enough to keep it active.
    // Null references are skipped.
    struct Entry {
        std::string difficulty;
        std::vector<Engine::Ref<Engine::GameObject>> gameObjects;
    };
    // Objects not listed here are never touched. When no entry matches the difficulty, every
    // listed object is switched off.
    std::vector<Entry> entries;

    void Set(const std::string& difficulty);
};

// Pushes one context down its hierarchy, inactive parts included.
class LevelPlayingContextTheme final
    : public KorvaneModules::ComponentLifecycle::ComponentLifecycleBroadcaster {
public:
    // These two fields are read only by the Set without arguments. The lifecycle handler passes
    // the current context instead, which ignores them.
    std::string flowContext{LevelPlayingContext::Any};
    std::string difficulty{LevelPlayingContext::Any};

    void Set(const LevelPlayingContext& context);
    // The theme's own flow context and difficulty, any level type.
    void Set();
};

} // namespace Client::LevelPlayingContext
