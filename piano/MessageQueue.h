#pragma once
// MIDI messages handed from the window's thread to the thread that renders the sound, without a
// lock: the window never holds up the rendering (a preempted window thread holding the
// synthesizer's lock would make the sound drop out).
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>

namespace tavimo::piano {

class MessageQueue {
 public:
  // False when the queue is full (the renderer has stopped taking messages).
  bool push(uint32_t message) {
    const size_t tail = tail_.load(std::memory_order_relaxed);
    const size_t next = (tail + 1) % Capacity;
    if (next == head_.load(std::memory_order_acquire)) return false;
    slots_[tail] = message;
    tail_.store(next, std::memory_order_release);
    return true;
  }
  // Calls take(message) for every message pushed so far, oldest first.
  template <typename F>
  void drain(F take) {
    size_t head = head_.load(std::memory_order_relaxed);
    const size_t tail = tail_.load(std::memory_order_acquire);
    while (head != tail) {
      take(slots_[head]);
      head = (head + 1) % Capacity;
    }
    head_.store(head, std::memory_order_release);
  }
  void clear() { head_.store(tail_.load()); }

 private:
  static constexpr size_t Capacity = 1024;
  std::array<uint32_t, Capacity> slots_{};
  std::atomic<size_t> head_{0}, tail_{0};
};

}  // namespace tavimo::piano
