#pragma once

#include "base/logging/ILogCategory.h"
#include "base/logging/Logger.h"

#include <memory>

namespace KorvaneModules::KorvaneLogging {

// The process-wide logging facade. Pass the message as a lambda returning the text: it is called
// only when the line is written (a transport is registered, the level is on, the category is not
// muted), so a line that is off costs no formatting:
//   Log::Info(LogCategory::Instance(), [&] { return "loaded " + name; });
class Log {
public:
    static void Trace(const ILogCategory& category, MessageFunc message, LogContext context = nullptr) {
        GetLogger().Trace(category.CategoryName(), message, context);
    }
    static void Debug(const ILogCategory& category, MessageFunc message, LogContext context = nullptr) {
        GetLogger().Debug(category.CategoryName(), message, context);
    }
    static void Info(const ILogCategory& category, MessageFunc message, LogContext context = nullptr) {
        GetLogger().Info(category.CategoryName(), message, context);
    }
    static void Warning(const ILogCategory& category, MessageFunc message, LogContext context = nullptr) {
        GetLogger().Warning(category.CategoryName(), message, context);
    }
    static void Error(const ILogCategory& category, MessageFunc message, LogContext context = nullptr) {
        GetLogger().Error(category.CategoryName(), message, context);
    }

    // Pointer forms for categories held by pointer; an absent category is a usage error
    // (System::NullReferenceException), raised before anything else is looked at.
    static void Trace(const ILogCategory* category, MessageFunc message, LogContext context = nullptr) {
        Trace(Require(category), message, context);
    }
    static void Debug(const ILogCategory* category, MessageFunc message, LogContext context = nullptr) {
        Debug(Require(category), message, context);
    }
    static void Info(const ILogCategory* category, MessageFunc message, LogContext context = nullptr) {
        Info(Require(category), message, context);
    }
    static void Warning(const ILogCategory* category, MessageFunc message, LogContext context = nullptr) {
        Warning(Require(category), message, context);
    }
    static void Error(const ILogCategory* category, MessageFunc message, LogContext context = nullptr) {
        Error(Require(category), message, context);
    }

    static void AddTransport(std::shared_ptr<ITransport> transport) {
        GetLogger().AddTransport(std::move(transport));
    }

    template <class T> static bool TransportOfTypeExists() { return GetLogger().TransportOfTypeExists<T>(); }

    // The process-wide logger.
    static Logger& GetLogger();

    // Swaps the process-wide logger (tests install a fresh one and restore the old); returns the
    // previous one. A null logger installs a fresh default one.
    static std::shared_ptr<Logger> SetLogger(std::shared_ptr<Logger> logger);

private:
    static const ILogCategory& Require(const ILogCategory* category);
};

} // namespace KorvaneModules::KorvaneLogging
