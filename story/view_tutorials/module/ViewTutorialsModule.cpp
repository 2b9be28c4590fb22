/*
 * Describes the feature by its folder, its settings provider and its baked configuration, whose
 * type name matches the one DescribeJson gives ViewTutorialsConfiguration.
 */
#include "story/view_tutorials/module/ViewTutorialsModule.h"

#include "story/view_tutorials/ViewTutorialsRecords.h"

namespace KorvaneModules::FeatureModules {

namespace {
using Korvane::MakeSettingsProvider;
using Providers = std::vector<Korvane::SettingsProvider>;
} // namespace

const FeatureModule& ViewTutorialsModule() {
    // Built on the first call and shared by later ones, so the returned reference stays valid
    // until static destruction.
    static const FeatureModule module{
        .Folder = "story/view_tutorials",
        .SettingsProviders =
            [] {
                return Providers{
                    MakeSettingsProvider<ViewTutorials::TutorialPersistableState>("menuTutorial", false)};
            },
        .BakedConfigurations = {{"ViewTutorialsConfiguration",
                                 "KorvaneModules.ViewTutorials.ViewTutorialsConfiguration"}},
    };
    return module;
}

} // namespace KorvaneModules::FeatureModules
