#pragma once

#include <string>

namespace app {

/// Builds every authored shader as the renderer would, in a hidden window's GL context: one error line
/// per shader that does not compile or link, naming the record, the field and the driver's message.
/// Where no GL context can be made (no display and no offscreen driver), one line says so and the
/// sources keep only the checks made when they were read. Returns how many do not build.
int CheckShaders(const std::string& contentDir);

}  // namespace app
