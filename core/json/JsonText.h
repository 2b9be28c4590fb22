#pragma once

#include "core/json/Value.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace KorvaneModules::JSON {

// The JSON text reader and writer under the layer.
//
// Reading gives objects as Hashtables, arrays as ArrayLists, texts, booleans, null and numbers as
// doubles, except an integer literal a double cannot hold exactly, which stays a 64-bit integer.
// Text that does not parse (malformed, truncated, invalid UTF-8, trailing garbage, nesting deeper
// than kMaxDepth, a number beyond the double range) gives nullopt. A UTF-8 byte order mark is
// skipped when the whole of it opens the text; part of one is invalid UTF-8 like any other.
//
// Writing turns 64-bit integers into integer literals and every other number into the shortest
// text that reads back as the same double. Texts that are not valid UTF-8 are written with one
// U+FFFD for each invalid sequence, as System::Utf16::FromUtf8 counts them.
class JsonText {
public:
    // Deeper documents are refused: the reader never recurses, but everything that walks a value
    // afterwards (destructors, encoders, the writer) does.
    static constexpr int kMaxDepth = 512;
    static constexpr std::size_t kBufferCapacity = 2000;

    static std::optional<Value> Read(std::string_view text);

    // Why a text was refused: where (its byte offset, and the 1-based line and byte column) and
    // what was wrong there, for a log line. Never the text itself.
    struct ReadError {
        std::size_t offset = 0;
        std::size_t line = 1;
        std::size_t column = 1;
        std::string reason;
        // "line 3, column 7 (byte 41): expected ',' or '}' in an object"
        std::string ToString() const;
    };
    // The same read; a refusal also fills `error`, which is left alone otherwise.
    static std::optional<Value> Read(std::string_view text, ReadError& error);
    static std::string Write(const Value& value, bool prettyPrint = false, int indent = 0);

    // Calls made on this thread reuse one locked working buffer per direction; other threads read
    // with working buffers of their own, kept from one call to the next.
    // The id starts at -1, matching no thread.
    static void SetMainThreadId(int threadId);
    static int MainThreadId();
    // A small sequential id of the calling thread (the first thread that asks gets 1).
    static int CurrentThreadId();
    // How many calls have used the shared buffers so far (reads and writes).
    static std::size_t SharedBufferUses();
};

} // namespace KorvaneModules::JSON
