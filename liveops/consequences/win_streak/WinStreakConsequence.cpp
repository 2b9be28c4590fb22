/*
 * Decides whether a lost win streak is worth showing and builds the widget with the streak length
 * on it.
 */
#include "liveops/consequences/win_streak/WinStreakConsequence.h"

#include "liveops/consequences/assets/ConsequencesAssets.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/ui/Text.h"

#include <string>

namespace KorvaneModules::Consequences {

bool WinStreakConsequence::IsRelevant() {
    return assets_ && assets_->AreAssetsAvailable() && streak_ && streak_->GetStreakState().CurrentTier > 0;
}

// Call this only after IsRelevant() answered true, as that is where the two pointers are checked
// for null. A widget without the label or its text component is still returned, with its text left
// alone.
Engine::GameObject* WinStreakConsequence::GetConsequenceWidget() {
    Engine::GameObject* widget = assets_->CreateWinStreakLossWidget();
    if (widget == nullptr) return nullptr;
    if (Engine::Transform* label = widget->transform()->Find(TotalStreakLabelPath))
        if (auto* text = label->gameObject()->GetComponent<Engine::UI::Text>())
            text->SetText(std::to_string(streak_->GetStreakState().StreakLength));
    return widget;
}

} // namespace KorvaneModules::Consequences
