#include "board/engine/board/IGameBoardSystemProvider.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <typeinfo>

namespace BoardEngine {

namespace {

// What this thread learnt of earlier boards: an assembly registers the same classes in the same
// order board after board, and each board asks the same types for their first system. So the
// thread keeps the classes by place of the boards it saw, and per asked type the first place that
// is one (with the distance to it there) or how many leading places hold none. A board whose
// leading classes are the same ones takes those answers without a cast. Everything here is
// trivially destroyed, so a board ended late in a thread's exit is still answered.
constexpr std::size_t kRememberedSystemPlaces = 128;
constexpr std::size_t kRememberedSlots = 1024;

struct FirstOfType {
    std::ptrdiff_t offset = 0;
    // Leading places that hold none; the place of the first one when `found`.
    std::uint32_t noneBelow = 0;
    bool found = false;
};

struct Remembered {
    // Changes whenever a place's class is replaced, so a board knows its matched places are stale.
    std::uint64_t generation = 0;
    std::size_t places = 0;
    std::array<const std::type_info*, kRememberedSystemPlaces> classes{};
    std::size_t slotsUsed = 0;
    std::array<FirstOfType, kRememberedSlots> firstOfType{};
};

std::uint64_t NextGeneration() {
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

Remembered& ThisThread() {
    thread_local Remembered remembered;
    if (remembered.generation == 0) remembered.generation = NextGeneration();
    return remembered;
}

// Places from `place` on now hold other classes: forget what rested on them.
void ReplaceFrom(Remembered& remembered, std::size_t place) {
    remembered.generation = NextGeneration();
    remembered.places = place;
    const auto kept = static_cast<std::uint32_t>(place);
    for (std::size_t slot = 0; slot < remembered.slotsUsed; ++slot) {
        FirstOfType& first = remembered.firstOfType[slot];
        if (first.found && first.noneBelow >= kept)
            first = FirstOfType{};
        else if (!first.found)
            first.noneBelow = std::min(first.noneBelow, kept);
    }
}

} // namespace

std::size_t IGameBoardSystemProvider::MatchRemembered(const std::vector<ISystem*>& systems) const {
    Remembered& remembered = ThisThread();
    if (rememberedGeneration_ != remembered.generation) {
        matchedPlaces_ = 0;
        rememberedGeneration_ = remembered.generation;
    }
    const std::size_t until = std::min(systems.size(), kRememberedSystemPlaces);
    while (matchedPlaces_ < until) {
        const ISystem& system = *systems[matchedPlaces_];
        const std::type_info* type = &typeid(system);
        if (matchedPlaces_ == remembered.places) {
            remembered.classes[remembered.places++] = type;
        } else if (remembered.classes[matchedPlaces_] != type) {
            ReplaceFrom(remembered, matchedPlaces_);
            remembered.classes[remembered.places++] = type;
            rememberedGeneration_ = remembered.generation;
        }
        ++matchedPlaces_;
    }
    return matchedPlaces_;
}

void* IGameBoardSystemProvider::FindFirstSystem(std::uint32_t slot, void* (*cast)(ISystem*)) const {
    const std::vector<ISystem*>& systems = Systems();
    const std::size_t count = systems.size();
    if (count < systemsSearched_) {
        // Systems went away: nothing learnt of this board holds any more.
        firstSystemBySlot_.clear();
        matchedPlaces_ = 0;
        rememberedGeneration_ = 0;
    }
    systemsSearched_ = count;
    if (slot >= firstSystemBySlot_.size())
        // A board asks for the types the boards of this thread asked for before it: room for all of
        // them at once, not a regrowth through every size on the way.
        firstSystemBySlot_.resize(
            std::max({std::size_t{slot} + 1, 2 * firstSystemBySlot_.size(), ThisThread().slotsUsed}));
    SearchedSystem& searched = firstSystemBySlot_[slot];
    // Systems are only added, so a first one found stays the first.
    if (searched.system == nullptr) {
        // Places before `searched.searched` were looked at for this board already and hold none.
        std::size_t place = searched.searched;
        FirstOfType* first = nullptr;
        std::size_t matched = 0;
        if (slot < kRememberedSlots) {
            matched = MatchRemembered(systems);
            Remembered& remembered = ThisThread();
            remembered.slotsUsed = std::max<std::size_t>(remembered.slotsUsed, slot + 1);
            first = &remembered.firstOfType[slot];
            if (first->found && first->noneBelow < matched) {
                char* at = reinterpret_cast<char*>(systems[first->noneBelow]);
                searched.system = at + first->offset;
            } else {
                place = std::max<std::size_t>(place, std::min<std::size_t>(first->noneBelow, matched));
            }
        }
        for (; searched.system == nullptr && place < count; ++place)
            if (void* system = cast(systems[place])) {
                searched.system = system;
                if (first != nullptr && place < matched) {
                    first->found = true;
                    first->noneBelow = static_cast<std::uint32_t>(place);
                    first->offset = static_cast<char*>(system) - reinterpret_cast<char*>(systems[place]);
                }
            }
        if (searched.system == nullptr && first != nullptr && !first->found)
            first->noneBelow =
                std::max(first->noneBelow, static_cast<std::uint32_t>(std::min(count, matched)));
    }
    searched.searched = count;
    return const_cast<void*>(searched.system);
}

} // namespace BoardEngine
