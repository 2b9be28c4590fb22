/*
 * Drives a CameraStack with test layers over real cameras and checks layer order, hiding, camera
 * depths and change events. After each Add or Remove the stack has its layers sorted, the cameras
 * below the topmost hiding layer switched off, and depth, clear flags and render type set on the
 * cameras still on. The tests read this both from the stack's lists and from the cameras
 * themselves.
 */
#include "boot/camera_stacking/CameraStack.h"

#include "boot/camera_stacking/ICameraLayer.h"
#include "platform/engine/core/Debug.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/render/Camera.h"

#include <climits>
#include <gtest/gtest.h>

namespace CameraStackTest {

using namespace KorvaneModules::CameraStacking;
using Engine::Camera;

// A layer over one real camera (or none), optionally hiding the layers below it.
class TestLayer : public ICameraLayer, public IFullScreenCameraLayer {
public:
    // Without a camera the pointer stays null and the methods that use it do nothing. The camera
    // belongs to its GameObject, so the layer never deletes it.
    TestLayer(int sortOrder, bool hidesBelow = false, bool withCamera = true)
        : sortOrder_(sortOrder), hidesBelow_(hidesBelow) {
        if (withCamera)
            camera_ =
                Engine::GameObject::Create("camera " + std::to_string(sortOrder))->AddComponent<Camera>();
    }
    // Appends and does not clear, so one vector can collect the cameras of several layers.
    void Cameras(std::vector<Camera*>& cameras) const override {
        if (camera_ != nullptr) cameras.push_back(camera_);
    }
    int SortOrder() const override { return sortOrder_; }
    void SetCameraEnabled(bool enabled) override {
        if (camera_ != nullptr) camera_->SetEnabled(enabled);
    }
    bool HideLayersBelow() const override { return hidesBelow_; }
    Camera* camera() const { return camera_; }

private:
    int sortOrder_;
    bool hidesBelow_;
    Camera* camera_ = nullptr;
};

class CameraStackTest : public ::testing::Test {
protected:
    // Hands the layer back so that a test can look at its camera or pass the same pointer to
    // Remove.
    std::shared_ptr<TestLayer> Add(int sortOrder, bool hidesBelow = false) {
        auto layer = std::make_shared<TestLayer>(sortOrder, hidesBelow);
        stack.Add(layer);
        return layer;
    }
    std::vector<int> SortOrders() const {
        std::vector<int> orders;
        for (const auto& layer : stack.Layers())
            orders.push_back(layer->SortOrder());
        return orders;
    }
    // Exactly one base camera clears the screen; every other enabled camera is its overlay.
    void ExpectDepthsAndStacking() const {
        const auto& cameras = stack.OrderedAndEnabledCameras();
        // Has to stop the helper when the list is empty, because front() is called further down.
        ASSERT_FALSE(cameras.empty());
        for (std::size_t i = 0; i < cameras.size(); ++i) {
            EXPECT_EQ(cameras[i]->depth(), static_cast<float>(i));
            EXPECT_EQ(cameras[i]->clearFlags(),
                      i == 0 ? Engine::CameraClearFlags::SolidColor : Engine::CameraClearFlags::Depth);
            EXPECT_EQ(cameras[i]->renderType(),
                      i == 0 ? Engine::CameraRenderType::Base : Engine::CameraRenderType::Overlay);
        }
        // The base camera is not in its own overlay list, so overlay i - 1 matches camera i and
        // the list is one shorter.
        const auto& overlays = cameras.front()->cameraStack();
        ASSERT_EQ(overlays.size(), cameras.size() - 1);
        for (std::size_t i = 1; i < cameras.size(); ++i)
            EXPECT_EQ(overlays[i - 1].get(), cameras[i]);
    }

    // Comes before the stack, so the engine is up before a layer creates its camera and is torn
    // down after the stack.
    Engine::Player player;
    CameraStack stack;
};

TEST_F(CameraStackTest, LayersSortBySortOrderAndTheLastAddedOfEqualOrderIsOnTop) {
    EXPECT_EQ(stack.Top(), nullptr);
    // The highest order goes in first and still has to end last. The list grows from {MAX} to {0,
    // MAX}, {-1, 0, MAX} and {-1, 0, 0, MAX}, with the second 0 placed after the first.
    auto top = Add(INT_MAX);
    auto first = Add(0);
    auto bottom = Add(-1);
    auto second = Add(0);
    EXPECT_EQ(SortOrders(), (std::vector<int>{-1, 0, 0, INT_MAX}));
    EXPECT_EQ(stack.Layers()[1], first);
    EXPECT_EQ(stack.Layers()[2], second);
    EXPECT_EQ(stack.Top(), top);
    ExpectDepthsAndStacking();
    EXPECT_EQ(stack.OrderedAndEnabledCameras(),
              (std::vector<Camera*>{bottom->camera(), first->camera(), second->camera(), top->camera()}));
}

TEST_F(CameraStackTest, OnlyTheTopmostHidingLayerSwitchesOffTheLayersBelowIt) {
    auto bottom = Add(-1);
    auto lowerHider = Add(0, true);
    // Two layers hide what is below them, and the one at 1 is the higher: it switches off the
    // layers at 0 and -1, the other hider included, and leaves 2 alone.
    auto hider = Add(1, true);
    auto above = Add(2);
    EXPECT_FALSE(bottom->camera()->enabled());
    EXPECT_FALSE(lowerHider->camera()->enabled());
    EXPECT_TRUE(hider->camera()->enabled());
    EXPECT_TRUE(above->camera()->enabled());
    EXPECT_EQ(stack.OrderedAndEnabledCameras(), (std::vector<Camera*>{hider->camera(), above->camera()}));
    ExpectDepthsAndStacking();

    // The hider at 0 now takes over, so its own camera comes back while the bottom one stays off.
    // Only when that hider goes too is the bottom camera switched on.
    stack.Remove(hider);
    EXPECT_FALSE(bottom->camera()->enabled());
    EXPECT_EQ(stack.OrderedAndEnabledCameras(),
              (std::vector<Camera*>{lowerHider->camera(), above->camera()}));
    stack.Remove(lowerHider);
    EXPECT_TRUE(bottom->camera()->enabled());
    EXPECT_EQ(stack.OrderedAndEnabledCameras(), (std::vector<Camera*>{bottom->camera(), above->camera()}));
    ExpectDepthsAndStacking();
    // The switched-off cameras kept the render type they had while off.
    EXPECT_EQ(hider->camera()->renderType(), Engine::CameraRenderType::Base);
}

TEST_F(CameraStackTest, ChangedIsRaisedAfterEveryChangeAlsoForAnAbsentLayer) {
    std::vector<CameraStackChangeDetails::Reason> reasons;
    std::vector<std::size_t> layerCounts;
    // The handler reads the stack while the event is being raised, so the counts show that the
    // change is already complete: 1 after the add, 0 after the removal.
    auto subscription = stack.Changed().Subscribe([&](const CameraStackChangeDetails& details) {
        reasons.push_back(details.reason);
        layerCounts.push_back(stack.Layers().size());
    });
    auto layer = Add(0);
    stack.Remove(layer);
    // The layer is already gone. The event still comes, with the same reason and an unchanged
    // count of 0.
    stack.Remove(layer);
    using R = CameraStackChangeDetails::Reason;
    EXPECT_EQ(reasons, (std::vector<R>{R::AddedLayer, R::RemovedLayer, R::RemovedLayer}));
    EXPECT_EQ(layerCounts, (std::vector<std::size_t>{1, 0, 0}));
}

TEST_F(CameraStackTest, ALayerWithoutCameraIsReportedAndStillTakesPart) {
    std::vector<std::string> errors;
    auto previous = Engine::Debug::SetSink([&](Engine::LogType type, const std::string& message) {
        if (type == Engine::LogType::Error) errors.push_back(message);
    });
    auto empty = std::make_shared<TestLayer>(5, false, false);
    stack.Add(empty);
    // Puts the earlier sink back before the checks, as the lambda refers to a local vector that
    // ends with the test.
    Engine::Debug::SetSink(previous);
    EXPECT_EQ(errors,
              (std::vector<std::string>{"Camera Layer 'TestLayer' must expose at least one camera."}));
    // Top goes by layers, not cameras, so the empty layer is on top while the list of cameras
    // stays empty.
    EXPECT_EQ(stack.Top(), empty);
    EXPECT_TRUE(stack.OrderedAndEnabledCameras().empty());
}

} // namespace CameraStackTest
