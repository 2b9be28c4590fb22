#pragma once

#include "core/signed_prefs/KorvanePlayerPrefs.h"
#include "economy/in_app_purchase/AnalyticsReporter.h"
#include "economy/in_app_purchase/DeferredPurchases.h"
#include "economy/in_app_purchase/IAPLogger.h"
#include "economy/in_app_purchase/ProductUpdater.h"
#include "economy/in_app_purchase/Products.h"
#include "economy/in_app_purchase/PurchaseFlow.h"
#include "economy/in_app_purchase/Purchaser.h"
#include "economy/in_app_purchase/Store.h"
#include "economy/in_app_purchase/Timeout.h"
#include "economy/in_app_purchase/User.h"
#include "economy/in_app_purchase/store_service/EngineIAPService.h"
#include "economy/in_app_purchase/store_service/PurchaseRecoveryHandler.h"
#include "economy/in_app_purchase/store_service/StoreAdapters.h"
#include "foundation/lifecycle/IApplicationLifeCycleEvents.h"
#include "foundation/runtime_tools/EngineWrappers.h"
#include "platform/engine/storage/PlayerPrefs.h"
#include "tests/economy/in_app_purchase/StoreTestSupport.h"
#include "tests/support/EngineRestart.h"
#include "tests/support/TempFolder.h"
#include "tests/support/UserSettingsStub.h"
#include "tests/support/economy/ScriptedStore.h"

#include <memory>
#include <string>
#include <vector>

namespace InAppStoreTests {

// Every call the store makes outside itself, in order, as short texts.
struct Journal {
    // Open to tests, which clear it between steps and compare it as a whole.
    std::vector<std::string> lines;
    void Add(std::string line) { lines.push_back(std::move(line)); }
    // Matches whole lines only, so a check for absence must spell out the full text to mean
    // anything.
    bool Has(const std::string& line) const {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
};

// Turns each analytics call into one journal line: a fixed word, then the value that tells calls
// apart. The unnamed arguments are left out of the text, so a wrong value there would not show in
// the journal.
class RecordingReporter final : public KorvaneModules::InAppPurchase::Analytics::IAnalyticsReporter {
public:
    explicit RecordingReporter(std::shared_ptr<Journal> journal) : journal_(std::move(journal)) {}
    void LogPurchaseStarted(const std::string&,
                            const KorvaneModules::InAppPurchase::InAppProduct& product) override {
        journal_->Add("started " + product.Identifier());
    }
    void LogPurchaseFailed(const std::string&, const KorvaneModules::InAppPurchase::InAppProduct&,
                           const std::string& error) override {
        journal_->Add("failed " + error);
    }
    void LogPurchaseCancelled(const std::string&, const KorvaneModules::InAppPurchase::InAppProduct&,
                              const std::string& error) override {
        journal_->Add("cancelled " + error);
    }
    void LogPurchaseSucceeded(const std::string&, const KorvaneModules::InAppPurchase::InAppProduct&,
                              const std::string& transactionId) override {
        journal_->Add("succeeded " + transactionId);
    }
    void
    LogUnvalidatedPurchase(const KorvaneModules::InAppPurchase::Data::PurchaseEventData& purchase) override {
        // Carries the economy change id too, so a test can see that the id given to DoPurchase
        // arrives in the report.
        journal_->Add("unvalidated " + purchase.TransactionId() + " " + purchase.EconomyChangeId);
    }
    void LogFirstPurchase(const KorvaneModules::InAppPurchase::Data::PurchaseEventData& purchase) override {
        journal_->Add("first " + purchase.TransactionId());
    }
    void LogDeferredPurchase(const KorvaneModules::InAppPurchase::Data::PurchaseEventData& purchase,
                             int relevantObservers) override {
        // The number of observers closes the line, as in "deferred txn-1 1".
        journal_->Add("deferred " + purchase.TransactionId() + " " + std::to_string(relevantObservers));
    }

private:
    std::shared_ptr<Journal> journal_;
};

// Settings kept in memory, holding a single kind of state. The user object and the test share that
// state, so a test can read the flag directly, and it outlives a Reboot because the settings do.
class MemorySettings final : public TestSupport::UserSettingsStub {
public:
    explicit MemorySettings(std::shared_ptr<Journal> journal) : journal_(std::move(journal)) {}
    std::shared_ptr<void> GetSettingsOfType(std::type_index type) override {
        // A request for another type gets null.
        return type == typeid(KorvaneModules::InAppPurchase::Data::PersistableState) ? state : nullptr;
    }
    void SaveLocalSettings() override {
        // Notes the flag as it is at the moment of saving, so a save made before the change would
        // show the old value.
        journal_->Add(std::string("saved paying ") + (state->IsPayingUser ? "1" : "0"));
    }
    std::shared_ptr<KorvaneModules::InAppPurchase::Data::PersistableState> state =
        std::make_shared<KorvaneModules::InAppPurchase::Data::PersistableState>();

private:
    std::shared_ptr<Journal> journal_;
};

class Connection final : public KorvaneModules::RuntimeTools::IInternetConnectionStatus {
public:
    bool IsConnected() const override { return connected; }
    // Read on every call, so a test can cut the connection in the middle of a purchase.
    bool connected = true;
};

// Does nothing by itself: a test raises the signals to play a return to the foreground or the end
// of boot. Compose makes a new one, so signals raised after a Reboot do not reach listeners of the
// earlier run.
class LifeCycle final : public KorvaneModules::ApplicationLifeCycle::IApplicationLifeCycleEvents {
public:
    Engine::Signal<>& ApplicationWillEnterForeground() override { return foreground_; }
    Engine::Signal<>& BootCompleted() override { return boot_; }
    void BootWasCompleted() override { boot_.Raise(); }
    bool DidCompleteBootstrappingPreviousSession() override { return true; }

private:
    Engine::Signal<> foreground_;
    Engine::Signal<> boot_;
};

// The spinner: shows and closes over a frame each, noted in the journal.
class ProgressViews final : public KorvaneModules::InAppPurchase::IProgressViewControllerFactory {
public:
    explicit ProgressViews(std::shared_ptr<Journal> journal) : journal_(std::move(journal)) {}
    std::shared_ptr<KorvaneModules::InAppPurchase::IProgressViewController>
    CreateProgressViewController() override {
        // Every view is new, but all of them write to the same journal.
        return std::make_shared<View>(journal_);
    }

private:
    class View final : public KorvaneModules::InAppPurchase::IProgressViewController {
    public:
        explicit View(std::shared_ptr<Journal> journal) : journal_(std::move(journal)) {}
        Fibers::Routine ShowView() override { return Note(journal_, "view shown"); }
        Fibers::Routine CloseView() override { return Note(journal_, "view closed"); }

    private:
        // Static and taking its arguments by value, so the coroutine owns the journal pointer and
        // the text and can still finish after the view is gone.
        static Fibers::Routine Note(std::shared_ptr<Journal> journal, std::string line) {
            // The line is added on the resume after this yield, so "view shown" stands for a
            // finished showing and not for the request.
            co_yield nullptr;
            journal->Add(std::move(line));
        }
        std::shared_ptr<Journal> journal_;
    };
    std::shared_ptr<Journal> journal_;
};

// Grants deferred purchases of the products it is told about.
class Granter final : public KorvaneModules::InAppPurchase::IDeferredPurchaseObserver {
public:
    explicit Granter(std::shared_ptr<Journal> journal) : journal_(std::move(journal)) {}
    // Needs both the switch and a match anywhere in the product identifier. A longer text in
    // handles narrows the granter to fewer products.
    bool CanHandlePurchase(const KorvaneModules::InAppPurchase::Data::PurchaseEventData& purchase) override {
        return able && purchase.ProductIdentifier.find(handles) != std::string::npos;
    }
    void
    GivePurchaseRewards(const KorvaneModules::InAppPurchase::Data::PurchaseEventData& purchase) override {
        journal_->Add("granted " + purchase.TransactionId());
    }
    std::string handles = ".iap.";
    bool able = true;

private:
    std::shared_ptr<Journal> journal_;
};

// The player-prefs store in a fresh folder, signed with a test secret; Restart() closes it,
// restarts the engine (the prefs' secret and saver go with the run) and opens it as the next run
// of the game does.
class Prefs {
public:
    Prefs() { Open(); }
    ~Prefs() { Engine::PlayerPrefs::Close(); }
    // The folder stays the same, so the prefs opened afterwards find what the last run wrote.
    // Closing must come before the engine restart, and opening after it.
    void Restart() {
        Engine::PlayerPrefs::Close();
        TestSupport::RestartEngine();
        Open();
    }

private:
    void Open() {
        Engine::PlayerPrefs::Open(folder_.Path());
        KorvanePlayerPrefs::Initialize("in-app-store-test-secret");
    }
    // Destroyed after the destructor's body has closed the prefs, so the folder is not removed
    // while they are open.
    TestSupport::TempFolder folder_{"iap"};
};

// The in-app store composed over a scripted back end, as the package assembles it; Reboot()
// composes it again over the same saved prefs after an engine restart, as the next start of the
// game.
struct StoreWorld {
    // The member is set from the parameter before the body runs, so Compose already sees which
    // back end to build.
    explicit StoreWorld(bool engineStore = false) : engineStore(engineStore) { Compose(); }
    // Ends a purchase still in progress while the parts it works on exist; the members are
    // destroyed only after this body.
    ~StoreWorld() { frames.fiber.Terminate(); }

    // The order follows the dependencies: the session id before the back end that shares it, the
    // products before their updater, and the store before the scheduler, notifier and flows.
    void Compose() {
        lifeCycle = std::make_shared<LifeCycle>();
        sessionId = std::make_shared<KorvaneModules::InAppPurchase::ActiveSessionId>();
        // The back end and the store hold the same session id object, so what one sets the other
        // sees.
        backEnd = std::make_shared<TestSupport::ScriptedStore>(sessionId, clock);
        // The back end is told full identifiers, while the configuration below uses the bare ones.
        // Product() relies on the two meeting as Full("small") and Full("large").
        backEnd->Knows(Full("small"), "$0.99");
        backEnd->Knows(Full("large"), "$4.99");
        products = std::make_shared<KorvaneModules::InAppPurchase::Products>();
        products->UpdateFromConfig(Configured({Info("small", 0.99, 100), Info("large", 4.99, 600)}));
        // The scripted back end fills all three roles. The engine store replaces them afterwards,
        // and this must happen before the updater, purchaser, store and scheduler are given them.
        initializer = backEnd;
        requestFactory = backEnd;
        listener = backEnd;
        if (engineStore) ComposeEngineStore();
        updater = std::make_shared<KorvaneModules::InAppPurchase::ProductUpdater>(
            requestFactory, products,
            std::make_shared<KorvaneModules::InAppPurchase::Utils::Timeout>(
                std::make_shared<TestSupport::FakeKorvaneDateTime>(clock)));
        purchaser = std::make_shared<KorvaneModules::InAppPurchase::Purchaser>(requestFactory, reporter,
                                                                               settings, connection);
        user = std::make_shared<KorvaneModules::InAppPurchase::User>(settings);
        activePurchases = std::make_shared<KorvaneModules::InAppPurchase::ActivePurchases>();
        unprocessed = std::make_shared<KorvaneModules::InAppPurchase::UnprocessedPurchases>();
        completed = std::make_shared<KorvaneModules::InAppPurchase::ActivePurchaseCompletedNotifier>();
        store = std::make_shared<KorvaneModules::InAppPurchase::Store>(
            initializer, purchaser, updater, user, reporter, activePurchases, completed, sessionId);
        // The listener, life cycle, updater and completed notifier are passed as references, not
        // shared pointers, so this world has to keep them alive for as long as the scheduler may
        // use them.
        scheduler = KorvaneModules::InAppPurchase::DeferredPurchaseScheduler::Create(
            purchaser, *listener, reporter, *lifeCycle, activePurchases, unprocessed, *updater, *completed);
        notifier = std::make_shared<KorvaneModules::InAppPurchase::DeferredPurchaseNotifier>(
            activePurchases, reporter, unprocessed, products, *scheduler, *lifeCycle);
        // The notifier is new after every Compose, so the one lasting granter has to be registered
        // again.
        notifier->Register(granter);
        flows = std::make_shared<KorvaneModules::InAppPurchase::PurchaseFlowFactory>(
            store, std::make_shared<ProgressViews>(journal));
    }
    // The device store's road: the engine store service over the stand-in's store side, which
    // outlives a reboot as the device's store does.
    void ComposeEngineStore() {
        // Declared again at each Compose with the prices of the configuration; the store side
        // itself is created once per world.
        storeSide->Sells(Full("small"), 0.99, "$0.99");
        storeSide->Sells(Full("large"), 4.99, "$4.99");
        auto logger = std::make_shared<KorvaneModules::InAppPurchase::Logging::IAPLogger>();
        auto dateTime = std::make_shared<TestSupport::FakeKorvaneDateTime>(clock);
        // The two timeouts are separate objects over one fake clock, so running one does not
        // restart the other.
        recovery = std::make_shared<KorvaneModules::InAppPurchase::PurchaseRecoveryHandler>(
            connection, logger, std::make_shared<KorvaneModules::InAppPurchase::Utils::Timeout>(dateTime),
            std::make_shared<KorvaneModules::InAppPurchase::Utils::Timeout>(dateTime), lifeCycle, 30.0f,
            5.0f);
        service =
            std::make_shared<KorvaneModules::InAppPurchase::EngineIAPService>(logger, recovery, storeSide);
        initializer =
            std::make_shared<KorvaneModules::InAppPurchase::EngineIAPStoreInitializer>(service, products);
        requestFactory = std::make_shared<KorvaneModules::InAppPurchase::EngineIAPStoreRequestFactory>(
            service, products, logger,
            [] { return std::make_shared<KorvaneModules::InAppPurchase::NullSessionHandler>(); });
        // Given the same session id object as the store, as the scripted back end is in the other
        // wiring.
        listener =
            std::make_shared<KorvaneModules::InAppPurchase::EngineIapStoreEventListener>(service, sessionId);
    }
    // The fiber goes first because its routine works on the old store; the notifier goes before
    // the scheduler it was built over, and both before Compose replaces the parts they refer to.
    // The scripted back end and the store are new afterwards, so a test must script its answers
    // and subscribe to events again.
    void Reboot() {
        frames.fiber.Terminate();
        notifier.reset();
        scheduler.reset();
        prefs.Restart();
        Compose();
    }

    // The start-up product update, to its end.
    void UpdateProducts() {
        // The result box is not kept: a test that needs the outcome looks at the products or
        // starts the update itself.
        frames.Start(store->UpdateStoreProducts(
            std::make_shared<Fibers::EnumeratorResult<
                std::shared_ptr<const KorvaneModules::InAppPurchase::Results::IResult>>>()));
        frames.RunToEnd();
    }
    // Prefers the product the store has confirmed and otherwise takes the configured one, so a
    // purchase can be tried before any update has succeeded. An unknown id gives null.
    std::shared_ptr<KorvaneModules::InAppPurchase::InAppProduct> Product(const std::string& id) {
        if (auto ready = products->GetProductFromIdentifier(Full(id))) return ready;
        for (const auto& product : products->GetConfigDefinedProducts())
            if (product->Identifier() == Full(id)) return product;
        return nullptr;
    }
    // Only starts the flow; no frame has been stepped yet. The caller steps the frames and reads
    // the box once the flow has ended, which lets a test act in the middle of a purchase.
    KorvaneModules::InAppPurchase::ResultBox<KorvaneModules::InAppPurchase::Results::IPurchaseResult>
    StartPurchase(const std::string& id, std::string economyChangeId = "ec-1") {
        auto result = std::make_shared<Fibers::EnumeratorResult<
            std::shared_ptr<const KorvaneModules::InAppPurchase::Results::IPurchaseResult>>>();
        // The flow is dropped at once, as callers do: its routine must keep it.
        frames.Start(
            flows->CreatePurchaseFlow()->DoPurchase(Product(id), result, std::move(economyChangeId)));
        return result;
    }
    std::shared_ptr<const KorvaneModules::InAppPurchase::Results::IPurchaseResult>
    Buy(const std::string& id, std::string economyChangeId = "ec-1") {
        auto result = StartPurchase(id, std::move(economyChangeId));
        // Stops after 2000 frames, or 200 seconds on the clock, even if the flow still runs. The
        // box is then returned as it stands, so a purchase meant to hang should go through
        // StartPurchase.
        frames.RunToEnd();
        return result->value;
    }

    // Members are built in this order and destroyed in reverse, so the prefs are open before any
    // other part exists and close after all of them. The clock must precede frames, and the
    // journal the parts that write to it, since their initializers use them.
    Prefs prefs;
    std::shared_ptr<System::FakeClock> clock = std::make_shared<System::FakeClock>();
    Frames frames{clock};
    std::shared_ptr<Journal> journal = std::make_shared<Journal>();
    std::shared_ptr<RecordingReporter> reporter = std::make_shared<RecordingReporter>(journal);
    std::shared_ptr<MemorySettings> settings = std::make_shared<MemorySettings>(journal);
    std::shared_ptr<Connection> connection = std::make_shared<Connection>();
    std::shared_ptr<Granter> granter = std::make_shared<Granter>(journal);

    // Compose replaces the pointers from here on, so a copy taken before a Reboot still points at
    // the old part. The flag and the store side are the exceptions.
    std::shared_ptr<LifeCycle> lifeCycle;
    std::shared_ptr<KorvaneModules::InAppPurchase::ActiveSessionId> sessionId;
    std::shared_ptr<TestSupport::ScriptedStore> backEnd;
    bool engineStore = false;
    std::shared_ptr<Sdk::Store::StoreSide> storeSide = std::make_shared<Sdk::Store::StoreSide>();
    // Stays null, like the service below, unless engineStore is set.
    std::shared_ptr<KorvaneModules::InAppPurchase::PurchaseRecoveryHandler> recovery;
    std::shared_ptr<KorvaneModules::InAppPurchase::EngineIAPService> service;
    std::shared_ptr<KorvaneModules::InAppPurchase::IStoreInitializer> initializer;
    std::shared_ptr<KorvaneModules::InAppPurchase::IStoreRequestFactory> requestFactory;
    std::shared_ptr<KorvaneModules::InAppPurchase::IStoreEventListener> listener;
    std::shared_ptr<KorvaneModules::InAppPurchase::Products> products;
    std::shared_ptr<KorvaneModules::InAppPurchase::ProductUpdater> updater;
    std::shared_ptr<KorvaneModules::InAppPurchase::Purchaser> purchaser;
    std::shared_ptr<KorvaneModules::InAppPurchase::User> user;
    std::shared_ptr<KorvaneModules::InAppPurchase::ActivePurchases> activePurchases;
    std::shared_ptr<KorvaneModules::InAppPurchase::UnprocessedPurchases> unprocessed;
    std::shared_ptr<KorvaneModules::InAppPurchase::ActivePurchaseCompletedNotifier> completed;
    std::shared_ptr<KorvaneModules::InAppPurchase::Store> store;
    // Declared after the parts it refers to, and the notifier after it in turn, so both are
    // destroyed before them.
    std::shared_ptr<KorvaneModules::InAppPurchase::DeferredPurchaseScheduler> scheduler;
    std::shared_ptr<KorvaneModules::InAppPurchase::DeferredPurchaseNotifier> notifier;
    std::shared_ptr<KorvaneModules::InAppPurchase::PurchaseFlowFactory> flows;
};

} // namespace InAppStoreTests
