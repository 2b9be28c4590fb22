/*
 * Describes the settings interfaces and the two settings composers to the type registry, so that
 * they can be found by name and built from their dependencies. Interfaces are registered first,
 * then each composer with its constructor's argument types and parameter names. The toggles
 * composer also exposes its three settings as named fields, while the view composer registers no
 * fields.
 */
#include "game/settings/SettingsTypes.h"

#include "base/reflection/AssemblyFilter.h"
#include "base/reflection/TypeRegistry.h"
#include "boot/content/ISystemContentLoader.h"
#include "foundation/audio/IAudioSettings.h"
#include "foundation/configuration/ConfigurationInterfaces.h"
#include "foundation/lifecycle/IApplicationLifeCycleEvents.h"
#include "foundation/shared_view_controllers/SharedViewControllers.h"
#include "foundation/view_framework/IViewPresenter.h"
#include "game/settings/SettingsToggles.h"
#include "game/settings/SettingsView.h"
#include "services/analytics/InstallId.h"
#include "services/platform/haptics/IHapticFeedback.h"

namespace Code::Settings {

using namespace KorvaneModules;
// Shortens the constructor signatures below, whose arguments are all shared pointers.
template <class T> using P = std::shared_ptr<T>;

// The type list and the Parameters list of a constructor must stay in the same order and of the
// same length as the C++ constructor's arguments. The view composer lists ten; its eleventh
// argument, versionSources, is left out and takes its default, VersionSources::App(). When a
// composer's constructor changes, change its entry here as well.
void RegisterSettingsTypes(ReflectionUtilities::TypeRegistry& registry) {
    // Every registration below goes into this one assembly entry, under a full name that starts
    // with "Code.Settings.".
    auto package = registry.Assembly(ReflectionUtilities::GameAssemblySimpleName);
    package.Interface<IHapticsToggleSettings>("Code.Settings.IHapticsToggleSettings");
    package.Interface<IMusicToggleSettings>("Code.Settings.IMusicToggleSettings");
    package.Interface<ISoundsEffectsToggleSettings>("Code.Settings.ISoundsEffectsToggleSettings");
    package.Interface<ISettingsPlayerIdSource>("Code.Settings.ISettingsPlayerIdSource");
    package.Interface<INotificationScheduler>("Code.Settings.INotificationScheduler");
    package.Interface<IPushNotificationsService>("Code.Settings.IPushNotificationsService");
    package.Interface<IClipboard>("Code.Settings.IClipboard");

    package.Class<SettingsSystemComposer>("Code.Settings.SettingsSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<P<HapticFeedback::IHapticFeedbackSettings>, P<AudioSystem::IAudioSettings>>(
            {.Parameters = {"hapticFeedbackSettings", "audioSettings"}})
        .Field("hapticsToggleSettings", &SettingsSystemComposer::hapticsToggleSettings)
        .Field("musicToggleSettings", &SettingsSystemComposer::musicToggleSettings)
        .Field("soundEffectsToggleSettings", &SettingsSystemComposer::soundEffectsToggleSettings);
    package.Class<SettingsViewSystemComposer>("Code.Settings.SettingsViewSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<P<CanvasViewPresentation::IViewPresenter>, P<SystemContentLoader::ISystemContentLoader>,
                     P<Configuration::IConfigurationRepository>, P<Analytics::IInstallId>,
                     P<ISettingsPlayerIdSource>, P<INotificationScheduler>, P<IPushNotificationsService>,
                     P<SharedViewControllers::IBasicDialogViewController>,
                     P<ApplicationLifeCycle::IApplicationLifeCycleEvents>, P<IClipboard>>(
            {.Parameters = {"viewPresenter", "contentLoader", "configurationRepository", "installId",
                            "account", "scheduler", "pushNotificationsService", "basicDialogViewController",
                            "applicationLifeCycleEvents", "clipboard"}});
}

} // namespace Code::Settings
