// The resampler, opened when speech first needs a rate that espeak-ng does not speak at.
#include <soxr.h>

#include "platform/RuntimeLibrary.h"

namespace tavimo::speech {

namespace {

// The library object is built by the first call and then shared by all the forwarders below. C++
// builds a local static once even when several threads get here together.
const platform::RuntimeLibrary& soxr() {
  static const platform::RuntimeLibrary library("libsoxr.so.0", "resampler");
  return library;
}

}  // namespace

extern "C" {
// These functions carry soxr's own C names, so the plain calls in PcmConverter land here without
// linking to the library. PcmConverter takes a null from soxr_create to mean that it has no
// resampler, and then never calls soxr_process or soxr_delete.
TAVIMO_FORWARD(soxr(), soxr_t, soxr_create,
               (double inRate, double outRate, unsigned channels, soxr_error_t* error, const soxr_io_spec_t* io,
                const soxr_quality_spec_t* quality, const soxr_runtime_spec_t* runtime),
               (inRate, outRate, channels, error, io, quality, runtime), nullptr)
TAVIMO_FORWARD(soxr(), soxr_error_t, soxr_process,
               (soxr_t s, soxr_in_t in, size_t inLength, size_t* inDone, soxr_out_t out, size_t outLength,
                size_t* outDone),
               (s, in, inLength, inDone, out, outLength, outDone), "no resampler library")
TAVIMO_FORWARD_VOID(soxr(), soxr_delete, (soxr_t s), (s))
TAVIMO_FORWARD(soxr(), soxr_io_spec_t, soxr_io_spec, (soxr_datatype_t in, soxr_datatype_t out), (in, out),
               soxr_io_spec_t{})
TAVIMO_FORWARD(soxr(), soxr_quality_spec_t, soxr_quality_spec, (unsigned long recipe, unsigned long flags),
               (recipe, flags), soxr_quality_spec_t{})
}

}  // namespace tavimo::speech
