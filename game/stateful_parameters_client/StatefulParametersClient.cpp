/*
 * Describes the provider interfaces, the lives source and the client composer to the type
 * registry. The composer takes a lives count and exposes two ready-made providers as fields, which
 * are the types the analytics parameters read from.
 */
#include "game/stateful_parameters_client/StatefulParametersClient.h"

#include "base/reflection/TypeRegistry.h"

namespace Client::StatefulParametersClient {

using namespace KorvaneModules;

void RegisterStatefulParametersClientTypes(ReflectionUtilities::TypeRegistry& registry) {
    // The text names given to the fields match the members they point to, and also the constructor
    // parameters of the composer that consumes these providers. Rename them together.
    auto package = registry.Assembly("com.zarozudidado.statefulparametersclient");
    package.Interface<StatefulParameters::IAnalyticsContextProvider>(
        "Client.StatefulParameters.IAnalyticsContextProvider");
    package.Interface<StatefulParameters::ILivesAmountProvider>(
        "Client.StatefulParameters.ILivesAmountProvider");
    package.Interface<ILivesCount>("Client.StatefulParametersClient.ILivesCount");
    package
        .Class<StatefulParametersClientSystemComposer>(
            "Client.StatefulParametersClient.StatefulParametersClientSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<ILivesCount>>({.Parameters = {"lives"}})
        .Field("livesAmountProvider", &StatefulParametersClientSystemComposer::livesAmountProvider)
        .Field("analyticsContextProvider", &StatefulParametersClientSystemComposer::analyticsContextProvider);
}

} // namespace Client::StatefulParametersClient
