/*
 * Builds the localization folder paths from the engine's data path, once each, and hands out
 * references that stay valid until the program ends.
 */
#include "core/localization/LocalizationConstants.h"

#include "platform/engine/loop/Application.h"

#include <filesystem>

namespace KorvaneModules::Localization {

namespace {
// The relative part must not start with a slash, as path's operator/ would then drop the data
// path. generic_string gives forward slashes.
std::string UnderDataPath(const char* relative) {
    return (std::filesystem::path(Engine::Application::dataPath()) / relative).generic_string();
}
} // namespace

const std::string& LocalizationConstants::PATH_TO_SOURCE_DATA() {
    static const std::string path = UnderDataPath("[Localization]/Sources");
    return path;
}
const std::string& LocalizationConstants::PATH_TO_RUNTIME_DATA() {
    static const std::string path = UnderDataPath("[Localization]/Runtime/Resources");
    return path;
}
const std::string& LocalizationConstants::PATH_TO_EDITOR_DATA() {
    static const std::string path = UnderDataPath("[Localization]/Editor");
    return path;
}

} // namespace KorvaneModules::Localization
