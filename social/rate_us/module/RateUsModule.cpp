/*
 * Describes the rate-us feature to the feature module system as one constant object: its folder,
 * the composer types grouped under the "RateUs" phase, its codecs, its settings provider and its
 * baked configuration. The codec adder and the settings provider list are stored as callables, so
 * building the object does not run them.
 */
#include "social/rate_us/module/RateUsModule.h"

#include "social/rate_us/RateUs.h"
#include "social/rate_us/RateUsRecords.h"
#include "social/rate_us/canvas/RateUsForCanvas.h"
#include "social/rate_us/codecs/RateUsCodecs.h"
#include "social/rate_us/controllers/RateUsControllers.h"
#include "social/rate_us/rewards/RateUsAdapters.h"

namespace KorvaneModules::FeatureModules {

namespace {
using Korvane::MakeSettingsProvider;
using Providers = std::vector<Korvane::SettingsProvider>;
} // namespace

const FeatureModule& RateUsModule() {
    // Built on the first call and shared by later ones, so a caller may hold on to the returned
    // reference.
    static const FeatureModule module{
        .Folder = "social/rate_us",
        .Types = {{.Phase = "RateUs",
                   .Types = {typeid(Client::RateUs::RateUsProgressionSystemComposer),
                             typeid(KorvaneModules::RateUs::RateUsSystemComposer),
                             typeid(KorvaneModules::RateUsForCanvas::RateUsForCanvasSystemComposer),
                             typeid(KorvaneModules::RateUsControllers::RateUsControllersSystemComposer)}}},
        .Codecs = {{"RateUs", &Codecs::AddRateUsCodecs}},
        .SettingsProviders =
            [] {
                return Providers{
                    MakeSettingsProvider<KorvaneModules::RateUs::RateUsPersistableState>("rus", false)};
            },
        .BakedConfigurations = {{"RateUs", "KorvaneModules.RateUs.RateUsConfig"}},
    };
    return module;
}

} // namespace KorvaneModules::FeatureModules
