#pragma once

#include <string>

#include "engine/core/Math.h"
#include "game/interfaces/IAnnouncementsService.h"

namespace engine {
class ContainerAccess;
}

namespace game {

class IStagesService;
struct AnnouncementsConfig;

/// Floating texts, handed to the registered spawner. Showing starts switched off and the game never
/// switches it on, so nothing appears; the feature stays wired for when it does.
class AnnouncementsService final : public IAnnouncementsService {
public:
    static constexpr engine::Color kDefaultColor{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr engine::Vec2 kDefaultPosition{0.5f, 0.5f};

    void RegisterLabelSpawner(AnnouncementsSpawner& spawner) override { _spawner = &spawner; }
    void Show(const std::string& text) override { Show(text, kDefaultColor, kDefaultPosition); }
    void Show(const std::string& text, const engine::Color& color) override {
        Show(text, color, kDefaultPosition);
    }
    void Show(const std::string& text, const engine::Vec2& position) override {
        Show(text, kDefaultColor, position);
    }
    void Show(const std::string& text, const engine::Color& color, const engine::Vec2& position) override;

    /// For developer tools; no rule of the game calls it.
    void SetCanShow(bool canShow) { _canShow = canShow; }
    bool CanShow() const { return _canShow; }

private:
    friend class engine::ContainerAccess;

    // The stage service is part of the authored signature; announcements follow no stage event yet.
    void Construct(const AnnouncementsConfig& config, IStagesService& stagesService);

    const AnnouncementsConfig* _config = nullptr;
    AnnouncementsSpawner* _spawner = nullptr;
    bool _canShow = false;
};

}  // namespace game
