#pragma once

#include "core/fibers/Fiber.h"
#include "core/fibers/Routine.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Forward.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Signal.h"
#include "platform/engine/math/AnimationCurve.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/math/Vector2.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/ui/Forward.h"

#include <memory>
#include <string>
#include <vector>

namespace Client::CanvasElements {

class IFloatAwayText {
public:
    virtual ~IFloatAwayText() = default;
    // A message already animating is cut off.
    virtual void ShowMessage(const std::string& content) = 0;
};

// A short message that drifts by a fixed offset and fades along curves, then hides.
class FloatAwayText final : public Engine::ScriptBehaviour, public IFloatAwayText {
public:
    static constexpr const char* TemplatePath = "CanvasElements/FloatAwayText";

    FloatAwayText() = default;
    FloatAwayText(const FloatAwayText& other);

    // Template settings.
    Engine::AnimationCurve opacityCurve;
    Engine::AnimationCurve movementCurve;
    Engine::Vector2 movement;
    Engine::Ref<Engine::UI::Text> text;

    void ShowMessage(const std::string& content) override;

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    Fibers::Routine MessageRoutine(std::string content);
    Engine::GameObject* TextObject() const;

    std::unique_ptr<Fibers::Fiber> animationFiber_ =
        std::make_unique<Fibers::Fiber>(Fibers::FiberBucket::Manual);
    Engine::Color startColor_;
    Engine::Vector3 startPos_;
};

class ICanvasElementsAssetModel {
public:
    virtual ~ICanvasElementsAssetModel() = default;
    virtual FloatAwayText* CreateFloatAwayText() = 0;
};

class CanvasElementsAssetModel final : public ICanvasElementsAssetModel {
public:
    FloatAwayText* CreateFloatAwayText() override;
};

// The game's "CanvasElements/FloatAwayText"; an existing registration is kept.
void RegisterFloatAwayTextTemplate();

// Caps how far a scroll view may be dragged past its ends, in normalized units per axis.
class LimitScroll final : public Engine::ScriptBehaviour {
public:
    LimitScroll() = default;
    LimitScroll(const LimitScroll&) {}

    // Template settings.
    Engine::Ref<Engine::UI::ScrollRect> scrollRect;
    Engine::Vector2 limits;

protected:
    void Awake() override;

private:
    void OnValueChanged(Engine::Vector2 position);

    Engine::Vector2 minValues_;
    Engine::Vector2 maxValues_;
    Engine::Subscription changed_;
    bool correcting_ = false;
};

// Moves a layer against a scroll view's position.
class ScrollParallax final : public Engine::ScriptBehaviour {
public:
    ScrollParallax() = default;
    ScrollParallax(const ScrollParallax&) {}

    // Template settings.
    Engine::Ref<Engine::UI::ScrollRect> follow;
    Engine::Vector2 axisMultiplier{1.0f, 1.0f};

protected:
    void Start() override;

private:
    void OnValueChanged(Engine::Vector2 position);

    Engine::Vector3 initialPos_;
    Engine::Subscription changed_;
};

// A radial fill mapping progress 0..1 into a fill range.
class RadialProgressBar final : public Engine::ScriptBehaviour {
public:
    static constexpr float AnimationDuration = 0.75f;

    RadialProgressBar() = default;
    RadialProgressBar(const RadialProgressBar&) = default;

    // Template settings.
    Engine::Ref<Engine::UI::Image> image;
    float minFillAmount = 0.0f;
    float maxFillAmount = 1.0f;

    float CurrentFill() const { return currentFill_; }
    // A total of 0 or less shows an empty bar.
    void SetProgress(float current, float total);
    void SetFill(float range);
    // Runs in the caller's fiber; while it runs CurrentFill keeps the start.
    Fibers::Routine AnimateProgress(float startRange, float endRange);

private:
    float Fill(float range) const { return minFillAmount + (maxFillAmount - minFillAmount) * range; }
    void ShowFillAmount(float amount);

    float currentFill_ = 0.0f;
};

// Turns a list of scene objects on or off together.
class MultiSceneObjectToggle final : public Engine::ScriptBehaviour {
public:
    MultiSceneObjectToggle() = default;
    MultiSceneObjectToggle(const MultiSceneObjectToggle&) = default;

    // Template setting.
    std::vector<Engine::Ref<Engine::GameObject>> activeWhenToggle;

    void SetActive(bool newActiveState);
};

// A feature type's name picked in the editor.
struct FeatureTypeDropdown {
    std::string featureType;
    const std::string& FeatureType() const { return featureType; }
};

} // namespace Client::CanvasElements
