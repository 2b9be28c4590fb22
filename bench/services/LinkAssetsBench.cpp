#include "bench/support/AllocationCounter.h"
#include "core/instantiator/Instantiator.h"
#include "core/instantiator/InstantiatorStripping.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/core/Transform.h"
#include "services/view_assets/SpriteStripping.h"
#include "services/view_assets/ViewAssetLinker.h"
#include "ui/rich_text_stripping/RichTextAssetLinker.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <string>

namespace {

using namespace KorvaneModules::ViewAssetBundles;

constexpr int Objects = 1000;
constexpr int StrippedMarkers = 100;

// A view template of 1,000 objects, ten rows of 99 under the root, with a stripped instantiator
// on every tenth object; each marker names one of ten shared templates.
void RegisterBenchTemplates() {
    for (int i = 0; i < 10; ++i)
        Engine::ObjectTemplates::Register("LinkAssetsBench/Shared" + std::to_string(i),
                                          [](Engine::GameObject&) {});
    Engine::ObjectTemplates::Register("LinkAssetsBench/View", [](Engine::GameObject& root) {
        int made = 1;
        int markers = 0;
        for (int row = 0; made < Objects; ++row) {
            Engine::Transform* parent =
                Engine::GameObject::Create("Row" + std::to_string(row), root.transform())->transform();
            ++made;
            for (int i = 0; i < 99 && made < Objects; ++i, ++made) {
                auto* object = Engine::GameObject::Create("Item", parent);
                if (made % 10 == 0 && markers < StrippedMarkers) {
                    object->AddComponent<Instantiator>();
                    object->AddComponent<StrippedInstantiatorPrefabTag>()->prefabPath =
                        "Assets/Shared/Item" + std::to_string(markers % 10) + ".prefab";
                    ++markers;
                }
            }
        }
    });
}

void BM_LinkAssets(benchmark::State& state) {
    RegisterBenchTemplates();
    auto table = std::make_shared<StrippedAssets>();
    for (int i = 0; i < 10; ++i)
        table->assets.push_back({nullptr, "Assets/Shared/Item" + std::to_string(i) + ".prefab",
                                 "LinkAssetsBench/Shared" + std::to_string(i)});
    auto retriever = std::make_shared<KorvaneModules::InstantiatorStripping::InstantiatorTagRetriever>();
    ViewAssetLinker linker({std::make_shared<InstantiatorPrefabLinker>(table, retriever),
                            std::make_shared<EngineSpritesAssetLinker>(table),
                            std::make_shared<KorvaneModules::RichTextStripping::RichTextAssetLinker>(table)},
                           retriever);
    Engine::GameObject* view = Engine::ObjectTemplates::Load("LinkAssetsBench/View");
    linker.LinkAssets(view); // builds the table's dictionary once, as the first view of a run does
    const std::uint64_t allocationsBefore = BenchAllocationCount();
    std::int64_t links = 0;
    for (auto _ : state) {
        linker.LinkAssets(view);
        ++links;
    }
    state.counters["allocations"] =
        static_cast<double>(BenchAllocationCount() - allocationsBefore) / static_cast<double>(links);
    state.counters["objects"] = Objects;
    state.counters["strippedMarkers"] = StrippedMarkers;
}
BENCHMARK(BM_LinkAssets)->Unit(benchmark::kMicrosecond);

} // namespace
