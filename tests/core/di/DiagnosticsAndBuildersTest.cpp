/*
 * Builds small dependency-injection containers over a registry of test types and checks which
 * producer each type gets, what static builders offer, when composers are resolved unasked, and
 * what the debug data records. The fixture registers every type by hand, then each test passes a
 * chosen list to Make, and the container works from that list. Some test types keep static
 * counters or pointers that show what was constructed. These outlive any container, so the fixture
 * resets them before each test.
 */
#include "core/di/DIContainer.h"
#include "core/di/Diagnostics.h"
#include "core/di/SystemComposition.h"
#include "platform/system/Exceptions.h"

#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace DiagnosticsAndBuildersTest {

namespace {

using namespace KorvaneModules::DI;
using KorvaneModules::Foundation::ISystem;
using KorvaneModules::Foundation::ISystemBuilder;
using KorvaneModules::SystemComposition::ISystemComposer;

struct IShop {
    virtual ~IShop() = default;
};
struct Shop : IShop {};
struct Leaf {};
struct Mid {
    explicit Mid(std::shared_ptr<Leaf> leaf) : leaf(std::move(leaf)) {}
    std::shared_ptr<Leaf> leaf;
};

// A static builder: its Build takes the dependencies and returns the object offering products.
struct ShopSystem {
    // The declared type of this field, IShop, is how a builder returning ShopSystem comes to be
    // listed as a producer of IShop.
    std::shared_ptr<IShop> Shop;
};
struct ShopSystemBuilder {
    // Keeps the leaf that Build was handed, so a test can compare it with the container's own
    // Leaf. Being static, it holds that Leaf past the container's end, until the next fixture
    // clears it.
    static inline std::shared_ptr<Leaf> given;
    static std::shared_ptr<ShopSystem> Build(std::shared_ptr<Leaf> leaf) {
        given = leaf;
        auto system = std::make_shared<ShopSystem>();
        system->Shop = std::make_shared<DiagnosticsAndBuildersTest::Shop>();
        return system;
    }
};
// No method named Build: the first public static method serves.
struct OddSystemBuilder {
    // The system comes back with a null Shop. That does no harm here, since the tests look at this
    // builder's producer without running it.
    static std::shared_ptr<ShopSystem> Make() { return std::make_shared<ShopSystem>(); }
};
struct BrokenSystemBuilder {
    // With a void result there is no type whose fields could be offered, so a container given this
    // class throws while it is being constructed.
    static void Build() {}
};
// Not static, but named like a static builder, with a parameterless constructor and a static method.
struct PlainSystemBuilder {
    static std::shared_ptr<ShopSystem> Build() { return std::make_shared<ShopSystem>(); }
};
struct BuilderSystem : ISystem {};
// Implements ISystemBuilder and is named like a static builder: the first creator wins.
struct RealSystemBuilder : ISystemBuilder {
    std::shared_ptr<ISystem> Build() override { return std::make_shared<BuilderSystem>(); }
    std::type_index GetSystemType() override { return typeid(BuilderSystem); }
    // Registered as a static method, so this type also has what a static builder needs. Its
    // producer therefore shows which creator was asked first.
    static int Helper() { return 0; }
};
// Fits two creators at once, as a system builder and as a composer. The expected producer is the
// system builder's.
struct BothEntries : ISystemBuilder, ISystemComposer {
    std::shared_ptr<ISystem> Build() override { return std::make_shared<BuilderSystem>(); }
    std::type_index GetSystemType() override { return typeid(BuilderSystem); }
};
struct PrivateOnly {};
// An ordinary C++ struct: it is abstract only because the registration says so. The same goes for
// Closure and for the non-public constructor of PrivateOnly, as the container judges types by
// their registered data.
struct AbstractOne {};
struct Closure {};
struct Point {};
enum class Colour { Red };

// Needs the shop: resolved by itself once something that offers IShop is built.
struct ShopViewComposer : ISystemComposer {
    // Counts constructions, so a test can tell a composer built unasked from one that was never
    // built, and notice a second build.
    static inline int built = 0;
    explicit ShopViewComposer(std::shared_ptr<IShop> shop) : shop(std::move(shop)) { ++built; }
    std::shared_ptr<IShop> shop;
};
// Takes the same dependency as ShopViewComposer but implements no composer interface, which makes
// it the counterexample for dependant systems.
struct ShopClient {
    static inline int built = 0;
    explicit ShopClient(std::shared_ptr<IShop>) { ++built; }
};

// Owns the registry that every container points into. The containers are locals of the test
// bodies, so they are gone before the fixture and its registry are destroyed.
struct BuilderFixture : ::testing::Test {
    TypeRegistry registry;

    BuilderFixture() {
        RegisterDITypes(registry);
        auto t = registry.Assembly("com.zarozudidado.ditests");
        t.Interface<IShop>("Test.IShop");
        t.Class<Shop>("Test.Shop").Implements<IShop>().Constructor<>();
        t.Class<Leaf>("Test.Leaf").Constructor<>();
        // C++ keeps no parameter names at run time, so the registration has to supply them, one
        // for each constructor argument.
        t.Class<Mid>("Test.Mid").Constructor<std::shared_ptr<Leaf>>({.Parameters = {"leaf"}});
        t.Class<ShopSystem>("Test.ShopSystem").Field("Shop", &ShopSystem::Shop);
        t.Class<ShopSystemBuilder>("Test.ShopSystemBuilder")
            .Static()
            .StaticMethod("Build", &ShopSystemBuilder::Build, {.Parameters = {"leaf"}});
        t.Class<OddSystemBuilder>("Test.OddSystemBuilder")
            .Static()
            .StaticMethod("Make", &OddSystemBuilder::Make);
        t.Class<BrokenSystemBuilder>("Test.BrokenSystemBuilder")
            .Static()
            .StaticMethod("Build", &BrokenSystemBuilder::Build);
        // Neither marked static nor without a constructor, yet the test expects the static
        // builder's producer for it.
        t.Class<PlainSystemBuilder>("Test.PlainSystemBuilder")
            .Constructor<>()
            .StaticMethod("Build", &PlainSystemBuilder::Build);
        t.Class<BuilderSystem>("Test.BuilderSystem").Implements<ISystem>();
        t.Class<RealSystemBuilder>("Test.RealSystemBuilder")
            .Implements<ISystemBuilder>()
            .Constructor<>()
            .StaticMethod("Helper", &RealSystemBuilder::Helper);
        t.Class<BothEntries>("Test.BothEntries")
            .Implements<ISystemBuilder, ISystemComposer>()
            .Constructor<>();
        t.Class<PrivateOnly>("Test.PrivateOnly").Constructor<>({.NonPublic = true});
        t.Class<AbstractOne>("Test.AbstractOne").Abstract().Constructor<>();
        t.Class<Closure>("Test.Closure").CompilerGenerated().Constructor<>();
        t.Struct<Point>("Test.Point");
        t.Enum<Colour>("Test.Colour");
        t.Class<ShopViewComposer>("Test.ShopViewComposer")
            .Implements<ISystemComposer>()
            .Constructor<std::shared_ptr<IShop>>({.Parameters = {"shop"}});
        t.Class<ShopClient>("Test.ShopClient").Constructor<std::shared_ptr<IShop>>({.Parameters = {"shop"}});
        // GoogleTest makes a new fixture for each test, so this runs every time and no count or
        // leaf leaks from one test into the next.
        ShopSystemBuilder::given = nullptr;
        ShopViewComposer::built = 0;
        ShopClient::built = 0;
    }

    template <class T> const TypeInfo* Of() { return registry.TypeOf<T>(); }

    // The list limits what the container can produce: a registered type left out of it gets no
    // producer here. The type pointers must come from this same registry, which Of ensures.
    std::unique_ptr<DIContainer> Make(std::vector<const TypeInfo*> list) {
        return std::make_unique<DIContainer>(std::move(list), std::nullopt, &registry);
    }
};

// Gives each container a single type, so whatever producer it lists must belong to that type.
// ToString names both the type and the kind of producer, which lets one string check the choice.
TEST_F(BuilderFixture, EachCandidateShapeGetsTheProducerOfTheFirstCreatorThatTakesIt) {
    struct Case {
        const TypeInfo* type;
        const char* producer; // empty: no producer
    };
    const std::vector<Case> cases = {
        {Of<ShopSystemBuilder>(), "ShopSystemBuilder wrapped by (StaticSystemBuilderAsProducer)"},
        {Of<PlainSystemBuilder>(), "PlainSystemBuilder wrapped by (StaticSystemBuilderAsProducer)"},
        {Of<RealSystemBuilder>(), "RealSystemBuilder wrapped by (AutoSystemBuilderProducer)"},
        {Of<BothEntries>(), "BothEntries wrapped by (AutoSystemBuilderProducer)"},
        {Of<ShopViewComposer>(), "ShopViewComposer wrapped by (SystemComposerProducer)"},
        {Of<PrivateOnly>(), "PrivateOnly wrapped by (ClassProducer)"},
        {Of<AbstractOne>(), ""},
        {Of<IShop>(), ""},
        {Of<Point>(), ""},
        {Of<Colour>(), ""},
        {Of<Closure>(), ""},
    };
    for (const Case& c : cases) {
        // All cases fail on the same lines, so the trace names the type at fault.
        SCOPED_TRACE(c.type->FullName());
        auto container = Make({c.type});
        const auto all = container->FullAccess().GetProducers().GetAllProducers();
        if (std::string(c.producer).empty()) {
            EXPECT_TRUE(all.empty());
        } else {
            // Must be fatal: front() on an empty vector is undefined.
            ASSERT_EQ(all.size(), 1u);
            EXPECT_EQ(all.front()->ToString(), c.producer);
        }
    }
}

TEST_F(BuilderFixture, StaticBuilderBuildsWithItsDependenciesAndOffersTheResultsMembers) {
    auto c = Make({Of<ShopSystemBuilder>(), Of<Leaf>(), Of<OddSystemBuilder>()});
    // Asked before anything is built: the candidates are known from the registered result types
    // alone. Leaf offers no IShop, so the two are the static builders in list order, with
    // OddSystemBuilder at index 1.
    const auto& candidates = c->FullAccess().GetProducers().FindProducers(Of<IShop>());
    ASSERT_EQ(candidates.size(), 2u);
    EXPECT_EQ(candidates[1]->InjectionsNeeded().size(), 0u); // Make() has no parameters
    // Two static builders offer IShop: choose by configuration.
    c->Configuration().ForAll().WhenInjecting<IShop>().Use<ShopSystemBuilder>();
    auto shop = c->Resolver().Resolve<IShop>();
    ASSERT_TRUE(shop);
    // Pointer equality, so Build received the very Leaf that the container hands out to everyone
    // else.
    EXPECT_EQ(ShopSystemBuilder::given, c->Resolver().Resolve<Leaf>());
    EXPECT_EQ(c->InstanceLocator().Get<IShop>(), shop);
    // ShopSystemBuilder has run by now and is left out. OddSystemBuilder lost the choice for IShop
    // and was never run, so it is the one reported.
    EXPECT_EQ(DIReporter::PrintListOfRemainingSystemBuildersNotBooted(*c), "\nTest.OddSystemBuilder");
}

TEST_F(BuilderFixture, StaticBuilderWithoutAResultIsRefusedAtScanTime) {
    try {
        // Nothing is resolved here: the exception leaves the container's constructor. Without one,
        // FAIL ends the test.
        Make({Of<BrokenSystemBuilder>()});
        FAIL();
    } catch (const ReflectionGatheringException& e) {
        EXPECT_STREQ(e.what(), "Error building info on Test.BrokenSystemBuilder");
    }
}

TEST_F(BuilderFixture, DependantSystemsAreResolvedOnceTheOutermostResolveEnds) {
    auto c = Make({Of<Shop>(), Of<ShopViewComposer>(), Of<ShopClient>(), Of<Leaf>()});
    // The setting is tied to IShop, so resolving Leaf on the next line must leave the composer
    // unbuilt.
    c->Configuration().ResolveDependantSystemsWhenResolving<IShop>();
    c->Resolver().Resolve<Leaf>();
    EXPECT_EQ(ShopViewComposer::built, 0);
    auto shop = c->Resolver().Resolve<IShop>();
    // The composer that takes an IShop was built; the plain class that takes one was not.
    EXPECT_EQ(ShopViewComposer::built, 1);
    EXPECT_EQ(ShopClient::built, 0);
    // The composer holds the same shop the caller received. Asking for it explicitly returns the
    // one already built, as the count of 1 at the end confirms.
    EXPECT_EQ(c->Resolver().Resolve<ShopViewComposer>()->shop, shop);
    c->Resolver().Resolve<IShop>();
    EXPECT_EQ(ShopViewComposer::built, 1);
}

// Flattens the visited tree into a list of events. A child's pair lies between its parent's Enter
// and Leave, so the order alone shows the nesting.
struct Recorder : NodeTraverser::IVisitor {
    std::vector<std::string> events;
    void Enter(const ResolveStepDebugData& node) override {
        events.push_back("Enter " + node.injectionPoint.parameter.Type->Name());
    }
    void Leave(const ResolveStepDebugData& node) override {
        events.push_back("Leave " + node.injectionPoint.parameter.Type->Name());
    }
};

TEST_F(BuilderFixture, DebugDataRecordsTheResolveTreeAndWhoNeedsWhom) {
    auto c = Make({Of<Mid>(), Of<Leaf>()});
    // Set up before the first Resolve, so that the construction of Mid and its Leaf is recorded.
    auto debug = std::make_shared<DebugDataBuilder>(c->GetRecursiveResolver(), c->Resolver());
    c->SetDebugData(debug);
    c->Resolver().BeginResolveBatch();
    c->Resolver().Resolve<Mid>();
    c->Resolver().Resolve<Leaf>();
    c->Resolver().EndResolveBatch();

    Recorder recorder;
    NodeTraverser(*debug).TraverseDependencies(recorder);
    // Mid takes a Leaf, so the Leaf pair sits inside Mid's. The explicit Resolve of Leaf then adds
    // a second top-level pair.
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"Enter Mid", "Enter Leaf", "Leave Leaf", "Leave Mid",
                                                         "Enter Leaf", "Leave Leaf"}));

    const auto& top = debug->Root()->children;
    ASSERT_EQ(top.size(), 2u);
    EXPECT_EQ(top[0]->children.front()->parent, top[0].get());
    EXPECT_EQ(top[0]->resultText, "Mid (Wrapped)");
    // The second ask for Leaf took the cached product: no construction.
    EXPECT_TRUE(top[0]->children.front()->step->Construction());
    EXPECT_FALSE(top[1]->step->Construction());

    const auto metrics = c->DebugData().GetProducerMetrics();
    ASSERT_EQ(metrics.size(), 2u);
    // The order of the metrics is not assumed, so each entry is picked by its producer's name.
    const auto& leaf = metrics[0]->producer->Name() == "Leaf" ? metrics[0] : metrics[1];
    const auto& mid = metrics[0]->producer->Name() == "Mid" ? metrics[0] : metrics[1];
    // Leaf was reached both ways: as Mid's constructor argument and by the direct Resolve. Mid was
    // only asked for directly.
    EXPECT_TRUE(leaf->resolvedImplicitly);
    EXPECT_TRUE(leaf->resolvedExplicitly);
    EXPECT_TRUE(mid->resolvedExplicitly);
    EXPECT_FALSE(mid->resolvedImplicitly);
    // The two lists mirror each other: Mid depends on Leaf, and Leaf is consumed by Mid. The
    // direct Resolve of Leaf adds no consumer.
    EXPECT_EQ(mid->dependencies, (std::vector<ProducerDebugData*>{leaf.get()}));
    EXPECT_EQ(leaf->consumers, (std::vector<ProducerDebugData*>{mid.get()}));
    EXPECT_TRUE(mid->consumers.empty());
}

TEST_F(BuilderFixture, ObserversDroppedBeforeTheContainerAreNotCalledAgain) {
    auto c = Make({Of<Mid>(), Of<Leaf>()});
    {
        // Both observers attach to the container's resolver and end with this block, the detector
        // first, while the container lives on. Their destructors must detach them, since the
        // Resolve below would call any handler still registered.
        DebugDataBuilder debug(c->GetRecursiveResolver(), c->Resolver());
        DuplicateInstanceDetector detector(c->GetRecursiveResolver());
    }
    // Under the sanitizers a handler left behind would touch freed memory here.
    EXPECT_TRUE(c->Resolver().Resolve<Mid>());
}

} // namespace

} // namespace DiagnosticsAndBuildersTest
