/*
 * Wraps small steps the team screens repeat: updating a label, an object or a button through a
 * reference, making a shared result holder for a fiber, and wording a team's type. The setters do
 * nothing when the reference is empty, so a screen may leave a control unbound.
 */
#pragma once

// Small helpers the team screens' sources share; not part of their interface.

#include "core/fibers/EnumeratorResult.h"
#include "core/localization/L.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/ui/Text.h"
#include "ui/buttons/GrayableButton.h"

#include <memory>
#include <string>

namespace KorvaneModules::Teams::Detail {

inline void SetText(const Engine::Ref<Engine::UI::Text>& label, const std::string& text) {
    if (Engine::UI::Text* field = label.get()) field->SetText(text);
}

inline void SetActive(const Engine::Ref<Engine::GameObject>& object, bool active) {
    if (Engine::GameObject* target = object.get()) target->SetActive(active);
}

inline void ShowButton(const Engine::Ref<Code::UI::GrayableButton>& button, bool shown) {
    Code::UI::GrayableButton* target = button.get();
    if (target == nullptr) return;
    // The enabled state and the object's active flag change together, so a hidden button is also
    // disabled.
    if (shown)
        target->EnableButton();
    else
        target->DisableButton();
    target->gameObject()->SetActive(shown);
}

template <class T> inline std::shared_ptr<Fibers::EnumeratorResult<T>> Box() {
    return std::make_shared<Fibers::EnumeratorResult<T>>();
}

inline std::string TypeText(bool isTeamClosed) {
    return L::Get(isTeamClosed ? "Closed" : "Open");
}

} // namespace KorvaneModules::Teams::Detail
