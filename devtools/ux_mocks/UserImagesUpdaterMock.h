#pragma once

#include "services/user_images/UserImages.h"

namespace Client::UXScenarios {

// Leaves every picture widget as its template made it: no downloads in a scenario.
class UserImagesUpdaterMock final : public KorvaneModules::UserImages::IUserImagesUpdater {
public:
    void UpdateUserImageWidget(KorvaneModules::UserImages::UserImageUpdateParameters /*parameters*/,
                               KorvaneModules::UserImages::IUserImageWidget* /*widget*/) override {}
    void NotifyUserImageWidgetRemoved(KorvaneModules::UserImages::IUserImageWidget* /*widget*/) override {}
};

} // namespace Client::UXScenarios
