#pragma once

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Forward.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Signal.h"
#include "platform/engine/math/Vector2.h"
#include "platform/engine/ui/RichTextLabel.h"

namespace KorvaneModules::RichTextUtilities {

// An effect that rewrites a label's vertices each time the label lays out its mesh.
class TextEffectBase : public Engine::ScriptBehaviour {
public:
    // Set in the editor; when empty, the label on the same object.
    Engine::Ref<Engine::UI::RichTextLabel> richText;

    // Rebuilds the label's mesh in the next late update.
    void SetDirty() { isDirty_ = true; }
    bool isDirty() const { return isDirty_; }

    virtual void ModifyText(Engine::UI::RichTextInfo& textInfo) = 0;

protected:
    TextEffectBase() = default;
    TextEffectBase(const TextEffectBase& other) : ScriptBehaviour(other), richText(other.richText) {}

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    bool isDirty_ = false;
    Engine::Subscription preRender_;
    // What the rectangle was at the last look: a change of size or parent needs a rebuild.
    Engine::Vector2 lastSize_;
    const Engine::Transform* lastParent_ = nullptr;
};

// Bends the label's whole text along a circular arc.
class TextBendEffect : public TextEffectBase {
public:
    static constexpr float kMinRadius = 5.0f;

    TextBendEffect() = default;
    TextBendEffect(const TextBendEffect&) = default;

    float BendAmount() const { return bendAmount_; }
    void SetBendAmount(float value) { bendAmount_ = value; }
    bool Center() const { return center_; }
    void SetCenter(bool value) { center_ = value; }

    void ModifyText(Engine::UI::RichTextInfo& textInfo) override;

private:
    float bendAmount_ = 0.0f;
    bool center_ = false;
};

} // namespace KorvaneModules::RichTextUtilities
