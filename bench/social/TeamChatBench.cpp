// One incremental chat synchronization of a busy team: 50 new messages merged into the 500 held,
// then the list given the 550 in time order, as the chat tab refreshes it.
#include "bench/support/AllocationCounter.h"
#include "core/fibers/Fiber.h"
#include "services/cloud/request/CloudResponse.h"
#include "social/team_chat/ChatModel.h"
#include "social/team_chat/ChatTab.h"
#include "social/teams/TeamEvents.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace KorvaneModules::Teams;
namespace Api = KorvaneModules::KorvaneCloud::Api;
namespace RM = KorvaneModules::KorvaneCloud::RequestManagement;

// Drives a routine to its end on the spot. The fiber sits in the Manual bucket and is stepped by
// this loop until Step reports false, so a routine that waits for something outside would keep the
// loop spinning.
void RunToEnd(Fibers::Routine routine) {
    Fibers::Fiber fiber(Fibers::FiberBucket::Manual);
    fiber.Start(std::move(routine));
    while (fiber.Step()) {
    }
}

// Turns a message number into a time stamp, one minute per message. For 549 the day is 1 + 549 /
// 1440 = 1, the hour 549 / 60 = 9 and the minute 549 % 60 = 9, giving "2020-03-01T09:09:00.000Z".
// The zero padding makes text order equal time order; numbers must stay below 44640 to remain
// within March.
std::string Stamp(int n) {
    char text[40];
    std::snprintf(text, sizeof text, "2020-03-%02dT%02d:%02d:00.000Z", 1 + n / 1440, (n / 60) % 24, n % 60);
    return text;
}

// The number alone decides id, text and time, so two calls with the same number describe the same
// message and different numbers never share an id. The sender is null.
std::shared_ptr<IChatMessage> Message(int n) {
    ChatMessageData data;
    data.Id = "m" + std::to_string(n);
    data.Text = "line " + std::to_string(n);
    data.CreatedAt = Stamp(n);
    return std::make_shared<PlainChatMessage>(std::move(data), nullptr);
}

// Answers every fetch with the same 50 new lines.
class Server final : public ITeamChatOperations {
public:
    Server() {
        response = std::make_shared<RM::CloudResponse<Api::GetTeamChatResult>>();
        // The body is decoded here once and the response is shared by each answer, which keeps
        // JSON work out of the timed part.
        RunToEnd(response->SetBody(R"({"returnCode":0,"errorInfo":"","result":{}})"));
        // Ids m500 to m549 follow directly on the held m0 to m499, so nothing overlaps and a full
        // merge comes to 550.
        for (int i = 500; i < 550; ++i)
            fresh.push_back(Message(i));
    }
    Fibers::Routine SendChatMessage(std::string, Answer<bool>) override { co_return; }
    Fibers::Routine GetFullChat(ResultBox<GetChatMessagesResult> r) override { return Fill(r); }
    Fibers::Routine GetChatSinceMessage(std::string, std::string,
                                        ResultBox<GetChatMessagesResult> r) override {
        return Fill(r);
    }
    std::vector<std::shared_ptr<IChatMessage>> fresh;
    std::shared_ptr<RM::CloudResponse<Api::GetTeamChatResult>> response;

private:
    // Stores the answer without yielding. The benchmark depends on that: it reads the repository
    // right after StartSynchronizing and steps nothing in between. The box is taken by value so
    // that the coroutine keeps its own handle to it.
    Fibers::Routine Fill(ResultBox<GetChatMessagesResult> r) {
        r->value = std::make_shared<GetChatMessagesResult>(
            fresh, std::vector<std::shared_ptr<IRequestChatMessage>>{}, false, 3, response);
        co_return;
    }
};

// A list that is at rest and at its bottom whenever it is asked, so the controller under test sees
// no scrolling. Both movement signals are the same object, and recreating the list records just
// the number of elements.
class ListWidget final : public KorvaneModules::Teams::IListWidget {
public:
    Engine::Signal<>& StartedMoving() override { return moving; }
    Engine::Signal<>& StoppedMoving() override { return moving; }
    bool IsMoving() const override { return false; }
    void JumpToBottom() override {}
    void JumpToTarget(Engine::Vector2) override {}
    bool IsAtBottom() const override { return true; }
    void ShowLoadingGraphics() override {}
    void HideLoadingGraphics() override {}
    void RecreateList(const std::vector<Engine::Transform*>& elements) override { shown = elements.size(); }
    bool HasAnyEntries() const override { return shown > 0; }
    void ShowNoEntriesPivot() override {}
    void HideNoEntriesPivot() override {}
    Engine::Signal<> moving;
    std::size_t shown = 0;
};

// Entry controllers without views: the bench measures the merge and the list's bookkeeping.
class NoViews final : public IListEntryProvider<IChatMessage>,
                      public IListEntryWidgetControllerFactory<IChatMessage> {
public:
    IListEntryWidget<IChatMessage>* InstantiateListEntry(const std::shared_ptr<IChatMessage>&) override {
        return nullptr;
    }
    std::shared_ptr<ListEntryWidgetController<IChatMessage>>
    CreateListEntryController(const std::shared_ptr<IChatMessage>&) override {
        // The controller is handed this same object through a locked pointer. If self was never
        // set, lock() yields null and the controller gets nothing.
        return std::make_shared<ListEntryWidgetController<IChatMessage>>(self.lock());
    }
    // Weak, because a shared pointer to itself would keep the object alive for good. Whoever
    // creates the object has to set it afterwards, as the benchmark does.
    std::weak_ptr<NoViews> self;
};

class NoReports final : public IReportedChatMessagesRepository {
public:
    void AddReportedMessage(const IChatMessage&) override {}
    bool IsMessageReported(const std::string&) const override { return false; }
};

void BM_TeamChatIncrementalSyncOf50Into500AndListRefresh(benchmark::State& state) {
    TeamEvents events;
    auto server = std::make_shared<Server>();
    // This repository links the two halves of the measurement: the synchronizer is given it to
    // merge into, and the loop reads the merged messages back from it for the list.
    auto texts = std::make_shared<ChatRepository<IChatMessage>>(events);
    auto requests = std::make_shared<ChatRepository<IRequestChatMessage>>(events);
    auto online = std::make_shared<OnlineMembersCounter>();
    auto synchronizer = std::make_shared<ChatSynchronizer>(server, online, texts, requests,
                                                           std::make_shared<CombinedChatFilter>());
    std::vector<std::shared_ptr<IChatMessage>> held;
    for (int i = 0; i < 500; ++i)
        held.push_back(Message(i));
    auto views = std::make_shared<NoViews>();
    views->self = views;
    // Declared before the list controller that receives its address, so it is destroyed after it.
    ListWidget widget;
    ChatListWidgetController list(&widget,
                                  std::make_unique<ListEntryControllerRepository<IChatMessage>>(views),
                                  std::make_shared<ViewChatState>());
    auto sorter = std::make_shared<ChatMessageSorter>();
    auto reports = std::make_shared<NoReports>();

    std::uint64_t allocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The previous iteration left its merged messages behind. Without this reset, later
        // iterations would merge 50 messages that are already held and measure something else.
        texts->DeleteAll();
        texts->AddMessages(held);
        // The list gets the 500 as well, so the timed refresh goes from 500 to 550 entries and is
        // not a first fill.
        list.ApplyNewListData(sorter->Sort(held));
        // Read after the reset, so rebuilding the starting state is left out of the allocations
        // just as it is left out of the time.
        const std::uint64_t before = BenchAllocationCount();
        state.ResumeTiming();

        synchronizer->StartSynchronizing();
        auto all = texts->GetAll();
        list.ApplyNewListData(sorter->Sort(all));

        state.PauseTiming();
        allocations += BenchAllocationCount() - before;
        state.ResumeTiming();
    }
    list.TearDown();
    state.counters["allocs_per_sync"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
    // Shows what the last synchronization left in the repository. A value of 500 would mean that
    // the new messages never arrived and the timing is of an empty merge.
    state.counters["messages"] = benchmark::Counter(static_cast<double>(texts->GetAll().size()));
}
BENCHMARK(BM_TeamChatIncrementalSyncOf50Into500AndListRefresh)->Unit(benchmark::kMicrosecond);

} // namespace
