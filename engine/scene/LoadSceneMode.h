#pragma once

namespace engine {

/// Additive keeps the loaded scenes; Single unloads every other scene when the load completes.
enum class LoadSceneMode { Single, Additive };

}  // namespace engine
