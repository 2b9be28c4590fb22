/*
 * Follows the link between games and attempt factories from a single factory up to the check made
 * at boot. A factory accepts a level when the flow context matches its identifier, and the
 * registry passes factories on to an inner registry while noting which flow contexts they claim.
 * The validator then compares those claims with the flow identifiers of the registered games and
 * builds a report, which is empty when nothing is wrong. A composer runs that comparison once from
 * the fiber pool and logs the result as an error.
 */
#include "game/games_hub/AttemptRunnerFactoryRegistry.h"

#include "core/fibers/FiberCtrl.h"
#include "game/games_hub/GameRegistry.h"
#include "game/games_hub/RaviZezuRunnerFactory.h"
#include "tests/support/LogCapture.h"
#include "tests/support/games_hub/FakeGame.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace AttemptRunnerFactoryRegistryTest {

using namespace KorvaneModules::GamesHub;
using namespace KorvaneModules::GamesHub::RaviZezu;
using namespace KorvaneModules::GamesHub::Validation;
using KorvaneModules::LevelAbstractions::LevelPlayingContext;
using KorvaneModules::LevelSessionRunner::IAttemptRunner;
using KorvaneModules::LevelSessionRunner::IContextBasedAttemptRunnerFactoryRegistry;
using KorvaneModules::LevelSessionRunner::IContextBasedRunnerFactory;
using KorvaneModules::LevelSessionRunner::ILevelProxy;
using TestSupport::FakeGame;

// Adds only the abstract Create, so IsContextValid and the identifier handling under test are
// those of the base class. Create returns null because these tests never run an attempt.
class AttemptFactory final : public RaviZezuRunnerFactory<IAttemptRunner> {
public:
    using RaviZezuRunnerFactory::RaviZezuRunnerFactory;
    std::shared_ptr<IAttemptRunner> Create(const std::shared_ptr<ILevelProxy>&,
                                           const LevelPlayingContext&) override {
        return nullptr;
    }
};

// Implements the factory interface directly and so has no flow identifier. It accepts every
// context, yet must not show up among the claims.
class OtherFactory final : public IContextBasedRunnerFactory<IAttemptRunner> {
public:
    bool IsContextValid(const std::shared_ptr<ILevelProxy>&, const LevelPlayingContext&) override {
        return true;
    }
    std::shared_ptr<IAttemptRunner> Create(const std::shared_ptr<ILevelProxy>&,
                                           const LevelPlayingContext&) override {
        return nullptr;
    }
};

// Stands in for the wrapped registry and keeps what reaches it, so a test can tell forwarding
// apart from claiming.
class RecordingInner final : public IContextBasedAttemptRunnerFactoryRegistry {
public:
    void Register(std::shared_ptr<IContextBasedRunnerFactory<IAttemptRunner>> factory) override {
        factories.push_back(std::move(factory));
    }
    std::vector<std::shared_ptr<IContextBasedRunnerFactory<IAttemptRunner>>> factories;
};

TEST(RaviZezuRunnerFactory, AcceptsItsFlowContextIgnoringCase) {
    struct Case {
        const char* identifier;
        const char* flowContext;
        bool accepted;
    };
    // Matching ignores case, but an empty identifier or "any" accepts nothing here, not even a
    // context spelled exactly the same way.
    const Case cases[] = {
        {"BrisevaleGameboard", "BrisevaleGameboard", true},
        {"brisevalegameboard", "BRISEVALEGAMEBOARD", true},
        {"BrisevaleGameboard", "Other", false},
        {"", "BrisevaleGameboard", false},
        {"", "", false},
        {"any", "any", false},
        {"Any", "", false},
    };
    for (const auto& c : cases) {
        AttemptFactory factory(c.identifier);
        // The level proxy is null because the decision rests on the flow context; the type and
        // difficulty are the same in every row.
        EXPECT_EQ(factory.IsContextValid(nullptr, LevelPlayingContext(c.flowContext, "regular", "normal")),
                  c.accepted)
            << c.identifier << " / " << c.flowContext;
    }
}

TEST(GamesHubAttemptRunnerFactoryRegistry, PassesEveryFactoryOnAndRecordsPlayFlowClaims) {
    const auto inner = std::make_shared<RecordingInner>();
    GamesHubAttemptRunnerFactoryRegistry registry(inner);
    // Four factories go in and all four must reach the inner registry, but only two become claims:
    // the one without an identifier type and the one with an empty identifier are left out.
    registry.Register(std::make_shared<AttemptFactory>("Board"));
    registry.Register(std::make_shared<OtherFactory>());
    registry.Register(std::make_shared<AttemptFactory>(""));
    registry.Register(std::make_shared<AttemptFactory>("board"));
    EXPECT_EQ(inner->factories.size(), 4u);
    // Claims keep their order and their original spelling, and the second one is not merged with
    // the first although they differ only in case. The validator needs both to notice a duplicate.
    EXPECT_EQ(registry.ClaimedFlowContexts(), (std::vector<std::string>{"Board", "board"}));
    EXPECT_TRUE(registry.HasFactoryForFlowContext("BOARD"));
    EXPECT_FALSE(registry.HasFactoryForFlowContext(""));
    // The whole name has to match; a prefix of a claimed context is not enough.
    EXPECT_FALSE(registry.HasFactoryForFlowContext("Boar"));
}

// Describes one boot set-up: the games present and the flow identifiers that attempt factories
// claim, in registration order.
struct Wiring {
    std::vector<std::pair<const char*, const char*>> games; // id, play-flow identifier
    std::vector<const char*> claims;
};

// Builds new registries for each call, so no claim carries over from one table row to the next.
std::string Report(const Wiring& wiring) {
    const auto registry = std::make_shared<GameRegistry>();
    for (const auto& [id, flow] : wiring.games)
        registry->Register(FakeGame::Make(id, flow));
    const auto claims =
        std::make_shared<GamesHubAttemptRunnerFactoryRegistry>(std::make_shared<RecordingInner>());
    for (const char* claim : wiring.claims)
        claims->Register(std::make_shared<AttemptFactory>(claim));
    return RaviZezuIntegrationValidator(registry, claims).BuildReport();
}

// Opening text shared by every non-empty report. Reports are compared as whole strings, so any
// change to the validator's wording has to be repeated here and in the table below.
const std::string Head =
    "[GamesHub] RaviZezu wiring problem(s) detected at boot. Each game's *RaviZezuSystemComposer "
    "must register exactly one attempt factory whose RaviZezuIdentifier equals "
    "IGame.RaviZezuIdentifier.";

TEST(RaviZezuIntegrationValidator, ReportsMissingFactoriesAndDuplicateClaims) {
    struct Case {
        const char* name;
        Wiring wiring;
        std::string report;
    };
    // A claim without a game is no problem, but a game without a claim is. For the claims Flow,
    // FLOW, flow and x, the second is the first repeat, so 'FLOW' is reported and the third
    // spelling adds nothing. When both problems occur, missing factories come before duplicates,
    // and the list of registered flows closes the report.
    const Case cases[] = {
        {"the gameboard wired", {{{"board", "BrisevaleGameboard"}}, {"BrisevaleGameboard"}}, ""},
        {"lower-case claim satisfies", {{{"board", "BrisevaleGameboard"}}, {"brisevalegameboard"}}, ""},
        {"nothing at all", {{}, {}}, ""},
        {"claims without games", {{}, {"a", "b"}}, ""},
        {"missing factory",
         {{{"board", "BrisevaleGameboard"}}, {}},
         Head + " No matching IAttemptRunner factory for: [board -> 'BrisevaleGameboard']. Registered "
                "attempt-factory flows: (none)."},
        {"an \"any\" game is satisfied by an \"any\" claim", {{{"wild", "any"}}, {"any"}}, ""},
        {"duplicates reported once in the second spelling",
         {{{"board", "Flow"}}, {"Flow", "FLOW", "flow", "x"}},
         Head +
             " Flow context claimed by more than one attempt factory (routing is order-dependent): 'FLOW'. "
             "Registered attempt-factory flows: 'Flow' 'FLOW' 'flow' 'x'."},
        {"both problems",
         {{{"a", "A"}, {"b", "B"}}, {"B", "b"}},
         Head +
             " No matching IAttemptRunner factory for: [a -> 'A']. Flow context claimed by more than one "
             "attempt factory (routing is order-dependent): 'b'. Registered attempt-factory flows: 'B' 'b'."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Report(c.wiring), c.report) << c.name;
}

TEST(RaviZezuIntegrationValidation, ChecksOnceOnThePoolsSecondStep) {
    TestSupport::LogCapture log;
    const auto registry = std::make_shared<GameRegistry>();
    registry->Register(FakeGame::Make("board", "BrisevaleGameboard"));
    const auto claims =
        std::make_shared<GamesHubAttemptRunnerFactoryRegistry>(std::make_shared<RecordingInner>());
    // Constructing the composer is enough to schedule the check; the test calls nothing on it and
    // only advances the fiber pool.
    RaviZezuIntegrationValidationSystemComposer composer(registry, claims);
    Fibers::FiberCtrl::ForceUpdate();
    EXPECT_TRUE(log.Errors().empty());
    Fibers::FiberCtrl::ForceUpdate();
    // Adding the matching factory after the second update pins down the timing. A check made on
    // the third update would find the claim and log nothing, while the expected single error still
    // says "(none)". The third update also shows that the check is not repeated.
    claims->Register(std::make_shared<AttemptFactory>("BrisevaleGameboard"));
    Fibers::FiberCtrl::ForceUpdate();
    EXPECT_EQ(log.Errors(),
              (std::vector<std::string>{Head + " No matching IAttemptRunner factory for: [board -> "
                                               "'BrisevaleGameboard']. Registered attempt-factory "
                                               "flows: (none)."}));
}

} // namespace AttemptRunnerFactoryRegistryTest
