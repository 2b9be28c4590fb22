/*
 * Looks up plugin objects by class name through one Java manager object, and holds the log
 * category those lookups report to. GetPlugin asks Manager, which runs FetchManager on the first
 * use in an engine context and keeps the outcome in ManagerSlot until Reset. A null answer ends in
 * a logged error and a null result; an exception during the fetch is logged separately.
 */
#include "core/system_info/AndroidPluginManager.h"

#include "base/logging/Log.h"
#include "core/system_info/LogCategory.h"
#include "core/system_info/Platform.h"
#include "platform/android/AndroidJava.h"
#include "platform/android/DesktopDevice.h"
#include "platform/system/Context.h"

#include <exception>
#include <optional>

namespace KorvaneModules::KorvaneAndroidPlayer {

namespace {
// A function-local static is built on first use, so logging during static initialisation elsewhere
// still finds a category.
std::shared_ptr<const KorvaneLogging::ILogCategory>& InstanceSlot() {
    static std::shared_ptr<const KorvaneLogging::ILogCategory> instance = std::make_shared<LogCategory>();
    return instance;
}
} // namespace

const KorvaneLogging::ILogCategory& LogCategory::Instance() {
    return *InstanceSlot();
}

// Replacing the slot gives up its share in the former category, so a reference got from Instance
// must not be kept across this call.
void LogCategory::SetInstance(std::shared_ptr<const KorvaneLogging::ILogCategory> instance) {
    InstanceSlot() = instance ? std::move(instance) : std::make_shared<LogCategory>();
}

} // namespace KorvaneModules::KorvaneAndroidPlayer

namespace {

using Android::JavaObject;

// Absent off Android. The class handle lives only for the one call.
JavaObject FetchManager() {
    KorvaneModules::SystemInfoHelperModule::Platform platform;
    if (platform.GetPlatform() != KorvaneModules::SystemInfoHelperModule::PlatformType::Android)
        return nullptr;
    try {
        Android::AndroidJavaClass managerClass(Android::DesktopClassNames::PluginManager);
        return managerClass.CallStatic<JavaObject>("instance");
    } catch (const std::exception& failure) {
        const std::string text = failure.what();
        KorvaneModules::KorvaneLogging::Log::Error(
            KorvaneModules::KorvaneAndroidPlayer::LogCategory::Instance(),
            [text] { return "Failed to get the plugin manager: " + text; });
        return nullptr;
    }
}

// Per engine context: a test's manager goes with it.
struct ManagerHeld {
    // No value means not fetched yet; a held null means the fetch was tried and gave nothing.
    std::optional<JavaObject> manager;
};
std::optional<JavaObject>& ManagerSlot() {
    return System::Context::Get<ManagerHeld>().manager;
}

JavaObject Manager() {
    auto& slot = ManagerSlot();
    // Tests the optional, not the pointer inside, so a null manager is remembered and is not
    // fetched again until Reset.
    if (!slot) slot = FetchManager();
    return *slot;
}

} // namespace

std::shared_ptr<Android::AndroidJavaObject>
AndroidPluginManager::GetPlugin(const std::string& fullyQualifiedClassName) {
    JavaObject plugin;
    // Without a manager every plugin is absent, as when the manager answers null.
    if (JavaObject manager = Manager())
        plugin = manager->Call<JavaObject>("getPlugin", fullyQualifiedClassName);
    if (!plugin) {
        KorvaneModules::KorvaneLogging::Log::Error(
            KorvaneModules::KorvaneAndroidPlayer::LogCategory::Instance(),
            [fullyQualifiedClassName] { return "Failed to get plugin named " + fullyQualifiedClassName; });
    }
    return plugin;
}

void AndroidPluginManager::Reset() {
    ManagerSlot().reset();
}
