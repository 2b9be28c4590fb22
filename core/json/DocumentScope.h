#pragma once

namespace KorvaneModules::JSON::BlockCache {

// While one lives on a thread (the text reader opens one while it builds a tree), the containers
// allocated there belong to the document being built: they are cut from slabs, 64 kB pieces
// handed out front to back, each counting its live blocks and freed as a whole when the last one
// goes (a thread counts the blocks it frees of one slab and hands the count in at once, at the
// latest when it next reads or ends). A tree then costs a few slab allocations instead of one heap
// allocation per container; a kept part of a tree keeps its slab. Every block carries a word in
// front that says where it came from, so that a container ends the same way whichever road gave it
// its memory, on any thread.
class DocumentScope {
public:
    DocumentScope() noexcept;
    ~DocumentScope();
    DocumentScope(const DocumentScope&) = delete;
    DocumentScope& operator=(const DocumentScope&) = delete;
};

} // namespace KorvaneModules::JSON::BlockCache
