/*
 * Defines the cheat screen's data, its row and view, and the factory that creates the view. An
 * owner obtains a CheatView, passes it a CheatViewData through Refresh, and listens for toggle
 * presses and for the wish to close. Rows and views are cloned from templates, so their copy
 * constructors decide what a clone inherits. Presses are reported by id, so labels can change
 * without touching the owner's logic.
 */
#pragma once

#include "boot/canvas_view_presentation/CanvasView.h"
#include "core/fibers/EnumeratorResult.h"
#include "core/fibers/Routine.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Forward.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Signal.h"
#include "platform/engine/ui/Forward.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Code::UI {
class ToggleButton;
}

namespace Client::Cheats {

// The written-out numbers keep an id's value when the names are reordered. A new id has to be
// added to CheatToggleIds::All as well.
enum class CheatToggleId : std::int32_t {
    ViewTutorials = 0,
    SimplifiedGameboardTutorials = 1,
    Placements = 2,
    RememberChoices = 3,
};

struct CheatToggleIds {
    // Both the list and its size are kept by hand. If the size grows without a new entry, the code
    // still compiles and the last element becomes 0, which is ViewTutorials.
    static constexpr std::array<CheatToggleId, 4> All = {
        CheatToggleId::ViewTutorials, CheatToggleId::SimplifiedGameboardTutorials, CheatToggleId::Placements,
        CheatToggleId::RememberChoices};
};

struct CheatToggleData {
    // The default is a real toggle, not a "none" value, so data whose Id was never set passes for
    // ViewTutorials.
    CheatToggleId Id = CheatToggleId::ViewTutorials;
    std::string Label;
    bool IsEnabled = false;
};

struct CheatViewData {
    // One row each, in display order.
    std::vector<CheatToggleData> Toggles;
};

// One cheat: its label and its switch. It reports each press once, however often refreshed.
class CheatToggleRow final : public Engine::ScriptBehaviour {
public:
    CheatToggleRow() = default;
    // Makes the clones. The id falls back to its default, and the signal and subscription start
    // out fresh, so a clone has none of its source's listeners and reports no press until its
    // first Refresh.
    CheatToggleRow(const CheatToggleRow& other)
        : Engine::ScriptBehaviour(other), label(other.label), toggleButton(other.toggleButton) {}

    // Template settings.
    Engine::Ref<Engine::UI::Text> label;
    Engine::Ref<Code::UI::ToggleButton> toggleButton;

    void Refresh(const CheatToggleData& data);
    CheatToggleId ToggleId() const { return toggleId_; }
    Engine::Signal<CheatToggleId>& Clicked() { return clicked_; }

private:
    CheatToggleId toggleId_ = CheatToggleId::ViewTutorials;
    Engine::Signal<CheatToggleId> clicked_;
    // Declared after clicked_, so it is destroyed before the signal that its handler raises.
    Engine::Subscription toggleClicked_;
};

// The screen as its owner sees it: data goes in through Refresh and presses come out as signals,
// with no access to rows or templates.
class ICheatView {
public:
    virtual ~ICheatView() = default;
    virtual void Refresh(const CheatViewData& viewData) = 0;
    virtual Engine::Signal<CheatToggleId>& ToggleClicked() = 0;
    virtual Engine::Signal<>& CloseViewTriggered() = 0;
};

// A developer screen listing switchable cheats. It shows what its data says and reports presses;
// its owner keeps the cheat states and refreshes it.
class CheatView final : public KorvaneModules::CanvasViewPresentation::CanvasView, public ICheatView {
public:
    static constexpr const char* TemplatePath = "Cheats/CheatView";
    static constexpr const char* RowTemplatePath = "Cheats/CheatToggleRow";

    CheatView() = default;
    // Leaves rows, subscriptions and signals out, so a clone builds its own rows on its first
    // Refresh instead of destroying those of its source.
    CheatView(const CheatView& other)
        : CanvasView(other), toggleRowTemplate(other.toggleRowTemplate),
          toggleRowContainer(other.toggleRowContainer) {}

    // Template settings.
    Engine::Ref<CheatToggleRow> toggleRowTemplate;
    Engine::Ref<Engine::Transform> toggleRowContainer;

    void Refresh(const CheatViewData& viewData) override;
    Engine::Signal<CheatToggleId>& ToggleClicked() override { return toggleClicked_; }
    Engine::Signal<>& CloseViewTriggered() override { return closeViewTriggered_; }
    // Bound to the close button.
    void OnCloseClicked() { closeViewTriggered_.Raise(); }
    // In the order of the last refreshed toggles. A Ref gives null once its row has been
    // destroyed, so test it before use.
    const std::vector<Engine::Ref<CheatToggleRow>>& SpawnedRows() const { return spawnedRows_; }

private:
    void RebuildRows(std::size_t count);

    std::vector<Engine::Ref<CheatToggleRow>> spawnedRows_;
    // Filled and cleared together with spawnedRows_, one entry for each row at the same index.
    std::vector<Engine::Subscription> rowSubscriptions_;
    Engine::Signal<CheatToggleId> toggleClicked_;
    Engine::Signal<> closeViewTriggered_;
};

class ICheatAssets {
public:
    virtual ~ICheatAssets() = default;
    // The view is a component of its game object, which owns it; the caller must not delete the
    // pointer.
    virtual CheatView* CreateCheatView() = 0;
    // The view is in result->value only after the routine has finished, so result must not be null
    // and should not be read earlier.
    virtual Fibers::Routine
    CreateCheatViewAsync(std::shared_ptr<Fibers::EnumeratorResult<CheatView*>> result) = 0;
};

class CheatAssets final : public ICheatAssets {
public:
    CheatView* CreateCheatView() override;
    Fibers::Routine
    CreateCheatViewAsync(std::shared_ptr<Fibers::EnumeratorResult<CheatView*>> result) override;
};

// The view and row templates of the cheat screen; existing registrations are kept.
void RegisterCheatViewTemplates();

} // namespace Client::Cheats
