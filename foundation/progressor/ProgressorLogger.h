/*
 * Defines how progressor messages are logged, behind one interface with a writing and a silent
 * implementation. The writing logger turns each of its three calls into a level and passes it to
 * one static Write. Code that holds only the interface can be given either, so it needs no null
 * check to run without logging.
 */
#pragma once

#include "base/logging/ILogCategory.h"

#include <cstdint>
#include <string>

namespace KorvaneModules::Progressor {

// Log, Warning and Error pass the first three values; Exception is left for callers of Write.
enum class ProgressorLogType : std::int32_t { Debug = 0, Warning = 1, Error = 2, Exception = 3 };

class ProgressorLogCategory final : public KorvaneLogging::NamedLogCategory {
public:
    ProgressorLogCategory() : NamedLogCategory("Progressor") {}
    // The category is built on the first call and then shared; the language makes that first
    // construction thread-safe.
    static const ProgressorLogCategory& Instance() {
        static const ProgressorLogCategory instance;
        return instance;
    }
};

class IProgressorLogger {
public:
    virtual ~IProgressorLogger() = default;
    virtual void Log(const std::string& message) = 0;
    virtual void Error(const std::string& message) = 0;
    virtual void Warning(const std::string& message) = 0;
};

class ProgressorLogger final : public IProgressorLogger {
public:
    // Plain messages go out at Debug level, the lowest of the four values.
    void Log(const std::string& message) override { Write(ProgressorLogType::Debug, message); }
    void Error(const std::string& message) override { Write(ProgressorLogType::Error, message); }
    void Warning(const std::string& message) override { Write(ProgressorLogType::Warning, message); }

    // Exception lines are written by whoever handles the exception, not here.
    static void Write(ProgressorLogType type, const std::string& message);
};

class EmptyProgressorLogger final : public IProgressorLogger {
public:
    void Log(const std::string&) override {}
    void Error(const std::string&) override {}
    void Warning(const std::string&) override {}
};

} // namespace KorvaneModules::Progressor
