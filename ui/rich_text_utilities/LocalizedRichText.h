#pragma once

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/ui/Forward.h"
#include "platform/engine/ui/RichTextLabel.h"

namespace KorvaneModules::RichTextUtilities {

// Translates its label's authored text once, as it wakes up; line breaks of the form CR LF keep
// only the line feed (the CR becomes a space).
class LocalizedRichText : public Engine::ScriptBehaviour {
public:
    LocalizedRichText() = default;
    LocalizedRichText(const LocalizedRichText&) = default;

    bool addInlineIconReplacer = false;

    void UpdateLocalizedText();

protected:
    void Awake() override;
};

} // namespace KorvaneModules::RichTextUtilities

namespace Client::Localization {

// Translates its label's text once, as it wakes up, and leaves it otherwise as it comes.
class RichTextLocalizationApplier : public Engine::ScriptBehaviour {
public:
    RichTextLocalizationApplier() = default;
    RichTextLocalizationApplier(const RichTextLocalizationApplier&) = default;

    Engine::UI::RichTextLabel* component() const { return component_.get(); }

protected:
    void Awake() override;

private:
    Engine::Ref<Engine::UI::RichTextLabel> component_;
};

} // namespace Client::Localization
