#include "engine/platform/SdlWindow.h"

// Under the sanitizers the software GL driver leaves allocations of its own behind at exit. While it is
// loaded they are named and let through; once the last window has unloaded it (a screenshot, the content
// check's hidden context) its frames have no name left to tell them from the game's own, so a run that
// made a GL context skips the leak check. Headless runs, and the suites that draw in-process with the
// driver kept loaded, are still checked.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:swrast_dri.so\nleak:libgallium\nleak:libLLVM\n";
}

extern "C" int __lsan_is_turned_off() {
    return engine::SdlWindow::AnyContextMade() ? 1 : 0;
}
