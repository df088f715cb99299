/*
 * Opens a shared library on construction and carries on without it: a failure prints one line, and
 * every later lookup gives null.
 */
#include "RuntimeLibrary.h"

#include <dlfcn.h>

#include <cstdio>

namespace tavimo::platform {

RuntimeLibrary::RuntimeLibrary(const char* file, const char* what)
    : handle_(dlopen(file, RTLD_NOW | RTLD_LOCAL)) {
  if (!handle_) std::fprintf(stderr, "Tavimo: the %s library cannot be opened: %s\n", what, dlerror());
}

void* RuntimeLibrary::symbol(const char* name) const { return handle_ ? dlsym(handle_, name) : nullptr; }

}  // namespace tavimo::platform
