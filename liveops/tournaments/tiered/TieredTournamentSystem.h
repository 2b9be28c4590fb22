#pragma once

// The tiered tournament package's composer: the request provider its users build clouds over.

#include "core/di/SystemComposition.h"
#include "foundation/configuration/ConfigurationInterfaces.h"
#include "liveops/tournaments/TournamentConfigRecords.h"
#include "liveops/tournaments/tiered/TieredTournamentCloud.h"

#include <memory>

namespace KorvaneModules::AccountModule {
class IAccount;
}
namespace KorvaneModules::KorvaneCloud::Api {
class IRequestFactory;
}

namespace KorvaneModules::TieredTournament {

// Reads the "TieredTournament" module anew on every call, so a configuration update reaches the
// request cache without a restart.
class TieredTournamentConfigGetter final : public Configuration::IConfigGetter<TieredTournamentConfig> {
public:
    explicit TieredTournamentConfigGetter(
        std::shared_ptr<Configuration::IConfigurationGetterFactory> configurationGetterFactory)
        : configurationGetterFactory(std::move(configurationGetterFactory)) {}
    std::shared_ptr<TieredTournamentConfig> Get() override;

private:
    std::shared_ptr<Configuration::IConfigurationGetterFactory> configurationGetterFactory;
};

class TieredTournamentSystem final : public SystemComposition::ISystemComposer {
public:
    TieredTournamentSystem(
        std::shared_ptr<Configuration::IConfigurationGetterFactory> configurationGetterFactory,
        std::shared_ptr<AccountModule::IAccount> account,
        std::shared_ptr<KorvaneCloud::Api::IRequestFactory> requestFactory);

    std::shared_ptr<ITieredTournamentCloudRequestProvider> tieredTournamentCloudRequestProvider;
};

} // namespace KorvaneModules::TieredTournament
