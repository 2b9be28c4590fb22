#pragma once

#include <cstdint>
#include <vector>

namespace KorvaneModules::JSON {

class RecordInfo;

// The record types the type-id scan sees. Records with a type id join on their first use;
// subclasses that are only ever met through a base (decoded by id, or encoded behind a base
// pointer) are registered by their package's registration function before the first conversion
// that needs them.
class JsonTypes {
public:
    template <class T> static void Register(); // defined in Record.h
    static void Register(const RecordInfo& record);
    static std::vector<const RecordInfo*> All();
    // Grows with every new registration, so caches built before it know to rebuild.
    static std::uint64_t Version();
};

} // namespace KorvaneModules::JSON
