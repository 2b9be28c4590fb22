#pragma once

#include <memory>
#include <typeindex>
#include <unordered_map>

namespace BoardEngine {

// The board's tuning objects by type.
class IGameBoardSetupRepository {
public:
    virtual ~IGameBoardSetupRepository() = default;
    template <class T> T* Get() const { return static_cast<T*>(Find(typeid(T))); }
    // The untyped look-up, for repositories that layer one over another.
    void* FindByType(std::type_index type) const { return Find(type); }

protected:
    virtual void* Find(std::type_index type) const = 0;
};

// A plain repository filled by whoever assembles the board.
class GameBoardSetupRepository final : public IGameBoardSetupRepository {
public:
    template <class T> void Set(std::shared_ptr<T> settings) { settings_[typeid(T)] = std::move(settings); }

protected:
    void* Find(std::type_index type) const override {
        auto it = settings_.find(type);
        return it == settings_.end() ? nullptr : it->second.get();
    }

private:
    std::unordered_map<std::type_index, std::shared_ptr<void>> settings_;
};

} // namespace BoardEngine
