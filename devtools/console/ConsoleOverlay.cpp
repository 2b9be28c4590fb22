/*
 * Draws the console and turns each frame's keyboard state into calls on DevelopmentConsole. Update
 * drives everything: it builds the widgets on its first run with a console, follows the console's
 * open state, handles submit, completion and history keys, and ends in Refresh, which lays out the
 * widgets and refills their texts. The typed text lives in the touch keyboard, and line_ mirrors
 * it, so code that changes the line goes through SetLine or OpenKeyboard to keep the two equal.
 * The console decides whether it is open; the panel only follows.
 */
#include "devtools/console/ConsoleOverlay.h"

#include "devtools/console/DevelopmentConsole.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/loop/Input.h"
#include "platform/engine/loop/KeyCode.h"
#include "platform/engine/loop/Screen.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/TouchScreenKeyboard.h"
#include "ui/keyboard/KeyboardHandler.h"

#include <algorithm>

namespace KorvaneModules::TouchConsolePro {

namespace UI = Engine::UI;
using Engine::Input;
using Engine::KeyCode;
using KorvaneLogging::Level;

namespace {

UI::Text* AddText(Engine::GameObject& parent, const char* name, Engine::Color color) {
    Engine::GameObject* child = Engine::GameObject::Create(name, parent.transform());
    auto* rect = UI::RectTransform::Of(child);
    // Anchors and pivot all sit at the parent's top-left corner, which is what lets Place treat
    // position and size as plain pixels.
    rect->SetAnchorMin({0.0f, 1.0f});
    rect->SetAnchorMax({0.0f, 1.0f});
    rect->SetPivot({0.0f, 1.0f});
    auto* text = child->AddComponent<UI::Text>();
    text->SetRaycastTarget(false);
    text->SetSupportRichText(false); // typed and logged text is shown as it is
    text->SetColor(color);
    text->SetAlignment(UI::TextAnchor::UpperLeft);
    text->SetHorizontalOverflow(UI::HorizontalWrapMode::Wrap);
    text->SetVerticalOverflow(UI::VerticalWrapMode::Truncate);
    return text;
}

// A container over the whole screen, so its children place themselves from the screen's top left.
Engine::GameObject* FullScreenChild(Engine::GameObject& parent, const char* name) {
    Engine::GameObject* child = Engine::GameObject::Create(name, parent.transform());
    auto* rect = UI::RectTransform::Of(child);
    rect->SetAnchorMin({0.0f, 0.0f});
    rect->SetAnchorMax({1.0f, 1.0f});
    rect->SetOffsetMin({0.0f, 0.0f});
    rect->SetOffsetMax({0.0f, 0.0f});
    return child;
}

// Top-left corner in pixels from the screen's top left.
void Place(UI::Graphic* graphic, float x, float y, float width, float height) {
    auto* rect = UI::RectTransform::Of(graphic->gameObject());
    // The UI's y axis points up, so a distance down from the top is stored as a negative y.
    rect->SetAnchoredPosition({x, -y});
    rect->SetSizeDelta({width, height});
}

// A printed text as the rows it takes: each of its lines wrapped at the last blank that fits (or cut
// where a word is longer than a row), so nothing runs past the screen's edge.
std::vector<std::string> Rows(const std::string& text, std::size_t characters) {
    std::vector<std::string> rows;
    std::size_t start = 0;
    // The body runs at least once, so an empty text still takes one blank row, and a text ending
    // in a line break gets a blank row after it: "a\n" gives "a" and "".
    do {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        std::string line = text.substr(start, end - start);
        while (Engine::UI::Text::CodePointCount(line) > static_cast<int>(characters)) {
            // The byte where the row's last whole code point ends.
            std::size_t cut = 0;
            // Bytes of the form 10xxxxxx continue a UTF-8 character, so the inner loop steps over
            // them and a cut never lands inside one.
            for (std::size_t n = 0; cut < line.size() && n < characters; ++n)
                do
                    ++cut;
                while (cut < line.size() && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80);
            // The search includes the byte at cut, since a blank there means the row before it is
            // exactly full: with 5 characters, "hello world" splits at 5 into "hello" and "world".
            // A blank at 0 is ignored because it would give an empty row.
            const std::size_t blank = line.rfind(' ', cut);
            const std::size_t at = blank != std::string::npos && blank > 0 ? blank : cut;
            rows.push_back(line.substr(0, at));
            // The blank at the break is dropped so that the next row doesn't start with it; a cut
            // inside a word drops nothing.
            line.erase(0, at < line.size() && line[at] == ' ' ? at + 1 : at);
        }
        rows.push_back(line);
        start = end + 1;
    } while (start <= text.size());
    return rows;
}

Engine::Color ColorOf(Level level) {
    if (level >= Level::Error) return {1.0f, 0.4f, 0.4f, 1.0f};
    if (level == Level::Warning) return Engine::Color::yellow;
    return {0.85f, 0.85f, 0.85f, 1.0f};
}

} // namespace

// The console is assigned after the component is added; Update does nothing until the pointer is
// set.
ConsoleOverlay* ConsoleOverlay::Create(std::shared_ptr<DevelopmentConsole> console) {
    Engine::GameObject* object = Engine::GameObject::Create(ObjectName);
    Engine::Object::DontDestroyOnLoad(object);
    auto* overlay = object->AddComponent<ConsoleOverlay>();
    overlay->console = std::move(console);
    return overlay;
}

bool ConsoleOverlay::IsShown() const {
    return panel_ != nullptr && panel_->activeSelf();
}

// Called once, from the first Update that has a console; the other private methods use the widget
// pointers set here without checking them.
void ConsoleOverlay::Build() {
    auto* canvas = gameObject()->GetComponent<UI::Canvas>();
    if (canvas == nullptr) canvas = gameObject()->AddComponent<UI::Canvas>();
    canvas->SetRenderMode(UI::RenderMode::ScreenSpaceOverlay);
    canvas->SetSortingOrder(SortingOrder);
    panel_ = FullScreenChild(*gameObject(), "Panel");
    title_ = AddText(*panel_, "Title", {0.6f, 0.8f, 1.0f, 1.0f});
    title_->SetText("Developer console: Return runs, Tab completes, Up recalls, F1 or Escape closes");
    inputRow_ = FullScreenChild(*panel_, "Input");
    prompt_ = AddText(*inputRow_, "Prompt", Engine::Color::white);
    prompt_->SetText(">");
    prompt_->SetFontStyle(UI::FontStyle::Bold);
    input_ = AddText(*inputRow_, "Line", Engine::Color::white);
    input_->SetHorizontalOverflow(UI::HorizontalWrapMode::Overflow);
    // This class never sets the text of input_ itself; the row and its label are handed to this
    // component instead.
    inputLine_ = panel_->AddComponent<KeyboardInputLine>();
    inputLine_->line = inputRow_;
    inputLine_->label = input_;
    inputLine_->placeholder = "type a command";
    completions_ = AddText(*panel_, "Completions", Engine::Color::yellow);
    for (int i = 0; i < OutputRows; ++i)
        outputRows_.push_back(AddText(*panel_, "Output", Engine::Color::white));
    commands_ = AddText(*panel_, "Commands", {0.7f, 0.9f, 0.7f, 1.0f});
    // Starting inactive makes Update see the first opening as a change, so it opens the keyboard
    // then.
    panel_->SetActive(false);
}

// Runs on every Refresh, so a changed screen size takes effect in the next frame. At a width of
// 900, large is 30, small 20, margin 15 and inner 870; the input row then starts at y = 15 + 54 +
// 7.5 = 76.5.
void ConsoleOverlay::Layout() {
    const float width = static_cast<float>(Engine::Screen::width());
    const float height = static_cast<float>(Engine::Screen::height());
    const int large = std::max(12, static_cast<int>(width / 30.0f));
    const int small = std::max(10, static_cast<int>(width / 45.0f));
    const float margin = std::max(6.0f, width / 60.0f);
    const float inner = width - 2 * margin;
    const float rowLarge = static_cast<float>(large) * 1.4f;
    const float rowSmall = static_cast<float>(small) * 1.35f;
    float y = margin;
    title_->SetFontSize(small);
    Place(title_, margin, y, inner, rowSmall * 2);
    y += rowSmall * 2 + margin / 2;
    prompt_->SetFontSize(large);
    input_->SetFontSize(large);
    Place(prompt_, margin, y, static_cast<float>(large), rowLarge);
    Place(input_, margin + static_cast<float>(large) * 1.2f, y, inner - static_cast<float>(large) * 1.2f,
          rowLarge);
    y += rowLarge + margin / 2;
    // Estimates how many characters fit in a row by taking 0.6 of the font size per character: 870
    // / (20 * 0.6) gives 72. The minimum of 10 keeps Rows advancing and the subtraction in Refresh
    // above zero.
    rowCharacters_ = static_cast<std::size_t>(std::max(10.0f, inner / (static_cast<float>(small) * 0.6f)));
    completions_->SetFontSize(small);
    Place(completions_, margin, y, inner, rowSmall * 3);
    y += rowSmall * 3 + margin / 2;
    for (UI::Text* row : outputRows_) {
        row->SetFontSize(small);
        Place(row, margin, y, inner, rowSmall);
        y += rowSmall;
    }
    y += margin;
    commands_->SetFontSize(small);
    // The command list takes the height that is left, which would be negative on a short screen
    // without the clamp.
    Place(commands_, margin, y, inner, std::max(0.0f, height - y - margin));
}

// Replaces the keyboard object, so text still needed from the old one must be read before this
// call.
void ConsoleOverlay::OpenKeyboard(const std::string& text) {
    keyboard_ =
        UI::TouchScreenKeyboard::Open(text, UI::TouchScreenKeyboard::KeyboardType::Default, false, false);
    UI::TouchScreenKeyboard::SetHideInput(false);
    line_ = text;
}

void ConsoleOverlay::SetLine(const std::string& text) {
    if (keyboard_) keyboard_->SetText(text);
    line_ = text;
}

// Only takes the panel and keyboard down; the console's own state is left alone, so callers close
// it first or have found it closed.
void ConsoleOverlay::Hide() {
    if (!panel_->activeSelf()) return;
    panel_->SetActive(false);
    if (keyboard_ && keyboard_->active()) keyboard_->SetActive(false);
    keyboard_.reset();
}

void ConsoleOverlay::Update() {
    if (!console) return;
    if (panel_ == nullptr) Build();
    if (Input::GetKeyDown(KeyCode::F1)) console->Toggle();
    if (!console->IsOpen()) {
        Hide();
        return;
    }
    if (!panel_->activeSelf()) {
        panel_->SetActive(true);
        // An index equal to the history size stands for the fresh line below the newest entry, so
        // the first Up recalls that entry.
        recalled_ = console->History().size();
        OpenKeyboard("");
    }
    // The keyboard has already taken this frame's typing.
    switch (keyboard_->status()) {
    case UI::TouchScreenKeyboard::Status::Canceled:
        console->Close();
        Hide();
        return;
    case UI::TouchScreenKeyboard::Status::Done: {
        const std::string typed = keyboard_->text();
        // Return ends the typing (as a key or as typed text, whichever arrives first); closed by a
        // click instead, the console keeps the line.
        const bool submitted = !Input::GetMouseButtonDown(0) && Input::touchCount() == 0;
        // The new keyboard is opened before the command runs, with the submitted text already
        // copied. If the command closes the console, Hide below shuts this keyboard again.
        OpenKeyboard(submitted ? "" : typed);
        if (submitted) {
            console->Submit(typed);
            // Submit may have added an entry, so the index moves back to the end.
            recalled_ = console->History().size();
            if (!console->IsOpen()) {
                Hide();
                return;
            }
        }
        break;
    }
    // line_ still holds the text of the previous frame here, so the reopened keyboard continues
    // with it.
    default:
        // Another keyboard was opened over the console's.
        if (UI::TouchScreenKeyboard::current() != keyboard_) OpenKeyboard(line_);
        break;
    }
    line_ = keyboard_->text();
    // Tab completes; a window may also type it as text.
    if (line_.find('\t') != std::string::npos) {
        // The tab is removed before completing; otherwise it would count as part of the last word
        // and no option would match.
        line_.erase(std::remove(line_.begin(), line_.end(), '\t'), line_.end());
        SetLine(line_);
    }
    if (Input::GetKeyDown(KeyCode::Tab)) SetLine(console->Complete(line_).line);
    const auto& history = console->History();
    // With history a, b the index starts at 2: Up shows b (1), then a (0); Down shows b (1), then
    // an empty line (2). A further Down does nothing, so a line being typed isn't cleared by it.
    if (Input::GetKeyDown(KeyCode::UpArrow) && recalled_ > 0) SetLine(history[--recalled_]);
    if (Input::GetKeyDown(KeyCode::DownArrow) && recalled_ < history.size())
        SetLine(++recalled_ < history.size() ? history[recalled_] : std::string());
    Refresh();
}

void ConsoleOverlay::Refresh() {
    Layout();
    // Errors are not reported from here: this runs every frame while the console is open, and a
    // failing option source would fill the output and the log. The error is shown in the
    // completions row instead.
    const auto completion = console->Complete(line_, false);
    candidates_ = completion.candidates;
    completionError_ = completion.error.value_or("");
    std::string shown;
    if (completion.error) {
        shown = "! " + *completion.error;
    } else {
        for (const std::string& candidate : candidates_)
            shown += (shown.empty() ? "" : "   ") + candidate;
    }
    // Caps the text at about three rows: with 72 characters a row, anything longer than 216
    // becomes its first 213 plus the dots.
    completions_->SetText(shown.size() > rowCharacters_ * 3 ? shown.substr(0, rowCharacters_ * 3 - 3) + "..."
                                                            : shown);
    completions_->SetColor(completion.error ? Engine::Color{1.0f, 0.4f, 0.4f, 1.0f} : Engine::Color::yellow);

    // The newest rows that fit, each line's rows in its colour.
    const auto output = console->Output();
    std::vector<std::pair<std::string, Level>> rows;
    // Walks from the newest line back, and through each line's rows from last to first, until the
    // widgets are used up; the reversal below restores reading order. A long line at the top may
    // therefore show only its last rows.
    for (auto line = output.rbegin(); line != output.rend() && rows.size() < outputRows_.size(); ++line) {
        auto wrapped = Rows(line->text, rowCharacters_);
        for (auto row = wrapped.rbegin(); row != wrapped.rend() && rows.size() < outputRows_.size(); ++row)
            rows.emplace_back(std::move(*row), line->level);
    }
    std::reverse(rows.begin(), rows.end());
    for (std::size_t i = 0; i < outputRows_.size(); ++i) {
        // Rows left over are cleared so that they don't keep the text of an earlier frame.
        outputRows_[i]->SetText(i < rows.size() ? rows[i].first : std::string());
        if (i < rows.size()) outputRows_[i]->SetColor(ColorOf(rows[i].second));
    }
    commands_->SetText(CommandListText());
}

std::string ConsoleOverlay::CommandListText() const {
    if (!console) return {};
    const auto words = DevelopmentConsole::SplitLine(line_);
    std::string text;
    for (const auto& group : console->CommandsByContext()) {
        const bool chosen = !words.empty() && group.context == words[0];
        // An empty line lists every context. A first word still being typed keeps the contexts
        // that begin with it; once a blank or a second word follows, only an exact match stays.
        // With Board and Boat, "Bo" lists both briefly and "Board" lists Board with descriptions.
        if (!words.empty() && !chosen &&
            !(words.size() == 1 && line_.back() != ' ' && group.context.rfind(words[0], 0) == 0))
            continue;
        text += group.context + ":";
        for (const auto& command : group.commands) {
            text += chosen
                        ? "\n  " + DevelopmentConsole::Signature(command) +
                              (command.commandDescription.empty() ? "" : " - " + command.commandDescription)
                        : " " + DevelopmentConsole::Signature(command);
        }
        text += "\n";
    }
    return text;
}

std::vector<std::string> ConsoleOverlay::OutputTexts() const {
    std::vector<std::string> texts;
    // Blank rows are skipped, whether unused or printed empty, so indexes here need not match the
    // row widgets.
    for (const UI::Text* row : outputRows_)
        if (!row->text().empty()) texts.push_back(row->text());
    return texts;
}

} // namespace KorvaneModules::TouchConsolePro
