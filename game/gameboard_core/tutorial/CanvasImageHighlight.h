#pragma once

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Forward.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/ui/Forward.h"

namespace BrisevaleGameboardGameCore {

// Puts a copy of its element's image on the tutorial-highlights layer, so the element shows in
// the highlights mask (a cut-out of its own shape). Shown and hidden from views' controls.
class CanvasImageHighlight final : public Engine::ScriptBehaviour {
public:
    CanvasImageHighlight() = default;
    // A copy makes its own highlight.
    CanvasImageHighlight(const CanvasImageHighlight& other) : ScriptBehaviour(other) {}

    Engine::GameObject* HighlightObject() const { return highlightObject_.get(); }

    void ShowHighlight(bool show);
    void CreateHighlight();
    void DestroyHighlight();
    // The destination fills its parent.
    static void CloneRectTransform(const Engine::UI::RectTransform& source, Engine::UI::RectTransform& dest);

protected:
    void OnEnable() override { ShowHighlight(false); }

private:
    Engine::Ref<Engine::GameObject> highlightObject_;
};

} // namespace BrisevaleGameboardGameCore
