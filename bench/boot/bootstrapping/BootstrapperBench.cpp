// The automatic bootstrapper on 300 entry points listed in reverse dependency order: entry point n
// needs the product of entry point (n - 1) / 2, so most are tried several times before they build.
#include "base/reflection/TypeRegistry.h"
#include "boot/bootstrapping/AutomaticBootstrapper.h"
#include "boot/constants/ConstantsProvider.h"
#include "core/di/DIContainer.h"
#include "core/di/SystemComposition.h"

#include <benchmark/benchmark.h>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace KorvaneModules::Bootstrapping;

constexpr int EntryPointCount = 300;

// Carries no data. Each N makes a type of its own, which is what lets a constructor parameter name
// the output of one particular stage.
template <int N> struct Product {};

// The parameter exists for its type alone and its value is ignored. Integer division makes the
// stages a binary tree: stages 1 and 2 both take product 0, and stage 299 sits at the end of the
// chain 0, 1, 3, 8, 17, 36, 74, 149, 299.
template <int N> struct Stage : KorvaneModules::SystemComposition::ISystemComposer {
    explicit Stage(std::shared_ptr<Product<(N - 1) / 2>>) {}
    std::shared_ptr<Product<N>> Out = std::make_shared<Product<N>>();
};
// The root needs a specialisation: (0 - 1) / 2 truncates to 0, so the general template would make
// stage 0 wait for its own product.
template <> struct Stage<0> : KorvaneModules::SystemComposition::ISystemComposer {
    std::shared_ptr<Product<0>> Out = std::make_shared<Product<0>>();
};

template <int N> void RegisterStage(KorvaneModules::ReflectionUtilities::AssemblyBuilder& assembly) {
    const std::string index = std::to_string(N);
    assembly.Class<Product<N>>("Bench.Product" + index);
    auto stage = assembly.Class<Stage<N>>("Bench.Stage" + index)
                     .template Implements<KorvaneModules::SystemComposition::ISystemComposer>();
    // The branch has to be chosen at compile time, because Stage<0> has no constructor that takes
    // a product.
    if constexpr (N == 0)
        stage.template Constructor<>();
    else
        stage.template Constructor<std::shared_ptr<Product<(N - 1) / 2>>>({.Parameters = {"input"}});
    stage.Field("Out", &Stage<N>::Out);
}

template <int... N>
std::vector<const TypeInfo*> RegisterAll(TypeRegistry& registry, std::integer_sequence<int, N...>) {
    auto assembly = registry.Assembly("bench.bootstrapping");
    // A table rather than a fold: a fold of 300 calls nests past the compiler's limit.
    using Register = void (*)(KorvaneModules::ReflectionUtilities::AssemblyBuilder&);
    constexpr Register registrations[] = {&RegisterStage<N>...};
    for (Register registration : registrations)
        registration(assembly);
    // Still in ascending order here. The reverse iterators of the return turn it round, so stage
    // 299 comes first and stage 0 last.
    std::vector<const TypeInfo*> reversed{registry.TypeOf<Stage<N>>()...};
    return {reversed.rbegin(), reversed.rend()};
}

// The types are registered once, outside the timing. An iteration covers making the bootstrapper
// objects, handing over the 300 types and booting.
void BM_BootstrapperReverseOrder(benchmark::State& state) {
    TypeRegistry registry;
    KorvaneModules::DI::RegisterDITypes(registry);
    KorvaneModules::Foundation::RegisterConstantsProviderTypes(registry);
    const auto entryPoints = RegisterAll(registry, std::make_integer_sequence<int, EntryPointCount>{});
    std::size_t attempts = 0;
    for (auto _ : state) {
        auto objects = AutomaticBootstrapperFactory::Create(registry);
        objects.composerRepository->AddComposerTypes(entryPoints);
        std::size_t calls = 0;
        const auto& results = objects.automaticBootstrapper->Boot([&](float) { ++calls; });
        benchmark::DoNotOptimize(results.Count());
        // Overwritten rather than summed, so the counter shows the progress callbacks of one boot,
        // the last.
        attempts = calls;
    }
    state.counters["attempts"] = static_cast<double>(attempts);
    // This flag multiplies the value by the iterations and divides by the time, so the constant
    // 300 becomes entry points per second.
    state.counters["entry_points_per_s"] = benchmark::Counter(static_cast<double>(EntryPointCount),
                                                              benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_BootstrapperReverseOrder)->Unit(benchmark::kMillisecond);

} // namespace
