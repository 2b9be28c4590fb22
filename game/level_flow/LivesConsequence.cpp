/*
 * Decides whether the loss of a life is shown as a consequence and picks the widget for the
 * current lives state.
 */
#include "game/level_flow/LivesConsequence.h"

#include "economy/items/lives/ILives.h"
#include "liveops/consequences/assets/ConsequencesAssets.h"

namespace Client::Lives {

bool LivesConsequence::IsRelevant() {
    return assets_ != nullptr && assets_->AreAssetsAvailable() && !lives_->HasUnlimitedLives();
}

Engine::GameObject* LivesConsequence::GetConsequenceWidget() {
    // Tested first, so unlimited lives win even when the count is zero.
    if (lives_->HasUnlimitedLives()) return assets_->CreateInfiniteLifeWidget();
    if (lives_->IsOutOfLives()) return assets_->CreateLosingLastLifeWidget();
    return assets_->CreateLosingLifeWidget();
}

} // namespace Client::Lives
