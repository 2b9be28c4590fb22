/*
 * Lets a test read what the code under test logs: lines pass through the process-wide Log to a
 * private transport, which stores them for Lines().
 */
#pragma once

#include "foundation/logging/Log.h"

#include <memory>
#include <string>
#include <vector>

// Installs a fresh process-wide logger with a transport that records every written line, and
// restores the previous logger when it goes out of scope.
class LogCapture {
public:
    struct Line {
        KorvaneModules::KorvaneLogging::Level level;
        std::string category;
        std::string message;
    };

    // The logger is swapped first, so that the transport is attached to the fresh one and not to
    // the logger being put aside.
    LogCapture() : transport_(std::make_shared<Transport>()) {
        previous_ = KorvaneModules::KorvaneLogging::Log::SetLogger(
            std::make_shared<KorvaneModules::KorvaneLogging::Logger>());
        KorvaneModules::KorvaneLogging::Log::AddTransport(transport_);
    }
    ~LogCapture() { KorvaneModules::KorvaneLogging::Log::SetLogger(previous_); }
    // A copy would restore the previous logger a second time, possibly while another capture is
    // active.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Line>& Lines() const { return transport_->lines; }

private:
    struct Transport : KorvaneModules::KorvaneLogging::ITransport {
        void Log(KorvaneModules::KorvaneLogging::Level level, std::string_view category, const std::string& message,
                 KorvaneModules::KorvaneLogging::LogContext) override {
            // The category arrives as a view, so it is copied to outlive the call.
            lines.push_back({level, std::string(category), message});
        }
        std::vector<Line> lines;
    };

    std::shared_ptr<Transport> transport_;
    std::shared_ptr<KorvaneModules::KorvaneLogging::Logger> previous_;
};
