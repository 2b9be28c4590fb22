// A long support thread opened on the conversation screen: 500 messages, half the player's and
// half the desk's, turned into the list's entries and laid out by the next frame, as the screen
// does on every refresh of the thread.
#include "bench/support/AllocationCounter.h"
#include "boot/canvas_view_presentation/ClientUISystemComposer.h"
#include "foundation/view_framework/IViewPresenter.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/loop/Screen.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/ui/RectTransform.h"
#include "social/user_support/views/ConversationView.h"
#include "social/user_support/views/SupportAssetModel.h"
#include "social/user_support/wrapper/IWrapperUserSupportService.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace M = KorvaneModules::UserSupport::Model;
namespace View = KorvaneModules::UserSupportForCanvas::View;

// Length in seconds of the one step that every call to player.Step here takes.
constexpr double Frame = 1.0 / 60;

// Stands in for the player with fixed answers. The setters drop what they are given, so nothing
// written during one build can change what the next one reads.
class User final : public KorvaneModules::UserSupport::IUser {
public:
    std::string Name() const override { return "Robin"; }
    void SetName(const std::string&) override {}
    std::string StoredMessage() const override { return {}; }
    void SetStoredMessage(const std::string&) override {}
    bool PrefersTranslation() const override { return false; }
    void SetPrefersTranslation(bool) override {}
    bool HasName() const override { return true; }
};

// Builds the same thread on every call: ids count up from m0, even indexes come from the player
// and odd ones from the desk, so any even count splits into equal halves.
std::vector<M::Message> Thread(int count) {
    std::vector<M::Message> thread;
    for (int i = 0; i < count; ++i) {
        M::Message message;
        message.Id = "m" + std::to_string(i);
        const bool desk = i % 2 == 1;
        message.Sender = desk ? M::MessageSender::SUPPORT : M::MessageSender::USER;
        message.Body = desk ? "Thanks for writing! We looked at your account and everything is in order."
                            : "Hello, my coins went missing after level " + std::to_string(i) + ".";
        char stamp[40];
        // Messages lie one minute apart in rising order: i = 499 gives day 01 at 08:19, and i =
        // 1500 would give day 02 at 01:00. The month is fixed, so the stamps are real days only
        // for i below 44640. A stamp takes 24 characters and its terminator, which the buffer
        // holds.
        std::snprintf(stamp, sizeof stamp, "2026-03-%02dT%02d:%02d:00.000Z", 1 + i / 1440, (i / 60) % 24,
                      i % 60);
        message.CreatedAt = stamp;
        thread.push_back(std::move(message));
    }
    return thread;
}

// Shows and initialises one view, then builds the same thread into it again and again. The thread
// is made before the loop, so neither its time nor its allocations are measured.
void BM_SupportConversationOf500MessagesBuiltAndLaidOut(benchmark::State& state) {
    Engine::Screen::SetResolution(360, 780);
    Engine::Player player;
    ScreenManagement::ClientUISystemComposer ui{nullptr};
    KorvaneModules::UserSupport::Assets::AssetModel assets;
    auto view = assets.CreateConversationView();
    ui.viewPresenter->ShowInstantly(view);
    player.Step(Frame);
    view->Init();
    view->SetUser(std::make_shared<User>());
    const std::vector<M::Message> thread = Thread(500);
    // Null if the view is of another type; the two list counters at the end then report 0 instead
    // of failing.
    auto* screen = dynamic_cast<View::ConversationView*>(view.get());

    std::uint64_t allocations = 0;
    for (auto _ : state) {
        // Sampled inside the loop, so the sum covers just the build and the frame after it.
        const std::uint64_t before = BenchAllocationCount();
        view->RenderMessages(thread);
        // The frame lays the entries out and drops the previous build's.
        player.Step(Frame);
        allocations += BenchAllocationCount() - before;
    }
    state.counters["allocs_per_build"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
    // Read after the last frame, so entries left over from earlier builds would show up here as a
    // count above that of one build.
    state.counters["entries"] = benchmark::Counter(
        screen != nullptr && screen->itemList ? screen->itemList.get()->transform()->childCount() : 0);
    state.counters["list_height"] =
        benchmark::Counter(screen != nullptr && screen->itemList ? screen->itemList.get()->rect().height : 0);
    // The view is hidden while the presenter and the player still exist. The templates are reached
    // through a static call and outlive this function's locals, so they are cleared by hand before
    // another benchmark runs.
    ui.viewPresenter->HideInstantly(view);
    Engine::ObjectTemplates::Clear();
}
BENCHMARK(BM_SupportConversationOf500MessagesBuiltAndLaidOut)->Unit(benchmark::kMillisecond);

} // namespace
