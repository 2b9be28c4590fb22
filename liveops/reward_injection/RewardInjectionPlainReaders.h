#pragma once

// Who reads configuration and the feature manager without reward injection in front of them:
// reward injection itself, which must see what it rewrites, and the few consumers that must see
// what the back end sent. The game's composition binds one row per consumer it holds; a row whose
// consumer the game does not hold yet waits for it.

#include <string>
#include <vector>

namespace KorvaneModules::RewardInjection {

struct PlainServicesReader {
    // The short name of the consumer's registered type.
    std::string Consumer;
    bool Configuration = true;
    bool FeatureManager = false;
};

// In binding order.
const std::vector<PlainServicesReader>& PlainServicesReaders();

} // namespace KorvaneModules::RewardInjection
