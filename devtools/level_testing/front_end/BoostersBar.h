#pragma once

#include "core/fibers/Fiber.h"
#include "devtools/level_testing/front_end/IMGUIDrawer.h"
#include "platform/engine/math/Vector2.h"

#include <string>

namespace BoardEngine {
class IBoosterUtility;
}

namespace BoardEngineLevelTesting {

// One button per booster of the board along the bottom of the screen: a click places the booster
// at the cell the tester taps next and runs it.
class BoardEngineLevelTestingIMGUIBoosters final : public IMGUIDrawer {
public:
    // Bottom booster bar
    bool showBoosterBar = true;
    float barWidthFraction = 0.9f;   // 0.1 to 1
    float barHeightFraction = 0.13f; // 0.05 to 0.4
    float bottomMarginPixels = 20.0f;
    float buttonSpacing = 10.0f;
    float fontScale = 0.3f; // 0.1 to 1
    bool showBoosterBarToggle = true;
    Engine::Vector2 boosterBarToggleSize{180, 50};

    BoardEngine::IBoosterUtility* BoosterUtility() const { return boosterUtility_; }
    void SetBoosterUtility(BoardEngine::IBoosterUtility* utility) { boosterUtility_ = utility; }
    bool IsDisabled() const { return isDisabled_; }
    void SetIsDisabled(bool disabled) { isDisabled_ = disabled; }
    const std::string& PendingBooster() const { return pendingBooster_; }
    bool IsBoosterRunning() const { return !boosterFiber_.IsTerminated(); }

    Fibers::Routine RunBooster(std::string boosterId);

protected:
    void Update() override;
    void OnDestroy() override;
    void DrawGUI() override;

private:
    BoardEngine::IBoosterUtility* boosterUtility_ = nullptr;
    bool isDisabled_ = false;
    Fibers::Fiber boosterFiber_{Fibers::FiberBucket::Manual};
    std::string pendingBooster_;
};

} // namespace BoardEngineLevelTesting
