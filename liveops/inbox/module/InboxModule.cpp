/*
 * Describes the inbox feature to the module system by naming its package, the function that
 * registers its types and its composer type.
 */
#include "liveops/inbox/module/InboxModule.h"

#include "liveops/inbox/Inbox.h"

namespace KorvaneModules::FeatureModules {

const FeatureModule& InboxModule() {
    static const FeatureModule module{
        .Folder = "liveops/inbox",
        .DIPackages = {{"com.zarozudidado.inbox",
                        &Inbox::RegisterInboxTypes,
                        {typeid(Inbox::InboxSystemComposer)}}},
    };
    return module;
}

} // namespace KorvaneModules::FeatureModules
