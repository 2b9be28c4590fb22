#include "liveops/consequences/module/ConsequencesModule.h"

#include "liveops/consequences/codecs/ModuleListElementCodecs.h"

namespace KorvaneModules::FeatureModules {

const FeatureModule& ConsequencesModule() {
    static const FeatureModule module{
        .Folder = "liveops/consequences",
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
