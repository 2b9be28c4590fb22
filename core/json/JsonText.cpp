#include "core/json/JsonText.h"

#include "core/json/JsonTextCommon.h"

#include <atomic>

// The reader lives in JsonTextReader.cpp and the writer in JsonTextWriter.cpp; here is what they
// share about threads.
namespace KorvaneModules::JSON {

namespace {

std::atomic<int> g_mainThreadId{-1};
std::atomic<std::size_t> g_sharedUses{0};

} // namespace

bool TextDetail::IsMainThread() {
    int main = g_mainThreadId.load(std::memory_order_relaxed);
    return main != -1 && main == JsonText::CurrentThreadId();
}

void TextDetail::CountSharedUse() {
    g_sharedUses.fetch_add(1, std::memory_order_relaxed);
}

void JsonText::SetMainThreadId(int threadId) {
    g_mainThreadId.store(threadId, std::memory_order_relaxed);
}
int JsonText::MainThreadId() {
    return g_mainThreadId.load(std::memory_order_relaxed);
}

int JsonText::CurrentThreadId() {
    static std::atomic<int> next{1};
    thread_local int id = next.fetch_add(1, std::memory_order_relaxed);
    return id;
}

std::size_t JsonText::SharedBufferUses() {
    return g_sharedUses.load(std::memory_order_relaxed);
}

} // namespace KorvaneModules::JSON
