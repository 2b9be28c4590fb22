#include "game/simplified_gameboard_tutorials/SimplifiedGameboardTutorialsRecords.h"

namespace Client::SimplifiedGameboardTutorials {

void DescribeJson(KorvaneModules::JSON::RecordBuilder<SimplifiedGameboardTutorialsConfig>& r) {
    r.Name("Client.SimplifiedGameboardTutorials.SimplifiedGameboardTutorialsConfig")
        .Field("enabled", &SimplifiedGameboardTutorialsConfig::Enabled)
        .Field("tutorialShowCap", &SimplifiedGameboardTutorialsConfig::TutorialShowCap);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<SimplifiedGameboardTutorialsPersistableState>& r) {
    r.Name("Client.SimplifiedGameboardTutorials.SimplifiedGameboardTutorialsPersistableState")
        .Field("sa", &SimplifiedGameboardTutorialsPersistableState::ShowAmounts)
        .Field("ex", &SimplifiedGameboardTutorialsPersistableState::ExposedKeys);
}

} // namespace Client::SimplifiedGameboardTutorials
