/*
 * Ties one navigation button to its tab: a press asks the switcher for the tab, and the look
 * follows the switcher's signal, not the press itself. A request that doesn't lead to a switch
 * therefore leaves the button looking as it did.
 */
#include "game/main_flow/MainFlowTabButton.h"

#include "game/main_flow/MainFlowTabs.h"

namespace MainFlowTabs {

namespace {
void SetObjectActive(Engine::GameObject* gameObject, bool active) {
    if (gameObject != nullptr) gameObject->SetActive(active);
}
} // namespace

void MainFlowTabButton::Init(std::shared_ptr<IMainFlowTabSwitcher> switcher,
                             std::shared_ptr<ITabController> controller) {
    tabSwitcher_ = std::move(switcher);
    tabController_ = std::move(controller);
    // Both icons show the same picture; the deselected look comes from the template.
    if (selectedIcon && deselectedIcon) deselectedIcon->SetSprite(selectedIcon->sprite());
    tabSwitched_ = tabSwitcher_->OnTabSwitched().Subscribe(
        [this](std::shared_ptr<ITabController> tab) { SetSelected(tab == tabController_); });
    // The signal reports later switches only, so a button made for the tab already showing has to
    // select itself here.
    if (tabSwitcher_->CurrentTab() == tabController_) SetSelected(true);
}

// Before Init both pointers are null and a press does nothing.
void MainFlowTabButton::OnButtonPressed() {
    if (tabController_ && tabSwitcher_ && tabController_->CanCreateTabButton())
        tabSwitcher_->RequestTab(tabController_);
}

void MainFlowTabButton::SetSelected(bool isSelected) {
    SetObjectActive(selectedRoot.get(), isSelected);
    if (selectedIcon) SetObjectActive(selectedIcon->gameObject(), isSelected);
    SetObjectActive(title.get(), isSelected);
    SetObjectActive(deselectedRoot.get(), !isSelected);
    if (deselectedIcon) SetObjectActive(deselectedIcon->gameObject(), !isSelected);
}

// The handlers hold this button as a raw pointer, so their subscriptions must end with it.
void MainFlowTabButton::OnDestroy() {
    tabSwitched_.Reset();
    clickSubscriptions_.clear();
}

} // namespace MainFlowTabs
