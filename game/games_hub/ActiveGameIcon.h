/*
 * Pairs a passive view, which only draws the sprite and text it is given, with a handler that
 * tracks the live views and decides what they show. The handler's lifecycle calls add and remove
 * views, and its selection subscription refreshes the ones still tracked.
 */
#pragma once

#include "boot/component_lifecycle/ComponentLifecycleHandler.h"
#include "boot/component_lifecycle/LifecycleBroadcasting.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Signal.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"

#include <memory>
#include <set>
#include <string>

namespace KorvaneModules::GamesHub {

class IGame;
class IGameRegistry;
class ISelectedGameProvider;
namespace GameCore {
class IGameCoreInfoRegistry;
}

// Shows the selected game's icon and name wherever a view carries it.
class ActiveGameIcon : public ComponentLifecycle::ComponentLifecycleBroadcaster {
public:
    // Either widget may be left unset; Refresh skips the missing one.
    Engine::Ref<Engine::UI::Image> iconImage;
    Engine::Ref<Engine::UI::Text> displayNameLabel;

    void Refresh(const std::shared_ptr<Engine::Sprite>& icon, const std::string& displayName);
};

class ActiveGameIconHandler final : public ComponentLifecycle::ComponentLifecycleHandler<ActiveGameIcon> {
public:
    ActiveGameIconHandler(std::shared_ptr<IGameRegistry> registry,
                          std::shared_ptr<ISelectedGameProvider> selectedGameProvider,
                          std::shared_ptr<GameCore::IGameCoreInfoRegistry> infoRegistry);

    void InitializeComponent(ActiveGameIcon* icon) override;
    // The set holds plain pointers, so a view must leave it here before it is destroyed, or the
    // next selection change would dereference a dead one.
    void TeardownComponent(ActiveGameIcon* icon) override { activeGameIcons_.erase(icon); }

private:
    void RefreshIcon(ActiveGameIcon& icon) const;

    std::shared_ptr<IGameRegistry> registry_;
    std::shared_ptr<ISelectedGameProvider> selectedGameProvider_;
    // May be null; names then come from the games themselves.
    std::shared_ptr<GameCore::IGameCoreInfoRegistry> infoRegistry_;
    std::set<ActiveGameIcon*> activeGameIcons_;
    // Declared last, so it is destroyed before the members its callback reads.
    Engine::Subscription selectedChanged_;
};

// The name a player sees for a game: the info's, translated, or the game's own.
std::string GameDisplayName(const IGame& game, const GameCore::IGameCoreInfoRegistry* infoRegistry);

} // namespace KorvaneModules::GamesHub
