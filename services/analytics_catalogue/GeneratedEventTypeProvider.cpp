/*
 * Finds the event catalogue whose class, package and method names match the provider's and keeps
 * its list for later calls. Names are looked up in a fixed table of function pointers, so a
 * catalogue can be found only if it is listed there. When the result is empty, the fallback
 * provider, if there is one, supplies the list.
 */
#include "services/analytics_catalogue/GeneratedEventTypeProvider.h"

#include "base/logging/Log.h"
#include "base/reflection/AssemblyFilter.h"
#include "services/analytics/LogCategory.h"

namespace KorvaneModules::Analytics {

namespace {

using KorvaneAnalyticsModule::Generated::CachedEventTypes;
using KorvaneAnalyticsModule::Generated::EventType;

// The catalogues a build holds, by qualified class name ("class, package") and method.
struct GeneratedCatalogue {
    std::string qualifiedName;
    std::string methodName;
    std::vector<EventType> (*method)();
};

// Built on the first call and then shared; a new catalogue needs an entry here with its name in
// the form "class, package".
const std::vector<GeneratedCatalogue>& Catalogues() {
    static const std::vector<GeneratedCatalogue> catalogues = {
        {std::string(CachedEventTypes::FullName) + ", " + ReflectionUtilities::GameAssemblySimpleName,
         CachedEventTypes::MethodName, &CachedEventTypes::GetEventTypes}};
    return catalogues;
}

} // namespace

const std::vector<EventType>& GeneratedEventTypeProvider::GetEventTypes() {
    if (types_) return *types_;
    // From here on the list counts as read even if it stays empty, so a failed lookup is not
    // repeated.
    types_.emplace();
    const std::string qualifiedName = className_ + ", " + packageName_;
    for (const GeneratedCatalogue& catalogue : Catalogues())
        if (catalogue.qualifiedName == qualifiedName && catalogue.methodName == methodName_)
            *types_ = catalogue.method();
    // Tests for an empty list, not for a failed match, so a catalogue that matches but holds no
    // events also goes to the fallback, whose list is copied.
    if (types_->empty() && fallbackProvider_) {
        KorvaneLogging::Log::Warning(Logging::LogCategory::Instance(), [this] {
            return "Generated event types class '" + className_ + "' not found, using fallback provider";
        });
        *types_ = fallbackProvider_->GetEventTypes();
    }
    return *types_;
}

// Uses the same constants as the table entry above, so the lookup matches; it has no fallback.
std::shared_ptr<GeneratedEventTypeProvider> GeneratedEventTypeProvider::ForGame() {
    return std::make_shared<GeneratedEventTypeProvider>(CachedEventTypes::FullName,
                                                        CachedEventTypes::MethodName,
                                                        ReflectionUtilities::GameAssemblySimpleName);
}

} // namespace KorvaneModules::Analytics
