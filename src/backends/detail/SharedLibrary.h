#pragma once
// A system library that the game loads the first time one of its functions is called, instead
// of when the program starts. The window (SDL2) and the SVG sprites (librsvg, with cairo and
// GLib behind it) bring dozens of libraries with them; `coffee-ar grow` and the other headless
// commands never call them, and should not pay for mapping and binding them at every start.
//
// How it is used: a source file per library (desktop/SdlLibrary.cpp, render/RsvgLibrary.cpp)
// defines each function the game calls, with the library's own header included so that the
// compiler checks every signature, as a forwarder that finds the real function once and calls
// it. The call sites include the library's header and call its functions as usual.
//
// A library is never closed: the functions found in it stay valid to the end of the process,
// and the leak checker of the sanitizer build still knows whose memory the library keeps.

#include <stdexcept>
#include <string>

namespace backends::detail {

class SharedLibrary {
public:
    // Loads the library by its soname, the name its Debian package installs
    // ("libSDL2-2.0.so.0"). Throws std::runtime_error "could not load <soname>: <why>" when
    // the dynamic loader cannot.
    explicit SharedLibrary(std::string soname);
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    // The address of the function `name` in the library or in one of the libraries it depends
    // on (cairo's and GLib's functions are found through librsvg). Throws std::runtime_error
    // naming the function and the library when there is none.
    void* Find(const char* name) const;

private:
    std::string soname_;  // as given, for messages
    void* handle_;        // from dlopen, never closed
};

// The real function behind the forwarder `Forwarder` (a function of the library's header that
// we define ourselves), found in `library()` on the first call and kept. `name` is the
// forwarder's own name (pass __func__). The library is asked for only on that first call, so a
// command that never calls the function never loads it.
template <auto Forwarder>
decltype(Forwarder) RealFunction(const SharedLibrary& (*library)(), const char* name) {
    static const auto real = reinterpret_cast<decltype(Forwarder)>(library().Find(name));
    return real;
}

}  // namespace backends::detail
