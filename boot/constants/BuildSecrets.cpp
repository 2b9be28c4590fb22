/*
 * Settles the keys and the web service's URL by laying sources over one another. Load begins with
 * a complete set of built-in values, reads the optional JSON file once, then overwrites one field
 * at a time from the environment or the file. Since each field already holds its default, a source
 * that fails only has to be skipped.
 */
#include "boot/constants/BuildSecrets.h"

#include "base/logging/Log.h"
#include "boot/constants/Constants.h"
#include "core/json/JsonText.h"
#include "core/json/Value.h"
#include "platform/engine/storage/DataFile.h"

#include <cstdlib>

namespace {

class LogCategory : public KorvaneModules::KorvaneLogging::NamedLogCategory {
public:
    LogCategory() : NamedLogCategory("BuildSecrets") {}
};
const LogCategory kCategory;

// Copies the text at once, because the pointer from getenv can become invalid when the environment
// changes. A variable set to an empty text comes back as an empty string rather than nullopt; Load
// treats both as not set.
std::optional<std::string> ProcessEnvironment(const std::string& name) {
    const char* value = std::getenv(name.c_str());
    if (value == nullptr) return std::nullopt;
    return std::string(value);
}

} // namespace

BuildSecrets BuildSecrets::BuiltIn() {
    // Designated initializers must keep the order in which the header declares the fields.
    // CLOUD_URL is not listed, so it stays empty.
    return BuildSecrets{
        .SHARED_GAME_SECRET = "6f1d2c3b-4a59-4e8f-9d7c-0b1a2e3f4c5d",
        .HMAC_SIGNATURE_SECRET =
            Constants::Select("2b7e1516-28ae-4d2a-abf7-158809cf4f3c", "2b7e1516-28ae-4d2a-abf7-158809cf4f3c",
                              "8e4f0c2a-6b1d-4f3e-9a7c-5d2b0e8f1a6c"),
        .APPSFLYER_DEV_KEY = "Qm7pX2rT9vLk4sNw8yHc3d",
        .IRONSOURCE_APP_KEY = "1a2b3c4d5",
        .EMBRACE_SYMBOL_UPLOAD_TOKEN =
            Constants::Select("4c8e1f2a9b3d7e6f0a5c2b8d1e4f7a3c", "4c8e1f2a9b3d7e6f0a5c2b8d1e4f7a3c",
                              "4c8e1f2a9b3d7e6f0a5c2b8d1e4f7a3c"),
        .APPLOVIN_SDK_KEY =
            "Xk2Lm9Qp4Rt7Vw1Yz6Ab3Cd8Ef5Gh0Ij2Kl7Mn4Op9Qr1St6Uv3Wx8Yz5Ab0Cd7Ef2Gh9Ij4Kl1Mn6Op3Qr8St",
    };
}

BuildSecrets BuildSecrets::Load(const std::optional<std::filesystem::path>& dataFolder,
                                EnvironmentLookup environment) {
    // Calling an empty std::function would throw std::bad_function_call, so the default is put in
    // before apply captures it.
    if (!environment) environment = ProcessEnvironment;
    BuildSecrets secrets = BuiltIn();

    std::optional<KorvaneModules::JSON::Value> file;
    if (dataFolder) {
        // Anything may sit under the settings name (a folder, a FIFO, a huge or endless file):
        // whatever it is, the game starts on the built-in keys rather than not at all.
        Engine::DataFile::Result read = Engine::DataFile::Read(*dataFolder / SettingsFileName);
        if (read.status == Engine::DataFile::Status::Read) {
            file = KorvaneModules::JSON::JsonText::Read(read.bytes);
            // Valid JSON of another kind, such as an array, is dropped too: apply calls Find on
            // AsObject() without a check and relies on a kept file being an object.
            if (!file || !file->AsObject()) {
                file.reset();
                KorvaneModules::KorvaneLogging::Log::Error(kCategory, [] {
                    return std::string("The settings file ") + SettingsFileName +
                           " is not a JSON object of texts; the built-in keys are used.";
                });
            }
        } else if (read.status != Engine::DataFile::Status::Missing) {
            // A missing file is the ordinary case and stays silent; only the other failures are
            // logged.
            KorvaneModules::KorvaneLogging::Log::Error(kCategory, [&] {
                return std::string("The settings file ") + SettingsFileName + " cannot be used (" +
                       read.error + "); the built-in keys are used.";
            });
        }
    }

    // An empty variable does not hide the file: with BRISEVALE_CLOUD_URL set to an empty text and
    // a CLOUD_URL entry in the file, the entry is taken. For the same reason no source can blank a
    // built-in value.
    auto apply = [&](const char* name, std::string& target) {
        if (const auto fromEnvironment = environment(std::string("BRISEVALE_") + name);
            fromEnvironment && !fromEnvironment->empty()) {
            target = *fromEnvironment;
            return;
        }
        if (!file) return;
        const KorvaneModules::JSON::Value* entry = file->AsObject()->Find(name);
        if (entry == nullptr) return;
        const std::string* text = entry->AsString();
        // A number or an empty text is reported by name and leaves the target untouched, while an
        // absent entry is simply passed over.
        if (text == nullptr || text->empty()) {
            KorvaneModules::KorvaneLogging::Log::Error(kCategory, [&] {
                return std::string("The setting ") + name +
                       " is not a non-empty text; the built-in value is used.";
            });
            return;
        }
        target = *text;
    };
    apply("SHARED_GAME_SECRET", secrets.SHARED_GAME_SECRET);
    apply("HMAC_SIGNATURE_SECRET", secrets.HMAC_SIGNATURE_SECRET);
    apply("APPSFLYER_DEV_KEY", secrets.APPSFLYER_DEV_KEY);
    apply("IRONSOURCE_APP_KEY", secrets.IRONSOURCE_APP_KEY);
    apply("EMBRACE_SYMBOL_UPLOAD_TOKEN", secrets.EMBRACE_SYMBOL_UPLOAD_TOKEN);
    apply("APPLOVIN_SDK_KEY", secrets.APPLOVIN_SDK_KEY);
    apply("CLOUD_URL", secrets.CLOUD_URL);
    return secrets;
}
