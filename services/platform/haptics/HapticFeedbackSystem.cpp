/*
 * Builds the haptic object graph and registers its types for lookup by name. The constructor works
 * from the bottom up: options getter and timer, then blocker and clamper, then the service, the
 * sequence player, the console commands and the lifecycle handler. Its public fields are the
 * results other composers can take by name; the plugin composer registered here, for one, asks for
 * the decorator in its constructor. Console commands are added to the registry in development
 * builds only.
 */
#include "services/platform/haptics/HapticFeedbackSystem.h"

#include "base/build/DevelopmentBuild.h"
#include "base/reflection/TypeRegistry.h"
#include "core/console/ConsoleCommand.h"
#include "core/system_info/ISystemInfo.h"
#include "services/platform/haptics/HapticFeedbackConsoleCommands.h"
#include "services/platform/haptics/HapticFeedbackSequencePlayer.h"

namespace KorvaneModules::HapticFeedback {

HapticFeedbackSystem::HapticFeedbackSystem(std::shared_ptr<IHapticFeedbackSettings> settings,
                                           std::shared_ptr<SystemInfoHelperModule::ISystemInfo> systemInfo) {
    // One getter goes to both blocker and clamper, so they work from the same options object.
    auto optionsGetter = std::make_shared<HapticFeedbackOptionsGetter>();
    auto timer = std::make_shared<HapticFeedbackTimer>();
    auto blocker = std::make_shared<HapticFeedbackBlocker>(settings, optionsGetter, timer);
    // Last use of systemInfo, hence the move. Settings are still copied here and in the lines
    // around, because the console commands need them further down.
    auto clamper = std::make_shared<HapticFeedbackTypeClamper>(std::move(systemInfo), optionsGetter);
    auto service = std::make_shared<HapticFeedback>(settings, blocker, std::move(clamper));
    // These three fields are one object seen through three interfaces, so a back end installed
    // through the decorator is the one the service then uses.
    hapticFeedback = service;
    hapticFeedbackEvents = service;
    hapticFeedbackDecorator = service;
    auto debugLogger = std::make_shared<HapticFeedbackDebugLogger>();
    // The player holds the service but the service does not know the player, so their shared
    // pointers form no cycle.
    auto player = std::make_shared<HapticFeedbackSequencePlayer>(service, debugLogger);
    hapticFeedbackSequencesPlayer = player;
    // Settings, blocker and logger are moved because this is their last use; the player is copied
    // since the handler still needs it. The console state keeps its own shares, so these objects
    // can outlive this system.
    HapticFeedbackConsoleCommands::InjectDependencies(std::move(settings), service, player,
                                                      std::move(blocker), std::move(debugLogger));
    // Made last, as it needs the finished player to hand out to components. Keeping it in a member
    // ties its life to this system.
    lifecycleHandler_ = std::make_shared<HapticFeedbackLifecycleHandler>(player);
}

HapticFeedbackSystem::~HapticFeedbackSystem() = default;

// The registered names are plain text and do not follow a rename of the C++ types. Parameter names
// are listed in the order of the constructor's arguments: settings first, then systemInfo.
void RegisterHapticFeedbackTypes(ReflectionUtilities::TypeRegistry& registry) {
    auto package = registry.Assembly("com.zarozudidado.hapticfeedback");
    package.Interface<IHapticFeedback>("KorvaneModules.HapticFeedback.IHapticFeedback");
    package.Interface<IHapticFeedbackDecorator>("KorvaneModules.HapticFeedback.IHapticFeedbackDecorator");
    package.Interface<IHapticFeedbackEvents>("KorvaneModules.HapticFeedback.IHapticFeedbackEvents");
    package.Interface<IHapticFeedbackSettings>("KorvaneModules.HapticFeedback.IHapticFeedbackSettings");
    package.Interface<IHapticFeedbackSequencePlayer>(
        "KorvaneModules.HapticFeedback.IHapticFeedbackSequencePlayer");
    package.Class<HapticFeedbackSystem>("KorvaneModules.HapticFeedback.HapticFeedbackSystem")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<IHapticFeedbackSettings>,
                     std::shared_ptr<SystemInfoHelperModule::ISystemInfo>>(
            {.Parameters = {"settings", "systemInfo"}})
        .Field("hapticFeedbackSequencesPlayer", &HapticFeedbackSystem::hapticFeedbackSequencesPlayer)
        .Field("hapticFeedback", &HapticFeedbackSystem::hapticFeedback)
        .Field("hapticFeedbackEvents", &HapticFeedbackSystem::hapticFeedbackEvents)
        .Field("hapticFeedbackDecorator", &HapticFeedbackSystem::hapticFeedbackDecorator);
    package
        .Class<HapticsPlugin::HapticsPluginSystemComposer>(
            "KorvaneModules.HapticsPlugin.HapticsPluginSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<IHapticFeedbackDecorator>>({.Parameters = {"hapticFeedbackDecorator"}});
    // What stands above is registered in every build, what follows only in development builds. The
    // enum table below names the values for the console, so a new HapticFeedbackType needs a row
    // there, a case in TypeName and a higher limit in ReadType.
    if (!Brisevale::Build::IsDevelopmentBuild()) return;
    using ReflectionUtilities::Attr;
    using RuntimeConsole::ConsoleCommand;
    constexpr auto None = RuntimeConsole::ConsoleCommandOptions::None;
    // Builds the options for one command, so the context name is written once. The last argument
    // names the target's parameters in order, as "sequenceId" does for Play; methods without
    // parameters leave it out and get an empty list.
    auto command = [&](const char* name, const char* description, std::vector<std::string> parameters = {}) {
        return ReflectionUtilities::MemberOptions{
            .Parameters = std::move(parameters),
            .Attributes = {Attr(ConsoleCommand("HapticFeedback", name, description, None))}};
    };
    package.Enum<HapticFeedbackType>("KorvaneModules.HapticFeedback.HapticFeedbackType")
        .Attribute(RuntimeConsole::ConsoleEnumNames::Of<HapticFeedbackType>(
            {{"Light", HapticFeedbackType::Light},
             {"Medium", HapticFeedbackType::Medium},
             {"Heavy", HapticFeedbackType::Heavy},
             {"Error", HapticFeedbackType::Error},
             {"Warning", HapticFeedbackType::Warning},
             {"Success", HapticFeedbackType::Success}}));
    using C = HapticFeedbackConsoleCommands;
    package.Class<C>("KorvaneModules.HapticFeedback.HapticFeedbackConsoleCommands")
        .Static()
        .StaticMethod("Play", &C::Play, command("Play", "Play a vibration sequence.", {"sequenceId"}))
        .StaticMethod("PlayTestCurve", &C::PlayTestCurve, command("PlayTestCurve", "Play a haptic curve."))
        .StaticMethod("BlockHapticFeedbacks", &C::BlockHapticFeedbacks,
                      command("BlockHapticFeedbacks", "Blocks vibrations for x seconds.", {"seconds"}))
        .StaticMethod("IsEnabled", &C::IsEnabled,
                      command("IsEnabled", "Print HapticFeedback enabled status."))
        .StaticMethod("IsDeviceSupported", &C::IsDeviceSupported,
                      command("IsDeviceSupported", "Print HapticFeedback supported status."))
        .StaticMethod("TurnOn", &C::TurnOn, command("TurnOn", "Set HapticFeedback system status."))
        .StaticMethod("TurnOff", &C::TurnOff, command("TurnOff", "Set HapticFeedback system status."))
        .StaticMethod(
            "SetLoopedHapticType", &C::SetLoopedHapticType,
            command("SetLoopedHapticType", "Set the haptic type that will be played in a loop.", {"type"}))
        .StaticMethod("SetLoopedDelay", &C::SetLoopedDelay,
                      command("SetLoopedDelay", "Set the delay that will be played in a loop.", {"delay"}))
        .StaticMethod("StartVibrationLoop", &C::StartVibrationLoop,
                      command("StartVibrationLoop", "Start the vibration debug loop."))
        .StaticMethod(
            "SetLoggerState", &C::SetLoggerState,
            command("SetLoggerState", "Turn the haptic feedback debug logger on or off.", {"active"}));
}

} // namespace KorvaneModules::HapticFeedback
