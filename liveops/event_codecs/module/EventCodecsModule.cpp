#include "liveops/event_codecs/module/EventCodecsModule.h"

#include "liveops/event_codecs/codecs/CompetitiveEventsCodecs.h"
#include "liveops/event_codecs/codecs/StreaksAndEventConfigCodecs.h"
#include "liveops/event_codecs/codecs/TournamentsAndBotsCodecs.h"

namespace KorvaneModules::FeatureModules {

const FeatureModule& CompetitiveEventsCodecsModule() {
    static const FeatureModule module{
        .Folder = "liveops/event_codecs",
        .Codecs = {{"CompetitiveEvents", &::Codecs::AddCompetitiveEventsCodecs}},
    };
    return module;
}

const FeatureModule& TournamentsAndBotsCodecsModule() {
    static const FeatureModule module{
        .Folder = "liveops/event_codecs",
        .Codecs = {{"TournamentsAndBots", &::Codecs::AddTournamentsAndBotsCodecs}},
    };
    return module;
}

const FeatureModule& StreaksAndEventConfigCodecsModule() {
    static const FeatureModule module{
        .Folder = "liveops/event_codecs",
        .Codecs = {{"StreaksAndEventConfigs", &::Codecs::AddStreaksAndEventConfigCodecs}},
    };
    return module;
}

} // namespace KorvaneModules::FeatureModules
