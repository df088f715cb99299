#pragma once
// A new window's first paint writes every page of its freshly made shared-memory backing store,
// and each first write is a page fault (1.3 MB at 100 %, 2.9 MB at 150 % for the main window).
// Made just before show(), once the window has its final size, this makes the native window and
// its store at once and maps the store's pages in on a thread of its own while show() polishes,
// lays out and maps the window; the first paint then finds them ready. Nothing that is painted
// changes: the pages are only made present, their content is not touched.
#include <thread>

class QWidget;

namespace tavimo::app {

class BackingStorePrefault {
 public:
  explicit BackingStorePrefault(QWidget& window);  // a top-level window not yet shown
  ~BackingStorePrefault();
  BackingStorePrefault(const BackingStorePrefault&) = delete;
  BackingStorePrefault& operator=(const BackingStorePrefault&) = delete;

 private:
  std::thread thread_;
};

}  // namespace tavimo::app
