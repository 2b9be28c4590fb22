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
};

// The run's, in the engine context: a line a replaced game (or the test before) left waiting is
// not shown by the next.
State& Notices() {
    return System::Context::Get<State>();
}

} // namespace

void PlayerNotices::Post(const std::string& text) {
    State& state = Notices();
    std::lock_guard lock(state.mutex);
    if (std::find(state.waiting.begin(), state.waiting.end(), text) == state.waiting.end())
        state.waiting.push_back(text);
}

std::vector<std::string> PlayerNotices::Take() {
    State& state = Notices();
    std::lock_guard lock(state.mutex);
    return std::exchange(state.waiting, {});
}

} // namespace Engine
