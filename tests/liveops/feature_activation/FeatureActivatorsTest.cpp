/*
 * Checks how the runner works through the registered activators and which events surround each of
 * them. Activators and event callbacks write to one shared log, so a single comparison proves both
 * what ran and in which order. A normal pass gives before, run and after for each activator and
 * ends with one completion. Further tests cover double registration, an activator that throws and
 * one that registers another during the pass.
 */
#include "liveops/feature_activation/FeatureActivators.h"

#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace FeatureActivatorsTest {

using namespace KorvaneModules::FeatureActivation;
using Log = std::vector<std::string>;

class RecordingActivator final : public IFeatureActivator {
public:
    RecordingActivator(std::string label, std::shared_ptr<Log> log, bool fails = false)
        : label_(std::move(label)), log_(std::move(log)), fails_(fails) {}
    // The same for all instances, as the events carry this name; the label in the run entries
    // tells two instances apart.
    std::string Name() const override { return "RecordingActivator"; }
    void Run() override {
        // Logged before the throw, so a failing activator still shows that it was started.
        log_->push_back("run " + label_);
        if (fails_) throw std::runtime_error(label_ + " failed");
    }

private:
    std::string label_;
    std::shared_ptr<Log> log_;
    bool fails_;
};

class FeatureActivatorsTest : public ::testing::Test {
protected:
    // Subscribes in the constructor body, when all members exist, so the callbacks can reach the
    // log through this.
    FeatureActivatorsTest() {
        subscriptions.push_back(system.events->BeforeFeatureActivated().Subscribe(
            [this](const std::string& name) { log->push_back("before " + name); }));
        subscriptions.push_back(system.events->AfterFeatureActivated().Subscribe(
            [this](const std::string& name) { log->push_back("after " + name); }));
        subscriptions.push_back(
            system.events->FeatureActivatorRunCompleted().Subscribe([this] { log->push_back("completed"); }));
    }
    std::shared_ptr<RecordingActivator> Activator(const std::string& label, bool fails = false) {
        return std::make_shared<RecordingActivator>(label, log, fails);
    }

    // Declared first and therefore destroyed last: the subscriptions are gone before the events
    // they belong to.
    FeatureActivationSystem system;
    std::shared_ptr<Log> log = std::make_shared<Log>();
    std::vector<Engine::Subscription> subscriptions;
};

TEST_F(FeatureActivatorsTest, WithoutActivatorsAPassOnlyCompletes) {
    system.runner->Run();
    EXPECT_EQ(*log, (Log{"completed"}));
}

TEST_F(FeatureActivatorsTest, OneObjectRegisteredTwiceRunsOnceAndTwoOfOneClassBothRunWithTheirEvents) {
    auto first = Activator("first");
    system.registry->Register(first);
    system.registry->Register(Activator("second"));
    // Registering the same object again adds nothing, and it keeps its first place. Identity
    // decides, not the name: "second" has the same name and is still accepted.
    system.registry->Register(first);
    EXPECT_EQ(system.registry->Activators().size(), 2u);
    system.runner->Run();
    EXPECT_EQ(*log,
              (Log{"before RecordingActivator", "run first", "after RecordingActivator",
                   "before RecordingActivator", "run second", "after RecordingActivator", "completed"}));
    Log enumerated;
    for (const auto& activator : *system.registry)
        enumerated.push_back(activator == first ? "first" : "other");
    EXPECT_EQ(enumerated, (Log{"first", "other"})) << "the registry enumerates in registration order";
}

TEST_F(FeatureActivatorsTest, AFailingActivatorEndsThePassWithoutItsAfterEventOrTheCompletion) {
    system.registry->Register(Activator("first", true));
    system.registry->Register(Activator("second"));
    // The exception leaves Run, so the second activator never starts, and neither the after event
    // nor the completion is sent.
    EXPECT_THROW(system.runner->Run(), std::runtime_error);
    EXPECT_EQ(*log, (Log{"before RecordingActivator", "run first"}));
}

TEST_F(FeatureActivatorsTest, AnActivatorRegisteredDuringAPassWaitsForTheNext) {
    class Registering final : public IFeatureActivator {
    public:
        Registering(IFeatureActivatorRegistry& registry, std::shared_ptr<IFeatureActivator> late)
            : registry_(registry), late_(std::move(late)) {}
        std::string Name() const override { return "Registering"; }
        // The second pass registers the same object again, which has no effect because the
        // registry keeps one entry per object.
        void Run() override { registry_.Register(late_); }

    private:
        // A plain reference, since the registry itself holds this activator; a shared pointer back
        // would keep both alive for good.
        IFeatureActivatorRegistry& registry_;
        std::shared_ptr<IFeatureActivator> late_;
    };
    system.registry->Register(std::make_shared<Registering>(*system.registry, Activator("late")));
    system.runner->Run();
    // The late activator is missing although it was registered before the pass ended. Registering
    // writes no run entry of its own, so only its two events appear.
    EXPECT_EQ(*log, (Log{"before Registering", "after Registering", "completed"}));
    log->clear();
    system.runner->Run();
    EXPECT_EQ(*log, (Log{"before Registering", "after Registering", "before RecordingActivator", "run late",
                         "after RecordingActivator", "completed"}));
}

} // namespace FeatureActivatorsTest
