#pragma once

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Forward.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/loop/Screen.h"
#include "platform/engine/math/Rect.h"
#include "platform/engine/math/Vector2.h"
#include "platform/engine/ui/Forward.h"

#include <optional>

namespace KorvaneModules::KorvaneUI {

// The safe area the game lays out by. A snapshot, once taken, stands for the rest of the run (of
// the engine's Player), so later changes of the device's safe area (an ad's cut-out, say) no
// longer move the layout.
class SafeAreaGetter {
public:
    static void CreateSnapshot();
    static Engine::Rect GetSafeArea();
    // Tests only, where no Player's run ends between them: forgets the snapshot.
    static void ResetForTests();
};

// Keeps its rectangle inside the safe area, but applies only part of the bottom and top insets:
// the rounded corners and home bar of most phones leave room the game may use.
class SafeArea final : public Engine::ScriptBehaviour {
public:
    struct Anchors {
        Engine::Vector2 min;
        Engine::Vector2 max;
    };

    // Template settings.
    bool conformX = true;
    bool conformY = true;
    float topPercent = 0.5f;
    float bottomPercent = 0.4f;

    // The safe area `safe` on a screen `screenHeight` pixels high, with the fractions applied.
    Engine::Rect AdjustedSafeArea(Engine::Rect safe, float screenHeight) const;
    // The panel's anchors for `area` on a screen of the given pixels; none for a screen without
    // pixels or when an anchor would be negative.
    std::optional<Anchors> AnchorsFor(Engine::Rect area, int screenWidth, int screenHeight) const;

    void Refresh();

protected:
    void Awake() override;
    void Update() override;

private:
    void ApplySafeArea(Engine::Rect area);

    Engine::Ref<Engine::UI::RectTransform> panel_;
    Engine::Rect lastSafeArea_;
    int lastScreenWidth_ = 0;
    int lastScreenHeight_ = 0;
    Engine::ScreenOrientation lastOrientation_ = Engine::ScreenOrientation::AutoRotation;
};

// Rebuilds the layouts of a whole subtree deepest first, so children are sized before the groups
// that hold them.
class LayoutUtility {
public:
    static void ForceUpdateLayout(Engine::GameObject* sceneObject);
    static int GetTransformDepth(const Engine::Transform* transform);
};

// Follows another rectangle's size, plus a margin.
class CopyRectSize final : public Engine::ScriptBehaviour {
public:
    CopyRectSize() = default;
    CopyRectSize(const CopyRectSize&) = default;

    // Template settings.
    Engine::Ref<Engine::UI::RectTransform> source;
    Engine::Vector2 margin;

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    Engine::Ref<Engine::UI::RectTransform> rect_;
};

} // namespace KorvaneModules::KorvaneUI

namespace KorvaneModules::CanvasUtils {

// Copies another transform's local scale every frame.
class CopyScale final : public Engine::ScriptBehaviour {
public:
    CopyScale() = default;
    CopyScale(const CopyScale&) = default;

    // Template setting.
    Engine::Ref<Engine::Transform> source;

protected:
    void Update() override;
};

} // namespace KorvaneModules::CanvasUtils
