#include "platform/engine/player/RunState.h"

#include <unordered_map>
#include <utility>

namespace Engine {
namespace {

std::unordered_map<std::type_index, std::shared_ptr<void>>& States() {
    static std::unordered_map<std::type_index, std::shared_ptr<void>> states;
    return states;
}

} // namespace

std::shared_ptr<void>& RunState::Slot(const std::type_index& type) {
    return States()[type];
}

void RunState::Clear() {
    // Taken out first: destroying one may touch another.
    auto ended = std::exchange(States(), {});
    ended.clear();
}

} // namespace Engine
