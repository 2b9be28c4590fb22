/*
 * Implements the support forms' text field and the helpers that trim and shorten its text. The
 * label is the one store of the current text: reading, writing and swapping the placeholder all go
 * through it. Accessors find the field on their own object, read it trimmed and write back through
 * SetText, so sanitized text also obeys the character limit.
 */
#include "ui/input_fields/CanvasInputField.h"

#include "core/localization/L.h"
#include "foundation/runtime_tools/TextHelpers.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/ui/RichTextLabel.h"
#include "platform/system/Utf16.h"

#include <string_view>

namespace KorvaneModules::UserSupport {

namespace {

// Every white-space character a trimmed field drops, in UTF-8.
constexpr std::string_view WhiteSpace[] = {" ",
                                           "\t",
                                           "\n",
                                           "\v",
                                           "\f",
                                           "\r",
                                           "\xC2\x85",
                                           "\xC2\xA0",
                                           "\xE2\x80\x80",
                                           "\xE2\x80\x81",
                                           "\xE2\x80\x82",
                                           "\xE2\x80\x83",
                                           "\xE2\x80\x84",
                                           "\xE2\x80\x85",
                                           "\xE2\x80\x86",
                                           "\xE2\x80\x87",
                                           "\xE2\x80\x88",
                                           "\xE2\x80\x89",
                                           "\xE2\x80\x8A",
                                           "\xE2\x80\xA8",
                                           "\xE2\x80\xA9",
                                           "\xE2\x80\xAF",
                                           "\xE2\x81\x9F",
                                           "\xE3\x80\x80"};

// The length in bytes of the white space at `text`'s start, or 0.
std::size_t LeadingSpace(std::string_view text) {
    // No entry is a prefix of another, so the order of the table does not affect the result.
    for (std::string_view s : WhiteSpace) {
        if (text.starts_with(s)) return s.size();
    }
    return 0;
}

// Matches whole UTF-8 sequences, since removing single bytes could leave a broken character at the
// end.
std::size_t TrailingSpace(std::string_view text) {
    for (std::string_view s : WhiteSpace) {
        if (text.ends_with(s)) return s.size();
    }
    return 0;
}

} // namespace

std::string TrimWhiteSpace(const std::string& text) {
    std::string_view view = text;
    // Each pass removes one white-space character, until the helper returns 0. Text made up of
    // white space alone is emptied here, and the second loop then ends at once.
    while (std::size_t n = LeadingSpace(view))
        view.remove_prefix(n);
    while (std::size_t n = TrailingSpace(view))
        view.remove_suffix(n);
    return std::string(view);
}

std::string CutToUtf16Units(const std::string& text, int limit) {
    if (limit <= 0) return text;
    // The limit counts UTF-16 units, not bytes, so the text is converted before measuring. Text
    // that fits is returned as it came, without a round trip through the conversion.
    std::u16string units = System::Utf16::FromUtf8(text);
    if (units.size() <= static_cast<std::size_t>(limit)) return text;
    units.resize(static_cast<std::size_t>(limit));
    // A high surrogate at the end has lost its partner to the cut. With limit 3, "ab" plus an
    // emoji of two units is cut to "ab" and half a pair; dropping that half leaves "ab", one unit
    // under the limit.
    if (!units.empty() && units.back() >= 0xD800 && units.back() <= 0xDBFF) units.pop_back();
    return System::Utf16::ToUtf8(units);
}

void CanvasInputField::Awake() {
    auto* label = GetComponent<Engine::UI::RichTextLabel>();
    label_ = Engine::Ref<Engine::UI::RichTextLabel>(label);
    // Without a label the default value stays as it was, and the other methods treat the missing
    // label as empty text or do nothing.
    if (label != nullptr) defaultValue_ = L::Get(label->text());
}

std::string CanvasInputField::Text() const {
    const auto* label = label_.get();
    return label != nullptr ? label->text() : std::string();
}

void CanvasInputField::SetText(const std::string& value) {
    if (auto* label = label_.get()) label->SetText(CutToUtf16Units(value, characterLimit));
}

void CanvasInputField::Select() {
    auto* label = label_.get();
    // The placeholder is recognised by comparing text, so typed text equal to the default value is
    // cleared too.
    if (label != nullptr && label->text() == defaultValue_) label->SetText("");
}

void CanvasInputField::Deselect() {
    auto* label = label_.get();
    if (label != nullptr && label->text().empty()) label->SetText(defaultValue_);
}

void CanvasInputEmojiSanitizer::Sanitize() {
    SetInput(RuntimeTools::StringUtils::StripEmojis(Input()));
}

CanvasInputField* CanvasInputFieldAccessorBase::canvasInputField() {
    // A failed lookup is not remembered: while the reference is empty, each call searches again.
    if (field_.get() == nullptr) field_ = Engine::Ref<CanvasInputField>(GetComponent<CanvasInputField>());
    return field_.get();
}

std::string CanvasInputFieldAccessorBase::Input() {
    const auto* field = canvasInputField();
    return field != nullptr ? TrimWhiteSpace(field->Text()) : std::string();
}

void CanvasInputFieldAccessorBase::SetInput(const std::string& value) {
    if (auto* field = canvasInputField()) field->SetText(value);
}

} // namespace KorvaneModules::UserSupport
