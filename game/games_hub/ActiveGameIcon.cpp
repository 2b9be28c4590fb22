/*
 * Keeps the icon and name of the selected game up to date on the live ActiveGameIcon views. The
 * handler refreshes a view when it is initialised and refreshes all tracked views when the
 * selection changes; both paths go through RefreshIcon, which looks the game up afresh.
 */
#include "game/games_hub/ActiveGameIcon.h"

#include "core/localization/L.h"
#include "game/games_hub/GameCoreInfo.h"
#include "game/games_hub/GameCoreInfoRegistry.h"
#include "game/games_hub/GameRegistry.h"
#include "game/games_hub/IGame.h"
#include "game/games_hub/SelectedGameProvider.h"

namespace KorvaneModules::GamesHub {

std::string GameDisplayName(const IGame& game, const GameCore::IGameCoreInfoRegistry* infoRegistry) {
    std::shared_ptr<GameCore::GameCoreInfo> info = infoRegistry ? infoRegistry->TryGet(game.Id()) : nullptr;
    // The info's name is a localisation key; a missing registry, missing info or empty key falls
    // back to the game's own name, which is not translated here.
    return info && !info->DisplayName().empty() ? L::Get(info->DisplayName()) : game.DisplayName();
}

void ActiveGameIcon::Refresh(const std::shared_ptr<Engine::Sprite>& icon, const std::string& displayName) {
    if (iconImage) {
        iconImage->SetSprite(icon);
        iconImage->SetEnabled(icon != nullptr);
    }
    if (displayNameLabel) displayNameLabel->SetText(displayName);
}

ActiveGameIconHandler::ActiveGameIconHandler(std::shared_ptr<IGameRegistry> registry,
                                             std::shared_ptr<ISelectedGameProvider> selectedGameProvider,
                                             std::shared_ptr<GameCore::IGameCoreInfoRegistry> infoRegistry)
    : ComponentLifecycleHandler(InitializationTiming::Creation), registry_(std::move(registry)),
      selectedGameProvider_(std::move(selectedGameProvider)), infoRegistry_(std::move(infoRegistry)) {
    // The id in the signal is ignored and RefreshIcon asks the provider again, so Selected() must
    // already return the new game when the signal fires.
    selectedChanged_ = selectedGameProvider_->SelectedChanged().Subscribe([this](const GameId&) {
        for (ActiveGameIcon* icon : activeGameIcons_)
            RefreshIcon(*icon);
    });
}

void ActiveGameIconHandler::InitializeComponent(ActiveGameIcon* icon) {
    activeGameIcons_.insert(icon);
    // The signal reports only later changes, so a new view needs this first refresh.
    RefreshIcon(*icon);
}

void ActiveGameIconHandler::RefreshIcon(ActiveGameIcon& icon) const {
    std::shared_ptr<IGame> game = registry_->TryGet(selectedGameProvider_->Selected());
    // An unregistered selection leaves the view as it was.
    if (game) icon.Refresh(game->Icon(), GameDisplayName(*game, infoRegistry_.get()));
}

} // namespace KorvaneModules::GamesHub
