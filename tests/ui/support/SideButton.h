/*
 * Builds side buttons from the registered template and looks up their components and children,
 * reporting a failed lookup as a test failure.
 */
#pragma once

#include "liveops/feature_buttons/FeatureSideButtonTemplate.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/core/ObjectTemplates.h"

#include <gtest/gtest.h>

namespace UiWidgetTests {

// A side button made from the shipped placeholder template.
template <typename T> T& SideButtonComponent(Engine::GameObject* button) {
    T* component = button->GetComponent<T>();
    EXPECT_NE(component, nullptr);
    return *component;
}

inline Engine::GameObject* NewSideButton() {
    // Registration comes first because Instantiate finds the template by its path.
    Client::CanvasElements::RegisterFeatureSideButtonTemplate();
    return Engine::Object::Instantiate(Client::CanvasElements::FeatureSideButtonTemplatePath);
}

// A missing child is recorded as a failure naming the path, and the caller gets null back.
inline Engine::GameObject* ChildNamed(Engine::GameObject* root, const char* path) {
    Engine::Transform* child = root->transform()->Find(path);
    EXPECT_NE(child, nullptr) << path;
    return child != nullptr ? child->gameObject() : nullptr;
}

} // namespace UiWidgetTests
