/*
 * Boots small sets of entry points through AutomaticBootstrapper and checks build order, progress
 * values, products and error texts. The fixture describes the test types to a reflection registry,
 * and the factory then makes a connected set of repository, configuration and bootstrapper from
 * it. A test adds entry points, and where needed host objects or configured values, before it
 * calls Boot and reads the results. Composers reach one another only through constructor
 * parameters on one side and registered fields or properties on the other, so the registrations
 * decide what can be wired.
 */
#include "boot/bootstrapping/AutomaticBootstrapper.h"

#include "base/reflection/TypeRegistry.h"
#include "boot/constants/ConstantsProvider.h"
#include "core/di/DIContainer.h"
#include "core/di/SystemComposition.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace AutomaticBootstrapperTest {

using namespace KorvaneModules::Bootstrapping;
using KorvaneModules::Foundation::ISystem;
using KorvaneModules::Foundation::ISystemBuilder;
using KorvaneModules::SystemComposition::ISystemComposer;

class IClock {
public:
    virtual ~IClock() = default;
};
class Clock final : public IClock {};
class IService {
public:
    virtual ~IService() = default;
};
class ServiceA final : public IService {};
class ServiceB final : public IService {};
// Registered as a type, but no entry point here offers it, so a parameter of this type stays unmet
// unless the host supplies an object.
class Missing {};
class Ticker {};
struct Names {
    std::string first, second;
};

// The field is declared as IClock, and that declared type is the key of the product: results hold
// it under Tests.IClock, not under Tests.Clock.
struct ClockComposer : ISystemComposer {
    std::shared_ptr<IClock> TheClock = std::make_shared<Clock>();
};
// The middle link of the chain: it needs the clock and offers a ServiceA through the Timer getter.
// The fields Clock and timer_ are left out of the registration. A registered Clock field would
// make a second IClock product, which is the duplicate that fails a boot.
struct TimerComposer : ISystemComposer {
    explicit TimerComposer(std::shared_ptr<IClock> clock) : Clock(std::move(clock)) {}
    std::shared_ptr<IClock> Clock;
    std::shared_ptr<ServiceA> Timer() const { return timer_; }
    std::shared_ptr<ServiceA> timer_ = std::make_shared<ServiceA>();
};
// The end of the chain. It registers no field or property, so building it adds nothing to the
// results.
struct UserComposer : ISystemComposer {
    explicit UserComposer(std::shared_ptr<ServiceA> timer) : timer_(std::move(timer)) {}
    std::shared_ptr<ServiceA> timer_;
};
struct SecondClockComposer : ISystemComposer {
    std::shared_ptr<IClock> AnotherClock = std::make_shared<Clock>();
};
// Both products are declared by their concrete types, so a request for IService has no exact match
// and two implementors to choose from.
struct TwoServicesComposer : ISystemComposer {
    std::shared_ptr<ServiceA> A = std::make_shared<ServiceA>();
    std::shared_ptr<ServiceB> B = std::make_shared<ServiceB>();
};
// The bootstrapper constructs the instance and the tests never hold it, so the pointer it received
// goes into a static. The pointer owns nothing and keeps its value from one boot to the next.
struct ServiceUser : ISystemComposer {
    explicit ServiceUser(std::shared_ptr<IService> service) { injected = service.get(); }
    static inline IService* injected = nullptr;
};
// Two parameters of one type can be told apart only by their order, and the Names product lets a
// test read which value went where.
struct NamesComposer : ISystemComposer {
    NamesComposer(std::string first, std::string second)
        : Given(std::make_shared<Names>(Names{std::move(first), std::move(second)})) {}
    std::shared_ptr<Names> Given;
};
struct NeedsMissing : ISystemComposer {
    explicit NeedsMissing(std::shared_ptr<Missing>) {}
};
struct WaitsForB;
// Forms a cycle with WaitsForB: each takes the type that the other declares as its product, so
// neither can be built first. The product pointers stay null, because in the test no instance is
// constructed.
struct WaitsForA : ISystemComposer {
    explicit WaitsForA(std::shared_ptr<ServiceB>) {}
    std::shared_ptr<ServiceA> A;
};
struct WaitsForB : ISystemComposer {
    explicit WaitsForB(std::shared_ptr<ServiceA>) {}
    std::shared_ptr<ServiceB> B;
};
// The default constructor could run at once, yet the type is refused, because the number of
// registered constructors is what counts.
struct TwoConstructors : ISystemComposer {
    TwoConstructors() = default;
    explicit TwoConstructors(std::shared_ptr<IClock>) {}
};
struct TimerSystem : ISystem {
    std::shared_ptr<Ticker> TheTicker = std::make_shared<Ticker>();
};
// An entry point in two stages: the builder takes the clock as its parameter, and the system
// returned by Build, not the builder, carries the fields that become products. GetSystemType names
// that system without building it.
struct TimerSystemBuilder : ISystemBuilder {
    explicit TimerSystemBuilder(std::shared_ptr<IClock> clock) : clock_(std::move(clock)) {}
    std::shared_ptr<ISystem> Build() override { return std::make_shared<TimerSystem>(); }
    std::type_index GetSystemType() override { return typeid(TimerSystem); }
    std::shared_ptr<IClock> clock_;
};
struct NotAComposer {};

class AutomaticBootstrapperTest : public ::testing::Test {
protected:
    // The library's own types are registered first, then the test types, and Create comes last,
    // when the registry describes everything the tests use. Interfaces are described before the
    // classes that name them in Implements.
    AutomaticBootstrapperTest() {
        KorvaneModules::DI::RegisterDITypes(registry);
        KorvaneModules::Foundation::RegisterConstantsProviderTypes(registry);
        auto a = registry.Assembly("tests.bootstrapping");
        // These full names appear in most of the error texts, while Name() yields the last part
        // only: Tests.ClockComposer is listed as ClockComposer in Order().
        a.Interface<IClock>("Tests.IClock");
        a.Class<Clock>("Tests.Clock").Implements<IClock>();
        a.Interface<IService>("Tests.IService");
        a.Class<ServiceA>("Tests.ServiceA").Implements<IService>();
        a.Class<ServiceB>("Tests.ServiceB").Implements<IService>();
        a.Class<Missing>("Tests.Missing");
        a.Class<Ticker>("Tests.Ticker");
        a.Class<Names>("Tests.Names");
        a.Class<NotAComposer>("Tests.NotAComposer");
        a.Class<ClockComposer>("Tests.ClockComposer")
            .Implements<ISystemComposer>()
            .Constructor<>()
            .Field("TheClock", &ClockComposer::TheClock);
        // Property takes a getter where Field takes a data member. Both make a product, keyed here
        // by ServiceA.
        a.Class<TimerComposer>("Tests.TimerComposer")
            .Implements<ISystemComposer>()
            .Constructor<std::shared_ptr<IClock>>({.Parameters = {"clock"}})
            .Property("Timer", &TimerComposer::Timer);
        a.Class<UserComposer>("Tests.UserComposer")
            .Implements<ISystemComposer>()
            .Constructor<std::shared_ptr<ServiceA>>({.Parameters = {"timer"}});
        a.Class<SecondClockComposer>("Tests.SecondClockComposer")
            .Implements<ISystemComposer>()
            .Constructor<>()
            .Field("AnotherClock", &SecondClockComposer::AnotherClock);
        a.Class<TwoServicesComposer>("Tests.TwoServicesComposer")
            .Implements<ISystemComposer>()
            .Constructor<>()
            .Field("A", &TwoServicesComposer::A)
            .Field("B", &TwoServicesComposer::B);
        a.Class<ServiceUser>("Tests.ServiceUser")
            .Implements<ISystemComposer>()
            .Constructor<std::shared_ptr<IService>>({.Parameters = {"service"}});
        a.Class<NamesComposer>("Tests.NamesComposer")
            .Implements<ISystemComposer>()
            .Constructor<std::string, std::string>({.Parameters = {"first", "second"}})
            .Field("Given", &NamesComposer::Given);
        a.Class<NeedsMissing>("Tests.NeedsMissing")
            .Implements<ISystemComposer>()
            .Constructor<std::shared_ptr<Missing>>({.Parameters = {"missing"}});
        a.Class<WaitsForA>("Tests.WaitsForA")
            .Implements<ISystemComposer>()
            .Constructor<std::shared_ptr<ServiceB>>({.Parameters = {"b"}})
            .Field("A", &WaitsForA::A);
        a.Class<WaitsForB>("Tests.WaitsForB")
            .Implements<ISystemComposer>()
            .Constructor<std::shared_ptr<ServiceA>>({.Parameters = {"a"}})
            .Field("B", &WaitsForB::B);
        a.Class<TwoConstructors>("Tests.TwoConstructors")
            .Implements<ISystemComposer>()
            .Constructor<>()
            .Constructor<std::shared_ptr<IClock>>({.Parameters = {"clock"}});
        a.Class<TimerSystem>("Tests.TimerSystem")
            .Implements<ISystem>()
            .Field("TheTicker", &TimerSystem::TheTicker);
        a.Class<TimerSystemBuilder>("Tests.TimerSystemBuilder")
            .Implements<ISystemBuilder>()
            .Constructor<std::shared_ptr<IClock>>({.Parameters = {"clock"}});
        objects = AutomaticBootstrapperFactory::Create(registry);
    }

    // TypeInfo pointers are compared by address throughout, so both sides of a comparison have to
    // come from this one registry.
    template <class T> const TypeInfo* T_() { return registry.TypeOf<T>(); }
    // May be called more than once on a fixture: later types join those already in the repository.
    void Add(std::vector<const TypeInfo*> types) { objects.composerRepository->AddComposerTypes(types); }
    // Lists the entry points that were actually built, in build order. After a failed boot it
    // holds those finished before the failure.
    std::vector<std::string> Order() const {
        std::vector<std::string> names;
        for (const TypeInfo* type : objects.automaticBootstrapper->GetOrderAfterBuild())
            names.push_back(type->Name());
        return names;
    }

    // Declared before objects, so it is constructed first and destroyed last, around the
    // bootstrapper that was created from it.
    KorvaneModules::ReflectionUtilities::TypeRegistry registry;
    BootstrapperObjects objects;
};

TEST_F(AutomaticBootstrapperTest, EntryPointsWaitForTheProductsTheyNeedAndProgressRepeatsOnRetries) {
    // Added in the reverse of the order they can be built in, so the first two have to be put back
    // and tried again.
    Add({T_<UserComposer>(), T_<TimerComposer>(), T_<ClockComposer>()});
    std::vector<float> progress;
    const BuildResults& results =
        objects.automaticBootstrapper->Boot([&](float p) { progress.push_back(p); });
    EXPECT_EQ(Order(), (std::vector<std::string>{"ClockComposer", "TimerComposer", "UserComposer"}));
    // User and Timer wait, Clock is built; User waits again, Timer is built; then User.
    const float third = 1.0f / 3.0f;
    // The callback runs before each attempt with the number already built over the total: attempts
    // one to three see 0/3, four and five see 1/3, the sixth sees 2/3. The exact comparison of
    // floats holds because doubling a float is exact, so 2 * third is the same value as 2.0f /
    // 3.0f.
    EXPECT_EQ(progress, (std::vector<float>{0.0f, 0.0f, 0.0f, third, third, 2 * third}));
    EXPECT_NE(results.Find(T_<ServiceA>()), ObjectRef()) << "a property is a product too";
    EXPECT_TRUE(results.Contains(T_<KorvaneModules::Foundation::ConstantsProvider>()));
    EXPECT_FALSE(results.Contains(T_<UserComposer>())) << "an entry point itself is no product";
}

TEST_F(AutomaticBootstrapperTest, FourReadyEntryPointsReportQuartersAndNeverOne) {
    // The clock composer stands before the builder that needs an IClock. With the builder in
    // front, it would have to wait and a progress value would repeat.
    Add({T_<ClockComposer>(), T_<TwoServicesComposer>(), T_<NamesComposer>(), T_<TimerSystemBuilder>()});
    // One UseValue call may carry several values, here one for each string parameter. Without them
    // nothing in this boot would supply a string.
    objects.injectionConfiguration->ForComposer<NamesComposer>().GivenType<std::string>().UseValue(
        std::string("a"), std::string("b"));
    std::vector<float> progress;
    const BuildResults& results =
        objects.automaticBootstrapper->Boot([&](float p) { progress.push_back(p); });
    // No entry point waits, so there is one call for each: 0/4, 1/4, 2/4, 3/4. A call comes before
    // the build it announces, so 4/4 is not reported.
    EXPECT_EQ(progress, (std::vector<float>{0.0f, 0.25f, 0.5f, 0.75f}));
    EXPECT_EQ(Order().back(), "TimerSystemBuilder");
    EXPECT_NE(results.Find(T_<Ticker>()), ObjectRef()) << "the builder's system offers its fields";
}

// With no entry points, Boot still returns two results: the ConstantsProvider that is there by
// default and the clock handed over by the host.
TEST_F(AutomaticBootstrapperTest, AnEmptyListKeepsTheDefaultAndHostObjectsWithoutProgress) {
    auto clock = std::make_shared<Clock>();
    objects.automaticBootstrapper->AddBuildResults({registry.Wrap(clock)});
    int calls = 0;
    const BuildResults& results = objects.automaticBootstrapper->Boot([&](float) { ++calls; });
    EXPECT_EQ(calls, 0);
    ASSERT_EQ(results.Count(), 2u);
    // The default product is the first entry, although the clock was added before Boot ran.
    EXPECT_EQ(results.Entries().begin()->first, T_<KorvaneModules::Foundation::ConstantsProvider>());
    EXPECT_EQ(results.Find(T_<Clock>()).As<Clock>(), clock) << "host objects go under their run-time type";
}

TEST_F(AutomaticBootstrapperTest, TwoProductsOfOneDeclaredTypeFailTheBoot) {
    Add({T_<ClockComposer>(), T_<SecondClockComposer>()});
    try {
        // A null callback is accepted and means that progress goes unreported.
        objects.automaticBootstrapper->Boot(nullptr);
        FAIL() << "expected a duplicate product";
    } catch (const System::ArgumentException& error) {
        EXPECT_STREQ(error.what(), "Tests.IClock is already created!");
    }
    // Boot threw and returned nothing, so the results are read from the bootstrapper, which still
    // holds what was built before the failure.
    EXPECT_TRUE(objects.automaticBootstrapper->GetBuildResults().Contains(T_<IClock>()))
        << "the first product stays registered";
}

TEST_F(AutomaticBootstrapperTest, AnAmbiguousInterfaceFailsUnlessAnImplementationIsConfigured) {
    Add({T_<TwoServicesComposer>(), T_<ServiceUser>()});
    try {
        objects.automaticBootstrapper->Boot(nullptr);
        FAIL() << "expected an ambiguous interface";
    } catch (const System::InvalidOperationException& error) {
        EXPECT_STREQ(error.what(),
                     "Found more than one build result implementing from type Tests.IService for usage "
                     "as parameter for a Tests.ServiceUser. Use InjectionConfiguration to specify the "
                     "type to use.");
    }

    // The first bootstrapper has already run and failed, so the configured case starts with a new
    // one. The registry only describes types and can serve both.
    auto configured = AutomaticBootstrapperFactory::Create(registry);
    configured.composerRepository->AddComposerTypes({T_<TwoServicesComposer>(), T_<ServiceUser>()});
    // The choice is tied to one consumer: when ServiceUser asks for IService, it gets the product
    // that is a ServiceB.
    configured.injectionConfiguration->ForComposer<ServiceUser>()
        .GivenAbstraction<IService>()
        .UseImplementor<ServiceB>();
    configured.automaticBootstrapper->Boot(nullptr);
    const auto& results = configured.automaticBootstrapper->GetBuildResults();
    EXPECT_EQ(configured.automaticBootstrapper->GetOrderAfterBuild().back(), T_<ServiceUser>());
    EXPECT_EQ(configured.configurationRepository->GetImplementationConfigurations().size(), 1u);
    // The product is looked up by ServiceB, its declared type, and then viewed as IService, so
    // that two pointers of the same type are compared. Equal addresses show that the existing
    // object was injected and not another one made.
    EXPECT_EQ(ServiceUser::injected, results.Find(T_<ServiceB>()).As<IService>().get());
}

TEST_F(AutomaticBootstrapperTest, ConfiguredValuesFeedParametersOfTheirTypeInOrder) {
    struct Case {
        std::vector<std::string> values;
        std::vector<std::string> expected;
    };
    // In the first case both strings are configured and the host's string goes unused. In the
    // second only "a" is configured, so the first parameter takes it and the second receives
    // "host".
    for (const Case& c : {Case{{"a", "b"}, {"a", "b"}}, Case{{"a"}, {"a", "host"}}}) {
        // A new set for each case keeps the values and results of one case out of the next.
        auto boot = AutomaticBootstrapperFactory::Create(registry);
        boot.composerRepository->AddComposerTypes({T_<NamesComposer>()});
        auto given = boot.injectionConfiguration->ForComposer<NamesComposer>().GivenType<std::string>();
        // Repeated UseValue calls add up in order, with the same effect as passing the values in
        // one call.
        for (const std::string& value : c.values)
            given.UseValue(value);
        // The second parameter without a value of its own falls back to the product of its type.
        boot.automaticBootstrapper->AddBuildResult(registry.Box(std::string("host")));
        const auto& results = boot.automaticBootstrapper->Boot(nullptr);
        auto names = results.Find(registry.TypeOf<Names>()).As<Names>();
        // Stops here on a missing product, since the next line reads through the pointer.
        ASSERT_NE(names, nullptr);
        EXPECT_EQ((std::vector<std::string>{names->first, names->second}), c.expected);
    }
}

TEST_F(AutomaticBootstrapperTest, AnObjectNobodyProvidesIsReportedUnderBothHeadingsAfterTheLimit) {
    // The clock composer needs nothing and is built, while the other is tried again without
    // success until the bootstrapper gives up.
    Add({T_<ClockComposer>(), T_<NeedsMissing>()});
    try {
        objects.automaticBootstrapper->Boot(nullptr);
        FAIL() << "expected the boot to give up";
    } catch (const BootstrapException& error) {
        // The first list names the objects nobody offered, the second the entry points that wanted
        // them, with their parameters indented one tab deeper.
        EXPECT_EQ(
            std::string(error.what()),
            "Failed booting. The following objects was not provided by any booted composer, nor provided as "
            "initialization objects:\n"
            "\tTests.Missing\n"
            "The following composers failed booting due to these missing objects:\n"
            "\tTests.NeedsMissing, missing parameters:\n"
            "\t\tTests.Missing\n");
    }
    EXPECT_EQ(Order(), std::vector<std::string>{"ClockComposer"});
}

TEST_F(AutomaticBootstrapperTest, EntryPointsWaitingOnlyForEachOtherLeaveBothListsEmpty) {
    // ServiceA and ServiceB each have an entry point that declares them, unlike Missing above, and
    // neither is listed as not provided. The boot fails all the same, and the message is just the
    // two headings.
    Add({T_<WaitsForA>(), T_<WaitsForB>()});
    try {
        objects.automaticBootstrapper->Boot(nullptr);
        FAIL() << "expected the boot to give up";
    } catch (const BootstrapException& error) {
        EXPECT_EQ(
            std::string(error.what()),
            "Failed booting. The following objects was not provided by any booted composer, nor provided as "
            "initialization objects:\n"
            "The following composers failed booting due to these missing objects:\n");
    }
}

TEST_F(AutomaticBootstrapperTest, MisdeclaredEntryPointsAndConfigurationsAreRefusedWithTheirMessages) {
    try {
        // The types are taken one by one and the second is refused: the clock composer before it
        // stays in the repository, the timer composer after it never gets there.
        Add({T_<ClockComposer>(), T_<NotAComposer>(), T_<TimerComposer>()});
        FAIL();
    } catch (const System::ArgumentException& error) {
        EXPECT_STREQ(error.what(), "Type NotAComposer does not implement ISystemBuilder or ISystemComposer!");
    }
    EXPECT_EQ(objects.composerRepository->ToList(), std::vector<const TypeInfo*>{T_<ClockComposer>()});
    EXPECT_EQ(ComposerUtilities::GetComposerType(T_<TimerSystemBuilder>()), ComposerType::SystemBuilder);
    // The helper refuses the same type with another exception than AddComposerTypes does, so
    // callers of the two have to catch different types.
    EXPECT_THROW(ComposerUtilities::GetComposerType(T_<NotAComposer>()), System::ArgumentOutOfRangeException);

    auto composer = objects.injectionConfiguration->ForComposer<ServiceUser>();
    try {
        // ServiceA is a concrete class. The check comes with GivenAbstraction itself, before an
        // implementor is named and long before a boot.
        composer.GivenAbstraction<ServiceA>();
        FAIL();
    } catch (const System::ArgumentException& error) {
        EXPECT_STREQ(error.what(),
                     "Type Tests.ServiceA is not abstract. Please provide a abstract type or an "
                     "interface type as an abstraction");
    }
    try {
        // The abstraction is accepted this time, and the refusal comes from UseImplementor,
        // because an interface cannot be built.
        composer.GivenAbstraction<IService>().UseImplementor<IService>();
        FAIL();
    } catch (const System::ArgumentException& error) {
        EXPECT_STREQ(error.what(),
                     "Type Tests.IService cannot be abstract. Please provide the type of an implementation");
    }

    // The repository still holds the clock composer from the first part, so even the constructor
    // that takes a clock could be served. The error is about the number of constructors alone.
    Add({T_<TwoConstructors>()});
    try {
        objects.automaticBootstrapper->Boot(nullptr);
        FAIL();
    } catch (const System::InvalidOperationException& error) {
        EXPECT_STREQ(error.what(), "Composers can not have more than 1 constructor");
    }
}

} // namespace AutomaticBootstrapperTest
