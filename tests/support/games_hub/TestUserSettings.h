/*
 * Keeps settings objects in memory, keyed by type: Define registers how to make one, the first
 * request makes it, and later requests share that same object.
 */
#pragma once

#include "tests/support/UserSettingsStub.h"

#include <map>
#include <memory>
#include <typeindex>

namespace TestSupport {

// Save data in memory: one default-made state per type asked for, and a count of save requests.
class TestUserSettings final : public UserSettingsStub {
public:
    template <class T> std::shared_ptr<T> State() { return GetSettings<T>(); }
    template <class T> void Define() {
        // A lambda without captures converts to the plain function pointer the map holds.
        creators_[typeid(T)] = [] { return std::static_pointer_cast<void>(std::make_shared<T>()); };
    }

    std::shared_ptr<void> GetSettingsOfType(std::type_index type) override {
        // An undefined type leaves a null slot here, so a Define that comes later still takes
        // effect.
        auto& state = states_[type];
        if (!state) {
            const auto creator = creators_.find(type);
            if (creator == creators_.end()) return nullptr;
            state = creator->second();
        }
        return state;
    }
    void SaveLocalSettings() override { ++saves; }

    int saves = 0;

private:
    std::map<std::type_index, std::shared_ptr<void> (*)()> creators_;
    std::map<std::type_index, std::shared_ptr<void>> states_;
};

} // namespace TestSupport
