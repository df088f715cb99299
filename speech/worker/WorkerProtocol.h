#pragma once
// The messages between the program and its speech worker, over a local stream socket that the
// worker finds as descriptor WorkerFd. Every message is a Header followed by size bytes; both
// ends run on the same machine, so numbers travel in native byte order.
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace tavimo::speech {

namespace worker {

constexpr int WorkerFd = 3;
constexpr uint32_t MaxMessage = 1u << 20;

enum Type : uint32_t {
  // worker -> program
  Ready = 1,    // the voices: count, then per voice name, identifier, languages ('\n' between)
  StartFailed,  // text: why espeak-ng cannot start
  Audio,        // int16 samples
  Event,        // EventRecord, then the name (mark or phoneme)
  RunEnd,       // int32 espeak-ng result, int32 1 when it was the voice that failed
  // program -> worker
  Run = 100,    // RunRecord, then the voice name, then the text (UTF-8)
  Cancel,       // stop the run under way; ignored between runs
};

struct Header {
  uint32_t type;
  uint32_t size;
};

struct RunRecord {
  int32_t wordsPerMinute;
  int32_t speakPunctuation;
  int32_t markup;
  uint32_t voiceBytes;
  int32_t startsText;  // the text's first run: its first samples are waited for
};

struct EventRecord {
  int32_t type;  // espeak_EVENT_TYPE
  int32_t textPosition;
  int32_t length;
  int32_t sample;
};

// Appends one message to out.
inline void put(std::string& out, Type type, const void* data, size_t size) {
  const Header h{type, uint32_t(size)};
  out.append(reinterpret_cast<const char*>(&h), sizeof h);
  out.append(static_cast<const char*>(data), size);
}

inline void putString(std::string& out, std::string_view s) {
  const uint32_t n = uint32_t(s.size());
  out.append(reinterpret_cast<const char*>(&n), sizeof n);
  out.append(s);
}

// Reads a length-prefixed string at pos of a payload; false when it runs past the end.
inline bool getString(std::string_view payload, size_t& pos, std::string& s) {
  uint32_t n = 0;
  if (payload.size() - pos < sizeof n) return false;
  std::memcpy(&n, payload.data() + pos, sizeof n);
  pos += sizeof n;
  if (payload.size() - pos < n) return false;
  s.assign(payload.data() + pos, n);
  pos += n;
  return true;
}

}  // namespace worker

}  // namespace tavimo::speech
