#pragma once

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/math/AnimationCurve.h"
#include "platform/engine/math/Color32.h"
#include "platform/engine/math/Vector2.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/ui/Forward.h"

#include <string>
#include <vector>

namespace KorvaneModules::RichTextUtilities {

// Moves, scales and fades each visible character of its label every frame along three timelines
// that the view's animations drive: an intro that brings the characters in one after another, an
// idle bounce that runs across the text, and an outro that sends them away. Each line can also
// arc about its own centre. The laid-out mesh is cached, so a frame only copies it back and
// rewrites four vertices per character; nothing accumulates and nothing is allocated.
class RichTextCharacterWaveAnimator : public Engine::ScriptBehaviour {
public:
    static constexpr float REFERENCE_FONT_SIZE = 100.0f;

    struct CharacterModifier {
        Engine::Vector3 Offset;
        float Scale = 1.0f;
        float Alpha = 1.0f;
        static CharacterModifier Identity() { return {}; }
    };

    RichTextCharacterWaveAnimator();
    RichTextCharacterWaveAnimator(const RichTextCharacterWaveAnimator&);

    float Progress() const { return progress; }
    void SetProgress(float value) { progress = value; }
    float IdleProgress() const { return idleProgress; }
    void SetIdleProgress(float value) { idleProgress = value; }
    float OutroProgress() const { return outroProgress; }
    void SetOutroProgress(float value) { outroProgress = value; }

    void InvalidateCache();
    bool hasCache() const { return hasCache_; }

    // Intro - driven by LevelCompleteIn
    float progress = 3.0f;
    float progressStagger = -1.0f;
    Engine::Vector2 deltaMovement{0.0f, -33.5f};
    Engine::AnimationCurve movementCurve;
    Engine::AnimationCurve scaleCurve;
    Engine::AnimationCurve alphaCurve;
    // Idle - driven by LevelCompleteIdle
    float idleProgress = 0.0f;
    float idleStagger = -1.0f;
    float idleAmplitude = 8.0f;
    Engine::AnimationCurve idleCurve;
    // Outro - driven by LevelCompleteOut
    float outroProgress = 0.0f;
    float outroStagger = -1.0f;
    Engine::Vector2 outroDeltaMovement{0.0f, 40.0f};
    Engine::AnimationCurve outroMovementCurve;
    Engine::AnimationCurve outroScaleCurve;
    Engine::AnimationCurve outroAlphaCurve;
    // Shared
    bool scaleOffsetWithFontSize = true;
    float bendRadius = 0.0f;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void RebuildCache(Engine::UI::RichTextLabel& label);
    void BendCache(const Engine::UI::RichTextLabel& label);
    void ApplyAnimation(Engine::UI::RichTextLabel& label);
    CharacterModifier Intro(float p, float k) const;
    CharacterModifier Idle(float p, float k) const;
    CharacterModifier Outro(float p, float k) const;

    Engine::Ref<Engine::UI::RichTextLabel> text_;
    std::vector<std::vector<Engine::Vector3>> baseVertices_;
    std::vector<std::vector<Engine::Color32>> baseColors_;
    std::string cachedText_;
    bool hasCache_ = false;
    int cachedRebuilds_ = -1;
};

} // namespace KorvaneModules::RichTextUtilities
