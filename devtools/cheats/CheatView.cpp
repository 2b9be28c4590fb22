/*
 * Builds the cheat screen in memory and keeps its rows in step with the data. CreateCheatView
 * registers the templates, clones the view and returns it; Refresh then clones a row for each
 * toggle and fills it in. A press travels from the toggle button to the row's signal, which adds
 * the row's id, and on to the view's ToggleClicked. No cheat state is stored here, so the owner
 * has to act on the signal and refresh the view.
 */
#include "devtools/cheats/CheatView.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Layout.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "platform/system/Exceptions.h"
#include "ui/buttons/ToggleButton.h"

namespace Client::Cheats {

void CheatToggleRow::Refresh(const CheatToggleData& data) {
    // The click handler reads this member at the moment of the press, so a reused row reports the
    // id of its latest data.
    toggleId_ = data.Id;
    if (Engine::UI::Text* text = label.get()) text->SetText(data.Label);
    Code::UI::ToggleButton* toggle = toggleButton.get();
    // A row that has lost its button still shows its label.
    if (toggle == nullptr) return;
    toggle->Initialize(data.IsEnabled);
    // Replaces the earlier subscription, so a press is reported once.
    toggleClicked_ = toggle->Clicked().Subscribe([this] { clicked_.Raise(toggleId_); });
}

void CheatView::Refresh(const CheatViewData& viewData) {
    // Rows and toggles match by position. Afterwards there is a row for each toggle, or none when
    // the row template is missing, so looping over the rows keeps the index inside Toggles.
    RebuildRows(viewData.Toggles.size());
    for (std::size_t i = 0; i < spawnedRows_.size(); ++i)
        if (CheatToggleRow* row = spawnedRows_[i].get()) row->Refresh(viewData.Toggles[i]);
}

void CheatView::RebuildRows(std::size_t count) {
    // Only the number counts. Four toggles replaced by four others keep their rows and are
    // rewritten; going from four to three destroys all four and clones three.
    if (count == spawnedRows_.size()) return;
    // Goes first, so that rows on their way out can no longer raise the view's signal.
    rowSubscriptions_.clear();
    for (const Engine::Ref<CheatToggleRow>& row : spawnedRows_) {
        if (CheatToggleRow* alive = row.get()) {
            // Hidden as well as destroyed, so the old row does not show beside the new ones even
            // if the engine removes it later.
            alive->gameObject()->SetActive(false);
            Engine::Object::Destroy(alive->gameObject());
        }
    }
    spawnedRows_.clear();
    // Without a template no row is made. The stored count stays 0, so the next Refresh with
    // toggles tries again.
    const CheatToggleRow* original = toggleRowTemplate.get();
    for (std::size_t i = 0; i < count && original != nullptr; ++i) {
        CheatToggleRow* row = Engine::Object::Instantiate(*original, toggleRowContainer.get());
        rowSubscriptions_.push_back(
            row->Clicked().Subscribe([this](CheatToggleId id) { toggleClicked_.Raise(id); }));
        spawnedRows_.emplace_back(row);
    }
}

CheatView* CheatAssets::CreateCheatView() {
    // Has to come before Instantiate, which finds the template by its path.
    RegisterCheatViewTemplates();
    Engine::GameObject* made = Engine::Object::Instantiate(CheatView::TemplatePath);
    auto* view = made->GetComponent<CheatView>();
    // Registration keeps an existing template, so this path may hold one that has no CheatView.
    // The clone is destroyed before the throw, or it would stay behind in the scene.
    if (view == nullptr) {
        Engine::Object::Destroy(made);
        throw System::ArgumentException("The Object you want to instantiate is null.");
    }
    return view;
}

Fibers::Routine
CheatAssets::CreateCheatViewAsync(std::shared_ptr<Fibers::EnumeratorResult<CheatView*>> result) {
    // Templates are built in memory: the load completes on its first poll, a frame later.
    co_yield nullptr;
    // The routine holds its own share of result, so the target outlives the wait even if the
    // caller lets go of it.
    result->value = CreateCheatView();
}

namespace {

// Anchors are fractions of the parent, and size is added to the span between them. The default
// size of 0 therefore makes the object fill that span exactly.
Engine::UI::RectTransform* Place(Engine::GameObject& object, Engine::Vector2 min, Engine::Vector2 max,
                                 Engine::Vector2 size = {0, 0}) {
    auto* rect = Engine::UI::RectTransform::Of(&object);
    rect->SetAnchorMin(min);
    rect->SetAnchorMax(max);
    rect->SetSizeDelta(size);
    return rect;
}

void BuildRow(Engine::GameObject& root) {
    // Both anchors lie on the parent's top edge, so the span is the full width and no height; the
    // size adds the 120 units of height.
    Place(root, {0, 1}, {1, 1}, {0, 120});
    root.AddComponent<Engine::UI::Image>()->SetColor(Engine::Color(0.12f, 0.12f, 0.16f));
    auto* row = root.AddComponent<CheatToggleRow>();
    Engine::GameObject* label = Engine::GameObject::Create("Label", root.transform());
    Place(*label, {0.05f, 0}, {0.7f, 1});
    auto* text = label->AddComponent<Engine::UI::Text>();
    text->SetFontSize(48);
    text->SetColor(Engine::Color(1, 1, 1));
    // Set on the template so that each clone starts with it: the row's copy constructor carries
    // over this reference and toggleButton.
    row->label = text;
    Engine::GameObject* toggle = Engine::GameObject::Create("Toggle", root.transform());
    Place(*toggle, {0.75f, 0.15f}, {0.95f, 0.85f});
    toggle->AddComponent<Engine::UI::Image>()->SetColor(Engine::Color(0.3f, 0.6f, 0.3f));
    auto* button = toggle->AddComponent<Engine::UI::Button>();
    auto* toggleButton = toggle->AddComponent<Code::UI::ToggleButton>();
    toggleButton->button = button;
    row->toggleButton = toggleButton;
}

void BuildView(Engine::GameObject& root) {
    root.AddComponent<Engine::UI::Canvas>();
    Place(root, {0, 0}, {1, 1});
    auto* view = root.AddComponent<CheatView>();
    Engine::GameObject* background = Engine::GameObject::Create("Background", root.transform());
    Place(*background, {0, 0}, {1, 1});
    background->AddComponent<Engine::UI::Image>()->SetColor(Engine::Color(0.05f, 0.05f, 0.08f, 0.9f));
    Engine::GameObject* container = Engine::GameObject::Create("Rows", root.transform());
    Place(*container, {0.05f, 0.15f}, {0.95f, 0.9f});
    auto* column = container->AddComponent<Engine::UI::VerticalLayoutGroup>();
    column->spacing = 16;
    view->toggleRowContainer = container->transform();
    // This is the row template itself, not a clone; RebuildRows copies it whenever the number of
    // rows changes.
    view->toggleRowTemplate =
        Engine::ObjectTemplates::Load(CheatView::RowTemplatePath)->GetComponent<CheatToggleRow>();
    Engine::GameObject* close = Engine::GameObject::Create("Close", root.transform());
    Place(*close, {0.3f, 0.03f}, {0.7f, 0.1f});
    close->AddComponent<Engine::UI::Image>()->SetColor(Engine::Color(0.6f, 0.2f, 0.2f));
    auto* closeButton = close->AddComponent<Engine::UI::Button>();
    // Captured as a Ref rather than a plain pointer, so the handler can find out that the view is
    // gone and do nothing.
    Engine::Ref<CheatView> owner = view;
    // The listener lives as long as the button, which lives inside the view it closes.
    closeButton->onClick()
        .AddListener([owner] {
            if (CheatView* v = owner.get()) v->OnCloseClicked();
        })
        .Detach();
}

} // namespace

void RegisterCheatViewTemplates() {
    // The row is registered ahead of the view because BuildView loads it by path.
    if (!Engine::ObjectTemplates::Contains(CheatView::RowTemplatePath))
        Engine::ObjectTemplates::Register(CheatView::RowTemplatePath, &BuildRow);
    if (!Engine::ObjectTemplates::Contains(CheatView::TemplatePath))
        Engine::ObjectTemplates::Register(CheatView::TemplatePath, &BuildView);
}

} // namespace Client::Cheats
