/*
 * Wires the request side of tiered tournaments together once, in the constructor, and exposes only
 * the finished request provider. Configuration reaches the validity checker through a chain: the
 * config getter is wrapped by a caching-settings getter, which the checker is given. The plain
 * request factory sits over the cloud client, and the provider receives that factory together with
 * the checker and the clock.
 */
#include "liveops/tournaments/tiered/TieredTournamentSystem.h"

#include "foundation/runtime_tools/EngineWrappers.h"
#include "liveops/tournaments/cloud/TournamentCloud.h"
#include "liveops/tournaments/cloud/TournamentRequestCache.h"
#include "liveops/tournaments/cloud/TournamentRequests.h"

namespace KorvaneModules::TieredTournament {

namespace TC = TournamentCloud;

std::shared_ptr<TieredTournamentConfig> TieredTournamentConfigGetter::Get() {
    // Without a factory the caller gets null rather than a default configuration.
    if (!configurationGetterFactory) return nullptr;
    return configurationGetterFactory->GetConfiguration<TieredTournamentConfig>()->Get();
}

TieredTournamentSystem::TieredTournamentSystem(
    std::shared_ptr<Configuration::IConfigurationGetterFactory> configurationGetterFactory,
    std::shared_ptr<AccountModule::IAccount> account,
    std::shared_ptr<KorvaneCloud::Api::IRequestFactory> requestFactory) {
    auto configGetter = std::make_shared<TieredTournamentConfigGetter>(std::move(configurationGetterFactory));
    auto settingsGetter =
        std::make_shared<TC::TournamentRequestCachingSettingsGetter<TieredTournamentConfig>>(configGetter);
    // One clock goes to both the checker and the provider, so they share a single time source.
    auto clock = std::make_shared<RuntimeTools::KorvaneDateTime>();
    auto checker = std::make_shared<TC::CachedTournamentStateRequestValidityChecker>(settingsGetter, clock);
    auto client = std::make_shared<TC::TournamentCloudInterface>(requestFactory, std::move(account));
    auto plainFactory = std::make_shared<TC::TournamentRequestFactory>(client);
    tieredTournamentCloudRequestProvider =
        std::make_shared<TieredTournamentCloudRequestProvider>(plainFactory, checker, clock);
}

} // namespace KorvaneModules::TieredTournament
