#include "services/crash_reporting/CrashReporting.h"

#include "base/logging/ILogCategory.h"
#include "base/logging/Log.h"
#include "platform/android/NativeDialogs.h"
#include "platform/engine/core/PlayerNotices.h"
#include "platform/engine/core/Signal.h"
#include "platform/engine/loop/Application.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/storage/PlayerPrefs.h"
#include "platform/engine/storage/WriteProbe.h"

#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace KorvaneModules::CrashReporting {

namespace {

class EmbraceLogCategory : public KorvaneLogging::NamedLogCategory {
public:
    EmbraceLogCategory() : NamedLogCategory("Embrace") {}
    static const EmbraceLogCategory& Instance() {
        static const EmbraceLogCategory instance;
        return instance;
    }
};

constexpr std::size_t MaxMarkerBytes = 64 * 1024;
// What a clean end writes over its own marker when the folder no longer lets it be removed; with
// the second line, the end of a session whose last changes could not be saved.
constexpr std::string_view EndedMark = "ended\n";
constexpr std::string_view UnsavedLine = "unsaved\n";

std::string Line(const std::string& message, const Payload& payload) {
    std::string text = message;
    for (const auto& [key, value] : payload)
        text += " " + key + "=" + value;
    return text;
}

} // namespace

SessionMarkerCrashReporter::SessionMarkerCrashReporter(std::filesystem::path dataFolder)
    : marker_(std::move(dataFolder) / MarkerFileName) {
    std::error_code error;
    if (std::filesystem::is_regular_file(marker_, error)) {
        std::ifstream in(marker_, std::ios::binary);
        std::string text(MaxMarkerBytes, '\0');
        in.read(text.data(), static_cast<std::streamsize>(text.size()));
        text.resize(static_cast<std::size_t>(in.gcount()));
        crashedLastSession_ = !text.starts_with(EndedMark);
        // What follows the clean end's lines is what was there before, when the marker could not be
        // cut short.
        lostProgressLastSession_ =
            !crashedLastSession_ && std::string_view(text).substr(EndedMark.size()).starts_with(UnsavedLine);
        if (crashedLastSession_) previousMarker_ = std::move(text);
    }
    keepsMarker_ = !Engine::WriteProbe::Refused(marker_.parent_path()) && WriteMarker();
    if (lostProgressLastSession_) Engine::PlayerNotices::Post(UnkeptProgressNotice);
    if (crashedLastSession_) {
        // "A session": on a folder that took no writes for a while, the one that left the marker may
        // not be the last that ran.
        KorvaneLogging::Log::Warning(EmbraceLogCategory::Instance(), [this] {
            return "A session did not end cleanly: it counts as a crash" +
                   std::string(keepsMarker_ ? "" : " at the next start that can write its marker") + " (" +
                   previousMarker_ + ")";
        });
    }
    if (!keepsMarker_) {
        KorvaneLogging::Log::Warning(EmbraceLogCategory::Instance(), [this] {
            return "Cannot write " + marker_.string() + ": how this session ends will not be known";
        });
    }
}

bool SessionMarkerCrashReporter::WriteMarker() {
    std::string text = "session\n";
    for (const auto& [key, value] : properties_)
        text += key + "=" + value + "\n";
    std::error_code error;
    std::filesystem::create_directories(marker_.parent_path(), error);
    const auto temporary = marker_.string() + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out) return false;
    }
    std::filesystem::rename(temporary, marker_, error);
    if (error) {
        std::filesystem::remove(temporary, error);
        return false;
    }
    HoldMarker();
    return true;
}

void SessionMarkerCrashReporter::HoldMarker() {
    if (heldMarker_ >= 0) ::close(heldMarker_);
    heldMarker_ = ::open(marker_.c_str(), O_WRONLY | O_CLOEXEC);
}

bool SessionMarkerCrashReporter::WriteThroughHeld(std::string_view text) {
    if (heldMarker_ < 0) return false;
    // A marker that cannot be cut short is written over from its start: its reader reads its lines.
    const bool cut = ::ftruncate(heldMarker_, 0) == 0;
    (void)cut;
    return ::pwrite(heldMarker_, text.data(), text.size(), 0) == static_cast<ssize_t>(text.size());
}

SessionMarkerCrashReporter::~SessionMarkerCrashReporter() {
    if (heldMarker_ >= 0) ::close(heldMarker_);
}

void SessionMarkerCrashReporter::LogMessage(const std::string& message, MessageType messageType,
                                            const Payload& payload) {
    {
        std::lock_guard lock(mutex_);
        messages_.push_back({message, messageType, payload});
    }
    const auto& category = EmbraceLogCategory::Instance();
    auto text = [&] { return Line(message, payload); };
    switch (messageType) {
    case MessageType::Info:
        KorvaneLogging::Log::Info(category, text);
        break;
    case MessageType::Warning:
        KorvaneLogging::Log::Warning(category, text);
        break;
    case MessageType::Error:
        KorvaneLogging::Log::Error(category, text);
        break;
    }
}

void SessionMarkerCrashReporter::SetSessionProperty(const std::string& key, const std::string& value) {
    std::lock_guard lock(mutex_);
    properties_[key] = value;
    KorvaneLogging::Log::Info(EmbraceLogCategory::Instance(),
                              [&] { return "Session property " + key + ": " + value; });
    if (!ended_ && keepsMarker_ && !WriteMarker()) {
        std::string text = "session\n";
        for (const auto& [k, v] : properties_)
            text += k + "=" + v + "\n";
        WriteThroughHeld(text);
    }
}

void SessionMarkerCrashReporter::EndSession() {
    std::lock_guard lock(mutex_);
    ended_ = true;
    // A marker this session could not write is an earlier one's, left for the start that counts it.
    if (!keepsMarker_) return;
    // Changes the folder refused are told of at the next start, which finds them gone.
    const bool unsaved = Engine::PlayerPrefs::SaveFailing();
    std::error_code error;
    if (!unsaved) {
        std::filesystem::remove(marker_, error);
        if (!error) return;
    }
    // A folder that stopped taking changes to its list of files during the run may still take the
    // marker's own bytes, and one whose files were made read-only too the bytes of the marker this
    // session holds open: the next start reads the clean end there instead of a crash.
    const std::string end = std::string(EndedMark) + (unsaved ? std::string(UnsavedLine) : std::string());
    if (WriteThroughHeld(end)) return;
    std::ofstream out(marker_, std::ios::binary | std::ios::trunc);
    out << end;
}

Payload SessionMarkerCrashReporter::SessionProperties() const {
    std::lock_guard lock(mutex_);
    return properties_;
}

std::vector<SessionMarkerCrashReporter::Message> SessionMarkerCrashReporter::Messages() const {
    std::lock_guard lock(mutex_);
    return messages_;
}

namespace {
struct Current {
    std::shared_ptr<SessionMarkerCrashReporter> reporter;
    Engine::Subscription quitting;
    PlatformAlertViewText alertTexts;
};

std::string Text(const std::function<std::string()>& producer) {
    return producer ? producer() : std::string();
}
Current& CurrentReporter() {
    static Current current;
    return current;
}
} // namespace

std::shared_ptr<ICrashReporter>
EmbraceSystemBuilder::PreBootBuild(PlatformAlertViewText platformAlertViewText, const std::string& gameId,
                                   const std::string& crashReporterAppId,
                                   const std::filesystem::path& dataFolder) {
    auto& current = CurrentReporter();
    current.reporter = std::make_shared<SessionMarkerCrashReporter>(dataFolder);
    current.alertTexts = std::move(platformAlertViewText);
    current.reporter->SetSessionProperty("game_id", gameId);
    current.reporter->SetSessionProperty("app_id", crashReporterAppId);
    std::weak_ptr<SessionMarkerCrashReporter> weak = current.reporter;
    current.quitting = Engine::Application::quitting().Subscribe([weak] {
        // A run that quits with a failure (a boot that threw) counts as a crash too.
        if (auto reporter = weak.lock(); reporter && Engine::Application::exitCode() == 0)
            reporter->EndSession();
    });
    return current.reporter;
}

std::shared_ptr<IEmbrace> EmbraceSystemBuilder::GetIEmbrace() {
    return CurrentReporter().reporter;
}

bool UnhandledExceptionController::Handle(const std::string& error) {
    auto& current = CurrentReporter();
    if (!current.reporter) return false;
    current.reporter->LogMessage("Unhandled exception", MessageType::Error, Payload{{"error", error}});
    // The texts are looked up now, so the alert speaks the language in force.
    Engine::Player* player = Engine::Player::Running();
    const bool window = player != nullptr && !player->backend().IsHeadless();
    Android::NativeDialogs::ShowStartupAlert(Text(current.alertTexts.title),
                                             Text(current.alertTexts.description), window,
                                             Text(current.alertTexts.confirm));
    Engine::Application::Quit(1);
    return true;
}

} // namespace KorvaneModules::CrashReporting
