// Large blocks live in a reserved address range of their own and are never reused: once
// freed they are unmapped from use (no access), so a read of freed memory ends the worker at
// once instead of going on with stale data.
#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TAVIMO_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define TAVIMO_ASAN 1
#endif

#ifndef TAVIMO_ASAN  // the sanitizer's own allocator does this job there

extern "C" {
void* __libc_malloc(size_t);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);
void __libc_free(void*);
}

namespace {

constexpr size_t GuardFrom = 4096;
constexpr size_t Reserve = size_t(64) << 30;  // address space only; pages are taken as used
constexpr size_t Page = 4096;

struct Header {
  size_t size;
  size_t span;  // pages taken, in bytes
  size_t pad[2];
};
static_assert(sizeof(Header) == 32);

char* base = nullptr;
std::atomic<size_t> used{0};
bool failed = false;

bool ready() {
  if (base) return true;
  if (failed) return false;
  void* p = mmap(nullptr, Reserve, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (p == MAP_FAILED) {
    failed = true;
    return false;
  }
  base = static_cast<char*>(p);
  return true;
}

bool ours(const void* p) { return base && p >= base && p < base + Reserve; }

Header* headerOf(void* p) { return reinterpret_cast<Header*>(static_cast<char*>(p) - sizeof(Header)); }

void* take(size_t size) {
  if (!ready() || size > Reserve / 4) return nullptr;
  // One page more than needed stays inaccessible behind the block.
  const size_t span = (size + sizeof(Header) + Page - 1) / Page * Page;
  const size_t at = used.fetch_add(span + Page);
  if (at + span + Page > Reserve) return nullptr;
  char* block = base + at;
  if (mprotect(block, span, PROT_READ | PROT_WRITE) != 0) return nullptr;
  auto* h = reinterpret_cast<Header*>(block);
  h->size = size;
  h->span = span;
  return block + sizeof(Header);
}

void give(void* p) {
  Header* h = headerOf(p);
  const size_t span = h->span;
  madvise(h, span, MADV_DONTNEED);
  mprotect(h, span, PROT_NONE);
}

}  // namespace

extern "C" {

void* malloc(size_t size) {
  if (size >= GuardFrom)
    if (void* p = take(size)) return p;
  return __libc_malloc(size);
}

void* calloc(size_t n, size_t size) {
  if (size && n > SIZE_MAX / size) return nullptr;
  if (n * size >= GuardFrom)
    if (void* p = take(n * size)) return p;  // fresh pages are zero
  return __libc_calloc(n, size);
}

void free(void* p) {
  if (!p) return;
  if (ours(p)) give(p);
  else __libc_free(p);
}

void* realloc(void* p, size_t size) {
  if (!p) return malloc(size);
  if (!ours(p)) return __libc_realloc(p, size);
  if (size == 0) {
    free(p);
    return nullptr;
  }
  const size_t old = headerOf(p)->size;
  void* q = malloc(size);
  if (!q) return nullptr;
  std::memcpy(q, p, old < size ? old : size);
  free(p);
  return q;
}


}  // extern "C"

#endif
