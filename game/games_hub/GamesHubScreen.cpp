/*
 * Gathers one record per registered game and draws the records as a scrolling list of tappable
 * rows. The gatherer reads the registry, the selection and the content state afresh on every call.
 * The view then either refreshes the rows it has or destroys them and makes new ones from the row
 * template. A tap travels from the row's button through the row's signal to the view's signal,
 * carrying the game id. The view and the tab button are themselves made from templates, at once or
 * through a routine that waits first.
 */
#include "game/games_hub/GamesHubScreen.h"

#include "core/localization/L.h"
#include "game/games_hub/ActiveGameIcon.h"
#include "game/games_hub/GameContentAvailability.h"
#include "game/games_hub/GameCoreInfo.h"
#include "game/games_hub/GameCoreInfoRegistry.h"
#include "game/games_hub/GameRegistry.h"
#include "game/games_hub/IGame.h"
#include "game/games_hub/SelectedGameProvider.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/core/ObjectTemplates.h"

#include <cmath>

namespace KorvaneModules::GamesHub {

std::string DownloadPercentText(float progress) {
    // The default rounding mode sends a half to the even neighbour: 12.5 shows 12, 37.5 shows 38.
    return std::to_string(std::lrint(static_cast<double>(progress) * 100.0)) + "%";
}

void GamesHubGameRow::Awake() {
    // The listener reads gameId_ when the tap comes, so a row can wake before its first Refresh
    // has given it an id.
    if (rowButton) click_ = rowButton->onClick().AddListener([this] { tapped_.Raise(gameId_); });
}

void GamesHubGameRow::Refresh(const GamesHubGameRowData& data) {
    gameId_ = data.GameId;
    if (iconImage) {
        iconImage->SetSprite(data.Icon);
        // Without an icon the image is switched off rather than left enabled with no sprite.
        iconImage->SetEnabled(data.Icon != nullptr);
    }
    if (nameLabel) nameLabel->SetText(data.DisplayName);
    if (levelLabel) levelLabel->SetText("Level " + std::to_string(data.CurrentLevelNumber));
    if (selectedBadge) selectedBadge->SetActive(data.IsSelected);
    if (downloadProgressLabel) {
        if (data.IsDownloading) {
            downloadProgressLabel->gameObject()->SetActive(true);
            downloadProgressLabel->SetText(DownloadPercentText(data.DownloadProgress));
        } else if (data.IsAvailable) {
            downloadProgressLabel->gameObject()->SetActive(false);
        } else {
            downloadProgressLabel->gameObject()->SetActive(true);
            downloadProgressLabel->SetText(L::Get(downloadText));
        }
    }
    // Only a game still downloading and not yet available cannot be tapped.
    if (rowButton) rowButton->SetInteractable(data.IsAvailable || !data.IsDownloading);
}

bool GamesHubView::CanUpdateInPlace(const std::vector<GamesHubGameRowData>& rows) const {
    // Ids are compared position by position, so the same games in another order, [A, B] against
    // [B, A], force a rebuild, as does a row reference that gives null.
    if (rowInstances_.size() != rows.size()) return false;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        GamesHubGameRow* row = rowInstances_[i].get();
        if (row == nullptr || !(row->GameId() == rows[i].GameId)) return false;
    }
    return true;
}

void GamesHubView::Refresh(const GamesHubViewData* viewData) {
    if (viewData == nullptr) {
        ClearRows();
        return;
    }
    if (CanUpdateInPlace(viewData->Rows)) {
        for (std::size_t i = 0; i < viewData->Rows.size(); ++i)
            rowInstances_[i]->Refresh(viewData->Rows[i]);
        return;
    }
    // The old rows go before new ones are made, so row i and record i start again from the same
    // empty list.
    ClearRows();
    for (const GamesHubGameRowData& record : viewData->Rows) {
        if (rowPrefab.empty() || !rowContainer) continue;
        Engine::GameObject* made = Engine::Object::Instantiate(rowPrefab, rowContainer.get());
        GamesHubGameRow* row = made ? made->GetComponent<GamesHubGameRow>() : nullptr;
        // A skipped record leaves fewer rows than records, so the next Refresh with the same data
        // rebuilds instead of updating in place.
        if (row == nullptr) continue;
        row->Refresh(record);
        rowSubscriptions_.push_back(
            row->Tapped().Subscribe([this](const GameId& id) { rowTapped_.Raise(id); }));
        rowInstances_.emplace_back(row);
    }
    // Only a rebuild scrolls up; an in-place update, such as a step in download progress, keeps
    // the player's position.
    ScrollToTop();
}

void GamesHubView::ClearRows() {
    // The subscriptions are dropped before the rows whose signals they listen to are destroyed.
    rowSubscriptions_.clear();
    for (const auto& row : rowInstances_)
        if (row) Engine::Object::Destroy(row->gameObject());
    rowInstances_.clear();
}

void GamesHubView::ScrollToTop() {
    // A list filled while the view is inactive is not scrolled here; OnEnable does it once the
    // view is switched on.
    if (scrollRect && isActiveAndEnabled()) scrollRect->SetVerticalNormalizedPosition(1.0f);
}

GamesHubViewData GamesHubViewDataGatherer::Get() const {
    GamesHubViewData data;
    // Read once, so that all rows are judged against the same selection.
    const GameId selected = selectedGameProvider_->Selected();
    for (const std::shared_ptr<IGame>& game : registry_->All()) {
        const bool available = contentAvailability_->IsAvailable(*game);
        const float progress = contentAvailability_->GetDownloadProgress(*game);
        GamesHubGameRowData row;
        row.GameId = game->Id();
        row.DisplayName = GameDisplayName(*game, infoRegistry_.get());
        row.Icon = game->Icon();
        row.CurrentLevelNumber = game->CurrentLevelNumber();
        row.IsSelected = game->Id() == selected;
        row.IsAvailable = available;
        // An available game is not marked as downloading, whatever the content state reports, so
        // its progress label stays hidden.
        row.IsDownloading = !available && contentAvailability_->IsDownloading(*game);
        row.DownloadProgress = progress;
        data.Rows.push_back(std::move(row));
    }
    return data;
}

namespace {

// A new instance of the template, as the component it carries; none when the template lacks it.
template <class T> std::shared_ptr<T> InstanceOf(const char* path) {
    if (!Engine::ObjectTemplates::Contains(path)) return nullptr;
    Engine::GameObject* made = Engine::Object::Instantiate(path);
    T* component = made ? made->GetComponent<T>() : nullptr;
    return component ? Engine::Ref<T>(component).lock() : nullptr;
}

} // namespace

std::shared_ptr<GamesHubView> GamesHubAssets::CreateGamesHubView() {
    return InstanceOf<GamesHubView>(ViewPath);
}

Fibers::Routine GamesHubAssets::CreateGamesHubViewAsync(
    std::shared_ptr<Fibers::EnumeratorResult<std::shared_ptr<GamesHubView>>> result) {
    // Templates are built in place; the frame's wait keeps the caller's order of events.
    co_yield nullptr;
    // The instance may be null, so the caller has to check the value after the wait; with no
    // result object nothing is made.
    if (result) result->value = InstanceOf<GamesHubView>(ViewPath);
}

std::shared_ptr<MainFlowTabs::MainFlowTabButton> GamesHubAssets::CreateGamesHubTabButton() {
    return InstanceOf<MainFlowTabs::MainFlowTabButton>(TabButtonPath);
}

Fibers::Routine GamesHubAssets::CreateGamesHubTabButtonAsync(
    std::shared_ptr<Fibers::EnumeratorResult<std::shared_ptr<MainFlowTabs::MainFlowTabButton>>> result) {
    co_yield nullptr;
    if (result) result->value = InstanceOf<MainFlowTabs::MainFlowTabButton>(TabButtonPath);
}

} // namespace KorvaneModules::GamesHub
