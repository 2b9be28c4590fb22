#pragma once

// The level steps a team's required level is picked from, and the widgets that pick them.

#include "platform/engine/ui/Forward.h"
#include "social/team_views/TeamsView.h"
#include "social/teams/TeamSorters.h"

#include <memory>
#include <string>
#include <vector>

namespace KorvaneModules::MainLevelsProgression {
class IMainLevelsProgression;
}

namespace KorvaneModules::Teams {

class ITeamEditDetails;

// Zero-based levels, the stored form of a required level.
class ILevelSelector {
public:
    virtual ~ILevelSelector() = default;
    virtual std::int32_t GetNextStep(std::int32_t currentLevel) = 0;
    virtual std::int32_t GetPreviousStep(std::int32_t currentLevel) = 0;
    virtual std::int32_t GetClosestStepToUserLevel() = 0;
};

// Steps lie at offset + k·step; a step above the player's progress is taken one step down, and
// nothing goes below the minimum. The details and the progress are read on every call.
class LevelSelector final : public ILevelSelector {
public:
    LevelSelector(std::shared_ptr<ITeamEditDetails> teamEditDetails,
                  std::shared_ptr<MainLevelsProgression::IMainLevelsProgression> progression)
        : teamEditDetails_(std::move(teamEditDetails)), progression_(std::move(progression)) {}
    std::int32_t GetNextStep(std::int32_t currentLevel) override;
    std::int32_t GetPreviousStep(std::int32_t currentLevel) override;
    std::int32_t GetClosestStepToUserLevel() override;

private:
    std::int32_t GetLevelClampedInRange(std::int32_t level);
    std::shared_ptr<ITeamEditDetails> teamEditDetails_;
    std::shared_ptr<MainLevelsProgression::IMainLevelsProgression> progression_;
};

// A label between a left and a right arrow; either arrow may be missing.
class ArrowSelectionWidget final : public Engine::ScriptBehaviour {
public:
    Engine::Ref<Engine::UI::Text> label;
    Engine::Ref<Engine::UI::Button> leftArrowButton;
    Engine::Ref<Engine::UI::Button> rightArrowButton;

    Engine::Signal<>& LeftArrowButtonPressed() { return left_; }
    Engine::Signal<>& RightArrowButtonPressed() { return right_; }
    void SetLabel(const std::string& text);
    std::string Label() const;
    void LeftArrowButtonPressRegistered() { left_.Raise(); }
    void RightArrowButtonPressRegistered() { right_.Raise(); }

protected:
    void Start() override;

private:
    Engine::Signal<> left_, right_;
    Engine::Subscription leftClick_, rightClick_;
};

// A colour given to graphics, optionally keeping each graphic's own alpha.
struct ColorObject {
    Engine::Color color;
    void ApplyColor(Engine::UI::Graphic* graphic, bool keepAlphaValue) const;
    void ApplyColors(const std::vector<Engine::UI::Graphic*>& graphics, bool keepAlphaValues) const;
};

} // namespace KorvaneModules::Teams
