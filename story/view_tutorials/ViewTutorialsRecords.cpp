#include "story/view_tutorials/ViewTutorialsRecords.h"

namespace KorvaneModules::ViewTutorials {

void DescribeJson(KorvaneModules::JSON::RecordBuilder<TutorialPersistableState>& r) {
    r.Name("KorvaneModules.ViewTutorials.TutorialPersistableState")
        .Field("completedTutorials", &TutorialPersistableState::CompletedTutorials);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<ViewTutorialsConfiguration>& r) {
    r.Name("KorvaneModules.ViewTutorials.ViewTutorialsConfiguration")
        .Field("BlacklistedTutorials", &ViewTutorialsConfiguration::BlacklistedTutorials);
}

} // namespace KorvaneModules::ViewTutorials
