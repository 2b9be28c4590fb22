/*
 * Bundles the three codec registration functions of this folder, each under a family name, into
 * one constant module record.
 */
#include "liveops/event_codecs/module/EventCodecsModule.h"

#include "liveops/event_codecs/codecs/CompetitiveEventsCodecs.h"
#include "liveops/event_codecs/codecs/StreaksAndEventConfigCodecs.h"
#include "liveops/event_codecs/codecs/TournamentsAndBotsCodecs.h"

namespace KorvaneModules::FeatureModules {

const FeatureModule& EventCodecsModule() {
    // Built once, on the first call. The leading :: picks the global Codecs namespace, whatever
    // names the enclosing namespaces hold.
    static const FeatureModule module{
        .Folder = "liveops/event_codecs",
        .Codecs = {{"CompetitiveEvents", &::Codecs::AddCompetitiveEventsCodecs},
                   {"TournamentsAndBots", &::Codecs::AddTournamentsAndBotsCodecs},
                   {"StreaksAndEventConfigs", &::Codecs::AddStreaksAndEventConfigCodecs}},
    };
    return module;
}

} // namespace KorvaneModules::FeatureModules
