#pragma once

#include <string>

namespace app {

/// Composes the game scene from the content folder `dir` headless, as a start would, and reports what
/// only a composed game can tell, one error line each: an installer of core.json missing for a service
/// the composition needs, a record the editor lists that no installer binds, a remote flag whose
/// object the interface lacks or whose feature the flags' record does not hold. Run it only on content
/// whose files all read.
void CheckComposition(const std::string& dir);

}  // namespace app
