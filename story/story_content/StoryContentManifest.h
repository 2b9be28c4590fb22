#pragma once

#include "core/fibers/Routine.h"

#include <map>
#include <memory>
#include <string>
#include <typeindex>

namespace Client::Story {

template <class T> class IDatabaseGetter {
public:
    virtual ~IDatabaseGetter() = default;
    // The database preloaded from the story content; null when the content has none.
    virtual std::shared_ptr<const T> Get() = 0;
};

// The story's databases. Getters may be made before the preload; they answer once it has run.
// Getters keep their manifest alive: it is always held by a shared pointer.
class IStoryContentManifestFacade : public std::enable_shared_from_this<IStoryContentManifestFacade> {
public:
    virtual ~IStoryContentManifestFacade() = default;
    virtual Fibers::Routine PreloadDatabases() = 0;

    // `assetPath` only names the database in an editor.
    template <class T>
    std::shared_ptr<IDatabaseGetter<T>> CreateDatabaseGetter(const std::string& assetPath) {
        (void)assetPath;
        class Getter final : public IDatabaseGetter<T> {
        public:
            explicit Getter(std::shared_ptr<IStoryContentManifestFacade> manifest)
                : manifest_(std::move(manifest)) {}
            std::shared_ptr<const T> Get() override {
                return std::static_pointer_cast<const T>(manifest_->GetDatabase(typeid(T)));
            }

        private:
            std::shared_ptr<IStoryContentManifestFacade> manifest_;
        };
        return std::make_shared<Getter>(shared_from_this());
    }

protected:
    virtual std::shared_ptr<const void> GetDatabase(std::type_index type) = 0;
};

// The story content the game ships: databases held in memory, ready once preloaded.
class InMemoryStoryContentManifest final : public IStoryContentManifestFacade {
public:
    template <class T> void Add(std::shared_ptr<const T> database) {
        databases_[typeid(T)] = std::move(database);
    }
    Fibers::Routine PreloadDatabases() override;
    bool IsPreloaded() const { return preloaded_; }

protected:
    std::shared_ptr<const void> GetDatabase(std::type_index type) override;

private:
    std::map<std::type_index, std::shared_ptr<const void>> databases_;
    bool preloaded_ = false;
};

} // namespace Client::Story
