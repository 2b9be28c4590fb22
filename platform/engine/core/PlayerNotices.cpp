/*
 * Collects texts in two lists under one mutex until Take empties both, ordinary lines first.
 * Posting a text that waits in either list does nothing; once taken, it can be posted again.
 */
#include "platform/engine/core/PlayerNotices.h"

#include "platform/system/Context.h"

#include <algorithm>
#include <mutex>
#include <utility>

namespace Engine {
namespace {

struct State {
    std::mutex mutex;
    std::vector<std::string> waiting;
    std::vector<std::string> followUps;
};

// Reads both lists without locking, so the caller must already hold the mutex.
bool Waits(const State& state, const std::string& text) {
    return std::find(state.waiting.begin(), state.waiting.end(), text) != state.waiting.end() ||
           std::find(state.followUps.begin(), state.followUps.end(), text) != state.followUps.end();
}

// The run's, in the engine context: a line a replaced game (or the test before) left waiting is
// not shown by the next.
State& Notices() {
    return System::Context::Get<State>();
}

} // namespace

void PlayerNotices::Post(const std::string& text) {
    State& state = Notices();
    std::lock_guard lock(state.mutex);
    if (!Waits(state, text)) state.waiting.push_back(text);
}

void PlayerNotices::PostFollowUp(const std::string& text) {
    State& state = Notices();
    std::lock_guard lock(state.mutex);
    if (!Waits(state, text)) state.followUps.push_back(text);
}

std::vector<std::string> PlayerNotices::Take() {
    State& state = Notices();
    std::lock_guard lock(state.mutex);
    // A follow-up "B" posted before a line "A" still comes out as A, B.
    std::vector<std::string> taken = std::exchange(state.waiting, {});
    for (std::string& text : state.followUps)
        taken.push_back(std::move(text));
    // The moved-from strings are still elements; left there, the next Take would return them as
    // well.
    state.followUps.clear();
    return taken;
}

} // namespace Engine
