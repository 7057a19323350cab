#include "backends/detail/SharedLibrary.h"

#include <dlfcn.h>

#include <utility>

namespace backends::detail {
namespace {

// The dynamic loader's reason for the last failure, or a fallback when it has none.
std::string LoaderError() {
    const char* why = dlerror();
    return why ? why : "no reason given by the dynamic loader";
}

}  // namespace

SharedLibrary::SharedLibrary(std::string soname) : soname_(std::move(soname)) {
    // Everything is bound now, so a library that is missing one of its own dependencies fails
    // here, with the loader's message, rather than at some later call. RTLD_LOCAL keeps its
    // symbols out of the program's global scope, as if it had never been linked.
    handle_ = dlopen(soname_.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle_) throw std::runtime_error("could not load " + soname_ + ": " + LoaderError());
}

void* SharedLibrary::Find(const char* name) const {
    dlerror();  // clear an earlier failure, so the one reported is this lookup's
    void* address = dlsym(handle_, name);
    if (!address) {
        throw std::runtime_error("could not find " + std::string(name) + " in " + soname_ + ": " +
                                 LoaderError());
    }
    return address;
}

}  // namespace backends::detail
