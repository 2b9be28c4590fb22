#pragma once

#include "board/engine/level_data/TutorialRecords.h"
#include "core/fibers/Fiber.h"
#include "core/fibers/Routine.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/ui/Forward.h"

#include <cstddef>
#include <string>

namespace BrisevaleGameboardGameCore {

// A bubble that types its text out and grows to fit it; a tap completes the text at once.
class TutorialSpeechBubble final : public Engine::ScriptBehaviour {
public:
    static constexpr float CHARACTERS_PER_SECOND = 40.0f;

    TutorialSpeechBubble() = default;
    TutorialSpeechBubble(const TutorialSpeechBubble& other)
        : ScriptBehaviour(other), label(other.label), background(other.background),
          minHeight(other.minHeight), heightOffset(other.heightOffset) {}

    // Template settings.
    Engine::Ref<Engine::UI::Text> label;
    Engine::Ref<Engine::UI::RectTransform> background;
    float minHeight = 160.0f;
    float heightOffset = 60.0f;

    void ShowMessage(const std::string& text, BoardEngine::TutorialTextAlignment textAlignment);
    void Hide();
    // Ends in the frame in which the typing has reached `minimumProgress`.
    static Fibers::Routine WaitForProgress(Engine::Ref<TutorialSpeechBubble> bubble, float minimumProgress);
    void CompleteMessage();
    float Height() const;
    float TypingProgress() const { return typingProgress_; }
    const std::string& Message() const { return text_; }

protected:
    void Update() override;
    void OnDestroy() override { typingFiber_.Terminate(); }

private:
    Fibers::Routine Typing();
    void SetProgress(float progress);
    void Resize();

    std::string text_;
    std::size_t length_ = 0;
    float typingProgress_ = 0.0f;
    Fibers::Fiber typingFiber_{Fibers::FiberBucket::Manual};
};

} // namespace BrisevaleGameboardGameCore
