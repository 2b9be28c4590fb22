/*
 * Tells whether a settings provider's data has changed since it was last marked as saved. A table
 * is flattened into a text that spells out paths, kinds and values, and the MD5 of that text is
 * compared with the one kept under the provider's name. RecalculateState must run for a name
 * before IsDirty is asked about it.
 */
#include "services/user_settings/DirtyTracking.h"

#include "platform/system/Digest.h"
#include "platform/system/Exceptions.h"

#include <algorithm>
#include <charconv>
#include <utility>
#include <vector>

namespace Korvane {

namespace {

using KorvaneModules::JSON::ArrayList;
using KorvaneModules::JSON::Hashtable;
using KorvaneModules::JSON::Value;

// Length-prefixed, so no key or text can pass for a separator.
void AppendCounted(std::string& out, std::string_view text) {
    // The text abc becomes 3:abc.
    out += std::to_string(text.size());
    out += ':';
    out += text;
}

template <class N> void AppendNumber(std::string& out, N number) {
    char buffer[64];
    // to_chars ignores the locale and writes the shortest form that reads back to the same number,
    // so equal values give equal text and the buffer is ample.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, number);
    out.append(buffer, result.ptr);
}

void AppendLeaf(std::string& out, const Value& value) {
    switch (value.GetKind()) {
    case Value::Kind::Null:
        out += 'n';
        break;
    case Value::Kind::Bool:
        out += *value.As<bool>() ? "bt" : "bf";
        break;
    // The three integer kinds share one tag, so 5 held as an Int or as a Long gives i5 and a
    // change of width alone is not a change.
    case Value::Kind::Int:
        out += 'i';
        AppendNumber(out, *value.As<std::int32_t>());
        break;
    case Value::Kind::UInt:
        out += 'i';
        AppendNumber(out, *value.As<std::uint32_t>());
        break;
    case Value::Kind::Long:
        out += 'i';
        AppendNumber(out, *value.As<std::int64_t>());
        break;
    case Value::Kind::Float:
        out += 'd';
        // Widened so that 0.5 gives d0.5 from either floating kind.
        AppendNumber(out, static_cast<double>(*value.As<float>()));
        break;
    case Value::Kind::Double:
        out += 'd';
        AppendNumber(out, *value.As<double>());
        break;
    case Value::Kind::String:
        out += 's';
        AppendCounted(out, *value.AsString());
        break;
    case Value::Kind::Array:
    // Containers are written by CreateString and do not reach this function from there.
    case Value::Kind::Object:
        break;
    }
}

} // namespace

// Walks the table with its own stack instead of recursion, so deep nesting does not use up the
// call stack. An object with one member a of 1 gives =o1|.1:a=i1|. The sizes are written too, so
// an empty object, an empty list and a null stay distinct.
std::string PersistableStateAsString::CreateString(const Value& table) {
    struct Item {
        // Points into the caller's table, which must stay unchanged during the walk.
        const Value* value;
        std::string path;
    };
    std::string out;
    std::vector<Item> stack;
    stack.push_back({&table, ""});
    while (!stack.empty()) {
        Item item = std::move(stack.back());
        stack.pop_back();
        out += item.path;
        out += '=';
        if (const Hashtable* object = item.value->AsObject()) {
            out += 'o';
            AppendNumber(out, object->size());
            out += '|';
            // Pushed last to first, so members come out in the table's order.
            for (auto it = object->end(); it != object->begin();) {
                --it;
                std::string path = item.path;
                path += '.';
                AppendCounted(path, it->first);
                stack.push_back({&it->second, std::move(path)});
            }
        } else if (const ArrayList* list = item.value->AsArray()) {
            out += 'a';
            AppendNumber(out, list->size());
            out += '|';
            // Pushed in reverse so that element 0 is popped first; the test comes before the
            // decrement takes effect, so the unsigned index ends the loop cleanly at 0.
            for (std::size_t i = list->size(); i-- > 0;) {
                std::string path = item.path;
                path += '[';
                AppendNumber(path, i);
                path += ']';
                stack.push_back({&(*list)[i], std::move(path)});
            }
        } else {
            AppendLeaf(out, *item.value);
            out += '|';
        }
    }
    return out;
}

DirtyTrackingUsingMd5::DirtyTrackingUsingMd5(std::shared_ptr<IPersistableStateAsString> asString)
    : asString_(std::move(asString)) {}

void DirtyTrackingUsingMd5::RecalculateState(const std::string& name, const Value& table) {
    const std::string text = asString_->CreateString(table);
    bytesHashed_ += text.size();
    const System::Digest::Bytes digest = System::Digest::Md5(text);
    std::array<std::uint8_t, 16> checksum{};
    std::copy_n(digest.begin(), std::min(digest.size(), checksum.size()), checksum.begin());
    auto [entry, added] = entries_.try_emplace(name);
    // A new name starts dirty, and the flag stays set until MarkSaved: data changed from A to B
    // and back to A without a save is still dirty.
    entry->second.dirty = added || entry->second.dirty || entry->second.checksum != checksum;
    entry->second.checksum = checksum;
}

// Clears only the flag and keeps the checksum as the base for the next comparison. An unknown name
// is ignored, whereas IsDirty throws for one.
void DirtyTrackingUsingMd5::MarkSaved(const std::string& name) {
    if (auto found = entries_.find(name); found != entries_.end()) found->second.dirty = false;
}

bool DirtyTrackingUsingMd5::IsDirty(const std::string& name) const {
    auto found = entries_.find(name);
    if (found == entries_.end())
        throw System::KeyNotFoundException("No checksum was calculated for the settings provider " + name);
    return found->second.dirty;
}

} // namespace Korvane
