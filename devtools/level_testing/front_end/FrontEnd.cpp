/*
 * Shows a full-screen level picker and hands the picked level asset back to a routine that waits
 * for it. The main view passes the level database and recorder to the front end, then waits on
 * SelectLevel, which yields until a click ends in Choose. Between those points the draw pass does
 * the work, showing either a page of levels or the one level whose number was typed. The waiting
 * flag, the shared result, the page index and the search text carry the state from one draw to the
 * next. Levels are indexed from zero inside and numbered from one on screen.
 */
#include "devtools/level_testing/front_end/FrontEnd.h"

#include "board/engine/level_data/LevelAsset.h"
#include "board/engine/recorder/LevelRecorder.h"
#include "devtools/fps_overlay/FPSOverlay.h"
#include "levels/asset_databases/LevelAssetDatabases.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/imgui/GUI.h"
#include "platform/engine/loop/Application.h"
#include "platform/engine/loop/Clipboard.h"
#include "platform/engine/loop/Screen.h"

#include <algorithm>
#include <charconv>

namespace BoardEngineLevelTesting {
namespace {

using Engine::GUI;
using Engine::Rect;

float W() {
    return static_cast<float>(Engine::Screen::width());
}
float H() {
    return static_cast<float>(Engine::Screen::height());
}

} // namespace

void BoardEngineLevelTestingIMGUIFrontEnd::Initialize(
    std::shared_ptr<KorvaneModules::LevelAssetDatabases::ILevelAssetDatabase> levelDatabase,
    std::shared_ptr<BoardEngine::ILevelRecorder> levelRecorder) {
    levels_ = std::move(levelDatabase);
    levelRecorder_ = std::move(levelRecorder);
}

// Opens the list on the page of the last chosen level. Nothing here clears the search text, so one
// left from an earlier pick still shows its single level instead of the page.
Fibers::Routine BoardEngineLevelTestingIMGUIFrontEnd::SelectLevel(std::shared_ptr<LevelAssetResult> result) {
    resultToSet_ = result;
    waitingForSelection_ = true;
    pageIndex_ = FindPage();
    while (waitingForSelection_)
        co_yield nullptr;
}

// With 20 levels per page, a last index of 45 gives page 2. The cap keeps an index beyond the
// current database from opening a page past the end, and anything below 1 goes to the first page.
std::int32_t BoardEngineLevelTestingIMGUIFrontEnd::FindPage() const {
    if (lastLevelIndex < 1) return 0;
    return std::min(lastLevelIndex / levelsPerPage, MaxPages());
}

// Without a database the count is zero, so the list draws no level buttons and every search is
// rejected.
std::int32_t BoardEngineLevelTestingIMGUIFrontEnd::NumLevels() const {
    return levels_ ? levels_->NumAvailable() : 0;
}

void BoardEngineLevelTestingIMGUIFrontEnd::Start() {
    auto& overlay = BoardEngine::FPSOverlay::FPSOverlay::Instance();
    overlay.SetVisible(showFPS);
    overlay.SetInfoText(Engine::Application::version());
}

void BoardEngineLevelTestingIMGUIFrontEnd::DrawGUI() {
    const float w = W();
    const float h = H();
    // This changes the shared skin, not a copy, so buttons drawn without a style of their own take
    // this size, here and in other drawers using the skin. A height of 1080 gives 54; below 300
    // the floor of 15 holds.
    GUI::skin().button.fontSize = static_cast<int>(std::max(15.0f, 0.05f * h));
    GUI::DrawRect({0, 0, w, h}, Engine::Color(0.3f, 0.3f, 0.3f, 0.8f));
    // Past this check the result is set, which Choose relies on when it writes through it.
    if (!waitingForSelection_ || !resultToSet_) {
        // Nothing acts on it: a corner mark that the list is closed.
        const float a = 0.1f * h;
        GUI::Button({w - a - 0.1f * a, 0.1f * a, a, a}, "X");
        return;
    }
    if (GUI::Button({15, 15, 0.1f * h, 0.05f * h}, "FPS")) {
        auto& overlay = BoardEngine::FPSOverlay::FPSOverlay::Instance();
        overlay.Toggle();
        // Read back from the overlay rather than flipped, so the field keeps the state the overlay
        // really has.
        showFPS = overlay.Visible();
    }
    const bool wasEnabled = GUI::enabled();
    std::optional<std::string> recording;
    if (levelRecorder_) recording = levelRecorder_->GetLastRecording(false);
    const bool hasRecording = recording && !recording->empty();
    // The button stays visible but greyed out when there is nothing to copy. The enabled state is
    // global to the GUI, so it is put back right after the button.
    GUI::SetEnabled(wasEnabled && hasRecording);
    if (GUI::Button({w - 0.5f * h - 15, h - 0.07f * h - 15, 0.5f * h, 0.07f * h}, "Copy last recording") &&
        hasRecording) {
        Engine::Clipboard::SetText(*recording);
    }
    GUI::SetEnabled(wasEnabled);

    // The middle 60 percent of the screen each way. On 1000 by 1000 it starts at 200, 200 and is
    // 600 wide and high; the strips at its sides hold the page buttons, and the search rows, 40
    // high each, lie above it at 40 and 80.
    const Rect area(0.2f * w, 0.2f * h, w - 0.4f * w, h - 0.4f * h);
    // Must run before the check below: it may edit or clear the search text, and the same draw
    // then picks between the list and the single result.
    DrawLevelNumberRange(area.x, area.width, area.height / 15.0f);
    if (!search_.empty()) {
        // A search shows its one level: there are no pages to turn.
        DrawSearchButton(area.x, area.width);
        return;
    }
    DrawLevelButtons(area.x, area.y, area.width, area.height);
    DrawPageButton("<", -1, 0, 0.2f * h, 0.2f * w, h - 0.4f * h);
    DrawPageButton(">", +1, w - 0.2f * w, 0.2f * h, 0.2f * w, h - 0.4f * h);
}

void BoardEngineLevelTestingIMGUIFrontEnd::DrawLevelNumberRange(float x, float width, float rowHeight) {
    // The rows are lower than the screen-sized font: each text is fitted to its row.
    // The field says what it takes: a label on its left, on the same row.
    const float labelWidth = 0.4f * width;
    const Rect caption(x, rowHeight, labelWidth, rowHeight);
    const std::string what = "Level number";
    GUI::Label(caption, what, FitToRect(GUI::skin().label, what, caption));
    const Rect field(x + labelWidth, rowHeight, width - labelWidth, rowHeight);
    // The font is fitted to the text plus one more digit, leaving room for the next character
    // typed.
    search_ = GUI::TextField(field, search_, FitToRect(GUI::skin().textField, search_ + "0", field));
    const Rect below(x, 2 * rowHeight, width, rowHeight);
    if (search_.empty()) {
        // With 20 levels per page, page index 2 reads "41 - 60".
        const std::string range = std::to_string(pageIndex_ * levelsPerPage + 1) + " - " +
                                  std::to_string(pageIndex_ * levelsPerPage + levelsPerPage);
        GUI::Label(below, range, FitToRect(GUI::skin().label, range, below));
    } else {
        const std::string clear = "Clear level number search";
        if (GUI::Button(below, clear, FitToRect(GUI::skin().button, clear, below))) search_.clear();
    }
}

// Lays the page out in two columns, filled top to bottom, the left one first. Each visible level
// is loaded on every draw to get its name, so the page size also bounds the loads per draw.
void BoardEngineLevelTestingIMGUIFrontEnd::DrawLevelButtons(float x, float y, float width, float height) {
    const float b = 0.4f * width;
    const float buttonHeight = height / levelsPerColumn - 0.02f * height;
    const float step = buttonHeight + 0.02f * height;
    // Works out to x plus 0.05 of the width. The columns then span 0.05 to 0.45 and 0.55 to 0.95
    // of it, with equal margins outside.
    const float firstColumn = x + 0.5f * width - b - 0.05f * width;
    const std::int32_t first = pageIndex_ * levelsPerPage;
    const std::int32_t count = NumLevels();
    for (std::int32_t i = first; i < first + levelsPerPage && i < count; ++i) {
        const std::int32_t slot = i - first;
        const float bx = firstColumn + (slot < levelsPerColumn ? 0.0f : 0.5f * width);
        const float by = y + step * static_cast<float>(slot % levelsPerColumn);
        auto asset = LoadLevel(i);
        // The slot comes from the index, so a level that fails to load leaves a gap and the others
        // keep their places.
        if (!asset) continue;
        const Rect rect(bx, by, b, buttonHeight);
        const std::string label = std::to_string(i + 1) + ":" + asset->Name();
        if (GUI::Button(rect, label, FitToRect(GUI::skin().button, label, rect))) Choose(i, std::move(asset));
    }
}

void BoardEngineLevelTestingIMGUIFrontEnd::DrawSearchButton(float x, float width) {
    std::int32_t index = 0;
    const char* begin = search_.data();
    const char* end = begin + search_.size();
    // The whole text has to be a number in range: "12a", a leading space or plus sign, an
    // overflowing value and "0" all show no button. "12" leads to index 11.
    const auto [at, ec] = std::from_chars(begin, end, index);
    // A level number, as the list shows it.
    if (ec != std::errc() || at != end || index < 1 || index > NumLevels()) return;
    auto asset = LoadLevel(index - 1);
    if (!asset) return;
    const float h = H();
    const Rect rect(x, 0.5f * h, width, h / 10.0f);
    const std::string label = std::to_string(index) + ":" + asset->Name();
    if (GUI::Button(rect, label, FitToRect(GUI::skin().button, label, rect)))
        Choose(index - 1, std::move(asset));
}

void BoardEngineLevelTestingIMGUIFrontEnd::DrawPageButton(const char* label, std::int32_t direction, float x,
                                                          float y, float width, float height) {
    // MaxPages is the highest page index allowed, itself included, so a button vanishes where its
    // step would leave the range. The level buttons are drawn before this, so a turned page
    // appears on the next draw.
    const std::int32_t target = pageIndex_ + direction;
    if (target < 0 || target > MaxPages()) return;
    const float bw = 0.6f * width;
    const float bh = 0.3f * height;
    if (GUI::Button({x + (width - bw) / 2, y + (height - bh) / 2, bw, bh}, label)) pageIndex_ = target;
}

// Takes a zero-based index and gives null when the database, its entry or the asset is missing;
// the callers then draw no button.
std::shared_ptr<BoardEngine::LevelAsset> BoardEngineLevelTestingIMGUIFrontEnd::LoadLevel(std::int32_t index) {
    if (!levels_) return nullptr;
    const auto proxy = levels_->Get(index, "");
    return proxy ? proxy->LoadAsset() : nullptr;
}

void BoardEngineLevelTestingIMGUIFrontEnd::Choose(std::int32_t index,
                                                  std::shared_ptr<BoardEngine::LevelAsset> asset) {
    // The waiting routine notices the flag only when it is next resumed, and by then the result
    // below is filled in.
    waitingForSelection_ = false;
    resultToSet_->value = std::move(asset);
    lastLevelIndex = index;
}

void BoardEngineLevelTestingMainView::Awake() {
    frontEnd_ = GetComponent<BoardEngineLevelTestingIMGUIFrontEnd>();
}

void BoardEngineLevelTestingMainView::Initialize(
    KorvaneModules::LevelAssetDatabases::ILevelAssetDatabaseGetter& levelAssetDatabaseGetter,
    std::shared_ptr<BoardEngine::ILevelRecorder> levelRecorder) {
    // Covers a call that comes before Awake has looked the component up.
    if (frontEnd_ == nullptr) frontEnd_ = GetComponent<BoardEngineLevelTestingIMGUIFrontEnd>();
    if (frontEnd_ != nullptr)
        frontEnd_->Initialize(levelAssetDatabaseGetter.Get(LevelDatabaseId), std::move(levelRecorder));
}

// Without a front end this ends at once and leaves the result untouched, so a caller can't take
// the routine's end as proof that a level was picked.
Fibers::Routine
BoardEngineLevelTestingMainView::WaitForLevelSelected(std::shared_ptr<LevelAssetResult> result) {
    if (frontEnd_ == nullptr) co_return;
    co_yield frontEnd_->SelectLevel(result);
}

} // namespace BoardEngineLevelTesting
