/*
 * Takes the lightning pacing straight from the board template: from the template to its booster
 * system, and on to the lightning view among that system's own templates. Any step that finds
 * nothing ends in null.
 */
#include "board/visuals/boosters/TemplateLightningStormTimings.h"

#include "board/visuals/board/VisualBoard.h"
#include "board/visuals/boosters/VisualBoosterLightning.h"
#include "board/visuals/boosters/VisualBoosters.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"

namespace BoardEngine {

std::shared_ptr<const Lightning::LightningStormTimings> TemplateLightningStormTimings() {
    // Asked first, so that without the template the answer is null and no load is tried.
    if (!Engine::ObjectTemplates::Contains(VisualBoard::TemplatePath)) return nullptr;
    const Engine::GameObject* board = Engine::ObjectTemplates::Load(VisualBoard::TemplatePath);
    const auto* boosters =
        board != nullptr ? board->GetComponentInChildren<VisualBoosterSystem>(true) : nullptr;
    if (boosters == nullptr) return nullptr;
    // The first template with a lightning view wins; null entries are passed over.
    for (const Engine::GameObject* view : boosters->visualBoosterTemplates)
        if (const auto* lightning = view != nullptr ? view->GetComponent<VisualBoosterLightning>() : nullptr)
            return std::make_shared<const Lightning::LightningStormTimings>(lightning->StormTimings());
    return nullptr;
}

} // namespace BoardEngine
