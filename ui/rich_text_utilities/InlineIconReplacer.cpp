/*
 * Swaps a text marker for an inline sprite while the label prepares its text. The lifecycle
 * handler hands the component a sprite provider, and Start uses it to set the label's sprite
 * asset, then registers the component as the label's preprocessor. The destructor undoes that
 * registration if it is still in place.
 */
#include "ui/rich_text_utilities/InlineIconReplacer.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/ui/SpriteAsset.h"

#include <string_view>

namespace KorvaneModules::RichTextUtilities {

InlineIconReplacer::~InlineIconReplacer() {
    // The label must not call a preprocessor that is gone.
    if (auto* label = textComponent_.get(); label != nullptr && label->textPreprocessor() == this)
        label->SetTextPreprocessor(nullptr);
}

void InlineIconReplacer::InjectDependencies(ItemSpriteAssets injectedItemDataProvider) {
    itemDataProvider_ = std::move(injectedItemDataProvider);
}

void InlineIconReplacer::Start() {
    ComponentLifecycleBroadcaster::Start();
    auto* label = GetComponent<Engine::UI::RichTextLabel>();
    textComponent_ = Engine::Ref<Engine::UI::RichTextLabel>(label);
    if (label == nullptr) return;
    if (itemDataProvider_) {
        if (auto spriteAsset = itemDataProvider_(COIN_ITEM_ID)) label->SetSpriteAsset(std::move(spriteAsset));
    }
    // Registered after the sprite asset is set, so that the forced layout has both the replaced
    // text and the asset its sprite comes from.
    label->SetTextPreprocessor(this);
    label->ForceMeshUpdate();
}

std::string InlineIconReplacer::PreprocessText(const std::string& text) {
    constexpr std::string_view tag = COIN_TAG;
    std::size_t at = text.find(tag);
    if (at == std::string::npos) return text;
    std::string out;
    out.reserve(text.size() + 24);
    std::size_t from = 0;
    // The search resumes behind each marker, so inserted text is never scanned again. For "5 [C]"
    // the marker is at 2: "5 " is copied, the sprite tag is added, and from becomes 5, which
    // leaves an empty tail.
    for (; at != std::string::npos; at = text.find(tag, from)) {
        out.append(text, from, at - from);
        out.append(COIN_SPRITE_TAG);
        from = at + tag.size();
    }
    out.append(text, from);
    return out;
}

InlineIconReplacerLifecycleHandler::InlineIconReplacerLifecycleHandler(ItemSpriteAssets itemDataProvider)
    : ComponentLifecycleHandler(InitializationTiming::Creation),
      itemDataProvider_(std::move(itemDataProvider)) {}

// Has to happen before the component's Start, which reads the provider once; without one, the
// label keeps the sprite asset it has.
void InlineIconReplacerLifecycleHandler::InitializeComponent(InlineIconReplacer* component) {
    component->InjectDependencies(itemDataProvider_);
}

} // namespace KorvaneModules::RichTextUtilities
