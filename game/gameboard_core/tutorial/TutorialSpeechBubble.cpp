/*
 * Types a message out in a bubble sized beforehand for the whole text. ShowMessage stores the
 * text, resizes the bubble and starts the typing fiber; Update steps that fiber and polls the
 * pointer, whose release completes the text. The typing progress, from 0 to 1, is the state they
 * share: SetProgress turns it into visible characters, and WaitForProgress lets other routines
 * wait for it.
 */
#include "game/gameboard_core/tutorial/TutorialSpeechBubble.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/loop/Input.h"
#include "platform/engine/loop/Time.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "platform/system/Utf16.h"
#include "ui/save_notice/SaveNoticeView.h"

#include <algorithm>
#include <cmath>

namespace BrisevaleGameboardGameCore {

namespace {

// The primary pointer (the first touch, or the left mouse button) was lifted in this frame.
bool PrimaryPointerReleasedThisFrame() {
    if (Engine::Input::GetMouseButtonUp(0)) return true;
    return Engine::Input::touchCount() > 0 && Engine::Input::GetTouch(0).phase == Engine::TouchPhase::Ended;
}

Engine::UI::TextAnchor AnchorFor(BoardEngine::TutorialTextAlignment alignment) {
    switch (alignment) {
    case BoardEngine::TutorialTextAlignment::TopLeft:
        return Engine::UI::TextAnchor::UpperLeft;
    case BoardEngine::TutorialTextAlignment::TopCenter:
        return Engine::UI::TextAnchor::UpperCenter;
    default:
        return Engine::UI::TextAnchor::MiddleCenter;
    }
}

} // namespace

void TutorialSpeechBubble::ShowMessage(const std::string& text,
                                       BoardEngine::TutorialTextAlignment textAlignment) {
    // Activation comes first because Update, which steps the typing, does not run on an inactive
    // object.
    gameObject()->SetActive(true);
    text_ = text;
    // Counted in UTF-16 units because SetProgress cuts the text in the same units; a character
    // outside the basic plane counts as two.
    length_ = System::Utf16::CodeUnitCount(text_);
    if (label) label->SetAlignment(AnchorFor(textAlignment));
    Resize();
    // Resize leaves the whole text in the label after measuring it, so the progress has to be
    // reset afterwards to blank it again.
    SetProgress(0.0f);
    typingFiber_.Start(Typing());
}

Fibers::Routine TutorialSpeechBubble::Typing() {
    // 80 units take 80 / 40 = 2 seconds. The lower bound keeps the division below valid for an
    // empty text.
    const float duration = std::max(static_cast<float>(length_) / CHARACTERS_PER_SECOND, 0.01f);
    while (typingProgress_ < 1.0f) {
        float progress = typingProgress_ + Engine::Time::deltaTime() / duration;
        // Frame times are not exact in binary: a text ends on the frame its duration is reached.
        if (progress > 1.0f - 1e-4f) progress = 1.0f;
        SetProgress(progress);
        // Ends the routine in the frame that completes the text, without waiting for one more
        // step.
        if (typingProgress_ >= 1.0f) break;
        co_yield nullptr;
    }
}

void TutorialSpeechBubble::SetProgress(float progress) {
    typingProgress_ = std::clamp(progress, 0.0f, 1.0f);
    // Rounding up shows the first character as soon as typing begins: 10 units at progress 0.01
    // give 1, and at progress 1 all 10.
    const auto shown = static_cast<std::size_t>(std::ceil(typingProgress_ * static_cast<float>(length_)));
    if (label) label->SetText(System::Utf16::Substring(text_, 0, shown));
}

void TutorialSpeechBubble::Update() {
    // The save notice's line lies where the bubble does; the bubble's words are for now.
    Client::SaveNotice::SaveNoticeView::GiveWayThisFrame();
    typingFiber_.Step();
    if (typingProgress_ < 1.0f && PrimaryPointerReleasedThisFrame()) CompleteMessage();
}

void TutorialSpeechBubble::CompleteMessage() {
    typingFiber_.Terminate();
    SetProgress(1.0f);
}

void TutorialSpeechBubble::Hide() {
    typingFiber_.Terminate();
    gameObject()->SetActive(false);
}

// The reference is tested before each read, so the wait also ends when the bubble is destroyed. It
// yields nothing if the progress is already reached.
Fibers::Routine TutorialSpeechBubble::WaitForProgress(Engine::Ref<TutorialSpeechBubble> bubble,
                                                      float minimumProgress) {
    while (bubble && bubble->typingProgress_ < minimumProgress)
        co_yield nullptr;
}

float TutorialSpeechBubble::Height() const {
    return background ? background->rect().height : 0.0f;
}

// The background grows with the wrapped text: the label keeps its insets inside it.
void TutorialSpeechBubble::Resize() {
    if (!label || !background) return;
    auto* labelRect = label->GetComponent<Engine::UI::RectTransform>();
    if (labelRect == nullptr) return;
    const Engine::Vector2 inset = labelRect->sizeDelta();
    label->SetText(text_);
    const float lines = static_cast<float>(label->WrappedLines().size());
    const float preferred = lines * static_cast<float>(label->fontSize()) *
                            Engine::UI::Text::kLineHeightPerEm * label->lineSpacing();
    // The inset is negative, so subtracting it adds the label's margins. With an inset of -50 and
    // an offset of 60, text 200 high gives 310, while text 40 high gives 150 and is raised to the
    // minimum of 160.
    background->SetSizeWithCurrentAnchors(Engine::UI::RectTransform::Axis::Vertical,
                                          std::max(minHeight, preferred - inset.y + heightOffset));
}

} // namespace BrisevaleGameboardGameCore
