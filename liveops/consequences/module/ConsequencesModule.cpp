/*
 * Describes the consequences feature as one table of data: the functions that register its types,
 * its composers and their phase, its codecs, analytics events and baked configuration. Nothing is
 * registered here, as the table only holds function pointers, type ids and names for its reader.
 * Each of the four composers appears twice, once beside its registering function and once in the
 * phase list, so keep the two places in step.
 */
#include "liveops/consequences/module/ConsequencesModule.h"

#include "liveops/consequences/Consequences.h"
#include "liveops/consequences/assets/ConsequencesAssets.h"
#include "liveops/consequences/codecs/ModuleListElementCodecs.h"

namespace KorvaneModules::FeatureModules {

const FeatureModule& ConsequencesModule() {
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference. The initializers must follow the order in which FeatureModule declares its
    // members, or the code does not compile.
    static const FeatureModule module{
        .Folder = "liveops/consequences",
        .DIPackages =
            {
                {"com.zarozudidado.consequences",
                 &KorvaneModules::Consequences::RegisterConsequencesTypes,
                 {typeid(KorvaneModules::Consequences::ConsequenceAnalyticsSystemComposer),
                  typeid(KorvaneModules::Consequences::ConsequencesSystemComposer),
                  typeid(KorvaneModules::Consequences::ConsequencesViewSystemComposer)}},
            },
        .DIGroups =
            {
                {"ConsequencesAssets",
                 &Client::Consequences::RegisterConsequencesAssetsTypes,
                 {typeid(Client::Consequences::ConsequencesAssetsSystemComposer)}},
            },
        .Types = {{.Phase = "Consequences",
                   .Types = {typeid(KorvaneModules::Consequences::ConsequencesSystemComposer),
                             typeid(KorvaneModules::Consequences::ConsequencesViewSystemComposer),
                             typeid(Client::Consequences::ConsequencesAssetsSystemComposer),
                             typeid(KorvaneModules::Consequences::ConsequenceAnalyticsSystemComposer)}}},
        .Codecs = {{"ModuleListElements", &::Codecs::AddModuleListElementCodecs}},
        .AnalyticsEvents = {{"KorvaneModules.Consequences", "ConsequenceWidgetDismissedEvent",
                             "consequenceWidgetDismissed"},
                            {"KorvaneModules.Consequences", "ConsequenceWidgetShownEvent",
                             "consequenceWidgetShown"}},
        .BakedConfigurations = {{"Consequences", "KorvaneModules.Consequences.ConsequencesConfig"}},
    };
    return module;
}

} // namespace KorvaneModules::FeatureModules
