#pragma once

#include "core/json/Record.h"
#include "platform/system/OrderedMap.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Client::SimplifiedGameboardTutorials {

// Configuration module "SimplifiedGameboardTutorials".
struct SimplifiedGameboardTutorialsConfig {
    bool Enabled = true;
    // How often one tutorial shows at most.
    std::int32_t TutorialShowCap = 3;
};

struct SimplifiedGameboardTutorialsPersistableState {
    static constexpr const char* SettingsProviderName = "simplifiedGameboardTutorials";
    using Counts = System::OrderedMap<std::string, std::int32_t>;

    // How often each tutorial has shown, by its key.
    std::optional<Counts> ShowAmounts = Counts();
    std::optional<std::vector<std::string>> ExposedKeys = std::vector<std::string>();

    // The higher count of each key wins; the other copy's missing exposure keys follow ours.
    void MergeFromOther(const SimplifiedGameboardTutorialsPersistableState* newest,
                        const SimplifiedGameboardTutorialsPersistableState* last);
};

void DescribeJson(KorvaneModules::JSON::RecordBuilder<SimplifiedGameboardTutorialsConfig>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<SimplifiedGameboardTutorialsPersistableState>& r);

} // namespace Client::SimplifiedGameboardTutorials
