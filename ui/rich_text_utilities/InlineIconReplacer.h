#pragma once

#include "boot/component_lifecycle/ComponentLifecycleHandler.h"
#include "boot/component_lifecycle/LifecycleBroadcasting.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/ui/Forward.h"
#include "platform/engine/ui/RichTextLabel.h"

#include <functional>
#include <memory>
#include <string>

namespace KorvaneModules::RichTextUtilities {

// The rich-text sprite asset of an inventory item, or nothing when the item has none (or is not
// known). Composition binds it to the inventory's item data.
using ItemSpriteAssets = std::function<std::shared_ptr<Engine::UI::SpriteAsset>(const std::string& itemId)>;

// Draws the coin marker of a label's text as the coin's inline sprite. The label keeps the
// marker in its text: the replacement runs before every layout, so texts set later by code
// (an amount and the marker) get the icon too.
class InlineIconReplacer : public ComponentLifecycle::ComponentLifecycleBroadcaster,
                           public Engine::UI::ITextPreprocessor {
public:
    static constexpr const char* COIN_TAG = "[C]";
    static constexpr const char* COIN_ITEM_ID = "Coin";
    static constexpr const char* COIN_SPRITE_TAG = "<sprite name=\"Currency_Coin\">";

    InlineIconReplacer() = default;
    InlineIconReplacer(const InlineIconReplacer&) = default;
    ~InlineIconReplacer() override;

    void InjectDependencies(ItemSpriteAssets injectedItemDataProvider);
    std::string PreprocessText(const std::string& text) override;

    Engine::UI::RichTextLabel* textComponent() const { return textComponent_.get(); }

protected:
    void Start() override;

private:
    Engine::Ref<Engine::UI::RichTextLabel> textComponent_;
    ItemSpriteAssets itemDataProvider_;
};

class InlineIconReplacerLifecycleHandler final
    : public ComponentLifecycle::ComponentLifecycleHandler<InlineIconReplacer> {
public:
    explicit InlineIconReplacerLifecycleHandler(ItemSpriteAssets itemDataProvider);
    void InitializeComponent(InlineIconReplacer* component) override;

private:
    ItemSpriteAssets itemDataProvider_;
};

} // namespace KorvaneModules::RichTextUtilities
