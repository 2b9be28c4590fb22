/*
 * Takes a pending link from the Android plugin, checks it, hands it to the handler registered for
 * its domain and reports it to the log and analytics. Two life-cycle events start this: the end of
 * start-up, after a delay run on a fiber, and a return to the foreground. A link given straight to
 * NotifyDeepLinkHandlers goes through the same checks. The builder shares one registry between the
 * system it returns and the controller, so handlers added after the build are found too.
 */
#include "services/deep_links/DeepLinking.h"

#include "base/logging/ILogCategory.h"
#include "base/logging/Log.h"
#include "base/reflection/TypeRegistry.h"
#include "core/fibers/Fiber.h"
#include "core/fibers/FiberHelper.h"
#include "core/system_info/AndroidPluginManager.h"
#include "foundation/lifecycle/IApplicationLifeCycleEvents.h"
#include "platform/android/AndroidJava.h"
#include "platform/android/DesktopDevice.h"

namespace KorvaneModules::DeepLinks {

using KorvaneLogging::Log;

namespace {

class DeepLinkingLogCategory : public KorvaneLogging::NamedLogCategory {
public:
    DeepLinkingLogCategory() : NamedLogCategory("DeepLinking") {}
    static const DeepLinkingLogCategory& Instance() {
        static const DeepLinkingLogCategory instance;
        return instance;
    }
};

// Holds a bare pointer across the wait, so the controller must outlive this routine or terminate
// the fiber that runs it, as its destructor does.
Fibers::Routine WaitThen(float seconds, DeepLinksController* controller) {
    co_yield Fibers::FiberHelper::WaitForRealtime(seconds);
    controller->HandleDeepLink();
}

} // namespace

// The domain is asked for once, here, and stored beside the handler, so a handler whose GetDomain
// changes later is still found under the old name. A null handler or a second one for a known
// domain is dropped without a log line.
void DeepLinkHandlersRegistry::Add(std::shared_ptr<IDeepLinkHandler> deepLinkHandler) {
    if (!deepLinkHandler) return;
    const std::string domain = deepLinkHandler->GetDomain();
    if (DoesHandlerExist(domain)) return;
    handlers_.emplace_back(domain, std::move(deepLinkHandler));
}

bool DeepLinkHandlersRegistry::DoesHandlerExist(const std::string& domain) const {
    return GetHandler(domain) != nullptr;
}

std::shared_ptr<IDeepLinkHandler> DeepLinkHandlersRegistry::GetHandler(const std::string& domain) const {
    for (const auto& [known, handler] : handlers_)
        if (known == domain) return handler;
    return nullptr;
}

void AnalyticsReporter::ReportDeepLinkEvent(const std::string& deepLinkUrl, bool hasHandler) {
    Log::Info(DeepLinkingLogCategory::Instance(), [&] {
        return std::string("deepLink ") + deepLinkUrl + " hasHandler " + (hasHandler ? "true" : "false");
    });
    // Analytics may be null; the log line above is written either way.
    if (analytics_) analytics_->LogEvent(std::make_shared<DeepLinkEvent>(deepLinkUrl, hasHandler));
}

std::string DeepLinkRetrieverAndroid::PluginClassName() {
    return Android::DesktopClassNames::DeepLinkingPlugin;
}

// The plugin is looked up once and kept. When that gives null, the methods below act as if no link
// were pending.
DeepLinkRetrieverAndroid::DeepLinkRetrieverAndroid()
    : plugin_(::AndroidPluginManager::GetPlugin(PluginClassName())) {}

// A Java exception is logged and taken as no link, so it does not reach the boot or foreground
// event that asked.
bool DeepLinkRetrieverAndroid::HasDeepLink() {
    try {
        return plugin_ && plugin_->Call<bool>("hasDeepLink");
    } catch (const Android::AndroidJavaException& error) {
        Log::Error(DeepLinkingLogCategory::Instance(),
                   [&] { return std::string("hasDeepLink: ") + error.what(); });
        return false;
    }
}

std::string DeepLinkRetrieverAndroid::GetUrl() {
    try {
        return plugin_ ? plugin_->Call<std::string>("getDeepLinkUrl") : std::string();
    } catch (const Android::AndroidJavaException& error) {
        Log::Error(DeepLinkingLogCategory::Instance(),
                   [&] { return std::string("getDeepLinkUrl: ") + error.what(); });
        // The empty text goes on to NotifyDeepLinkHandlers, which logs it and drops it.
        return {};
    }
}

void DeepLinkRetrieverAndroid::Consume() {
    try {
        if (plugin_) plugin_->Call("consume");
    } catch (const Android::AndroidJavaException& error) {
        Log::Error(DeepLinkingLogCategory::Instance(),
                   [&] { return std::string("consume: ") + error.what(); });
    }
}

DeepLinksController::DeepLinksController(
    std::shared_ptr<IDeepLinkRetriever> deepLinkRetriever, std::shared_ptr<DeepLinkHandlersRegistry> registry,
    std::shared_ptr<AnalyticsReporter> analyticsReporter,
    std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents> applicationLifeCycleEvents)
    : deepLinkRetriever_(std::move(deepLinkRetriever)), deepLinkHandlersRegistry_(std::move(registry)),
      analyticsReporter_(std::move(analyticsReporter)),
      applicationLifeCycleEvents_(std::move(applicationLifeCycleEvents)) {
    // Without life-cycle events nothing here starts on its own; links are then handled only by
    // calling HandleDeepLink or NotifyDeepLinkHandlers directly.
    if (!applicationLifeCycleEvents_) return;
    bootCompleted_ = applicationLifeCycleEvents_->BootCompleted().Subscribe([this] { OnBootCompleted(); });
    willEnterForeground_ = applicationLifeCycleEvents_->ApplicationWillEnterForeground().Subscribe([this] {
        // The life cycle raises this only after start-up; a cold start's link waits for its delay.
        if (booted_) HandleDeepLink();
    });
}

// Stops a cold-start wait still in progress, since its routine would otherwise call HandleDeepLink
// on a destroyed controller.
DeepLinksController::~DeepLinksController() {
    if (coldStart_) coldStart_->Terminate();
}

void DeepLinksController::OnBootCompleted() {
    // Set before the wait begins, so a return to the foreground within the 0.5 s already handles
    // the link instead of waiting for the fiber.
    booted_ = true;
    coldStart_ = std::make_unique<Fibers::Fiber>();
    coldStart_->Start(WaitThen(ColdStartDelaySeconds, this));
}

void DeepLinksController::HandleDeepLink() {
    if (!deepLinkRetriever_ || !deepLinkRetriever_->HasDeepLink()) return;
    const std::string url = deepLinkRetriever_->GetUrl();
    NotifyDeepLinkHandlers(url);
    // Consumed after the dispatch whatever its outcome, so a link that was dropped or has no
    // handler is not tried again at the next foreground.
    deepLinkRetriever_->Consume();
}

// Empty, oversized and malformed links return early and so send no analytics event; a well-formed
// link is reported even when no handler knows its domain. The registry and the reporter are used
// without a null check and must be present.
void DeepLinksController::NotifyDeepLinkHandlers(const std::string& deepLinkUrl) {
    const auto& category = DeepLinkingLogCategory::Instance();
    if (deepLinkUrl.empty()) {
        Log::Error(category, [] { return std::string("Deeplink is null, cannot continue executing."); });
        return;
    }
    // Outside input: a link that is too long or not an absolute link is dropped, never dispatched.
    if (deepLinkUrl.size() > MaxUrlLength) {
        Log::Error(category, [&] {
            return "A deep link of " + std::to_string(deepLinkUrl.size()) + " characters was dropped";
        });
        return;
    }
    const DeepLink link(deepLinkUrl);
    // The domain is tested as well because a link such as "mailto:someone" is absolute yet has no
    // "://", and so no host to look up.
    if (!link.IsAbsolute() || link.GetDomain().empty()) {
        Log::Error(category,
                   [] { return std::string("A deep link that is not an absolute link was dropped"); });
        return;
    }
    auto handler = deepLinkHandlersRegistry_->GetHandler(link.GetDomain());
    // Fixed before the handler runs: it tells that one was registered, not that it succeeded, so a
    // handler that throws is still reported as true.
    const bool hasHandler = handler != nullptr;
    if (handler) {
        try {
            handler->Handle(link);
        } catch (const std::exception& error) {
            // Nothing a handler does with a bad link may raise into the boot or the frame.
            Log::Error(category, [&] {
                return "The " + link.GetDomain() + " handler refused a link: " + error.what();
            });
        }
    }
    analyticsReporter_->ReportDeepLinkEvent(deepLinkUrl, hasHandler);
}

std::shared_ptr<IDeepLinkRetriever> DeepLinkingSystemBuilder::CreateDeepLinkRetriever() {
    return std::make_shared<DeepLinkRetrieverAndroid>();
}

std::shared_ptr<Foundation::ISystem> DeepLinkingSystemBuilder::Build() {
    auto registry = std::make_shared<DeepLinkHandlersRegistry>();
    auto reporter = std::make_shared<AnalyticsReporter>(analytics_);
    auto retriever = CreateDeepLinkRetriever();
    // The controller takes the registry as its concrete type because it needs GetHandler, which
    // the interface exposed by the system does not offer.
    auto controller =
        std::make_shared<DeepLinksController>(retriever, registry, reporter, applicationLifeCycleEvents_);
    // The system's pointer keeps the controller, and with it the life-cycle subscriptions, alive
    // after Build returns.
    auto system = std::make_shared<DeepLinkSystem>();
    system->deepLinkHandlersRegistry = registry;
    system->deeplinksController = controller;
    return system;
}

// The parameter names follow the order of the constructor's types, life-cycle events first, then
// analytics; a change to the builder's constructor has to be repeated in both lists.
void RegisterDeepLinkingTypes(ReflectionUtilities::TypeRegistry& registry) {
    auto package = registry.Assembly("com.zarozudidado.deeplinking");
    package.Interface<IDeepLinkHandlersRegistry>("KorvaneModules.DeepLinking.IDeepLinkHandlersRegistry");
    package.Interface<IDeeplinksController>("KorvaneModules.DeepLinking.IDeeplinksController");
    package.Class<DeepLinkSystem>("KorvaneModules.DeepLinking.DeepLinkSystem")
        .Implements<Foundation::ISystem>()
        .Field("deepLinkHandlersRegistry", &DeepLinkSystem::deepLinkHandlersRegistry)
        .Field("deeplinksController", &DeepLinkSystem::deeplinksController);
    package.Class<DeepLinkingSystemBuilder>("KorvaneModules.DeepLinking.DeepLinkingSystemBuilder")
        .Implements<Foundation::ISystemBuilder>()
        .Constructor<std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents>,
                     std::shared_ptr<Analytics::IAnalytics>>(
            {.Parameters = {"applicationLifeCycleEvents", "analytics"}});
}

} // namespace KorvaneModules::DeepLinks
