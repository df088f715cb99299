// The speech worker: espeak-ng in a process of its own, so that a text on which the library
// fails or crashes ends only this process and the program goes on with a fresh one. It answers
// the program over the socket on descriptor WorkerFd and ends when the program closes it.
#include <espeak-ng/speak_lib.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <string>

#include "WorkerProtocol.h"

using namespace tavimo::speech;

namespace tavimo::speech {

namespace {

using namespace worker;

bool writeAll(const std::string& data) {
  size_t done = 0;
  while (done < data.size()) {
    const ssize_t n = send(WorkerFd, data.data() + done, data.size() - done, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += size_t(n);
  }
  return true;
}

bool readAll(void* into, size_t size) {
  auto* p = static_cast<char*>(into);
  while (size > 0) {
    const ssize_t n = read(WorkerFd, p, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    p += n;
    size -= size_t(n);
  }
  return true;
}

// A message, or false when the program has gone (or breaks the protocol).
bool readMessage(Header& h, std::string& payload) {
  if (!readAll(&h, sizeof h) || h.size > MaxMessage) return false;
  payload.resize(h.size);
  return readAll(payload.data(), h.size);
}

// Ends without exit handlers: the library is never shut down (it cannot start again anyway).
[[noreturn]] void programGone() { std::_Exit(0); }

bool cancelled = false;
std::string outgoing;
int sampleRate = 22050;
// After the first piece of a text the worker waits a moment before it goes on, so that those
// samples travel to the sound server while the rest of the synthesis does not compete with it
// (the first sound arrives about half a millisecond sooner on a busy machine). The piece holds
// far more sound than the wait, which never takes more than a quarter of it.
constexpr int GiveWayMicros = 3000;
bool giveWay = false;

// Between two pieces of audio: a Cancel that has arrived stops the run.
bool cancelArrived() {
  pollfd p{WorkerFd, POLLIN, 0};
  if (poll(&p, 1, 0) <= 0) return false;
  if (!(p.revents & POLLIN)) programGone();
  Header h;
  std::string payload;
  if (!readMessage(h, payload) || h.type != Cancel) programGone();
  return true;
}

int onSynth(short* wav, int count, espeak_EVENT* events) {
  if (cancelled || cancelArrived()) {
    cancelled = true;
    return 1;
  }
  outgoing.clear();
  for (espeak_EVENT* e = events; e && e->type != espeakEVENT_LIST_TERMINATED; ++e) {
    std::string record(sizeof(EventRecord), '\0');
    const EventRecord r{int32_t(e->type), int32_t(e->text_position), int32_t(e->length), int32_t(e->sample)};
    std::memcpy(record.data(), &r, sizeof r);
    if (e->type == espeakEVENT_MARK || e->type == espeakEVENT_PLAY)
      record += e->id.name ? std::string_view(e->id.name).substr(0, 256) : std::string_view();
    else if (e->type == espeakEVENT_PHONEME)
      record.append(e->id.string, strnlen(e->id.string, sizeof e->id.string));
    put(outgoing, Event, record.data(), record.size());
  }
  if (wav && count > 0) put(outgoing, Audio, wav, size_t(count) * sizeof(short));
  if (!writeAll(outgoing)) programGone();
  if (giveWay && wav && count > 0) {
    giveWay = false;
    usleep(useconds_t(std::min<int64_t>(GiveWayMicros, int64_t(count) * 1000000 / sampleRate / 4)));
  }
  return 0;
}

std::string hello() {
  std::string payload;
  // Phoneme events drive the mouth; DONT_EXIT keeps a missing data folder from ending us.
  sampleRate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 50, nullptr,
                                 espeakINITIALIZE_PHONEME_EVENTS | espeakINITIALIZE_DONT_EXIT);
  if (sampleRate <= 0) {
    const std::string why = "the speech engine espeak-ng cannot start";
    put(payload, StartFailed, why.data(), why.size());
    return payload;
  }
  espeak_SetSynthCallback(onSynth);
  std::string voices;
  uint32_t count = 0;
  voices.append(reinterpret_cast<const char*>(&count), sizeof count);
  for (const espeak_VOICE** v = espeak_ListVoices(nullptr); v && *v; ++v) {
    // languages: a priority byte, then the name, repeated; an empty name ends the list.
    std::string languages;
    for (const char* l = (*v)->languages; l && l[0] && l[1]; l += 1 + strlen(l + 1) + 1)
      languages += std::string(languages.empty() ? "" : "\n") + (l + 1);
    putString(voices, (*v)->name ? (*v)->name : "");
    putString(voices, (*v)->identifier ? (*v)->identifier : "");
    putString(voices, languages);
    ++count;
  }
  std::memcpy(voices.data(), &count, sizeof count);
  put(payload, Ready, voices.data(), voices.size());
  return payload;
}

// One run: its voice (set again only when it changes), its settings, its text.
void run(const std::string& payload, std::string& voiceSet) {
  RunRecord r{};
  int32_t result[2] = {EE_INTERNAL_ERROR, 0};  // espeak-ng's result; 1 when the voice failed
  if (payload.size() >= sizeof r) {
    std::memcpy(&r, payload.data(), sizeof r);
    if (payload.size() - sizeof r >= r.voiceBytes) {
      const std::string voice = payload.substr(sizeof r, r.voiceBytes);
      const std::string text = payload.substr(sizeof r + r.voiceBytes);
      result[0] = EE_OK;
      if (voice != voiceSet) {
        voiceSet.clear();
        result[0] = espeak_SetVoiceByName(voice.c_str());
        result[1] = result[0] != EE_OK;
        if (result[0] == EE_OK) voiceSet = voice;
      }
      if (result[0] == EE_OK) {
        espeak_SetParameter(espeakRATE, r.wordsPerMinute, 0);
        espeak_SetParameter(espeakVOLUME, 100, 0);
        espeak_SetParameter(espeakPUNCTUATION, r.speakPunctuation ? espeakPUNCT_ALL : espeakPUNCT_NONE, 0);
        cancelled = false;
        giveWay = r.startsText;
        unsigned int id = 0;
        const unsigned flags = espeakCHARS_UTF8 | (r.markup ? espeakSSML : 0);
        result[0] = espeak_Synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0, flags, &id, nullptr);
        // Markup can change the voice inside the text: the next run sets its own again.
        if (r.markup) voiceSet.clear();
      }
    }
  }
  std::string end;
  put(end, RunEnd, result, sizeof result);
  if (!writeAll(end)) programGone();
}

}  // namespace

}  // namespace tavimo::speech

int main() {
  signal(SIGPIPE, SIG_IGN);
  if (!writeAll(hello())) programGone();
  std::string voiceSet;
  Header h;
  std::string payload;
  while (readMessage(h, payload)) {
    if (h.type == Run) run(payload, voiceSet);
    // A Cancel that came after its run had ended is stale.
  }
  programGone();
}
