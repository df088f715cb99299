// The synthesizer library is opened when the first synthesizer is made, not at program start:
// it brings some forty libraries of its own that the board and the play room never need. These
// definitions stand in for the library's functions and call them once it is open.
#include <dlfcn.h>
#include <fluidsynth.h>

#include <cstdio>

namespace tavimo::piano {

static_assert(FLUIDSYNTH_VERSION_MAJOR == 2, "the library's file name below is that of version 2");

namespace {

void* library() {
  static void* const handle = [] {
    void* h = dlopen("libfluidsynth.so.3", RTLD_NOW | RTLD_LOCAL);
    if (!h) std::fprintf(stderr, "Tavimo: the synthesizer library cannot be opened: %s\n", dlerror());
    return h;
  }();
  return handle;
}

template <typename F>
F* function(const char* name) {
  void* h = library();
  return h ? reinterpret_cast<F*>(dlsym(h, name)) : nullptr;
}

}  // namespace

// Each forwards to the library's own function, found once; without the library it fails as the
// library reports failure.
#define FORWARD(ret, name, params, args, failed)                 \
  ret name params {                                              \
    static auto* const f = function<ret params>(#name);          \
    if (!f) return failed;                                       \
    return f args;                                               \
  }

#define FORWARD_VOID(name, params, args)                \
  void name params {                                    \
    static auto* const f = function<void params>(#name); \
    if (f) f args;                                      \
  }

extern "C" {
FORWARD(fluid_log_function_t, fluid_set_log_function, (int level, fluid_log_function_t fun, void* data),
        (level, fun, data), nullptr)
FORWARD_VOID(delete_fluid_settings, (fluid_settings_t * s), (s))
FORWARD_VOID(delete_fluid_synth, (fluid_synth_t * s), (s))
FORWARD(fluid_settings_t*, new_fluid_settings, (void), (), nullptr)
FORWARD(fluid_synth_t*, new_fluid_synth, (fluid_settings_t * s), (s), nullptr)
FORWARD(int, fluid_settings_setint, (fluid_settings_t * s, const char* n, int v), (s, n, v), FLUID_FAILED)
FORWARD(int, fluid_settings_setnum, (fluid_settings_t * s, const char* n, double v), (s, n, v), FLUID_FAILED)
FORWARD(int, fluid_is_soundfont, (const char* file), (file), 0)
FORWARD(int, fluid_synth_sfload, (fluid_synth_t * s, const char* file, int reset), (s, file, reset), FLUID_FAILED)
FORWARD(int, fluid_synth_noteon, (fluid_synth_t * s, int c, int k, int v), (s, c, k, v), FLUID_FAILED)
FORWARD(int, fluid_synth_noteoff, (fluid_synth_t * s, int c, int k), (s, c, k), FLUID_FAILED)
FORWARD(int, fluid_synth_cc, (fluid_synth_t * s, int c, int n, int v), (s, c, n, v), FLUID_FAILED)
FORWARD(int, fluid_synth_pitch_bend, (fluid_synth_t * s, int c, int v), (s, c, v), FLUID_FAILED)
FORWARD(int, fluid_synth_program_change, (fluid_synth_t * s, int c, int p), (s, c, p), FLUID_FAILED)
FORWARD(int, fluid_synth_channel_pressure, (fluid_synth_t * s, int c, int v), (s, c, v), FLUID_FAILED)
FORWARD(int, fluid_synth_key_pressure, (fluid_synth_t * s, int c, int k, int v), (s, c, k, v), FLUID_FAILED)
FORWARD(int, fluid_synth_system_reset, (fluid_synth_t * s), (s), FLUID_FAILED)
FORWARD(int, fluid_synth_write_s16,
        (fluid_synth_t * s, int len, void* l, int lo, int li, void* r, int ro, int ri),
        (s, len, l, lo, li, r, ro, ri), FLUID_FAILED)
}

}  // namespace tavimo::piano
