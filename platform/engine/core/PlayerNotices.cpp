#include "platform/engine/core/PlayerNotices.h"

#include <algorithm>
#include <mutex>
#include <utility>

namespace Engine {
namespace {

struct State {
    std::mutex mutex;
    std::vector<std::string> waiting;
};

State& Notices() {
    static State state;
    return state;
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
