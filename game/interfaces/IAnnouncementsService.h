#pragma once

#include <string>

#include "engine/core/Math.h"

namespace game {

class AnnouncementsSpawner;

/// Floating texts over the game. Positions are fractions of the screen; colour defaults to white and
/// position to the centre.
class IAnnouncementsService {
public:
    virtual ~IAnnouncementsService() = default;

    /// The last registration wins.
    virtual void RegisterLabelSpawner(AnnouncementsSpawner& spawner) = 0;
    virtual void Show(const std::string& text) = 0;
    virtual void Show(const std::string& text, const engine::Color& color) = 0;
    virtual void Show(const std::string& text, const engine::Vec2& position) = 0;
    virtual void Show(const std::string& text, const engine::Color& color, const engine::Vec2& position) = 0;
};

}  // namespace game
