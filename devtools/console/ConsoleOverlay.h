#pragma once

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Forward.h"
#include "platform/engine/ui/Forward.h"

#include <memory>
#include <string>
#include <vector>

class KeyboardInputLine;

namespace KorvaneModules::TouchConsolePro {

class DevelopmentConsole;

// The console in the game window: F1 opens and closes it. While open it takes the typed text
// (Return runs the line, Tab completes the word under the end, Up and Down recall earlier lines,
// Escape closes), shows the completions, what the commands printed and the commands by context.
// It sits over every screen; the game is dimmed and its input blocked by the console's hooks.
class ConsoleOverlay final : public Engine::ScriptBehaviour {
public:
    static constexpr const char* ObjectName = "DevelopmentConsole";
    static constexpr int SortingOrder = 32100;
    static constexpr int OutputRows = 14;

    ConsoleOverlay() = default;
    ConsoleOverlay(const ConsoleOverlay& other) : ScriptBehaviour(other), console(other.console) {}

    // On an object of its own that outlives scene loads.
    static ConsoleOverlay* Create(std::shared_ptr<DevelopmentConsole> console);

    std::shared_ptr<DevelopmentConsole> console;

    // What the overlay shows, for tests and tools.
    const std::string& Line() const { return line_; }
    const std::vector<std::string>& Candidates() const { return candidates_; }
    std::string CommandListText() const;
    std::vector<std::string> OutputTexts() const;
    bool IsShown() const;

protected:
    void Update() override;

private:
    void Build();
    void Layout();
    void Refresh();
    void Hide();
    void OpenKeyboard(const std::string& text);
    void SetLine(const std::string& text);

    Engine::GameObject* panel_ = nullptr;
    Engine::UI::Text* title_ = nullptr;
    Engine::GameObject* inputRow_ = nullptr;
    Engine::UI::Text* prompt_ = nullptr;
    Engine::UI::Text* input_ = nullptr;
    KeyboardInputLine* inputLine_ = nullptr;
    Engine::UI::Text* completions_ = nullptr;
    std::vector<Engine::UI::Text*> outputRows_;
    Engine::UI::Text* commands_ = nullptr;
    std::shared_ptr<Engine::UI::TouchScreenKeyboard> keyboard_;
    std::string line_;
    std::vector<std::string> candidates_;
    std::string completionError_;
    std::size_t recalled_ = 0;
    std::size_t rowCharacters_ = 80;
};

} // namespace KorvaneModules::TouchConsolePro
