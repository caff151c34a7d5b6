// The GL driver keeps allocations it never frees at exit; a sanitizer build of the game would fail
// every run that draws. Leak checks stay meaningful in the in-process tests that draw nothing.
extern "C" const char* __asan_default_options() {
    return "detect_leaks=0";
}
