#pragma once

#include "platform/engine/storage/AsyncOperation.h"
#include "platform/engine/storage/Resources.h"

#include <memory>
#include <string>

namespace Engine {

// A pending `Resources::LoadAsync`: the first poll of `isDone` loads the asset and completes.
// `asset` is null until then, and stays null when the load found nothing.
template <class T> class ResourceRequest final : public AsyncOperation {
public:
    explicit ResourceRequest(std::string path) : path_(std::move(path)) {}

    std::shared_ptr<T> asset() const { return asset_; }

protected:
    void Advance() override {
        asset_ = Resources::Load<T>(path_);
        Complete();
    }

private:
    std::string path_;
    std::shared_ptr<T> asset_;
};

template <class T> std::shared_ptr<ResourceRequest<T>> Resources::LoadAsync(const std::string& path) {
    return std::make_shared<ResourceRequest<T>>(path);
}

} // namespace Engine
