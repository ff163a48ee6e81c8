#pragma once

namespace engine {

/// How hard an agent works at steering around its neighbours; each level is one of the crowd's
/// avoidance presets (NavCrowdSettings::avoidance).
enum class NavAvoidanceQuality { None, Low, Medium, Good, High };

}  // namespace engine
