/*
 * Works out which levels a team may pick as its requirement, and also wires a two-arrow label
 * widget and tints graphics. The public step queries share GetLevelClampedInRange, which rounds
 * down to the grid, steps back once if that passes the player's progress, then applies the
 * minimum. The arrow widget reports presses as signals and leaves its label to the owner.
 */
#include "social/team_views/TeamLevelSteps.h"

#include "levels/main_progression/MainLevelsProgression.h"
#include "platform/engine/ui/Selectable.h"
#include "social/team_views/TeamScreenHelpers.h"
#include "social/teams/operations/TeamActionOperations.h"

#include <algorithm>
#include <cmath>

namespace KorvaneModules::Teams {

using Detail::SetText;

std::int32_t LevelSelector::GetLevelClampedInRange(std::int32_t level) {
    const std::int32_t step = teamEditDetails_->RequiredLevelStepSize();
    const std::int32_t offset = teamEditDetails_->RequiredLevelIncrementsOffset();
    const std::int32_t progress = progression_->CurrentLevelNumber();
    const std::int32_t minimum = teamEditDetails_->MinRequiredLevel();
    // A configuration without steps leaves the level where it is.
    if (step <= 0) return std::max(level, minimum);
    // Floor rounds down even below the offset, where integer division would round up to it. With
    // offset 5 and step 10, level 27 gives q 2 and candidate 25, while level 3 gives q -1 and
    // candidate -5.
    const auto q = static_cast<std::int32_t>(
        std::floor((static_cast<float>(level) - static_cast<float>(offset)) / static_cast<float>(step)));
    std::int32_t candidate = offset + q * step;
    if (candidate > progress) candidate -= step;
    // The minimum is applied last, so it wins over both the grid and the progress.
    return std::max(candidate, minimum);
}

// At the top step the level stays put: with offset 5, step 10, progress 22 and a low minimum, 15
// leads to 25 and back to 15.
std::int32_t LevelSelector::GetNextStep(std::int32_t currentLevel) {
    return GetLevelClampedInRange(currentLevel + teamEditDetails_->RequiredLevelStepSize());
}

std::int32_t LevelSelector::GetPreviousStep(std::int32_t currentLevel) {
    return GetLevelClampedInRange(currentLevel - teamEditDetails_->RequiredLevelStepSize());
}

// Rounds down, not to the nearest step: on that grid, progress 24 gives 15.
std::int32_t LevelSelector::GetClosestStepToUserLevel() {
    return GetLevelClampedInRange(progression_->CurrentLevelNumber());
}

void ArrowSelectionWidget::SetLabel(const std::string& text) {
    SetText(label, text);
}

std::string ArrowSelectionWidget::Label() const {
    const Engine::UI::Text* shown = label.get();
    return shown ? shown->text() : std::string();
}

void ArrowSelectionWidget::Start() {
    if (Engine::UI::Button* left = leftArrowButton.get())
        leftClick_ = left->onClick().AddListener([this] { LeftArrowButtonPressRegistered(); });
    if (Engine::UI::Button* right = rightArrowButton.get())
        rightClick_ = right->onClick().AddListener([this] { RightArrowButtonPressRegistered(); });
}

void ColorObject::ApplyColor(Engine::UI::Graphic* graphic, bool keepAlphaValue) const {
    if (graphic == nullptr) return;
    Engine::Color next = color;
    // Opaque red on a graphic with alpha 0.4 becomes red at 0.4; the stored color isn't changed.
    if (keepAlphaValue) next.a = graphic->color().a;
    graphic->SetColor(next);
}

void ColorObject::ApplyColors(const std::vector<Engine::UI::Graphic*>& graphics, bool keepAlphaValues) const {
    for (Engine::UI::Graphic* graphic : graphics)
        ApplyColor(graphic, keepAlphaValues);
}

} // namespace KorvaneModules::Teams
