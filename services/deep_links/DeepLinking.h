#pragma once

#include "base/reflection/Forward.h"
#include "core/analytics/IAnalytics.h"
#include "core/di/SystemComposition.h"
#include "platform/engine/core/Signal.h"
#include "services/deep_links/DeepLink.h"

#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace Android {
class AndroidJavaObject;
}
namespace Fibers {
class Fiber;
}
namespace KorvaneModules::ApplicationLifeCycle {
class IApplicationLifeCycleEvents;
}

namespace KorvaneModules::DeepLinks {

// Acts on the links of one domain. A link is outside input: a handler checks every parameter it
// reads, and one that shows a screen queues it through the "DeepLink" placement.
class IDeepLinkHandler {
public:
    virtual ~IDeepLinkHandler() = default;
    virtual std::string GetDomain() = 0;
    virtual void Handle(const DeepLink& deepLink) = 0;
};

class IDeepLinkHandlersRegistry {
public:
    virtual ~IDeepLinkHandlersRegistry() = default;
    virtual void Add(std::shared_ptr<IDeepLinkHandler> deepLinkHandler) = 0;
};

// One handler per domain, the first registered; domains compare exactly, and links' domains are
// lower case, so a handler that names its domain with capitals never matches.
class DeepLinkHandlersRegistry final : public IDeepLinkHandlersRegistry {
public:
    void Add(std::shared_ptr<IDeepLinkHandler> deepLinkHandler) override;
    bool DoesHandlerExist(const std::string& domain) const;
    std::shared_ptr<IDeepLinkHandler> GetHandler(const std::string& domain) const;

private:
    std::vector<std::pair<std::string, std::shared_ptr<IDeepLinkHandler>>> handlers_;
};

class IDeeplinksController {
public:
    virtual ~IDeeplinksController() = default;
    // Dispatches one link (the activity's pending one, or a push notification's).
    virtual void NotifyDeepLinkHandlers(const std::string& deepLinkUrl) = 0;
};

// The analytics event "deepLink".
class DeepLinkEvent final : public KorvaneAnalytics::AnalyticsEvent {
public:
    static constexpr const char* Name = "deepLink";
    DeepLinkEvent(std::string deepLinkUrl, bool hasHandler)
        : deepLinkUrl(std::move(deepLinkUrl)), hasHandler(hasHandler) {}
    std::string EventName() const override { return Name; }
    std::vector<KorvaneAnalytics::EventParameter> Parameters() const override {
        return {{"deepLinkUrl", JSON::Value(deepLinkUrl), true},
                {"hasHandler", JSON::Value(hasHandler), true}};
    }
    std::string deepLinkUrl;
    bool hasHandler;
};

class AnalyticsReporter {
public:
    explicit AnalyticsReporter(std::shared_ptr<Analytics::IAnalytics> analytics)
        : analytics_(std::move(analytics)) {}
    void ReportDeepLinkEvent(const std::string& deepLinkUrl, bool hasHandler);

private:
    std::shared_ptr<Analytics::IAnalytics> analytics_;
};

// The activity's pending link, through the maker's deep-linking plugin.
class DeepLinkRetrieverAndroid final : public IDeepLinkRetriever {
public:
    static std::string PluginClassName();
    DeepLinkRetrieverAndroid();
    bool HasDeepLink() override;
    std::string GetUrl() override;
    void Consume() override;

private:
    std::shared_ptr<Android::AndroidJavaObject> plugin_;
};

// Never has a link.
class DeepLinkRetrieverEditor final : public IDeepLinkRetriever {
public:
    bool HasDeepLink() override { return false; }
    std::string GetUrl() override { return {}; }
    void Consume() override {}
};

// Takes the pending link 0.5 s of real time after start-up completes and at every return to the
// foreground, and hands it to its domain's handler, then logs "deepLink".
class DeepLinksController final : public IDeeplinksController {
public:
    // Longer links are dropped: no link of the game needs more.
    static constexpr std::size_t MaxUrlLength = 2048;
    static constexpr float ColdStartDelaySeconds = 0.5f;

    DeepLinksController(
        std::shared_ptr<IDeepLinkRetriever> deepLinkRetriever,
        std::shared_ptr<DeepLinkHandlersRegistry> deepLinkHandlersRegistry,
        std::shared_ptr<AnalyticsReporter> analyticsReporter,
        std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents> applicationLifeCycleEvents);
    ~DeepLinksController() override;

    void NotifyDeepLinkHandlers(const std::string& deepLinkUrl) override;
    void HandleDeepLink();

private:
    void OnBootCompleted();

    std::shared_ptr<IDeepLinkRetriever> deepLinkRetriever_;
    std::shared_ptr<DeepLinkHandlersRegistry> deepLinkHandlersRegistry_;
    std::shared_ptr<AnalyticsReporter> analyticsReporter_;
    std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents> applicationLifeCycleEvents_;
    std::unique_ptr<Fibers::Fiber> coldStart_;
    bool booted_ = false;
    Engine::Subscription bootCompleted_;
    Engine::Subscription willEnterForeground_;
};

class DeepLinkSystem final : public Foundation::ISystem {
public:
    std::shared_ptr<IDeepLinkHandlersRegistry> deepLinkHandlersRegistry;
    std::shared_ptr<IDeeplinksController> deeplinksController;
};

class DeepLinkingSystemBuilder final : public Foundation::ISystemBuilder {
public:
    DeepLinkingSystemBuilder(
        std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents> applicationLifeCycleEvents,
        std::shared_ptr<Analytics::IAnalytics> analytics)
        : applicationLifeCycleEvents_(std::move(applicationLifeCycleEvents)),
          analytics_(std::move(analytics)) {}
    std::shared_ptr<Foundation::ISystem> Build() override;
    std::type_index GetSystemType() override { return typeid(DeepLinkSystem); }
    static std::shared_ptr<IDeepLinkRetriever> CreateDeepLinkRetriever();

private:
    std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents> applicationLifeCycleEvents_;
    std::shared_ptr<Analytics::IAnalytics> analytics_;
};

void RegisterDeepLinkingTypes(ReflectionUtilities::TypeRegistry& registry);

} // namespace KorvaneModules::DeepLinks
