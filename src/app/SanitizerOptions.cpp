// Options for the AddressSanitizer build of every program that links the game (coffee-ar, the
// app, render and scenario tests).
//
// The sanitizer runtime's own bookkeeping of dynamically allocated thread-local storage breaks
// once enough shared libraries with such storage are loaded (librsvg's GLib, cairo and their
// friends when the first SVG is read, Mesa's driver at the first GL context): the leak
// checker then dies at exit with "Tracer caught signal 11" instead of reporting. Not
// intercepting __tls_get_addr keeps the leak check running; it only stops it from searching
// those storage blocks for pointers, which could at worst report a leak too many, never hide
// one. ASAN_OPTIONS still overrides.

#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }
#endif
