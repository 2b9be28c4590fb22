/*
 * Exercises a dependency injection container on a small set of registered types. The fixture
 * registers the types with their constructors and fields; a test hands Make the subset the
 * container may use, adds configuration where needed, and then resolves. Products are kept, so
 * later requests get the same instance, and the instance locator lists them. Outside a batch a
 * resolve error is thrown by the call itself; inside one the call returns and the errors wait for
 * the end of the batch. Configuration is set before the resolves that rely on it.
 */
#include "core/di/DIContainer.h"

#include "core/di/Diagnostics.h"
#include "core/di/SystemComposition.h"

#include <gtest/gtest.h>
#include <utility>

namespace DIContainerTest {

namespace {

using namespace KorvaneModules::DI;
using KorvaneModules::Foundation::ISystem;
using KorvaneModules::Foundation::ISystemBuilder;
using KorvaneModules::ReflectionUtilities::MemberOptions;
using KorvaneModules::SystemComposition::ISystemComposer;

struct IA {
    virtual ~IA() = default;
};
struct IB {
    virtual ~IB() = default;
};
// Two classes behind one interface, so a test can tell by dynamic type which candidate was chosen,
// or provoke an ambiguity.
struct A1 : IA {};
struct A2 : IA {};
struct B1 : IB {};
struct NeedsA {
    explicit NeedsA(std::shared_ptr<IA> a) : a(std::move(a)) {}
    std::shared_ptr<IA> a;
};
// Both parameters have the same type, so only their registered names can tell them apart in the
// configuration.
struct NeedsTwoA {
    NeedsTwoA(std::shared_ptr<IA> x, std::shared_ptr<IA> y) : x(std::move(x)), y(std::move(y)) {}
    std::shared_ptr<IA> x, y;
};
// Offers IA and IB; counts how often it is built.
struct AbComposer : ISystemComposer {
    // Static, and so shared by all tests in the process; the fixture's constructor sets it back to
    // 0.
    static inline int built = 0;
    AbComposer() { ++built; }
    std::shared_ptr<IA> A = std::make_shared<A1>();
    std::shared_ptr<IB> B = std::make_shared<B1>();
};
struct OtherAComposer : ISystemComposer {
    std::shared_ptr<IA> A = std::make_shared<A2>();
};
// Its field is declared and registered but stays null, which makes it a provider of IA with
// nothing to give.
struct EmptyComposer : ISystemComposer {
    std::shared_ptr<IA> A;
};
struct BSystem : ISystem {
    std::shared_ptr<IB> B;
};
// Works in two stages: the builder itself gets its IA injected like any class, and Build then
// makes the system whose fields become available.
struct BSystemBuilder : ISystemBuilder {
    explicit BSystemBuilder(std::shared_ptr<IA> a) : a(std::move(a)) {}
    std::shared_ptr<ISystem> Build() override {
        auto s = std::make_shared<BSystem>();
        s->B = std::make_shared<B1>();
        return s;
    }
    // Must name the concrete type that Build returns.
    std::type_index GetSystemType() override { return typeid(BSystem); }
    std::shared_ptr<IA> a;
};
struct Throws {
    Throws() { throw std::runtime_error("boom"); }
};
struct NeedsThrows {
    explicit NeedsThrows(std::shared_ptr<Throws> t) : t(std::move(t)) {}
    std::shared_ptr<Throws> t;
};
// Each constructor names the other class, so one has to be declared ahead; a shared_ptr parameter
// is content with an incomplete type.
struct CycB;
struct CycA {
    explicit CycA(std::shared_ptr<CycB>) {}
};
struct CycB {
    explicit CycB(std::shared_ptr<CycA>) {}
};
struct NeedsList {
    explicit NeedsList(std::vector<std::shared_ptr<IA>> list) : list(std::move(list)) {}
    std::vector<std::shared_ptr<IA>> list;
};
struct NeedsCount {
    explicit NeedsCount(int n) : n(n) {}
    int n;
};

// Each link needs the one below it, down to the specialization for 0, which needs nothing and ends
// the recursion.
template <int N> struct Chain {
    explicit Chain(std::shared_ptr<Chain<N - 1>>) {}
};
template <> struct Chain<0> {};

struct Fixture : ::testing::Test {
    TypeRegistry registry;
    std::vector<const TypeInfo*> types;

    Fixture() {
        RegisterDITypes(registry);
        auto t = registry.Assembly("com.zarozudidado.ditests");
        t.Interface<IA>("Test.IA");
        t.Interface<IB>("Test.IB");
        t.Class<A1>("Test.A1").Implements<IA>().Constructor<>();
        t.Class<A2>("Test.A2").Implements<IA>().Constructor<>();
        t.Class<B1>("Test.B1").Implements<IB>().Constructor<>();
        // C++ keeps no parameter names at run time, so they are given here. They appear in error
        // stacks, as in "[Test.IA a]", and are what a label such as "y" is matched against.
        t.Class<NeedsA>("Test.NeedsA").Constructor<std::shared_ptr<IA>>({.Parameters = {"a"}});
        t.Class<NeedsTwoA>("Test.NeedsTwoA")
            .Constructor<std::shared_ptr<IA>, std::shared_ptr<IA>>({.Parameters = {"x", "y"}});
        // The registered fields are what a composer offers to others; a member left out here would
        // not be seen as a source.
        t.Class<AbComposer>("Test.AbComposer")
            .Implements<ISystemComposer>()
            .Constructor<>()
            .Field("A", &AbComposer::A)
            .Field("B", &AbComposer::B);
        t.Class<OtherAComposer>("Test.OtherAComposer")
            .Implements<ISystemComposer>()
            .Constructor<>()
            .Field("A", &OtherAComposer::A);
        t.Class<EmptyComposer>("Test.EmptyComposer")
            .Implements<ISystemComposer>()
            .Constructor<>()
            .Field("A", &EmptyComposer::A);
        // No constructor is registered, as the builder creates this system.
        t.Class<BSystem>("Test.BSystem").Implements<ISystem>().Field("B", &BSystem::B);
        t.Class<BSystemBuilder>("Test.BSystemBuilder")
            .Implements<ISystemBuilder>()
            .Constructor<std::shared_ptr<IA>>({.Parameters = {"a"}});
        t.Class<Throws>("Test.Throws").Constructor<>();
        t.Class<NeedsThrows>("Test.NeedsThrows").Constructor<std::shared_ptr<Throws>>({.Parameters = {"t"}});
        t.Class<CycA>("Test.CycA").Constructor<std::shared_ptr<CycB>>({.Parameters = {"b"}});
        t.Class<CycB>("Test.CycB").Constructor<std::shared_ptr<CycA>>({.Parameters = {"a"}});
        t.Class<NeedsList>("Test.NeedsList")
            .Constructor<std::vector<std::shared_ptr<IA>>>({.Parameters = {"list"}});
        t.Class<NeedsCount>("Test.NeedsCount").Constructor<int>({.Parameters = {"count"}});
        AbComposer::built = 0;
    }

    template <class T> const TypeInfo* Of() { return registry.TypeOf<T>(); }

    // Only the listed types are candidates. With NeedsA alone, IA has none, although A1 and A2 are
    // in the registry.
    std::unique_ptr<DIContainer> Make(std::vector<const TypeInfo*> list) {
        return std::make_unique<DIContainer>(std::move(list), std::nullopt, &registry);
    }

    // Returns the message of a ResolveException, or a marker text that no expected message
    // matches. An exception of an unrelated type passes through and fails the test.
    template <class F> std::string ResolveError(F f) {
        try {
            f();
        } catch (const ResolveException& e) {
            return e.what();
        }
        return "<no error>";
    }
};

TEST_F(Fixture, ComposesComposersBuildersAndClassesOnceEach) {
    auto c = Make({Of<AbComposer>(), Of<BSystemBuilder>(), Of<NeedsA>(), Of<A2>()});
    // One composer and a plain class offer IA: the composer wins.
    auto needsA = c->Resolver().Resolve<NeedsA>();
    ASSERT_TRUE(needsA);
    auto composer = c->Resolver().Resolve<AbComposer>();
    // Resolving NeedsA has already built the composer, so asking for it directly must return that
    // same instance; the count of 1 confirms it.
    EXPECT_EQ(needsA->a, composer->A);
    EXPECT_EQ(AbComposer::built, 1);
    // The builder's system is the product; its fields are handed out through the locator.
    c->Resolver().Resolve(Of<BSystemBuilder>());
    // One IB comes from the composer's field, the other from the system the builder made.
    EXPECT_EQ(c->InstanceLocator().GetAll<IB>().size(), 2u);
    EXPECT_EQ(c->InstanceLocator().Get<IB>(), composer->B); // the first product that finished building
}

TEST_F(Fixture, ConfigurationCases) {
    struct Case {
        const char* name;
        std::function<void(IDIConfiguration&, Fixture&)> configure;
        // False stands for A1, the only other candidate.
        bool xIsA2, yIsA2;
    };
    const std::vector<Case> cases = {
        {"per consumer before global",
         [](IDIConfiguration& c, Fixture& f) {
             // The consumer's entry wins even though the global one is added after it, so the
             // order of the calls does not decide between the two levels.
             c.For<NeedsTwoA>().WhenInjecting<IA>().Use<A2>();
             c.ForAll().WhenInjecting<IA>().Use(f.Of<A1>());
         },
         true, true},
        {"labelled entry applies to its parameter only",
         [](IDIConfiguration& c, Fixture&) {
             // Parameter y takes the labelled A2; x has no label of its own and falls back to A1.
             c.For<NeedsTwoA>().WhenInjecting<IA>("y").Use<A2>();
             c.For<NeedsTwoA>().WhenInjecting<IA>().Use<A1>();
         },
         false, true},
        {"later entry for the same key replaces the earlier",
         [](IDIConfiguration& c, Fixture&) {
             c.ForAll().WhenInjecting<IA>().Use<A2>();
             c.ForAll().WhenInjecting<IA>().Use<A1>();
         },
         false, false},
        {"labelled entry of another kind hides a label-less custom instance, global answers",
         [](IDIConfiguration& c, Fixture&) {
             c.For<NeedsTwoA>().WhenInjecting<IA>("x").UseObject(std::make_shared<A1>());
             c.For<NeedsTwoA>().WhenInjecting<IA>("x").Use<A2>();
             // Parameter y has no labelled entry and takes this A1 instance. Parameter x has one,
             // so this instance must not reach it and A2 is expected there.
             c.For<NeedsTwoA>().WhenInjecting<IA>().UseObject(std::shared_ptr<IA>(std::make_shared<A1>()));
             c.ForAll().WhenInjecting<IA>().UseObject(std::shared_ptr<IA>(std::make_shared<A2>()));
         },
         true, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // A new container per case, so that neither entries nor kept products carry over.
        auto c = Make({Of<NeedsTwoA>(), Of<A1>(), Of<A2>()});
        k.configure(c->Configuration(), *this);
        auto n = c->Resolver().Resolve<NeedsTwoA>();
        ASSERT_TRUE(n && n->x && n->y);
        EXPECT_EQ(dynamic_cast<A2*>(n->x.get()) != nullptr, k.xIsA2);
        EXPECT_EQ(dynamic_cast<A2*>(n->y.get()) != nullptr, k.yIsA2);
    }
}

TEST_F(Fixture, DirectRequestUsesGlobalConfiguration) {
    auto c = Make({Of<NeedsA>(), Of<A1>(), Of<A2>()});
    c->Configuration().For<NeedsA>().WhenInjecting<IA>().Use<A1>();
    c->Configuration().ForAll().WhenInjecting<IA>().Use<A2>();
    // A direct request has no consumer, so the entry for NeedsA does not apply. The next line
    // shows that handing out A2 for IA here does not fix the choice for NeedsA.
    EXPECT_TRUE(std::dynamic_pointer_cast<A2>(c->Resolver().Resolve<IA>()));
    EXPECT_TRUE(std::dynamic_pointer_cast<A1>(c->Resolver().Resolve<NeedsA>()->a));
}

TEST_F(Fixture, UseObjectValuesNullsAndTheLocator) {
    auto c = Make({Of<NeedsCount>(), Of<NeedsA>()});
    c->Configuration().ForAll().WhenInjecting<int>().UseObject(7);
    // An empty reference still counts as an entry. Without it IA would have no candidate in this
    // container and resolving NeedsA would be an error.
    c->Configuration().ForAll().WhenInjecting<IA>().UseObject(ObjectRef());
    EXPECT_EQ(c->Resolver().Resolve<NeedsCount>()->n, 7);
    // An absent custom object is injected as null without an error.
    EXPECT_EQ(c->Resolver().Resolve<NeedsA>()->a, nullptr);
    // Custom objects are not products.
    EXPECT_THROW(c->InstanceLocator().Get<int>(), System::NullReferenceException);
}

TEST_F(Fixture, TypeListBuildsANewListOfCachedProducts) {
    auto c = Make({Of<NeedsList>(), Of<A1>(), Of<A2>(), Of<AbComposer>()});
    // The order given here is the order of the injected list: A2 comes first although Make names
    // A1 first. The composer, which also offers an IA, adds nothing to it.
    c->Configuration().ForAll().WhenInjecting<std::vector<std::shared_ptr<IA>>>().UseInstancesOfTypes(
        {Of<A2>(), Of<A1>()});
    auto n = c->Resolver().Resolve<NeedsList>();
    ASSERT_EQ(n->list.size(), 2u);
    EXPECT_TRUE(std::dynamic_pointer_cast<A2>(n->list[0]));
    // The list is new, but its elements are the kept products, the same objects a direct request
    // returns.
    EXPECT_EQ(n->list[1], c->Resolver().Resolve<A1>());
    // IA is a single object, not a list type, so a list of types cannot be configured for it.
    EXPECT_THROW(c->Configuration().ForAll().WhenInjecting<IA>().UseInstancesOfTypes({}),
                 System::ArgumentException);
    try {
        c->Configuration().ForAll().WhenInjecting<int>().UseInstancesOfTypes({});
    } catch (const System::ArgumentException& e) {
        EXPECT_STREQ(e.what(), "Only IEnumerables can be configured using UseInstancesOfTypes");
    }
}

TEST_F(Fixture, ErrorKindsHaveTheirExactMessages) {
    {
        auto c = Make({Of<NeedsA>()});
        const std::string text = ResolveError([&] { c->Resolver().Resolve<NeedsA>(); });
        // Searching with rfind from position 0 can match only at the start, so this is a prefix
        // check and whatever follows the stack is left open.
        EXPECT_EQ(
            text.rfind(
                "1 Error in resolver:\nMissingCandidatesError: No candidates for IA\n--Resolve Stack--:\n"
                "NeedsA [Test.IA a] <-- <unresolved>\nResolving NeedsA\n",
                0),
            0u)
            << text;
    }
    {
        auto c = Make({Of<AbComposer>(), Of<OtherAComposer>()});
        const std::string text = ResolveError([&] { c->Resolver().Resolve<IA>(); });
        // Nothing stands after "wanted by" because a direct request has no consumer to name.
        EXPECT_NE(
            text.find("AmbiguityError: Multiple providers of IA wanted by : Possible candidates are:\n"),
            std::string::npos)
            << text;
        EXPECT_NE(text.find("Test.AbComposer\n"), std::string::npos);
        EXPECT_NE(text.find("Test.OtherAComposer\n"), std::string::npos);
    }
    {
        // Two plain classes are equal candidates; unlike a composer against a plain class, neither
        // wins without configuration.
        auto c = Make({Of<NeedsA>(), Of<A1>(), Of<A2>()});
        EXPECT_NE(ResolveError([&] { c->Resolver().Resolve<NeedsA>(); }).find("AmbiguityError"),
                  std::string::npos);
    }
    {
        // The composer counts as a provider because of its field's type; that the value is null
        // shows only when it is asked for.
        auto c = Make({Of<NeedsA>(), Of<EmptyComposer>()});
        const std::string text = ResolveError([&] { c->Resolver().Resolve<NeedsA>(); });
        EXPECT_NE(
            text.find(
                "ProductHavingNullError: EmptyComposer is returning NULL when asked for IA. Check that it is "
                "initialized when constructed or built."),
            std::string::npos)
            << text;
    }
    {
        auto c = Make({Of<NeedsThrows>(), Of<Throws>(), Of<NeedsA>()});
        // With a batch open, the next resolve returns its consumer and the error is kept for
        // later; outside a batch the same call would throw.
        c->Resolver().BeginResolveBatch();
        EXPECT_EQ(c->Resolver().Resolve<NeedsThrows>()->t, nullptr);
        const std::string text = ResolveError([&] { c->Resolver().EndResolveBatch(); });
        // The consumer of a failed build gets null without a second error.
        EXPECT_EQ(text.rfind("1 Error in resolver:\n", 0), 0u) << text;
        EXPECT_NE(text.find("ConstructionError: Caught exception in Throws :\n boom\n"), std::string::npos)
            << text;
        // A failed build stays failed without a new error: the batch, still open, keeps its one.
        EXPECT_EQ(c->Resolver().Resolve<Throws>(), nullptr);
        EXPECT_EQ(ResolveError([&] { c->Resolver().EndResolveBatch(); }).rfind("1 Error in resolver:\n", 0),
                  0u);
    }
}

TEST_F(Fixture, FailedBatchStaysOpenWithItsErrors) {
    auto c = Make({Of<NeedsA>(), Of<A1>(), Of<NeedsThrows>(), Of<Throws>()});
    c->Resolver().BeginResolveBatch();
    // No listed type offers IB, which puts the first error into the batch.
    c->Resolver().Resolve(Of<IB>());
    // Ending with errors throws but does not close the batch, so the attempt to begin another one
    // below is refused.
    EXPECT_THROW(c->Resolver().EndResolveBatch(), ResolveException);
    try {
        c->Resolver().BeginResolveBatch();
        FAIL();
    } catch (const System::Exception& e) {
        EXPECT_STREQ(e.what(), "Cannot start a resolve batch within an existing batch.");
    }
    // Later resolves run inside the old batch: they return their value and add to its errors.
    EXPECT_TRUE(c->Resolver().Resolve<NeedsA>());
    EXPECT_EQ(c->Resolver().Resolve<NeedsThrows>()->t, nullptr);
    // Both errors are reported in the order they arose, first IB and then Throws; the successful
    // NeedsA in between adds none.
    const std::string text = ResolveError([&] { c->Resolver().EndResolveBatch(); });
    EXPECT_EQ(text.rfind("2 Errors in resolver:\nMissingCandidatesError: No candidates for IB", 0), 0u)
        << text;
    EXPECT_NE(text.find("ConstructionError: Caught exception in Throws"), std::string::npos) << text;
}

TEST_F(Fixture, BatchesDoNotNestAndEndOnlyWhenOpen) {
    auto c = Make({Of<NeedsA>(), Of<A1>()});
    try {
        c->Resolver().EndResolveBatch();
        FAIL();
    } catch (const System::Exception& e) {
        EXPECT_STREQ(e.what(), "No resolve batch to end.");
    }
    c->Resolver().BeginResolveBatch();
    c->Resolver().Resolve<NeedsA>();
    // A batch without errors does close, which is why the next one can begin.
    EXPECT_NO_THROW(c->Resolver().EndResolveBatch());
    c->Resolver().BeginResolveBatch();
    try {
        c->Resolver().BeginResolveBatch();
        FAIL();
    } catch (const System::Exception& e) {
        EXPECT_STREQ(e.what(), "Cannot start a resolve batch within an existing batch.");
    }
}

TEST_F(Fixture, CycleIsRefusedWithItsChain) {
    auto c = Make({Of<CycA>(), Of<CycB>()});
    try {
        c->Resolver().Resolve<CycA>();
        FAIL();
    } catch (const CyclicDependencyException& e) {
        // The chain ends with the type that came up again: CycA wants CycB, which wants CycA while
        // that is still being built.
        EXPECT_EQ(std::string(e.what()).rfind(
                      "CycA --> CycB --> CycA\n--Resolve Stack--:\nCycB [Test.CycA a] <-- CycA\n", 0),
                  0u)
            << e.what();
    }
}

// For N from 0 to 100 the fold registers Chain1 to Chain101, each with a constructor taking the
// link below it; Chain0 is added separately because it takes nothing.
template <int... N> void RegisterChain(TypeRegistry& r, std::integer_sequence<int, N...>) {
    auto t = r.Assembly("com.zarozudidado.chain");
    t.Class<Chain<0>>("Test.Chain0").Constructor<>();
    (t.Class<Chain<N + 1>>("Test.Chain" + std::to_string(N + 1))
         .template Constructor<std::shared_ptr<Chain<N>>>(),
     ...);
}

TEST_F(Fixture, DepthGuardAllows101StepsAndRefusesTheNext) {
    RegisterChain(registry, std::make_integer_sequence<int, 101>{});
    // The chain's assembly is the last one only because RegisterChain has just added it, so no
    // other assembly may be created in between.
    std::vector<const TypeInfo*> list(registry.Assemblies().back()->Types().begin(),
                                      registry.Assemblies().back()->Types().end());
    {
        auto c = Make(list);
        // Chain100 down to Chain0 is 101 types, the deepest resolve that is allowed; starting at
        // Chain101 makes it 102.
        EXPECT_TRUE(c->Resolver().Resolve<Chain<100>>());
    }
    // A second container is needed because the first already holds Chain100, and a kept product
    // would cut the chain short before the limit.
    auto c = Make(list);
    try {
        c->Resolver().Resolve<Chain<101>>();
        FAIL();
    } catch (const System::OverflowException& e) {
        EXPECT_STREQ(e.what(), "Dependency depth exceeded 100. Suspicious behavior.");
    }
}

TEST_F(Fixture, LocatorAndScanningErrors) {
    auto c = Make({Of<AbComposer>()});
    // Creating the container builds no composer, so there is nothing to locate yet. In that state
    // GetAll answers with an empty list while Get throws.
    EXPECT_EQ(c->InstanceLocator().Count(), 0);
    EXPECT_TRUE(c->InstanceLocator().GetAll<IA>().empty());
    try {
        c->InstanceLocator().Get<IA>();
        FAIL();
    } catch (const System::NullReferenceException& e) {
        EXPECT_STREQ(e.what(), "No instance in DI cache for type Test.IA");
    }
    struct NoCtorComposer : ISystemComposer {};
    // Using the fixture's assembly name again adds to that assembly, and the expected message
    // quotes it.
    registry.Assembly("com.zarozudidado.ditests")
        .Class<NoCtorComposer>("Test.NoCtorComposer")
        .Implements<ISystemComposer>();
    try {
        // The missing constructor is reported while the container is being created, before
        // anything is resolved.
        Make({Of<NoCtorComposer>()});
        FAIL();
    } catch (const System::InvalidOperationException& e) {
        EXPECT_EQ(std::string(e.what()).rfind(
                      "ISystemComposer 'Test.NoCtorComposer' in assembly 'com.zarozudidado.ditests' has no "
                      "public constructors.",
                      0),
                  0u);
    }
}

TEST_F(Fixture, ReportListsUnbuiltComposersAndDuplicatesAreDetected) {
    auto c = Make({Of<AbComposer>(), Of<OtherAComposer>(), Of<A1>()});
    // A1 is not listed, being a plain class and neither composer nor builder.
    EXPECT_EQ(DIReporter::PrintListOfRemainingSystemBuildersNotBooted(*c),
              "\nTest.AbComposer\nTest.OtherAComposer");
    // Attached before the first resolve so that it sees the composer's products being created.
    DuplicateInstanceDetector detector(c->GetRecursiveResolver());
    c->Resolver().Resolve<AbComposer>();
    EXPECT_EQ(DIReporter::PrintListOfRemainingSystemBuildersNotBooted(*c), "\nTest.OtherAComposer");
    // The composer already made an A1 for its field A, so building the listed class A1 creates a
    // second one, and the message names the composer as the first source.
    const std::string text = ResolveError([&] { c->Resolver().Resolve<A1>(); });
    EXPECT_NE(text.find("DuplicateInstanceError: A1 created twice. First created resolving AbComposer."),
              std::string::npos)
        << text;
}

} // namespace

} // namespace DIContainerTest
