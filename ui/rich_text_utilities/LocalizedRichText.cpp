/*
 * Replaces a label's text with its translation when the component awakes, using the authored text
 * itself as the lookup key. The first component can also add the inline icon replacer to its
 * object.
 */
#include "ui/rich_text_utilities/LocalizedRichText.h"

#include "core/localization/L.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/ui/RichTextLabel.h"
#include "ui/rich_text_utilities/InlineIconReplacer.h"

#include <algorithm>

namespace KorvaneModules::RichTextUtilities {

void LocalizedRichText::Awake() {
    UpdateLocalizedText();
    if (addInlineIconReplacer && GetComponent<InlineIconReplacer>() == nullptr)
        gameObject()->AddComponent<InlineIconReplacer>();
}

// The label's current text is the key, so a second call would look up the translation, not the
// authored text.
void LocalizedRichText::UpdateLocalizedText() {
    auto* label = GetComponent<Engine::UI::RichTextLabel>();
    if (label == nullptr || label->text().empty()) return;
    std::string translated = L::Get(label->text());
    // An empty translation leaves the authored text on the label.
    if (translated.empty()) return;
    std::ranges::replace(translated, '\r', ' ');
    label->SetText(std::move(translated));
}

} // namespace KorvaneModules::RichTextUtilities

namespace Client::Localization {

void RichTextLocalizationApplier::Awake() {
    auto* label = GetComponent<Engine::UI::RichTextLabel>();
    component_ = Engine::Ref<Engine::UI::RichTextLabel>(label);
    // The translation is set as it comes, with no check for an empty result and no change to line
    // breaks.
    if (label != nullptr) label->SetText(L::Get(label->text()));
}

} // namespace Client::Localization
