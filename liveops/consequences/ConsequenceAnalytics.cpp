/*
 * Gives both widget events their one parameter, the consequence's identifier as a JSON value, so
 * shown and dismissed events can be matched by "ConsequenceId".
 */
#include "liveops/consequences/ConsequenceAnalytics.h"

namespace KorvaneModules::Consequences {

std::vector<KorvaneAnalytics::EventParameter> ConsequenceWidgetShownEvent::Parameters() const {
    return {{"ConsequenceId", JSON::Value(ConsequenceId), true}};
}

std::vector<KorvaneAnalytics::EventParameter> ConsequenceWidgetDismissedEvent::Parameters() const {
    return {{"ConsequenceId", JSON::Value(ConsequenceId), true}};
}

} // namespace KorvaneModules::Consequences
