/*
 * Filters log lines and passes them to the registered transports, and converts levels to and from
 * their names. The level methods all meet in Write, which asks ShouldLog first, builds the text
 * once and then calls the transports in the order they were added.
 */
#include "base/logging/Logger.h"

#include "base/logging/EngineDebugTransport.h"
#include "platform/system/Exceptions.h"

#include <algorithm>
#include <cctype>

namespace KorvaneModules::KorvaneLogging {

std::string_view LevelName(Level level) {
    switch (level) {
    case Level::Trace:
        return "Trace";
    case Level::Debug:
        return "Debug";
    case Level::Info:
        return "Info";
    case Level::Warning:
        return "Warning";
    case Level::Error:
        return "Error";
    case Level::Fatal:
        return "Fatal";
    case Level::Off:
        return "Off";
    }
    // Reached only by a value outside the enum, such as a cast 7.
    return "Unknown";
}

std::optional<Level> ParseLevel(std::string_view name) {
    // Relies on the levels running without gaps from 0 to Off.
    for (int i = 0; i <= static_cast<int>(Level::Off); ++i) {
        const Level level = static_cast<Level>(i);
        const std::string_view known = LevelName(level);
        // Sizes are compared first because std::equal reads as many characters of name as known
        // has.
        if (known.size() == name.size() &&
            std::equal(known.begin(), known.end(), name.begin(), [](char a, char b) {
                // std::tolower is undefined for negative values other than EOF, hence the unsigned
                // casts.
                return std::tolower(static_cast<unsigned char>(a)) ==
                       std::tolower(static_cast<unsigned char>(b));
            })) {
            return level;
        }
    }
    return std::nullopt;
}

// Write calls this before the level method returns, and the message is not stored for later.
std::string MessageFunc::operator()() const {
    if (call_ == nullptr) {
        throw System::NullReferenceException("The log message function is null.");
    }
    return call_(object_);
}

void Logger::Trace(std::string_view category, MessageFunc message, LogContext context) {
    Write(Level::Trace, category, message, context);
}
void Logger::Debug(std::string_view category, MessageFunc message, LogContext context) {
    Write(Level::Debug, category, message, context);
}
void Logger::Info(std::string_view category, MessageFunc message, LogContext context) {
    Write(Level::Info, category, message, context);
}
void Logger::Warning(std::string_view category, MessageFunc message, LogContext context) {
    Write(Level::Warning, category, message, context);
}
void Logger::Error(std::string_view category, MessageFunc message, LogContext context) {
    Write(Level::Error, category, message, context);
}

void Logger::AddTransport(std::shared_ptr<ITransport> transport) {
    if (!transport) {
        throw System::ArgumentNullException("transport");
    }
    // Runs before the duplicate check, so adding an engine transport again still gives it the
    // logger's current style.
    if (auto* engine = dynamic_cast<EngineDebugTransport*>(transport.get())) {
        engine->SetLoggingStyle(engineDebugTransportLoggingStyle_);
    }
    // Compares pointers: the same object is registered once, while two objects of one type both
    // receive lines.
    if (std::find(transports_.begin(), transports_.end(), transport) == transports_.end()) {
        transports_.push_back(std::move(transport));
    }
}

void Logger::EnableCategory(std::string_view category) {
    auto it = disabledCategories_.find(category);
    if (it != disabledCategories_.end()) {
        disabledCategories_.erase(it);
    }
}

// A level equal to the threshold passes: at Warning, Info is dropped and Warning is written. With
// the threshold at Off, even Fatal is below it.
bool Logger::ShouldLog(Level level, std::string_view category) const {
    if (transports_.empty() || level < logLevel_) {
        return false;
    }
    return disabledCategories_.empty() || disabledCategories_.find(category) == disabledCategories_.end();
}

bool Logger::AnyTransport(const std::function<bool(const ITransport&)>& predicate) const {
    return std::any_of(transports_.begin(), transports_.end(), [&](const auto& t) { return predicate(*t); });
}

void Logger::Write(Level level, std::string_view category, MessageFunc message, LogContext context) {
    if (!ShouldLog(level, category)) {
        return;
    }
    // Built after the filter and shared by all transports, so the message function runs once per
    // written line.
    const std::string text = message();
    // A transport added by another transport's Log must not invalidate this walk.
    for (std::size_t i = 0, n = transports_.size(); i < n && i < transports_.size(); ++i) {
        // This copy keeps the transport alive during its own Log even if the list changes. The
        // count n is fixed beforehand, so a transport added meanwhile starts with a later line.
        auto transport = transports_[i];
        transport->Log(level, category, text, context);
    }
}

} // namespace KorvaneModules::KorvaneLogging
