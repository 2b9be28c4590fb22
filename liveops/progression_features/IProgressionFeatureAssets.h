#pragma once

namespace FeaturesCommon::ProgressionFeature {

class IProgressionFeatureIntroView;
class IProgressionFeatureInfoView;
class ProgressionFeatureButton;

// What the progression framework asks of a feature module's assets; each view or button is a new
// instance that the caller owns.
class IProgressionFeatureAssets {
public:
    virtual ~IProgressionFeatureAssets() = default;
    virtual bool AreAssetsAvailable() = 0;
    // Null when the bundle holds none.
    virtual IProgressionFeatureIntroView* CreateIntroView() = 0;
    // Null when the feature has no info view.
    virtual IProgressionFeatureInfoView* CreateInfoView() = 0;
    virtual ProgressionFeatureButton* CreateFeatureButton() = 0;
};

} // namespace FeaturesCommon::ProgressionFeature
