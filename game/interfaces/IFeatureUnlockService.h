#pragma once

namespace game {

class FeatureUnlockWindow;

/// Announces a feature when the stage it unlocks at is reached.
class IFeatureUnlockService {
public:
    virtual ~IFeatureUnlockService() = default;

    /// The last registration wins.
    virtual void RegisterWindow(FeatureUnlockWindow& window) = 0;
};

}  // namespace game
