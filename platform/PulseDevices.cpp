// The outputs of the sound server, asked on a short connection of their own.
#include <pulse/pulseaudio.h>

#include <chrono>
#include <string>

#include "AudioDevice.h"

namespace tavimo::platform {

namespace {

// The limit for the whole query, connecting included, not for each step.
constexpr auto Timeout = std::chrono::seconds(1);

struct Query {
  std::string defaultSink;
  QList<AudioDevice> sinks;  // default not yet marked
  // Answers still awaited: one for the server information and one for the end of the sink list.
  int pending = 0;
};

}  // namespace

QList<AudioDevice> pulseOutputs() {
  pa_mainloop* loop = pa_mainloop_new();
  if (!loop) return {};
  pa_context* context = pa_context_new(pa_mainloop_get_api(loop), "Tavimo");
  Query query;
  // NOAUTOSPAWN keeps a mere question about devices from starting a sound server.
  bool ok = context && pa_context_connect(context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) >= 0;
  bool asked = false;
  const auto deadline = std::chrono::steady_clock::now() + Timeout;
  while (ok) {
    const pa_context_state_t state = pa_context_get_state(context);
    if (!PA_CONTEXT_IS_GOOD(state)) ok = false;
    else if (state == PA_CONTEXT_READY && !asked) {
      asked = true;
      // Set before the requests go out, since each callback counts it down. The callbacks run
      // inside pa_mainloop_dispatch on this thread, so query needs no lock and may live on the
      // stack.
      query.pending = 2;
      const auto server = [](pa_context*, const pa_server_info* info, void* q) {
        auto* query = static_cast<Query*>(q);
        if (info && info->default_sink_name) query->defaultSink = info->default_sink_name;
        --query->pending;
      };
      const auto sink = [](pa_context*, const pa_sink_info* info, int eol, void* q) {
        auto* query = static_cast<Query*>(q);
        // eol is positive at the end of the list and negative on an error; both finish this
        // request, and info is not to be read then.
        if (eol) --query->pending;
        else if (info && info->name)
          query->sinks.append(AudioDevice(info->name, QString::fromUtf8(info->description ? info->description : info->name), false));
      };
      pa_operation* a = pa_context_get_server_info(context, server, &query);
      pa_operation* b = pa_context_get_sink_info_list(context, sink, &query);
      ok = a && b;
      // This only drops our reference; the request itself goes on.
      if (a) pa_operation_unref(a);
      if (b) pa_operation_unref(b);
    }
    if (!ok || (asked && query.pending <= 0)) break;
    const auto left = std::chrono::duration_cast<std::chrono::microseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      ok = false;
      break;
    }
    // A server that never answers holds the caller no longer than the timeout.
    if (pa_mainloop_prepare(loop, int(left.count())) < 0 || pa_mainloop_poll(loop) < 0 ||
        pa_mainloop_dispatch(loop) < 0)
      ok = false;
  }
  // The context uses the loop's API, so it has to go before the loop does.
  if (context) {
    pa_context_disconnect(context);
    pa_context_unref(context);
  }
  pa_mainloop_free(loop);
  if (!ok) return {};
  QList<AudioDevice> outputs;
  // The default is marked only now because the two answers may arrive in either order. A query
  // that failed or ran out of time has already returned an empty list, even if some sinks had
  // arrived.
  for (const AudioDevice& d : query.sinks)
    outputs.append(AudioDevice(d.id(), d.description(), d.id().toStdString() == query.defaultSink));
  return outputs;
}

}  // namespace tavimo::platform
