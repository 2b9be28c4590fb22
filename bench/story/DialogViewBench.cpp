/*
 * Times a single frame of a dialog that holds a picture step and a message step. Two small loaders
 * answer the view's requests from the registered object templates, so no asset is loaded from
 * elsewhere by them. The dialog is first played to its second step; then each iteration sends the
 * picture a click or a drag if it is idle, steps the player and rebuilds the draw list. The
 * templates and the fiber controller are shared by the whole process, so they are set up before
 * the inner block and torn down after it, once the view and its composer have gone out of scope.
 */
#include "bench/support/AllocationCounter.h"
#include "boot/canvas_view_presentation/ClientUISystemComposer.h"
#include "core/fibers/FiberCtrl.h"
#include "foundation/view_framework/IViewPresenter.h"
#include "platform/engine/backend/DrawList.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/loop/Screen.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/ui/RawImage.h"
#include "platform/engine/ui/RectTransform.h"
#include "story/dialog_view/DialogView.h"
#include "story/dialog_view/ShippedDialogCharacters.h"
#include "story/story_dialogs/ShippedDialogImages.h"

#include <benchmark/benchmark.h>

namespace {

using namespace Client::StoryDialogView;

// Finds a character's template under the bundle id, a slash and the name, so "Mira" is looked up
// as the bundle id followed by /Mira. If the template or its component is missing, the result is
// left untouched and the routine still ends normally.
class Characters final : public IDialogCharacterAssetLoader {
public:
    Fibers::Routine Load(std::string character, CharacterResult result) override {
        auto* root =
            Engine::ObjectTemplates::Load(std::string(ShippedDialogCharacters::BundleId) + "/" + character);
        // The shared pointer points at the component but shares ownership of the root object, so
        // holding the asset keeps the whole object alive.
        if (auto* asset = root ? root->GetComponent<StoryDialogCharacterAsset>() : nullptr)
            result->value = std::shared_ptr<StoryDialogCharacterAsset>(root->shared_from_this(), asset);
        // Nothing in the body waits, so the result is already set when the routine finishes; the
        // co_return is what makes this a coroutine.
        co_return;
    }
    Fibers::Routine ReleaseAndUnloadAllAssets() override { co_return; }
};

// Ignores the requested name and gives the same harbour texture for each picture. Without a
// template or a RawImage on it, the result keeps the value it came with.
class Pictures final : public Client::StoryDialog::IDialogImageLoader {
public:
    Fibers::Routine Load(std::string, TextureResult result) override {
        auto* root = Engine::ObjectTemplates::Load(
            std::string(Client::StoryDialog::ShippedDialogImages::ChapterBundleId) + "/harbour");
        if (auto* image = root ? root->GetComponent<Engine::UI::RawImage>() : nullptr)
            result->value = image->texture();
        co_return;
    }
    Fibers::Routine ReleaseAndUnloadAllAssets() override { co_return; }
};

// One frame of the dialog view as the window runs it (update, then the canvas drawn into a draw
// list), with a live porthole speaking and a picture zooming open and shut all the while.
void BM_DialogViewFrameWithAPortholeAndAZoomingPicture(benchmark::State& state) {
    Engine::Screen::SetResolution(1080, 2340);
    Engine::Player player;
    Fibers::FiberCtrl::AttachTo(player);
    // Drops whatever templates an earlier benchmark left, so the two registrations below start
    // from an empty set.
    Engine::ObjectTemplates::Clear();
    ShippedDialogCharacters::RegisterTemplates();
    Client::StoryDialog::ShippedDialogImages::RegisterTemplates();
    {
        ScreenManagement::ClientUISystemComposer ui{nullptr};
        auto dialog = std::make_shared<Dialog>();
        auto message = std::make_shared<DialogMessage>();
        message->Character = "Mira";
        message->Text = "The harbour looks lovely from here.";
        message->Expression = "Happy";
        auto picture = std::make_shared<Client::StoryDialog::DialogImage>();
        picture->ImageName = "Harbour";
        dialog->DialogSteps = {picture, message}; // the porthole speaks last, so it stays live
        auto view = AssetModel().CreateDialogView();
        view->initialDelay = 0;
        ui.viewPresenter->ShowInstantly(view);
        view->Initialize({dialog, [] {}, std::make_shared<Characters>(), std::make_shared<Pictures>()});
        // 40 frames, about 0.67 s of play time, pass before the second step is requested, and as
        // many again after it, so the opening of both steps stays out of the measurement.
        for (int i = 0; i < 40; ++i)
            player.Step(1.0 / 60);
        view->SetupNextStep();
        for (int i = 0; i < 40; ++i)
            player.Step(1.0 / 60);
        // The widgets are taken in the order of DialogSteps: the picture first, the message last.
        // A cast that fails gives null, which the loop and the counters below check for.
        auto* banner = dynamic_cast<DialogImageWidget*>(view->StepWidgets().front());
        auto* porthole = dynamic_cast<DialogMessageWidget*>(view->StepWidgets().back());
        int zooms = 0;
        std::int64_t frames = 0;
        // Kept outside the loop so that all iterations build into the same scratch object.
        Engine::FrameScratch frame;
        const auto before = BenchAllocationCount();
        for (auto _ : state) {
            // No input is sent during a transition. An idle open picture gets a drag, an idle
            // closed one a click at the midpoint of two opposite corners: (100, 200) and (500,
            // 600) give (300, 400). Only accepted clicks are counted, so closing does not raise
            // zooms.
            if (banner && !banner->IsTransitioning()) {
                if (banner->IsExpanded())
                    banner->OnScrollDragStarted();
                else if (const auto c = banner->Rects().Image()->GetWorldCorners();
                         banner->TryHandleBannerClick({(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2}))
                    ++zooms;
            }
            player.Step(1.0 / 60);
            benchmark::DoNotOptimize(Engine::DrawList::Build(frame));
            ++frames;
        }
        state.counters["allocs_per_frame"] = benchmark::Counter(
            static_cast<double>(BenchAllocationCount() - before) / static_cast<double>(frames ? frames : 1));
        // Reports 0 when the message widget was not found or its character had frozen by the end,
        // which tells the reader that the frames did not have the intended load.
        state.counters["porthole_live"] = porthole && !porthole->IsCharacterFrozen() ? 1 : 0;
        state.counters["zooms_opened"] = zooms;
    }
    Engine::ObjectTemplates::Clear();
    // Runs while the player is still in scope, and detaches the controller before its instance is
    // reset.
    Fibers::FiberCtrl::Detach();
    Fibers::FiberCtrl::ResetInstance();
}
BENCHMARK(BM_DialogViewFrameWithAPortholeAndAZoomingPicture)->Unit(benchmark::kMicrosecond);

} // namespace
