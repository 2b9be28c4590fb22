/*
 * Supplies the game's list of boot plug-in types, built anew on each call: one entry, pairing the
 * bootstrapping class with its name as text.
 */
#include "app/composition/GameBootPlugins.h"

#include "game/gameboard_core/boot/BrisevaleGameboardGameCoreBootStrapping.h"

namespace Code::BootStrapping {

std::vector<BootPluginType> GameBootPlugins::GetBootPluginTypes() const {
    return {BootPluginType::Of<Client::BrisevaleGameboardGameCoreBootStrapping>(
        "Client.BrisevaleGameboardGameCoreBootStrapping")};
}

} // namespace Code::BootStrapping
