/*
 * Keeps the last text set in one process-wide state, not one per engine context, and passes each
 * new text to the sink if there is one.
 */
#include "platform/engine/loop/Clipboard.h"

namespace Engine {

namespace {

struct ClipboardState {
    std::string text;
    std::function<void(const std::string&)> sink;
};

ClipboardState& ClipboardData() {
    static ClipboardState state;
    return state;
}

} // namespace

void Clipboard::SetText(const std::string& text) {
    ClipboardData().text = text;
    // The text is stored even without a sink.
    if (ClipboardData().sink) ClipboardData().sink(text);
}

const std::string& Clipboard::GetText() {
    return ClipboardData().text;
}

void Clipboard::SetSink(std::function<void(const std::string&)> sink) {
    ClipboardData().sink = std::move(sink);
}

} // namespace Engine
