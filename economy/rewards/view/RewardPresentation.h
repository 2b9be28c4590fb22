#pragma once

#include "core/fibers/Routine.h"
#include "economy/game_items/GameItemAmount.h"
#include "economy/rewards/giver/RewardGiver.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Forward.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/ui/Forward.h"

#include <memory>
#include <string>
#include <vector>

namespace Client::RewardGiver {

class RewardView;

inline constexpr const char* RewardViewPath = "RewardGiver/RewardView";
inline constexpr const char* FloatAwayRewardPath = "RewardGiver/FloatAwayRewardEffect";

// One reward to present.
struct RewardEntry {
    KorvaneModules::GameItems::GameItemId Id;
    std::int32_t Amount = 0;
};

struct RewardEntries {
    static std::vector<RewardEntry>
    From(const std::vector<KorvaneModules::GameItems::GameItemAmount>& rewards);
    static std::vector<RewardEntry> From(const KorvaneModules::RewardGiver::RewardFlowData& data) {
        return From(data.Rewards());
    }
};

// A marker for view templates: the object that shows a reward's icon.
class RewardIcon final : public Engine::ScriptBehaviour {
public:
    RewardIcon() = default;
    RewardIcon(const RewardIcon&) = default;
};

class IRewardGiverAssets {
public:
    virtual ~IRewardGiverAssets() = default;
    // The template itself: the caller makes the copy.
    virtual Engine::GameObject* CreateFloatAwayRewardEffect() = 0;
    // A new copy of the reward view.
    virtual RewardView* CreateRewardView() = 0;
};

class RewardGiverAssets final : public IRewardGiverAssets {
public:
    Engine::GameObject* CreateFloatAwayRewardEffect() override;
    RewardView* CreateRewardView() override;
};

// The images behind the rewards, faded in and out.
class RewardBackdrop {
public:
    RewardBackdrop(std::vector<Engine::Ref<Engine::UI::Image>> sprites, float fadeDuration)
        : sprites_(std::move(sprites)), fadeDuration_(fadeDuration) {}

    bool IsShowing() const;
    void Hide();
    // Switched on at alpha 0.
    void ShowClear();
    Fibers::Routine FadeIn();
    Fibers::Routine FadeOut();

private:
    std::vector<Engine::Ref<Engine::UI::Image>> sprites_;
    float fadeDuration_;
};

// Centred rows of widgets that shrink alike when a row is too wide.
class RewardRowLayout {
public:
    RewardRowLayout(int maxPerRow, float maxRowWidth, float iconSpacing, float rowSpacing)
        : maxPerRow_(maxPerRow), maxRowWidth_(maxRowWidth), iconSpacing_(iconSpacing),
          rowSpacing_(rowSpacing) {}

    // The row sizes for a count, earlier rows taking the extra ones.
    std::vector<int> Rows(int count) const;
    // Places the widgets and returns the fit factor (1 when nothing had to shrink).
    float LayOut(const std::vector<Engine::Transform*>& widgets) const;

private:
    int maxPerRow_;
    float maxRowWidth_, iconSpacing_, rowSpacing_;
};

} // namespace Client::RewardGiver
