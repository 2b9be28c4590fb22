#include "economy/booster_services/BoosterServices.h"

namespace KorvaneModules::Boosters {

namespace {

class NoBoosters final : public IBoosters {
public:
    std::int32_t GetAmount(const std::string&) override { return 0; }
    bool IsUnlimited(const std::string&) override { return false; }
    float GetUnlimitedTimeRemainingSeconds(const std::string&) override { return 0; }
    void Add(const std::string&, std::int32_t) override {}
    bool TrySpend(const std::string&) override { return false; }
    bool CanAfford(const std::shared_ptr<IBooster>&) override { return false; }
    void Purchase(const std::shared_ptr<IBooster>&) override {}
    bool IsUnlocked(const std::string&) override { return false; }
    // The co_return makes this body a coroutine, so the caller gets a Routine that ends without
    // yielding. Nothing is spent, even when ShouldSpend is set.
    Fibers::Routine Run(BoosterRunRequest) override { co_return; }
    std::vector<std::shared_ptr<IBoosterMetaData>> GetAllBoosters() override { return {}; }
    std::shared_ptr<IBoosterMetaData> GetBooster(const std::string&) override { return nullptr; }
    std::shared_ptr<IBoosterMetaData> Find(const BoosterMetaDataPredicate&) override { return nullptr; }
    std::vector<std::shared_ptr<IBoosterMetaData>> FindAll(const BoosterMetaDataPredicate&) override {
        return {};
    }
    void Select(const std::string&, BoosterSelectionSource) override {}
    void Deselect(const std::string&) override {}
    bool IsSelected(const std::string&) override { return false; }
    // The enum has no value for "not selected", so Normal only fills the gap; IsSelected is the
    // call that tells.
    BoosterSelectionSource GetSelectionSource(const std::string&) override {
        return BoosterSelectionSource::Normal;
    }
    std::vector<std::string> GetSelectedBoosters() override { return {}; }
    void Clear() override {}
};

class NoBoosterRegistry final : public IBoosterRegistry {
public:
    void Register(std::shared_ptr<IBooster>) override {}
    std::shared_ptr<IBooster> Get(const std::string&) override { return nullptr; }
    std::vector<std::shared_ptr<IBooster>> GetAll() override { return {}; }
    std::shared_ptr<IBooster> Find(const BoosterPredicate&) override { return nullptr; }
    std::vector<std::shared_ptr<IBooster>> FindAll(const BoosterPredicate&) override { return {}; }
};

class NoBoosterRunnableRegistry final : public IBoosterRunnableRegistry {
public:
    void Register(const std::string&, std::shared_ptr<IRunnableBooster>) override {}
    std::shared_ptr<IRunnableBooster> Get(const std::string&) override { return nullptr; }
};

class NoBoosterButtonController final : public IBoosterButtonController {
public:
    Engine::Signal<const std::shared_ptr<IBooster>&>& Clicked() override { return clicked_; }
    void Setup() override {}
    void TearDown() override {}

private:
    // A member, because Clicked() returns a reference that subscribers use after the call. Nothing
    // in this class raises it.
    Engine::Signal<const std::shared_ptr<IBooster>&> clicked_;
};

class NoBoosterButtonControllerFactory final : public IBoosterButtonControllerFactory {
public:
    std::shared_ptr<IBoosterButtonController> Create(std::shared_ptr<IBoosterButton>,
                                                     std::shared_ptr<IBooster>) override {
        // Each button gets its own controller, so subscribers of one never share a signal with
        // another.
        return std::make_shared<NoBoosterButtonController>();
    }
};

class NoRefillBoosterFlowRunner final : public IRefillBoosterFlowRunner {
public:
    Fibers::Routine Run(std::shared_ptr<IBooster>,
                        std::shared_ptr<Fibers::EnumeratorResult<BoosterPurchaseResult>> result) override {
        // The outcome is written before the routine ends, so a waiting caller reads a refusal. A
        // caller that does not care may pass null.
        if (result) result->value = BoosterPurchaseResult::Cancelled;
        co_return;
    }
};

// Holds one instance per T. The language runs the initialisation of a local static once, even when
// several threads arrive together, and the returned reference stays valid until static
// destruction.
template <class T> const std::shared_ptr<T>& Shared() {
    static const std::shared_ptr<T> instance = std::make_shared<T>();
    return instance;
}

} // namespace

const std::shared_ptr<NoBoosterServices>& NoBoosterServices::Instance() {
    return Shared<NoBoosterServices>();
}

std::shared_ptr<IBoosters> NoBoosterServices::Boosters() {
    return Shared<NoBoosters>();
}
std::shared_ptr<IRefillBoosterFlowRunner> NoBoosterServices::RefillBoosterFlowRunner() {
    return Shared<NoRefillBoosterFlowRunner>();
}
std::shared_ptr<IBoosterRegistry> NoBoosterServices::BoosterRegistry() {
    return Shared<NoBoosterRegistry>();
}
std::shared_ptr<IBoosterRunnableRegistry> NoBoosterServices::BoosterRunnableRegistry() {
    return Shared<NoBoosterRunnableRegistry>();
}
std::shared_ptr<IBoosterButtonControllerFactory> NoBoosterServices::BoosterButtonControllerFactory() {
    return Shared<NoBoosterButtonControllerFactory>();
}
// Hands out the same NoBoosters object as Boosters(), seen through its selector base.
std::shared_ptr<IBoosterSelector> NoBoosterServices::BoosterSelector() {
    return Shared<NoBoosters>();
}

} // namespace KorvaneModules::Boosters
