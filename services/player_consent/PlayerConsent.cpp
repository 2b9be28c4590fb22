/*
 * Collects start-up consents and shows the pending ones one at a time, highest priority first.
 * Consents enter through AddConsent, and Show sorts them and hands them to the ShowAll coroutine.
 * PlayerConsentSystem exposes the registering and the showing side as separate interfaces.
 */
#include "services/player_consent/PlayerConsent.h"

#include "base/reflection/TypeRegistry.h"

#include <algorithm>

namespace KorvaneModules::PlayerConsent {

void PlayerConsentsPresenter::AddConsent(std::shared_ptr<IPlayerConsent> consent) {
    if (consent) consents_.push_back(std::move(consent));
}

Fibers::Routine PlayerConsentsPresenter::Show() {
    // A copy, so consents_ keeps its registration order and a consent added after this call waits
    // for the next Show.
    std::vector<std::shared_ptr<IPlayerConsent>> ordered = consents_;
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const auto& a, const auto& b) { return a->GetPriority() > b->GetPriority(); });
    return ShowAll(std::move(ordered));
}

// Takes the list by value: the coroutine then owns it while suspended, even if the presenter
// changes or goes.
Fibers::Routine PlayerConsentsPresenter::ShowAll(std::vector<std::shared_ptr<IPlayerConsent>> consents) {
    // ShouldShow is asked at each consent's turn, so it sees what earlier consents changed.
    for (const auto& consent : consents)
        if (consent->ShouldShow()) co_yield consent->Show();
}

PlayerConsentSystem::PlayerConsentSystem() {
    auto presenter = std::make_shared<PlayerConsentsPresenter>();
    // Both fields must share one object; a second presenter would have no consents to show.
    playerConsentRegistry = presenter;
    playerConsentsPresenter = presenter;
}

void RegisterPlayerConsentTypes(ReflectionUtilities::TypeRegistry& registry) {
    auto package = registry.Assembly("com.zarozudidado.playerconsent");
    package.Interface<IPlayerConsentRegistry>("KorvaneModules.PlayerConsent.IPlayerConsentRegistry");
    package.Interface<IPlayerConsentsPresenter>("KorvaneModules.PlayerConsent.IPlayerConsentsPresenter");
    package.Class<PlayerConsentSystem>("KorvaneModules.PlayerConsent.PlayerConsentSystem")
        .Implements<Foundation::ISystem>()
        .Field("playerConsentRegistry", &PlayerConsentSystem::playerConsentRegistry)
        .Field("playerConsentsPresenter", &PlayerConsentSystem::playerConsentsPresenter);
    package.Class<PlayerConsentSystemBuilder>("KorvaneModules.PlayerConsent.PlayerConsentSystemBuilder")
        .Implements<Foundation::ISystemBuilder>()
        .Constructor<>();
}

} // namespace KorvaneModules::PlayerConsent
