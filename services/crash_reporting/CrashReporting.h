#pragma once

#include "foundation/platform_alert_view/PlatformAlertView.h"
#include "platform/system/OrderedMap.h"

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace KorvaneModules::CrashReporting {

// What the boot reads of crash reporting.
class ICrashReporter {
public:
    virtual ~ICrashReporter() = default;
    virtual bool DidCrashInLastSession() const = 0;
    // False when this session could not write its own marker: its end will not be known, and the
    // next start that can write finds the same crash as this one did. Counted then, not twice.
    virtual bool KeepsSessionMarker() const { return true; }
};

enum class MessageType : int { Info = 0, Warning = 1, Error = 2 };

using Payload = System::OrderedMap<std::string, std::string>;

// The crash reporter's messages and this session's properties. May be called from any thread.
class IEmbrace {
public:
    virtual ~IEmbrace() = default;
    virtual void LogMessage(const std::string& message, MessageType messageType, const Payload& payload) = 0;
    virtual void SetSessionProperty(const std::string& key, const std::string& value) = 0;
};

// The desktop's crash reporter: a session marker in the data folder, written at start and removed
// at a clean exit (marked ended in place where the folder stopped letting it go), so a run that
// was killed or crashed counts as a crash at the next start. The
// marker holds the session's properties, so a killed run's marker names the patch that was in
// force. Messages go to the game's log under "Embrace". On a data folder that takes no writes the
// old marker can be neither replaced nor removed: the crash it tells is still this session's to
// recover from, but not its to count (KeepsSessionMarker), since the next start will find it again.
class SessionMarkerCrashReporter final : public ICrashReporter, public IEmbrace {
public:
    static constexpr const char* MarkerFileName = "crash-reporting-session.marker";

    // Reads the previous session's marker and writes this session's.
    explicit SessionMarkerCrashReporter(std::filesystem::path dataFolder);

    ~SessionMarkerCrashReporter() override;
    SessionMarkerCrashReporter(const SessionMarkerCrashReporter&) = delete;
    SessionMarkerCrashReporter& operator=(const SessionMarkerCrashReporter&) = delete;

    // Told at the start after a session that ended cleanly but could not save what was played.
    static constexpr const char* UnkeptProgressNotice =
        "What you played last time could not be saved: the game's folder took no changes";

    bool DidCrashInLastSession() const override { return crashedLastSession_; }
    // The previous session ended cleanly with progress it could not save.
    bool LastSessionLostProgress() const { return lostProgressLastSession_; }
    bool KeepsSessionMarker() const override { return keepsMarker_; }
    void LogMessage(const std::string& message, MessageType messageType, const Payload& payload) override;
    void SetSessionProperty(const std::string& key, const std::string& value) override;

    // The clean end of the session: the marker goes.
    void EndSession();
    // What the previous session's marker held (its properties), empty when it ended cleanly.
    const std::string& PreviousSessionMarker() const { return previousMarker_; }
    Payload SessionProperties() const;
    struct Message {
        std::string text;
        MessageType type;
        Payload payload;
    };
    std::vector<Message> Messages() const;

private:
    bool WriteMarker();
    // Writes `text` as the whole marker through the file this session holds open.
    bool WriteThroughHeld(std::string_view text);
    void HoldMarker();

    std::filesystem::path marker_;
    // The marker, open for writing since this session wrote it: a folder made read-only during the
    // run (its files too) still lets the session write its end there.
    int heldMarker_ = -1;
    bool crashedLastSession_ = false;
    bool lostProgressLastSession_ = false;
    bool keepsMarker_ = true;
    std::string previousMarker_;
    mutable std::mutex mutex_;
    Payload properties_;
    std::vector<Message> messages_;
    bool ended_ = false;
};

// Starts crash reporting before the container exists.
class EmbraceSystemBuilder {
public:
    // The reporter over the app's data folder; it ends its session when the app quits. The alert
    // texts are those of the unexpected-error alert that an unhandled error shows.
    static std::shared_ptr<ICrashReporter> PreBootBuild(PlatformAlertViewText platformAlertViewText,
                                                        const std::string& gameId,
                                                        const std::string& crashReporterAppId,
                                                        const std::filesystem::path& dataFolder);
    static std::shared_ptr<IEmbrace> GetIEmbrace();
};

// What becomes of an error nothing caught once crash reporting has started: it is reported, the
// unexpected-error alert is shown (the desktop's message box with a window, stderr without) and
// the app quits with exit code 1.
class UnhandledExceptionController {
public:
    // False, doing nothing, before crash reporting has started.
    static bool Handle(const std::string& error);
};

} // namespace KorvaneModules::CrashReporting
