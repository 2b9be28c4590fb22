#pragma once

#include "platform/engine/core/Ref.h"
#include "platform/engine/ui/Selectable.h"

#include <string>

namespace Engine::UI {

class Text;

// An editable line of text. Clicking focuses it; while focused it takes the typed text from
// Input each frame ("\b" deletes the last character, Return ends the edit with onEndEdit and
// onSubmit). `characterLimit` 0 means no limit, counted in characters.
class InputField final : public Selectable, public IPointerClickHandler {
public:
    enum class ContentType {
        Standard,
        IntegerNumber,
        DecimalNumber,
        Alphanumeric,
        EmailAddress,
        Password,
        Pin
    };

    InputField() = default;

    const std::string& text() const { return text_; }
    // Raises onValueChanged when it changes; cut to the character limit.
    void SetText(std::string value);
    void SetTextWithoutNotify(std::string value);
    int characterLimit() const { return characterLimit_; }
    void SetCharacterLimit(int limit);
    ContentType contentType() const { return contentType_; }
    void SetContentType(ContentType t) { contentType_ = t; }
    bool readOnly() const { return readOnly_; }
    void SetReadOnly(bool v) { readOnly_ = v; }
    Text* textComponent() const;
    void SetTextComponent(Text* t);
    Text* placeholder() const;
    void SetPlaceholder(Text* t);

    bool isFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();
    // Feeds typed text while focused (the event system calls this each frame).
    void ProcessText(const std::string& typed);

    UIEvent<std::string>& onValueChanged() { return onValueChanged_; }
    UIEvent<std::string>& onEndEdit() { return onEndEdit_; }
    UIEvent<std::string>& onSubmit() { return onSubmit_; }

    void OnPointerClick(PointerEventData& eventData) override;

private:
    bool Accepts(char32_t c) const;
    std::string Limited(std::string value) const;
    void Apply(std::string value, bool notify);
    void Refresh();

    std::string text_;
    int characterLimit_ = 0;
    ContentType contentType_ = ContentType::Standard;
    bool readOnly_ = false;
    bool focused_ = false;
    Ref<Text> textComponent_;
    Ref<Text> placeholder_;
    UIEvent<std::string> onValueChanged_;
    UIEvent<std::string> onEndEdit_;
    UIEvent<std::string> onSubmit_;
};

} // namespace Engine::UI
