// Under the sanitizers the software GL driver leaves allocations of its own behind at exit, now and
// then, when frames are rendered; only those are let through, so a leak of the game's own still fails.
// The game's own binary carries the same list.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:swrast_dri.so\nleak:libgallium\nleak:libLLVM\n";
}
