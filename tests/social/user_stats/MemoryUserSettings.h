/*
 * Backs the code under test with a map from type to record, so a test can seed or inspect the same
 * object the model works on: both lookups return shared pointers to the one stored instance.
 */
#pragma once

#include "tests/support/UserSettingsStub.h"

#include <map>
#include <memory>
#include <typeindex>

namespace ProfileTests {

// Keeps each state type asked for in memory and counts the saves.
class MemoryUserSettings final : public TestSupport::UserSettingsStub {
public:
    std::shared_ptr<void> GetSettingsOfType(std::type_index type) override {
        auto found = states.find(type);
        return found == states.end() ? nullptr : found->second;
    }
    std::shared_ptr<void> GetOrCreateSettingsOfType(std::type_index type, StateFactory create) override {
        // operator[] adds a null entry for a new type, so this one test covers both a missing and
        // a null record.
        auto& state = states[type];
        if (!state) state = create();
        return state;
    }
    void SaveLocalSettings() override { ++saves; }

    template <class T> std::shared_ptr<T> State() { return GetSettings<T>(); }

    std::map<std::type_index, std::shared_ptr<void>> states;
    int saves = 0;
};

} // namespace ProfileTests
