#pragma once

#include <memory>
#include <typeindex>
#include <utility>
#include <vector>

namespace BoardEngine {

// What boards made one after another may share instead of each making it again: tables made from
// settings, the core assets read for a resource root, the signals a board's testers raise. Each
// entry follows only from what it was made from, so a board plays alike with a fresh object or one
// its maker's earlier boards filled. A maker that plays many boards on one thread (a level session,
// the level bot) hands one object to all of them; one object serves one thread at a time.
class BoardCaches {
public:
    // The entry of type `T`, made (default-constructed) on first use.
    template <class T> T& Get() { return *Share<T>(); }
    // The same, for a holder that may outlive the board (a system a view still refers to).
    template <class T> std::shared_ptr<T> Share() {
        for (const auto& [type, entry] : entries_)
            if (type == typeid(T)) return std::static_pointer_cast<T>(entry);
        auto made = std::make_shared<T>();
        entries_.emplace_back(typeid(T), made);
        return made;
    }

private:
    // Few kinds, each asked once per board: a list searched in order is enough.
    std::vector<std::pair<std::type_index, std::shared_ptr<void>>> entries_;
};

} // namespace BoardEngine
