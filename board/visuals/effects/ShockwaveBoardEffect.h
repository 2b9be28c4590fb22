#pragma once

#include "board/visuals/board/BoardEffect.h"
#include "platform/engine/core/Forward.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/math/AnimationCurve.h"
#include "platform/engine/render/MaterialPropertyBlock.h"

namespace Engine {
class Renderer;
} // namespace Engine

namespace BoardEngine {

// How many shockwaves are under way in the whole process.
class ShockwaveBoardEffectCounter {
public:
    static int Counter() { return counter_; }
    static void AddPlaying() { ++counter_; }
    static void RemovePlaying() { --counter_; }

private:
    static inline int counter_ = 0;
};

// An expanding ring drawn with an animated shader strength. Few play at once, each a little in
// front of the one before.
class ShockwaveBoardEffect final : public BoardEffect {
public:
    static constexpr const char* SHADER_STRENGTH_PROPERTY_NAME = "Strength";
    static int ShaderStrengthPropertyID();
    static constexpr int MAX_CONCURRENT_EFFECTS = 4;
    static constexpr float Z_OFFSET = 0.01f;

    float animationDelay = 0.2f;
    Engine::Ref<Engine::Transform> scaleTransform;
    Engine::AnimationCurve scaleCurve;
    Engine::AnimationCurve strengthCurve;
    Engine::Ref<Engine::Renderer> shockwaveRenderer;
    float zLayer = -1.0f;

    void OnAnimationStart();
    void UpdateZPosition();
    static bool CanPlayAnimation();
    Fibers::Routine AnimateShockwave();
    void LerpShockwaveFunction(float value);
    void OnAnimationEnd();

protected:
    Fibers::Routine AnimationLogic(const EffectParameters& parameters) override;

private:
    Engine::MaterialPropertyBlock materialPropertyBlock_;
    // Whether this run is still counted: a run cut short counts itself out on its way out.
    bool counted_ = false;
};

} // namespace BoardEngine
