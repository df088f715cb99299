// The sound file library, opened when the first sound file is read or written.
#include <sndfile.h>

#include "RuntimeLibrary.h"

namespace tavimo::platform {

namespace {

const RuntimeLibrary& sndfile() {
  static const RuntimeLibrary library("libsndfile.so.1", "sound file");
  return library;
}

}  // namespace

extern "C" {
TAVIMO_FORWARD(sndfile(), SNDFILE*, sf_open, (const char* path, int mode, SF_INFO* info), (path, mode, info), nullptr)
TAVIMO_FORWARD(sndfile(), int, sf_close, (SNDFILE * f), (f), SF_ERR_UNSUPPORTED_ENCODING)
TAVIMO_FORWARD(sndfile(), const char*, sf_strerror, (SNDFILE * f), (f), "no sound file library")
TAVIMO_FORWARD(sndfile(), sf_count_t, sf_readf_float, (SNDFILE * f, float* data, sf_count_t frames),
               (f, data, frames), 0)
TAVIMO_FORWARD(sndfile(), sf_count_t, sf_writef_short, (SNDFILE * f, const short* data, sf_count_t frames),
               (f, data, frames), 0)
}

}  // namespace tavimo::platform
