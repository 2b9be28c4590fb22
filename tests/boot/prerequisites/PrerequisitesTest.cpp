/*
 * Checks a service that finds a resolver by the class of a prerequisite, fetches what is
 * unresolved and combines the progress. The fixture registers ScriptedResolver for Bundle and
 * leaves OtherBundle without one. While a batch runs, the service marks its prerequisites as being
 * fetched, and another batch only waits for marked ones; several tests check that the marks
 * disappear after success and after failure. Routines are stepped by hand on manual fibers.
 */
#include "boot/prerequisites/PrerequisitesSystem.h"
#include "core/fibers/Fiber.h"

#include <gtest/gtest.h>
#include <set>
#include <stdexcept>

namespace PrerequisitesTest {

using namespace KorvaneModules::Prerequisites;

class Bundle : public Prerequisite {
public:
    using Prerequisite::Prerequisite;
};
class OtherBundle : public Prerequisite {
public:
    using Prerequisite::Prerequisite;
};

// Present when listed in `present`; fetching records the id, reports 0.5 and may fail.
class ScriptedResolver : public IPrerequisiteResolver {
public:
    // Fetching never adds to this set, so an id that was fetched still counts as unresolved and a
    // later batch requests it again.
    std::set<std::string> present;
    std::vector<std::string> fetched;
    std::string throwOn;
    bool IsResolved(std::shared_ptr<IPrerequisite> p) override {
        return present.count(p->GetIdentifier()) > 0;
    }
    Fibers::Routine Resolve(std::shared_ptr<IPrerequisite> p, ProgressCallback progress,
                            ResolveResult) override {
        return Fetch(this, p, std::move(progress));
    }
    // The routine holds the resolver by raw pointer, so the resolver must outlive it; the
    // prerequisite is kept alive by its own shared pointer.
    static Fibers::Routine Fetch(ScriptedResolver* self, std::shared_ptr<IPrerequisite> p,
                                 ProgressCallback progress) {
        self->fetched.push_back(p->GetIdentifier());
        progress(0.5f);
        co_yield nullptr;
        // Runs on resuming after the yield, so a failing fetch has already reported 0.5 and the
        // exception comes out of a later step.
        if (p->GetIdentifier() == self->throwOn) throw std::runtime_error("fetch failed");
    }
};

struct Fixture : ::testing::Test {
    std::shared_ptr<IPrerequisites> service =
        std::static_pointer_cast<PrerequisitesSystem>(PrerequisitesSystemBuilder().Build())->prerequisites;
    std::shared_ptr<ScriptedResolver> resolver = std::make_shared<ScriptedResolver>();
    void SetUp() override {
        service->RegisterResolver(std::static_pointer_cast<IPrerequisiteResolver>(resolver), typeid(Bundle));
    }
    // Makes a new object on each call, so two results for the same id match by class and
    // identifier, never by pointer.
    static std::shared_ptr<IPrerequisite> B(const std::string& id) { return std::make_shared<Bundle>(id); }
    static void RunToEnd(Fibers::Routine routine) {
        Fibers::Fiber fiber(Fibers::FiberBucket::Manual);
        fiber.Start(std::move(routine));
        // The bound makes a batch that waits forever on a leftover mark fail the test instead of
        // hanging it.
        for (int i = 0; i < 100 && fiber.Step(); ++i) {
        }
    }
};

TEST_F(Fixture, ProgressWeighsResolvedReportedAndUnreportedShares) {
    EXPECT_TRUE(service->ArePrerequisitesResolved({}));
    // An empty list counts as finished, not as zero progress.
    EXPECT_FLOAT_EQ(service->GetProgressForPrerequisites({}), 1.0f);
    resolver->present = {"a"};
    resolver->throwOn = "";
    Fibers::Fiber fiber(Fibers::FiberBucket::Manual);
    fiber.Start(service->ResolvePrerequisites({B("b")}, DownloadPriority::Default));
    fiber.Step(); // "b" reported at 0.5 and still unresolved
    // "a" is present and counts 1, "b" reported 0.5, "c" and "d" have nothing yet: 1.5 / 4 =
    // 0.375.
    EXPECT_FLOAT_EQ(service->GetProgressForPrerequisites({B("a"), B("b"), B("c"), B("d")}), 0.375f);
    EXPECT_EQ(service->GetUnresolvedPrerequisites({B("a"), B("b")}).size(), 1u);
}

TEST_F(Fixture, UnregisteredClassAndSubclassHaveNoResolver) {
    // Even a plain query throws for a class without a resolver; it is not answered with
    // "unresolved".
    EXPECT_THROW(service->ArePrerequisitesResolved({std::make_shared<OtherBundle>("x")}),
                 System::InvalidOperationException);
    // Bundle got its resolver in SetUp, and a class accepts only one.
    EXPECT_THROW(
        service->RegisterResolver(std::static_pointer_cast<IPrerequisiteResolver>(resolver), typeid(Bundle)),
        System::ArgumentException);
}

TEST_F(Fixture, DuplicateInOneBatchIsFetchedTwiceAndAllMarksAreReleased) {
    // A duplicate inside the batch is not mistaken for another batch's work; if it were, the batch
    // would wait on its own mark.
    RunToEnd(service->ResolvePrerequisites({B("a"), B("a")}, DownloadPriority::Interactive));
    EXPECT_EQ(resolver->fetched, (std::vector<std::string>{"a", "a"}));
    // A later batch is not held up by marks of the finished one.
    resolver->fetched.clear();
    RunToEnd(service->ResolvePrerequisites({B("a")}, DownloadPriority::Default));
    EXPECT_EQ(resolver->fetched, std::vector<std::string>{"a"});
}

TEST_F(Fixture, ThrowingResolverReleasesItsMarks) {
    resolver->throwOn = "a";
    Fibers::Fiber fiber(Fibers::FiberBucket::Manual);
    fiber.Start(service->ResolvePrerequisites({B("a"), B("b")}, DownloadPriority::Default));
    // The resolver's exception travels through the batch routine and out of Step to whoever drives
    // the fiber.
    EXPECT_ANY_THROW({
        for (int i = 0; i < 10 && fiber.Step(); ++i) {
        }
    });
    fiber.Terminate(); // as the fiber pool does with a fiber that raised
    resolver->throwOn.clear();
    // Drops the failed attempt from the record, so the check below sees the second batch alone.
    resolver->fetched.clear();
    // Were "a" still marked, this batch would only poll for it and never fetch it.
    RunToEnd(service->ResolvePrerequisites({B("a")}, DownloadPriority::Default));
    EXPECT_EQ(resolver->fetched, std::vector<std::string>{"a"});
}

TEST_F(Fixture, ProvidersAreCollectedOncePerClassAndIdentifier) {
    class Listing : public IPrerequisitesProvider {
    public:
        PrerequisiteList GetAllPrerequisites() override {
            return {std::make_shared<Bundle>("a"), std::make_shared<Bundle>("a"),
                    std::make_shared<Bundle>("b")};
        }
    };
    service->RegisterProvider(std::make_shared<Listing>());
    service->RegisterProvider(std::make_shared<Listing>());
    // Two providers list three entries each. The six objects are all distinct, yet come down to
    // two fetches, in the order first seen.
    RunToEnd(service->ResolveAllProviders());
    EXPECT_EQ(resolver->fetched, (std::vector<std::string>{"a", "b"}));
}

} // namespace PrerequisitesTest
