/*
 * Times the rebuilding of twenty highlight meshes over a small canvas scene. The scene has a
 * camera, a view on the camera's layer and a grid of elements of three kinds, and a separate
 * object carries one highlight per element. Each highlight is given its element's name and set up
 * against the view; after that the loop only calls RebuildMesh. The scene is global, so it is
 * reset before the build and again at the end.
 */
#include "bench/support/AllocationCounter.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Scene.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/Mesh.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/RichTextLabel.h"
#include "story/view_tutorials/TutorialHighlight.h"

#include <benchmark/benchmark.h>
#include <cmath>

namespace {

namespace VT = KorvaneModules::ViewTutorials;

// A component that serves as the view itself: the object it is attached to is the one it hands
// out, so it must be on the root of the elements.
class BenchView final : public Engine::Component, public KorvaneModules::ViewFramework::IView {
public:
    Engine::GameObject* ViewGameObject() const override { return gameObject(); }
};

// Twenty highlighted elements over one view, each rebuilt every frame as the highlight does while
// its step is up: round buttons traced by their sprite outlines, labels by their glyphs, and
// plain panels by their rectangles.
void BM_TutorialHighlightRebuildOfTwentyElements(benchmark::State& state) {
    Engine::Scene::Reset();
    {
        const int layer = 5;
        auto* cameraObject = Engine::GameObject::Create("UICamera");
        auto* camera = cameraObject->AddComponent<Engine::Camera>();
        // The mask has the single bit of the layer, 1 << 5 = 32. The root and each element are put
        // on that same layer, or this camera would leave them out.
        camera->SetCullingMask(1 << layer);
        auto* root = Engine::GameObject::Create("View");
        root->SetLayer(layer);
        root->AddComponent<Engine::UI::Canvas>()->SetRenderMode(Engine::UI::RenderMode::ScreenSpaceCamera);
        root->GetComponent<Engine::UI::Canvas>()->SetWorldCamera(camera);
        auto* view = root->AddComponent<BenchView>();
        auto sprite = Engine::Sprite::Placeholder("RoundButton");
        std::vector<Engine::Vector2> round;
        // Traces a circle of radius 0.5 in 24 steps of 15 degrees: i = 0 gives (0.5, 0) and i = 6
        // gives about (0, 0.5). The first point is not repeated at the end.
        for (int i = 0; i < 24; ++i) {
            const float a = static_cast<float>(i) * 6.2831853f / 24.0f;
            round.push_back({0.5f * std::cos(a), 0.5f * std::sin(a)});
        }
        // Done before any image receives the sprite; all the round buttons share this one sprite
        // and so this one outline.
        sprite->OverridePhysicsShape({round});
        std::vector<VT::CanvasElementHighlight*> highlights;
        auto* steps = Engine::GameObject::Create("StepContent");
        for (int i = 0; i < 20; ++i) {
            // The number makes each name unique under the view, since the highlight is told its
            // element by name alone.
            auto* element = Engine::GameObject::Create("Element" + std::to_string(i), root->transform());
            element->SetLayer(layer);
            auto* rect = element->AddComponent<Engine::UI::RectTransform>();
            rect->SetSizeDelta({120, 60});
            // Four elements to a row, 150 apart across and 90 apart upwards: element 7 lands at
            // (450, 90). With a size of 120 by 60, neighbours keep a gap of 30 and never overlap.
            // The division i / 4 is meant to drop the remainder.
            rect->SetAnchoredPosition({static_cast<float>(i % 4) * 150, static_cast<float>(i / 4) * 90});
            // The remainder picks the kind: 7 sprite images, 7 labels and 6 images without a
            // sprite.
            if (i % 3 == 0) {
                element->AddComponent<Engine::UI::Image>()->SetSprite(sprite);
            } else if (i % 3 == 1) {
                element->AddComponent<Engine::UI::RichTextLabel>()->SetText("Tap here");
            } else {
                element->AddComponent<Engine::UI::Image>();
            }
            auto* highlight = steps->AddComponent<VT::CanvasElementHighlight>();
            // The path is filled in before SetupElement is called.
            highlight->elementPathToHighlight = {element->name(), false};
            highlight->SetupElement(view);
            highlights.push_back(highlight);
        }
        // Counted once before the timed loop, from the meshes present after setup, at three
        // indices per triangle. A highlight without a mesh adds 0.
        std::size_t triangles = 0;
        for (auto* h : highlights)
            triangles += h->HighlightMesh() ? h->HighlightMesh()->triangles().size() / 3 : 0;
        std::int64_t frames = 0;
        const auto before = BenchAllocationCount();
        // One iteration rebuilds all twenty, so both the time and allocs_per_frame are for the
        // whole set, not for one element.
        for (auto _ : state) {
            for (auto* h : highlights)
                h->RebuildMesh();
            ++frames;
        }
        state.counters["allocs_per_frame"] = benchmark::Counter(
            static_cast<double>(BenchAllocationCount() - before) / static_cast<double>(frames ? frames : 1));
        state.counters["triangles"] = static_cast<double>(triangles);
    }
    // Comes after the inner block, so none of the raw pointers into the scene is still in scope
    // when its objects go.
    Engine::Scene::Reset();
}
BENCHMARK(BM_TutorialHighlightRebuildOfTwentyElements)->Unit(benchmark::kMicrosecond);

} // namespace
