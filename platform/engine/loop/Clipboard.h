#pragma once

#include <functional>
#include <string>

namespace Engine {

// The system clipboard. Headless it is kept in memory; a window backend forwards every text to
// the desktop's clipboard through its sink.
class Clipboard {
public:
    static void SetText(const std::string& text);
    static const std::string& GetText();
    // Called with every text set from now on; an empty sink clears it.
    static void SetSink(std::function<void(const std::string&)> sink);
};

} // namespace Engine
