#include "platform/engine/loop/Clipboard.h"

namespace Engine {

namespace {

struct ClipboardState {
    std::string text;
    std::function<void(const std::string&)> sink;
};

ClipboardState& State() {
    static ClipboardState state;
    return state;
}

} // namespace

void Clipboard::SetText(const std::string& text) {
    State().text = text;
    if (State().sink) State().sink(text);
}

const std::string& Clipboard::GetText() {
    return State().text;
}

void Clipboard::SetSink(std::function<void(const std::string&)> sink) {
    State().sink = std::move(sink);
}

} // namespace Engine
