#pragma once
// A shared library opened at its first use instead of at program start: the sound libraries
// bring a dozen others along (codecs, the server's common code) that the first window never
// needs. A file of forwarders defines the library's functions with TAVIMO_FORWARD; each finds
// its real function once and, without the library, fails the way the library reports failure.
namespace tavimo::platform {

class RuntimeLibrary {
 public:
  // file: the library's file name with its version; what: for the one line printed when it is
  // missing.
  RuntimeLibrary(const char* file, const char* what);
  RuntimeLibrary(const RuntimeLibrary&) = delete;
  RuntimeLibrary& operator=(const RuntimeLibrary&) = delete;

  // The library's function, or null when the library or the function is missing.
  void* symbol(const char* name) const;

 private:
  void* handle_ = nullptr;
};

}  // namespace tavimo::platform

#define TAVIMO_FORWARD(library, ret, name, params, args, failed)                                \
  ret name params {                                                                             \
    static auto* const forwarded = reinterpret_cast<ret(*) params>((library).symbol(#name));    \
    if (!forwarded) return failed;                                                              \
    return forwarded args;                                                                      \
  }

#define TAVIMO_FORWARD_VOID(library, name, params, args)                                        \
  void name params {                                                                            \
    static auto* const forwarded = reinterpret_cast<void(*) params>((library).symbol(#name));   \
    if (forwarded) forwarded args;                                                              \
  }
