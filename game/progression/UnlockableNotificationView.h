#pragma once

#include "engine/core/Connections.h"
#include "engine/core/Time.h"
#include "engine/di/Injected.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/interfaces/IGoldService.h"
#include "game/interfaces/IUnlockablesService.h"
#include "game/shared/EUnlockableType.h"

namespace engine {
class Transform;
}  // namespace engine

namespace game {

struct UnlockableConfig;

/// The marker that bobs on the shop button while the balance covers the category's next price. It
/// follows the balance only, so right after a purchase it may still show until the balance changes.
class UnlockableNotificationView final : public engine::Component,
                                         public engine::Injected<UnlockableNotificationView> {
public:
    static constexpr float _animationMagnitude = 8.0f;
    static constexpr float _animationFrequency = 5.0f;

    EUnlockableType type = EUnlockableType::None;
    /// The part that bobs; authored.
    engine::Ref<engine::Transform> _animatedTransform;

    bool IsVisible() const { return _isVisible; }
    void RefreshNotification();

protected:
    void Start() override;
    void Update() override;

private:
    friend class engine::ContainerAccess;

    void Construct(IUnlockablesService& service, IGoldService& goldService, const engine::Time& time);
    void OnGoldAmountChanged(int goldAmount);
    void OnItemUnlocked(const UnlockableConfig& item);

    engine::Transform* _transformCached = nullptr;
    IUnlockablesService* _unlockablesService = nullptr;
    IGoldService* _goldService = nullptr;
    const engine::Time* _time = nullptr;
    bool _isVisible = false;
    engine::Connections _connections;
};

}  // namespace game
