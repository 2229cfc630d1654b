// Linked into every program of a sanitizer build (see CMakeLists.txt); the environment's
// ASAN_OPTIONS still come after these.
//
// GCC 12's LeakSanitizer guesses the size of each dynamically loaded library's thread-local
// block from a header older glibc put before it. Today's glibc puts none there, so a block that
// happens to start 16 bytes into a page (the GL driver's, now and then) is read as one at a
// garbage address and the leak check dies with "Tracer caught signal 11". Without the tracking
// those blocks are still scanned, as allocations of the dynamic linker.
extern "C" const char* __asan_default_options() {
    return "intercept_tls_get_addr=0";
}
