/*
 * Creates the map view and the level-won background view of a game core, either from built-in
 * templates or from the core's content cache. Both asset classes sit on two bridges that turn the
 * identically named factory calls into separately named hooks. The synchronous hooks return a view
 * or null at once, while the asynchronous ones fill a result box supplied by the caller. In the
 * delivery variant the synchronous path only reads the cache, so a preload or an asynchronous
 * creation has to finish first.
 */
#pragma once

#include "core/fibers/EnumeratorResult.h"
#include "game/games_hub/GameCoreContent.h"
#include "game/games_hub/GameViewAssets.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Debug.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/storage/Resources.h"
#include "ui/view_templates/ViewInstantiation.h"

#include <memory>
#include <string>
#include <type_traits>

namespace KorvaneModules::GamesHub::GameCore {

namespace ViewAssetsDetail {

// The caller's share of a scene component: the component lives as long as its object.
template <class T> std::shared_ptr<T> Share(T* component) {
    if (component == nullptr) return nullptr;
    // The aliasing constructor joins the object's existing reference count to the T pointer, so no
    // second control block is made and no downcast is needed.
    return std::shared_ptr<T>(component->shared_from_this(), component);
}

// The path is checked first, so a missing template is logged with its path and yields null instead
// of reaching the instantiation.
template <class TView> std::shared_ptr<TView> InstantiateTemplate(const std::string& path) {
    if (!Engine::ObjectTemplates::Contains(path)) {
        Engine::Debug::LogError("GameCoreResourceAssets: no view template at '" + path + "'.");
        return nullptr;
    }
    return Client::ViewTemplates::InstantiateView<TView>(path);
}

// A null original gives null. Callers get a fresh instance each time, so the original stays in the
// cache as the source for later copies.
template <class TView> std::shared_ptr<TView> InstantiateCopy(const std::shared_ptr<TView>& original) {
    return original ? Share(Engine::Object::Instantiate(*original)) : nullptr;
}

} // namespace ViewAssetsDetail

// One class serves both factory interfaces, whose operations share their names: each bridge
// forwards its interface to operations of its own name.
class GameHubMapAssetsBridge : public IGameHubMapAssets {
public:
    std::shared_ptr<IGameHubMapView> CreateView() final { return CreateMapView(); }
    Fibers::Routine CreateViewAsync(ViewResult<IGameHubMapView> result) final {
        return CreateMapViewAsync(std::move(result));
    }

protected:
    // The hook needs a name of its own because a class cannot declare two parameterless CreateView
    // functions that differ only in return type.
    virtual std::shared_ptr<IGameHubMapView> CreateMapView() = 0;
    virtual Fibers::Routine CreateMapViewAsync(ViewResult<IGameHubMapView> result) = 0;
};

// A class deriving from both bridges inherits CreateView twice, so calling it on the concrete type
// is ambiguous; call it through one of the two factory interfaces.
class LevelWonBackgroundAssetsBridge : public ILevelWonBackgroundAssets {
public:
    std::shared_ptr<ILevelWonBackgroundView> CreateView() final { return CreateBackgroundView(); }
    Fibers::Routine CreateViewAsync(ViewResult<ILevelWonBackgroundView> result) final {
        return CreateBackgroundViewAsync(std::move(result));
    }

protected:
    virtual std::shared_ptr<ILevelWonBackgroundView> CreateBackgroundView() = 0;
    virtual Fibers::Routine CreateBackgroundViewAsync(ViewResult<ILevelWonBackgroundView> result) = 0;
};

// A game core's views from the app's built-in view templates. TMapView and TLevelWonBackgroundView
// are the components on the templates' roots.
template <class TMapView, class TLevelWonBackgroundView>
    requires std::is_base_of_v<IGameHubMapView, TMapView> &&
                 std::is_base_of_v<ILevelWonBackgroundView, TLevelWonBackgroundView>
class GameCoreResourceAssets final : public GameHubMapAssetsBridge, public LevelWonBackgroundAssetsBridge {
public:
    // The icon is loaded right here, while the view paths are only stored and are looked up anew
    // at each creation.
    GameCoreResourceAssets(const std::string& iconPath, std::string mapViewPath,
                           std::string levelWonBackgroundViewPath)
        : icon_(Engine::Resources::Load<Engine::Sprite>(iconPath)), mapViewPath_(std::move(mapViewPath)),
          levelWonBackgroundViewPath_(std::move(levelWonBackgroundViewPath)) {}

    const std::shared_ptr<Engine::Sprite>& Icon() const { return icon_; }

protected:
    std::shared_ptr<IGameHubMapView> CreateMapView() override {
        return ViewAssetsDetail::InstantiateTemplate<TMapView>(mapViewPath_);
    }
    Fibers::Routine CreateMapViewAsync(ViewResult<IGameHubMapView> result) override {
        // The path is copied into the routine and LoadAsync is static, so a creation in progress
        // does not depend on this object staying alive.
        return LoadAsync<TMapView, IGameHubMapView>(mapViewPath_, std::move(result));
    }
    std::shared_ptr<ILevelWonBackgroundView> CreateBackgroundView() override {
        return ViewAssetsDetail::InstantiateTemplate<TLevelWonBackgroundView>(levelWonBackgroundViewPath_);
    }
    Fibers::Routine CreateBackgroundViewAsync(ViewResult<ILevelWonBackgroundView> result) override {
        return LoadAsync<TLevelWonBackgroundView, ILevelWonBackgroundView>(levelWonBackgroundViewPath_,
                                                                           std::move(result));
    }

private:
    // Templates are built in code: the load is done with the next frame.
    template <class TView, class TInterface>
    static Fibers::Routine LoadAsync(std::string path, ViewResult<TInterface> result) {
        // The wait keeps this variant asynchronous for callers: the box is not filled before the
        // routine is resumed.
        co_yield nullptr;
        // If the template is missing, the box keeps whatever it held, so callers should start with
        // an empty box and test it afterwards.
        if (auto view = ViewAssetsDetail::InstantiateTemplate<TView>(path)) result->value = std::move(view);
    }

    std::shared_ptr<Engine::Sprite> icon_;
    std::string mapViewPath_;
    std::string levelWonBackgroundViewPath_;
};

// A game core's views from its content cache; they must have been loaded first (a preload, or an
// asynchronous creation) while the core is the active game.
template <class TMapView, class TLevelWonBackgroundView>
    requires std::is_base_of_v<IGameHubMapView, TMapView> &&
                 std::is_base_of_v<ILevelWonBackgroundView, TLevelWonBackgroundView>
class GameCoreDeliveryAssets final : public GameHubMapAssetsBridge, public LevelWonBackgroundAssetsBridge {
public:
    // The icon comes from the app's resources and not from the delivered content, so it is
    // requested at construction, before either view has been loaded.
    GameCoreDeliveryAssets(std::shared_ptr<IGameCoreContent> content, const std::string& iconResourcePath,
                           std::string mapViewAssetId, std::string levelWonBackgroundAssetId)
        : content_(std::move(content)), mapViewAssetId_(std::move(mapViewAssetId)),
          levelWonBackgroundAssetId_(std::move(levelWonBackgroundAssetId)),
          icon_(Engine::Resources::Load<Engine::Sprite>(iconResourcePath)) {}

    const std::shared_ptr<Engine::Sprite>& Icon() const { return icon_; }

    // Loads both views into the content cache, which keeps them.
    Fibers::Routine PreloadViewsAsync() {
        // Passes copies of the content pointer and both ids to a static routine, which can then
        // finish even if this object is destroyed meanwhile.
        return Preload(content_, mapViewAssetId_, levelWonBackgroundAssetId_);
    }

protected:
    // Never starts a load. Without a cached original it logs the message and returns null, so
    // callers need a null check.
    std::shared_ptr<IGameHubMapView> CreateMapView() override {
        return FromCache<TMapView>(mapViewAssetId_,
                                   "GameCoreDeliveryAssets: map view not loaded — ensure the core "
                                   "is the active game (it is prewarmed via CreateViewAsync).");
    }
    // Needs no earlier preload, since it loads the original itself before copying it.
    Fibers::Routine CreateMapViewAsync(ViewResult<IGameHubMapView> result) override {
        return LoadAndInstantiate<TMapView, IGameHubMapView>(content_, mapViewAssetId_, std::move(result));
    }
    std::shared_ptr<ILevelWonBackgroundView> CreateBackgroundView() override {
        return FromCache<TLevelWonBackgroundView>(
            levelWonBackgroundAssetId_,
            "GameCoreDeliveryAssets: level-won background not loaded — ensure the core is the active game.");
    }
    Fibers::Routine CreateBackgroundViewAsync(ViewResult<ILevelWonBackgroundView> result) override {
        return LoadAndInstantiate<TLevelWonBackgroundView, ILevelWonBackgroundView>(
            content_, levelWonBackgroundAssetId_, std::move(result));
    }

private:
    // Looks up the original by the asset id and view type that Preload and LoadAndInstantiate load
    // with; an id changed in one place only would miss the cache.
    template <class TView> std::shared_ptr<TView> FromCache(const std::string& assetId, const char* missing) {
        auto original = content_->template GetCached<TView>(assetId);
        if (!original) {
            Engine::Debug::LogError(missing);
            return nullptr;
        }
        return ViewAssetsDetail::InstantiateCopy(original);
    }
    static Fibers::Routine Preload(std::shared_ptr<IGameCoreContent> content, std::string mapViewAssetId,
                                   std::string levelWonBackgroundAssetId) {
        // The two loads run in turn, the background after the map view. Their result boxes are
        // dropped at once, because the purpose is to fill the cache that FromCache reads later.
        co_yield content->template LoadAsync<TMapView>(
            mapViewAssetId, std::make_shared<Fibers::EnumeratorResult<std::shared_ptr<TMapView>>>());
        co_yield content->template LoadAsync<TLevelWonBackgroundView>(
            levelWonBackgroundAssetId,
            std::make_shared<Fibers::EnumeratorResult<std::shared_ptr<TLevelWonBackgroundView>>>());
    }
    template <class TView, class TInterface>
    static Fibers::Routine LoadAndInstantiate(std::shared_ptr<IGameCoreContent> content, std::string assetId,
                                              ViewResult<TInterface> result) {
        // The load is made for the concrete view type while the caller's box holds the interface
        // type, so an intermediate box is needed. It is shared with the load and read once that
        // has finished.
        auto box = std::make_shared<Fibers::EnumeratorResult<std::shared_ptr<TView>>>();
        co_yield content->template LoadAsync<TView>(assetId, box);
        // A load that left the box empty leaves the caller's result untouched. Otherwise the
        // caller receives a copy, never the cached original.
        if (box->value) result->value = ViewAssetsDetail::InstantiateCopy(box->value);
    }

    // Shared with the routines started here, each of which holds its own reference while it runs.
    std::shared_ptr<IGameCoreContent> content_;
    std::string mapViewAssetId_;
    std::string levelWonBackgroundAssetId_;
    std::shared_ptr<Engine::Sprite> icon_;
};

} // namespace KorvaneModules::GamesHub::GameCore
