/*
 * Compares remembered and slot-based look-ups with a plain loop over the same objects, taking
 * dynamic_cast or an exact type comparison as the reference. The templates named
 * Expect...AsScanned hold that comparison, and several ask twice so that both the first answer and
 * the remembered one are checked. Some tests build small class families or collections to force
 * awkward cases; others load shipped definitions and fixture levels and apply the same templates
 * there. Collections are checked again after each change, because a remembered answer must not
 * outlive the state or trait it names.
 */
#include "BuildPaths.h"
#include "board/assembly/BoardEngineTypes.h"
#include "board/engine/clusters/ClusterCalculator.h"
#include "board/engine/clusters/ClusterSystem.h"
#include "board/engine/clusters/Colorable.h"
#include "board/engine/clusters/Matchable.h"
#include "board/engine/formations/AttackFormations.h"
#include "board/engine/gravity/GravityComponents.h"
#include "board/engine/grid/CellTraits.h"
#include "board/engine/grid/ICell.h"
#include "board/engine/grid/ICellTraitsCollection.h"
#include "board/engine/level_data/LevelAsset.h"
#include "board/engine/pieces/BoardCoreAssets.h"
#include "board/engine/pieces/CachedCast.h"
#include "board/engine/pieces/ColorableState.h"
#include "board/engine/pieces/Health.h"
#include "board/engine/pieces/ICellOccupancy.h"
#include "board/engine/pieces/IPieces.h"
#include "board/engine/pieces/PieceCompartmentState.h"
#include "board/engine/pieces/PieceLocks.h"
#include "board/engine/pieces/TypeSlot.h"
#include "board/engine/play/BoardInput.h"
#include "board/engine/play/BoardInputTypes.h"
#include "board/engine/play/StabilityMonitoringSystem.h"
#include "board/rules/combos/PowerComboSystem.h"
#include "platform/engine/storage/Resources.h"
#include "tests/support/board/BoardTestHarness.h"
#include "tests/support/board/EngineBoard.h"

#include <array>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

// The slot look-ups against the plain scans they replace: every definition the game and the
// fixtures ship, and every piece of every fixture level through a few moves of play.
namespace TypeSlotLookupTest {
namespace {
using namespace BoardEngine;

template <class T> void ExpectComponentsAsScanned(const IPieceDefinition& definition) {
    // The reference is gathered once, in component order; the look-ups have to return the same
    // pointers in the same order, not merely the same set.
    std::vector<IPieceComponent*> scanned;
    for (IPieceComponent* c : definition.GetComponents())
        if (dynamic_cast<T*>(c)) scanned.push_back(c);
    // The same components seen as T, whose addresses can differ from the component pointers when T
    // is not the first base.
    std::vector<T*> cast;
    for (IPieceComponent* c : scanned)
        cast.push_back(dynamic_cast<T*>(c));
    for (int pass = 0; pass < 2; ++pass) { // built, then cached
        EXPECT_EQ(definition.ComponentsOf<T>(), scanned) << definition.Id();
        EXPECT_EQ(definition.template GetComponents<T>(), cast) << definition.Id();
        EXPECT_EQ(definition.HasComponent<T>(), !scanned.empty()) << definition.Id();
        // A definition without T has to give null, and one with several the first in component
        // order.
        EXPECT_EQ(definition.GetComponent<T>(), scanned.empty() ? nullptr : dynamic_cast<T*>(scanned.front()))
            << definition.Id();
    }
}

// Runs the check for each listed type in turn; a failed EXPECT does not stop the types after it.
template <class... T> void ExpectAllComponentsAsScanned(const IPieceDefinition& definition) {
    (ExpectComponentsAsScanned<T>(definition), ...);
}

template <class T> void ExpectStateAsScanned(const IPiece& piece) {
    T* scanned = nullptr;
    for (const auto& state : piece.States().IterateStates())
        if (RuntimeType(*state.get()) == std::type_index(typeid(T))) {
            // The exact class has been matched, so static_cast is enough; a state of a class
            // derived from T does not get this far.
            scanned = static_cast<T*>(state.get());
            break;
        }
    // Three ways to ask for one class: by template, as a yes or no, and by type record. They must
    // agree, also when the piece has no such state.
    EXPECT_EQ(piece.GetState<T>(), scanned) << piece.Definition().Id();
    EXPECT_EQ(piece.States().HasState<T>(), scanned != nullptr) << piece.Definition().Id();
    EXPECT_EQ(piece.States().GetState(typeid(T)), scanned) << piece.Definition().Id();
}

template <class T> void ExpectImplementingStateAsScanned(const IPiece& piece) {
    T* scanned = nullptr;
    // The assignment sits in the condition, so after a loop without a match scanned holds the null
    // of the last failed cast.
    for (const auto& state : piece.States().IterateStates())
        if ((scanned = dynamic_cast<T*>(state.get()))) break;
    for (int pass = 0; pass < 2; ++pass) { // asked, then remembered
        EXPECT_EQ(CachedStateImplementing<T>(piece.States()), scanned) << piece.Definition().Id();
        EXPECT_EQ(piece.States().GetStateImplementing<T>(), scanned) << piece.Definition().Id();
    }
}

template <class T> void ExpectSystemsAsScanned(const IGameBoard& board) {
    T* first = nullptr;
    std::vector<T*> all;
    for (ISystem* system : board.Systems()) {
        T* cast = dynamic_cast<T*>(system);
        // Systems that are not a T are asked as well, so null answers are checked along with hits.
        EXPECT_EQ(CachedDynamicCast<T>(system), cast);
        if (cast != nullptr) all.push_back(cast);
        if (first == nullptr) first = cast;
    }
    // GetSystem has to give the first match in the order of Systems, and FindSystemsImplementing
    // every match in that order; a board without one gives null and an empty list.
    EXPECT_EQ(board.GetSystem<T>(), first);
    EXPECT_EQ(board.FindSystemsImplementing<T>(), all);
}

void ExpectStatesAsScanned(const IPiece& piece) {
    // The first four types go through the interface look-up, the six after them through the
    // exact-class one.
    ExpectImplementingStateAsScanned<IStateWithAssignableColour>(piece);
    ExpectImplementingStateAsScanned<ICellOccupancy>(piece);
    ExpectImplementingStateAsScanned<IHealthState>(piece);
    ExpectImplementingStateAsScanned<IBoardInputMatchable>(piece);
    ExpectStateAsScanned<MatchableState>(piece);
    ExpectStateAsScanned<ColorableState>(piece);
    ExpectStateAsScanned<HealthState>(piece);
    ExpectStateAsScanned<AllowGravityState>(piece);
    ExpectStateAsScanned<TargetLockedState>(piece);
    ExpectStateAsScanned<LineAttackFormationTypes::State>(piece);
    // A base class never finds a state by exact class.
    EXPECT_EQ(piece.GetState<RuntimeState>(), nullptr);
}

void ExpectDefinitionsAsScanned(const IPieceDefinitionDatabase& definitions) {
    // An empty database would let the loop below pass without checking anything.
    ASSERT_FALSE(definitions.IterateDefinitions().empty());
    for (const IPieceDefinition* definition : definitions.IterateDefinitions())
        ExpectAllComponentsAsScanned<IPowerPieceComponent, Matchable, Colorable, MatchBlocker, Cage,
                                     GravityFallThrough, LineAttackFormation, Health, IHealth,
                                     IAllowDamageWhileBusy>(*definition);
}

// Puts the resource root back on leaving the scope, also when a failed ASSERT returns from the
// test early, so later tests find the root as it was.
class RootScope {
public:
    explicit RootScope(const std::filesystem::path& root) : previous_(Engine::Resources::Root()) {
        Engine::Resources::SetRoot(root);
    }
    ~RootScope() { Engine::Resources::SetRoot(previous_); }

private:
    std::filesystem::path previous_;
};

TEST(TypeSlotLookup, SlotsAreOnePerClassAndNeverGivenByAFind) {
    struct NeverAsked {};
    // A find reports kNoTypeSlot for a class that was not given a slot before. The struct is local
    // to this test, so no other code can have asked for one.
    EXPECT_EQ(FindTypeSlot(typeid(NeverAsked)), kNoTypeSlot);
    EXPECT_EQ(TypeSlot<MatchableState>(), TypeSlotOf(typeid(MatchableState)));
    EXPECT_EQ(TypeSlot<MatchableState>(), TypeSlotOf(std::type_index(typeid(MatchableState))));
    // A class first met through its record (as a state being added is) gets one slot too.
    struct FirstByRecord {};
    // The order matters: TypeSlotOf has to be the first request for this class, and the template
    // form afterwards must return the same slot instead of handing out a second.
    const std::uint32_t byRecord = TypeSlotOf(typeid(FirstByRecord));
    EXPECT_EQ(FindTypeSlot(typeid(FirstByRecord)), byRecord);
    EXPECT_EQ(TypeSlot<FirstByRecord>(), byRecord);
    EXPECT_EQ(TypeSlot<MatchableState>(), FindTypeSlot(typeid(MatchableState)));
    EXPECT_NE(TypeSlot<MatchableState>(), TypeSlot<ColorableState>());
    EXPECT_NE(TypeSlot<Health>(), TypeSlot<IHealth>());
}

TEST(TypeSlotLookup, ComponentsMatchAScanOnEveryShippedDefinition) {
    RootScope scope(BRISEVALE_RESOURCE_ROOT);
    // The temporaries in this statement live until the full expression ends, so the definitions
    // last for the whole check.
    ExpectDefinitionsAsScanned(*CreateBoardCoreAssets()->LoadPieceDefinitions(typeid(LevelAsset)));
}

// Casts remembered by dynamic type must still land on the right sub-object: the same class seen
// through each of two copies of a base, classes that do and do not implement an interface, and
// interfaces that sit past the start of the object.
namespace Casts {
struct Base {
    virtual ~Base() = default;
    int base = 0;
};
struct Left : Base {
    int left = 1;
};
struct Right : Base {
    int right = 2;
};
struct Extra {
    virtual ~Extra() = default;
    int extra = 3;
};
// Contains two separate Base sub-objects, one in Left and one in Right, so a Both pointer does not
// convert to Base directly; the test goes through Left or Right to say which one it means.
struct Both final : Left, Right, Extra {};
struct OnlyLeft final : Left {};
} // namespace Casts

TEST(TypeSlotLookup, RememberedCastsLandOnTheSubObjectAPlainCastFinds) {
    using namespace Casts;
    // Two objects of one class: an answer remembered as an address instead of an offset would send
    // a cast on the second object into the first.
    Both first, second;
    OnlyLeft only;
    struct Case {
        Base* from;
        const char* what;
    };
    const Case cases[] = {{static_cast<Left*>(&first), "first, through Left"},
                          {static_cast<Right*>(&first), "first, through Right"},
                          {static_cast<Left*>(&second), "second, through Left"},
                          {static_cast<Right*>(&second), "second, through Right"},
                          {&only, "a class without Extra"}};
    for (int pass = 0; pass < 2; ++pass)
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            // The two Base pointers into one object share a dynamic type but lie at different
            // distances from Extra, so the dynamic type alone does not determine the result.
            EXPECT_EQ(CachedDynamicCast<Extra>(c.from), dynamic_cast<Extra*>(c.from));
            EXPECT_EQ(CachedDynamicCast<Right>(c.from), dynamic_cast<Right*>(c.from));
            EXPECT_EQ(CachedDynamicCast<Left>(c.from), dynamic_cast<Left*>(c.from));
            // OnlyLeft contains no Both, Right or Extra, so its answers cover null as well as the
            // hit on Left.
            EXPECT_EQ(CachedDynamicCast<const Both>(c.from), dynamic_cast<const Both*>(c.from));
        }
    // Both copies of the base, at their own offsets, reach the one Extra of the object.
    Extra* extra = &second;
    EXPECT_EQ(CachedDynamicCast<Extra>(static_cast<Base*>(static_cast<Left*>(&second))), extra);
    EXPECT_EQ(CachedDynamicCast<Extra>(static_cast<Base*>(static_cast<Right*>(&second))), extra);
    EXPECT_EQ(CachedDynamicCast<Extra>(static_cast<Base*>(&only)), nullptr);
    // A null pointer has no dynamic type to look up and must simply come back as null.
    EXPECT_EQ(CachedDynamicCast<Extra>(static_cast<Base*>(nullptr)), nullptr);
}

// The health a collection tags is the first health state in its order as states come and go,
// as a scan with casts finds it.
TEST(TypeSlotLookup, TaggedHealthFollowsTheStatesAsTheyComeAndGo) {
    PieceStateCollection states(nullptr);
    // Casts afresh on each call and keeps nothing, so it serves as the reference after every
    // change.
    const auto scanned = [&]() -> IHealthState* {
        for (const auto& state : states.IterateStates())
            if (auto* health = dynamic_cast<IHealthState*>(state.get())) return health;
        return nullptr;
    };
    const auto expectAsScanned = [&](const char* after) {
        SCOPED_TRACE(after);
        EXPECT_EQ(states.GetStateImplementing<IHealthState>(), scanned());
        // Asking for the const interface has to find the same object as the plain one.
        EXPECT_EQ(states.GetStateImplementing<const IHealthState>(), scanned());
    };
    expectAsScanned("none yet");
    states.AddState(std::make_shared<ColorableState>());
    expectAsScanned("a state without health");
    // Added before HealthState, so this is the state the look-up must name while both are held.
    auto* compartment = states.AddState(std::make_shared<PieceCompartmentState>());
    states.AddState(std::make_shared<HealthState>());
    expectAsScanned("two with health");
    EXPECT_EQ(states.GetStateImplementing<IHealthState>(), static_cast<IHealthState*>(compartment));
    // The new compartment is built while the old one is still held, so their addresses differ and
    // the check below can tell a stale answer from a fresh one.
    states.OverwriteState(std::make_shared<PieceCompartmentState>());
    expectAsScanned("the first overwritten");
    EXPECT_NE(states.GetStateImplementing<IHealthState>(), static_cast<IHealthState*>(compartment));
    // HealthState is still held, so the answer has to move on to it and not become null.
    states.RemoveState<PieceCompartmentState>();
    expectAsScanned("the first removed");
    ASSERT_NE(states.GetStateImplementing<IHealthState>(), nullptr);
    states.RemoveState<HealthState>();
    expectAsScanned("both removed");
    EXPECT_EQ(states.GetStateImplementing<IHealthState>(), nullptr);
    // No state of this class is held at this point, so the overwrite acts as an add and the new
    // health has to be found too.
    states.OverwriteState(std::make_shared<HealthState>());
    expectAsScanned("one added by an overwrite");
    EXPECT_NE(states.GetStateImplementing<IHealthState>(), nullptr);
}

// Many classes, each seen through the same base: a cast asked of each of them to each of them
// and to an interface only some carry, past the object's start. More answers than a thread's
// first table holds, so the table grows while answers are remembered.
namespace ManyCasts {
struct Base {
    virtual ~Base() = default;
};
struct Mark {
    virtual ~Mark() = default;
    int mark = 7;
};
struct NoMark {};
// Nodes whose number divides by 3 carry Mark: 0, 3 and so on up to 33, twelve of the 36. The
// others take an empty base in its place.
template <int N> struct Node final : Base, std::conditional_t<N % 3 == 0, Mark, NoMark> {
    int n = N;
};
inline constexpr int kNodes = 36;

template <int M> void ExpectCastToNodeAsPlain(Base* from) {
    // Gives the object when it is a Node<M> and null for the other numbers.
    EXPECT_EQ(CachedDynamicCast<Node<M>>(from), dynamic_cast<Node<M>*>(from));
}

template <int... M> void ExpectCastsAsPlain(Base* from, std::integer_sequence<int, M...>) {
    (ExpectCastToNodeAsPlain<M>(from), ...);
    EXPECT_EQ(CachedDynamicCast<Mark>(from), dynamic_cast<Mark*>(from));
    EXPECT_EQ(CachedDynamicCast<const Mark>(from), dynamic_cast<const Mark*>(from));
}

template <int... N> std::vector<std::unique_ptr<Base>> MakeNodes(std::integer_sequence<int, N...>) {
    // The fold pushes from left to right, so the element at index i is a Node<i>.
    std::vector<std::unique_ptr<Base>> nodes;
    (nodes.push_back(std::make_unique<Node<N>>()), ...);
    return nodes;
}
} // namespace ManyCasts

TEST(TypeSlotLookup, RememberedCastsStayExactAcrossManyClasses) {
    using namespace ManyCasts;
    const auto nodes = MakeNodes(std::make_integer_sequence<int, kNodes>());
    // One pass makes 36 times 38 casts, 1368 in all: each node against the 36 node classes, Mark
    // and const Mark.
    for (int pass = 0; pass < 2; ++pass) // asked, then remembered
        for (const auto& node : nodes) {
            SCOPED_TRACE(RuntimeType(*node).name());
            ExpectCastsAsPlain(node.get(), std::make_integer_sequence<int, kNodes>());
        }
    // A second object of a class is answered from what the first one left.
    Node<3> another;
    // The class was met in the loop above but this object was not, so the result has to be worked
    // out from its own address.
    EXPECT_EQ(CachedDynamicCast<Mark>(static_cast<Base*>(&another)), static_cast<Mark*>(&another));
    EXPECT_EQ(CachedDynamicCast<Node<3>>(static_cast<Base*>(&another)), &another);
    EXPECT_EQ(CachedDynamicCast<Node<4>>(static_cast<Base*>(&another)), nullptr);
}

// State classes by the dozen, more than a piece's collection has bits for, so that some share one.
namespace ManyStates {
// Each number makes a class of its own with its own slot; the states hold no data and differ only
// in type.
template <int N> class State final : public RuntimeState {
public:
    std::shared_ptr<IRuntimeState> CreateCopy() const override { return std::make_shared<State>(); }
    bool CompareValues(const IRuntimeState*) const override { return true; }
};
// More than 64, so slots taken modulo 64 must collide: among 80 distinct slots at least 16 repeat
// the remainder of an earlier one.
inline constexpr int kStates = 80;

template <int N> bool FoundAsScanned(const PieceStateCollection& states) {
    IRuntimeState* scanned = nullptr;
    for (const auto& state : states.IterateStates())
        if (RuntimeType(*state) == std::type_index(typeid(State<N>))) {
            scanned = state.get();
            break;
        }
    // True when all three exact-class questions agree with the scan, including the case where
    // nothing is held and the scan gives null.
    return states.GetState<State<N>>() == scanned && states.HasState<State<N>>() == (scanned != nullptr) &&
           states.GetState(typeid(State<N>)) == scanned;
}

template <int... N>
std::vector<int> MismatchedStates(const PieceStateCollection& states, std::integer_sequence<int, N...>) {
    // Gathers the numbers of the classes that disagree, so a failure prints which ones they are.
    // Both branches of the conditional below are void because its operands need matching types.
    std::vector<int> mismatched;
    ((FoundAsScanned<N>(states) ? void() : mismatched.push_back(N)), ...);
    return mismatched;
}

template <int... N> std::array<std::uint32_t, kStates> SlotsOf(std::integer_sequence<int, N...>) {
    // A braced list is evaluated in order, and entry i belongs to State<i>, which lets the test
    // index slots by class number.
    return {TypeSlot<State<N>>()...};
}

template <int N> std::shared_ptr<IRuntimeState> Make() {
    return std::make_shared<State<N>>();
}
using Maker = std::shared_ptr<IRuntimeState> (*)();
template <int... N> std::array<Maker, kStates> MakersOf(std::integer_sequence<int, N...>) {
    // A table of functions turns a number known only at run time, such as the colliding pair, into
    // a class fixed at compile time.
    return {&Make<N>...};
}
} // namespace ManyStates

// Every exact-class look-up answers as a scan of the states would, while states are added,
// overwritten and removed, among them two whose slots share a bit: removing one keeps the other.
TEST(TypeSlotLookup, StateLookUpsMatchAScanAsStatesComeAndGo) {
    using namespace ManyStates;
    const auto all = std::make_integer_sequence<int, kStates>();
    const auto slots = SlotsOf(all);
    const auto make = MakersOf(all);
    // Two classes whose slots share a bit (80 classes, 64 bits: there are some).
    int first = -1, second = -1;
    // The break leaves only the inner loop; the outer one ends because second is no longer
    // negative. Were the slots consecutive, the pair would be classes 0 and 64.
    for (int a = 0; a < kStates && second < 0; ++a)
        for (int b = a + 1; b < kStates; ++b)
            if (slots[a] % 64 == slots[b] % 64) {
                first = a;
                second = b;
                break;
            }
    ASSERT_GE(second, 0);
    PieceStateCollection states(nullptr);
    const auto expectAsScanned = [&](const char* stage) {
        EXPECT_EQ(MismatchedStates(states, all), std::vector<int>{}) << stage;
    };
    expectAsScanned("none");
    // Added ahead of the others, which puts this state at the front for the removal further down.
    states.AddState(make[first]());
    states.AddState(make[second]());
    // Passes over the pair so that each class goes in once: with 0 and 64 as the pair, 1, 5, 40,
    // 63 and 79 are added.
    for (int n : {1, 5, 40, 63, 64, 79})
        if (n != first && n != second) states.AddState(make[n]());
    expectAsScanned("added");
    const std::size_t heldBefore = states.IterateStates().size();
    // Keeping the pointer lets the check name the exact object that the look-up has to return
    // after the overwrite.
    const auto replacement = make[second]();
    states.OverwriteState(replacement);
    EXPECT_EQ(states.IterateStates().size(), heldBefore) << "a held class is replaced where it stands";
    EXPECT_EQ(states.GetState(RuntimeType(*replacement)), replacement.get());
    // The remainder wraps class 79 round to 0. Whether the chosen class is already held depends on
    // the pair, and the scan is a valid reference for a replacement and an addition alike.
    states.OverwriteState(make[(second + 1) % kStates]());
    expectAsScanned("overwritten");
    states.RemoveState(RuntimeType(*states.IterateStates().front()));
    // Clearing the shared bit along with the first state would make MayHoldSlot deny the second
    // one, and a look-up relying on that bit would miss a state that is still held.
    ASSERT_NE(states.GetState(RuntimeType(*make[second]())), nullptr);
    EXPECT_TRUE(states.MayHoldSlot(slots[second]));
    expectAsScanned("the first of two sharing a bit removed");
    // The list shrinks with each removal, so the last state is read again every round.
    while (!states.IterateStates().empty())
        states.RemoveState(RuntimeType(*states.IterateStates().back()));
    expectAsScanned("all removed");
    // With nothing held no bit may stay set, so classes that shared one get a no as well.
    for (std::uint32_t slot : slots)
        EXPECT_FALSE(states.MayHoldSlot(slot));
}

// Every fixture level, settled and then tapped on its largest cluster a few times.
template <class T> T* ScannedTrait(const ICellTraitsCollection& traits) {
    // Casts trait after trait until one fits and gives null when none does.
    for (const auto& trait : traits.Iterate())
        if (T* t = dynamic_cast<T*>(trait.get())) return t;
    return nullptr;
}

template <class T> void ExpectTraitAsScanned(const ICellTraitsCollection& traits, const char* name) {
    for (int pass = 0; pass < 2; ++pass) // asked, then remembered
        EXPECT_EQ(traits.GetImplementation<T>(), ScannedTrait<T>(traits)) << name;
}

// The first trait in insertion order that implements an interface, whichever class carries it and
// wherever in that class the interface sits, as the collection's traits come and go.
TEST(TypeSlotLookup, TraitImplementationsMatchAScanAsTraitsChange) {
    CellTraitsCollection traits;
    // Kept in a local so that this very object can be passed to Remove and stays alive after the
    // collection lets go of it.
    auto portal = std::make_shared<CellTraitPortal>();
    traits.Add(std::make_shared<CellTraitSpawningOverrides>());
    traits.Add(std::make_shared<CellTraitBlockSpawning>());
    traits.Add(portal);
    // Also answers for downwards gravity but stands behind the portal, so it is not the one
    // returned until the portal is gone.
    traits.Add(std::make_shared<CellTraitBlockDownwardsGravity>());
    const auto expectAll = [&](const char* stage) {
        ExpectTraitAsScanned<ICellTraitBlockDownwardsGravity>(traits, stage);
        ExpectTraitAsScanned<ICellTraitCollectorBlocker>(traits, stage);
        ExpectTraitAsScanned<ICellTraitBlockSpawning>(traits, stage);
        ExpectTraitAsScanned<CellTrait>(traits, stage);
        ExpectTraitAsScanned<const CellTraitPortal>(traits, stage);
    };
    expectAll("all four");
    ASSERT_NE(traits.GetImplementation<ICellTraitBlockDownwardsGravity>(), nullptr);
    EXPECT_FALSE(traits.GetImplementation<ICellTraitBlockDownwardsGravity>()->IsBlocking()); // the portal's
    // The gravity answer has to pass from the portal to the trait added after it; IsBlocking
    // changing from false to true shows which of the two is returned.
    traits.Remove(*portal);
    expectAll("portal removed");
    EXPECT_TRUE(traits.GetImplementation<ICellTraitBlockDownwardsGravity>()->IsBlocking());
    // None of the three traits left implements this interface, so an answer remembered from before
    // the removal would show up here.
    EXPECT_EQ(traits.GetImplementation<ICellTraitCollectorBlocker>(), nullptr);
    traits.RemoveAll();
    expectAll("none");
}

TEST(TypeSlotLookup, StatesMatchAnExactClassScanThroughPlay) {
    RootScope scope(BRISEVALE_RESOURCE_ROOT);
    int levels = 0;
    for (const auto& entry : std::filesystem::directory_iterator(
             std::filesystem::path(BRISEVALE_FIXTURES_DIR) / "board/levels")) {
        if (entry.path().extension() != ".json") continue;
        SCOPED_TRACE(entry.path().filename().string());
        const auto level = LevelAsset(entry.path().stem().string(),
                                      BoardTest::ReadFixture("levels/" + entry.path().filename().string()))
                               .LevelData();
        // Levels that yield no data or no board are passed over and not counted.
        if (level == nullptr) continue;
        auto board = BoardTest::LoadEngineBoard(*level);
        if (board == nullptr) continue;
        auto* input = board->GetSystem<BoardInput>();
        auto* stability = board->GetSystem<StabilityMonitoringSystem>();
        auto* clusters = board->GetSystem<ClusterSystem>();
        // The rounds below need all three: stability and input to tell when the board has settled,
        // clusters to choose where to tap.
        ASSERT_TRUE(input && stability && clusters);
        ExpectSystemsAsScanned<ITickableSystem>(*board);
        ExpectSystemsAsScanned<ILevelDataLoadingSystem>(*board);
        ExpectSystemsAsScanned<IDestructorSystem>(*board);
        ExpectSystemsAsScanned<IBoardInput>(*board);
        board->Start();
        ++levels;
        // Up to four rounds of checks: the first looks at the board before a tap, the later ones
        // at what one, two and three taps have led to.
        for (int move = 0; move < 4; ++move) {
            // The limit of 2000 ticks ends the wait on a board that does not settle; the checks
            // after it run either way.
            for (int tick = 0; tick < 2000 && !(stability->IsBoardStable() && input->IsBoardInteractable());
                 ++tick)
                board->Tick();
            board->Pieces().IterateAllPieces([](IPiece* piece) { ExpectStatesAsScanned(*piece); });
            for (const ICell* cell : board->Cells().Iterate(CellsFilter::AllCells)) {
                ExpectTraitAsScanned<ICellTraitBlockDownwardsGravity>(cell->Traits(), "a board's cell");
                ExpectTraitAsScanned<ICellTraitBlockSpawning>(cell->Traits(), "a board's cell");
            }
            // Chosen anew each round and used before the next Tick, since a tap can change the
            // clusters. Among clusters of equal size the first one met stays, as only a larger one
            // replaces it.
            const ClusterMembers* best = nullptr;
            for (const auto& [id, members] : clusters->GetClusterCalculator().ClustersPerGroup())
                if (members.size() >= 2 && (best == nullptr || members.size() > best->size()))
                    best = &members;
            // Without a cluster of two or more there is nothing to tap, so the level ends early
            // and goes straight to Destroy.
            if (best == nullptr) break;
            input->HandleInput(DetectedInput(best->front()->OwnerPiece()->Cell()->coord()), false);
            board->Tick();
        }
        board->Destroy();
    }
    // Keeps the test from passing when hardly any level was loaded: at least 11 must have been
    // started.
    EXPECT_GT(levels, 10);
}

} // namespace
} // namespace TypeSlotLookupTest
