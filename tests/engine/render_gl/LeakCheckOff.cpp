// Under the sanitizers the leak checker's walk of thread storage at exit crashes on what the software
// GL driver leaves there after a shader program is relinked; address and behaviour checks still run.
extern "C" int __lsan_is_turned_off() {
    return 1;
}
