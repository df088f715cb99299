#include "X11Screen.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace tavimo::app {

namespace {

template <class T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

}  // namespace

std::optional<QSize> x11WorkArea() {
  // Qt chooses another platform when told to, or for a Wayland session.
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  if (platform && *platform && std::strcmp(platform, "xcb") != 0) return std::nullopt;
  if (!platform && std::getenv("WAYLAND_DISPLAY")) return std::nullopt;
  if (!std::getenv("DISPLAY")) return std::nullopt;

  int screenNumber = 0;
  xcb_connection_t* c = xcb_connect(nullptr, &screenNumber);
  // Kept open until the program ends: an X server with no other client (a bare Xvfb) resets when
  // its last client leaves, and Qt's own connection would wait for that.
  static std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> kept(nullptr, &xcb_disconnect);
  kept.reset(c);
  if (xcb_connection_has_error(c)) return std::nullopt;
  xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c));
  for (int i = 0; i < screenNumber && it.rem; ++i) xcb_screen_next(&it);
  if (!it.rem) return std::nullopt;
  const xcb_screen_t* screen = it.data;
  QSize area(screen->width_in_pixels, screen->height_in_pixels);

  // The window manager's work area leaves out its panels.
  const char name[] = "_NET_WORKAREA";
  Reply<xcb_intern_atom_reply_t> atom(
      xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, sizeof name - 1, name), nullptr), &std::free);
  if (atom && atom->atom != XCB_ATOM_NONE) {
    Reply<xcb_get_property_reply_t> prop(
        xcb_get_property_reply(c, xcb_get_property(c, 0, screen->root, atom->atom, XCB_ATOM_CARDINAL, 0, 4),
                               nullptr),
        &std::free);
    if (prop && prop->format == 32 && xcb_get_property_value_length(prop.get()) >= 16) {
      const auto* v = static_cast<const uint32_t*>(xcb_get_property_value(prop.get()));
      if (v[2] > 0 && v[3] > 0) area = area.boundedTo(QSize(int(v[2]), int(v[3])));
    }
  }
  return area;
}

}  // namespace tavimo::app
