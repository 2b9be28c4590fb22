/*
 * Adapts the game's spinner and level progression to the interfaces of the purchase, tracking and
 * analytics packages. Each adapter holds a shared pointer to the game service it needs, and a
 * composer builds it and offers it as a public field of the interface type. The purchase flow thus
 * gets a factory for progress views, tracking gets a level number on request, and analytics gets
 * events pushed to it when a level is completed.
 */
#pragma once

#include "base/reflection/Forward.h"
#include "core/di/SystemComposition.h"
#include "economy/in_app_purchase/PurchaseFlow.h"
#include "economy/purchase_tracking/PurchaseTracking.h"
#include "platform/engine/core/Signal.h"
#include "services/external_analytics_progression_events/ClientProgressionEvents.h"

#include <memory>

namespace KorvaneModules::SharedViewControllers {
// Forward declarations are enough in this header, because a shared pointer can be held and moved
// while its type is incomplete. Code that calls into these types needs their full headers, as
// PurchaseAdapters.cpp includes them.
class ISpinnerViewController;
}
namespace KorvaneModules::MainLevelsProgression {
class IMainLevelsProgression;
}
namespace KorvaneModules::LevelAbstractions {
class ILevelSessionEvents;
}

// The game's pieces of the purchase packages: the spinner shown while a store purchase runs,
// and the progression a purchase is recorded at.
namespace Client::InAppPurchase {

// Keeps no state of its own about being shown or closed: both calls go directly to the spinner.
class InAppPurchaseProgressViewController final
    : public KorvaneModules::InAppPurchase::IProgressViewController {
public:
    // The spinner must not be null, since ShowView and CloseView use it unchecked.
    explicit InAppPurchaseProgressViewController(
        std::shared_ptr<KorvaneModules::SharedViewControllers::ISpinnerViewController> spinner)
        : spinner_(std::move(spinner)) {}
    ::Fibers::Routine ShowView() override;
    ::Fibers::Routine CloseView() override;

private:
    std::shared_ptr<KorvaneModules::SharedViewControllers::ISpinnerViewController> spinner_;
};

class InAppPurchaseProgressViewControllerFactory final
    : public KorvaneModules::InAppPurchase::IProgressViewControllerFactory {
public:
    explicit InAppPurchaseProgressViewControllerFactory(
        std::shared_ptr<KorvaneModules::SharedViewControllers::ISpinnerViewController> spinner)
        : spinner_(std::move(spinner)) {}
    std::shared_ptr<KorvaneModules::InAppPurchase::IProgressViewController>
    CreateProgressViewController() override {
        // Each call makes a new controller, but all of them share the one spinner. Two controllers
        // therefore do not show two separate spinners, and closing through one acts on the same
        // spinner as the other.
        return std::make_shared<InAppPurchaseProgressViewController>(spinner_);
    }

private:
    std::shared_ptr<KorvaneModules::SharedViewControllers::ISpinnerViewController> spinner_;
};

class PurchaseTrackingGameProgressionProvider final
    : public KorvaneModules::PurchaseTracking::IGameProgressionProvider {
public:
    // The progression must not be null, since Get uses it unchecked.
    explicit PurchaseTrackingGameProgressionProvider(
        std::shared_ptr<KorvaneModules::MainLevelsProgression::IMainLevelsProgression> progression)
        : progression_(std::move(progression)) {}
    std::int32_t Get() override;

private:
    std::shared_ptr<KorvaneModules::MainLevelsProgression::IMainLevelsProgression> progression_;
};

// Offers the store's progress views over the shared spinner.
class InAppPurchaseSystem final : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    explicit InAppPurchaseSystem(
        std::shared_ptr<KorvaneModules::SharedViewControllers::ISpinnerViewController> spinner)
        : ProgressViewControllerFactory(
              std::make_shared<InAppPurchaseProgressViewControllerFactory>(std::move(spinner))) {}
    // Typed as the interface, so users of the system see the factory contract and not the spinner
    // behind it.
    std::shared_ptr<KorvaneModules::InAppPurchase::IProgressViewControllerFactory>
        ProgressViewControllerFactory;
};

// Tells the partner progression events of each completed level, by the main levels' number at
// that moment. The game has no chapters: that event is never raised.
class ExternalAnalyticsProgressionEventsClient final
    : public KorvaneModules::ExternalAnalyticsProgressionEvents::IClientProgressionEvents {
public:
    // The events are taken by reference and used to subscribe, not stored. The progression is
    // stored, because it is asked again at each completed level.
    ExternalAnalyticsProgressionEventsClient(
        const std::shared_ptr<KorvaneModules::LevelAbstractions::ILevelSessionEvents>& levelSessionEvents,
        std::shared_ptr<KorvaneModules::MainLevelsProgression::IMainLevelsProgression> progression);
    // A level completed while nobody is subscribed is dropped and not kept, so a late subscriber
    // does not hear of it.
    Engine::Subscription SubscribeLevelCompleted(std::function<void(std::int32_t)> handler) override {
        return levelCompleted_.Subscribe(std::move(handler));
    }
    Engine::Subscription SubscribeChapterCompleted(std::function<void(std::int32_t)> handler) override {
        return chapterCompleted_.Subscribe(std::move(handler));
    }

private:
    std::shared_ptr<KorvaneModules::MainLevelsProgression::IMainLevelsProgression> progression_;
    // Stands before finalResult_, so it is destroyed after that subscription, whose handler counts
    // and raises this signal.
    Engine::Signal<std::int32_t> levelCompleted_;
    // Lets SubscribeChapterCompleted hand out an ordinary subscription, so callers need no special
    // case for a game without chapters.
    Engine::Signal<std::int32_t> chapterCompleted_;
    // For the run: the client lives as long as the game.
    Engine::Subscription finalResult_;
};

class ExternalAnalyticsProgressionEventsClientSystemComposer final
    : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    // The progression is moved on because the client keeps it, while the events are passed as they
    // are because the client only borrows them during its construction.
    ExternalAnalyticsProgressionEventsClientSystemComposer(
        std::shared_ptr<KorvaneModules::LevelAbstractions::ILevelSessionEvents> levelSessionEvents,
        std::shared_ptr<KorvaneModules::MainLevelsProgression::IMainLevelsProgression> progression)
        : clientProgressionEvents(std::make_shared<ExternalAnalyticsProgressionEventsClient>(
              levelSessionEvents, std::move(progression))) {}
    std::shared_ptr<KorvaneModules::ExternalAnalyticsProgressionEvents::IClientProgressionEvents>
        clientProgressionEvents;
};

void RegisterInAppPurchaseClientTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry);

} // namespace Client::InAppPurchase

// Purchase tracking records each transaction at the main levels' current number. (Registered as
// "Code.Client.Providers."; a C++ namespace Code::Client would hide the game's Client.)
namespace Client::Providers {

// Stands in its own namespace to mirror the registered name, while the provider it builds belongs
// to Client::InAppPurchase and is named in full.
class PurchaseTrackingClientSystemComposer final : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    explicit PurchaseTrackingClientSystemComposer(
        std::shared_ptr<KorvaneModules::MainLevelsProgression::IMainLevelsProgression> progression)
        : gameProgressionProvider(
              std::make_shared<Client::InAppPurchase::PurchaseTrackingGameProgressionProvider>(
                  std::move(progression))) {}
    // Holds the provider as the tracking package's interface; the concrete type is needed only in
    // the constructor above.
    std::shared_ptr<KorvaneModules::PurchaseTracking::IGameProgressionProvider> gameProgressionProvider;
};

} // namespace Client::Providers
