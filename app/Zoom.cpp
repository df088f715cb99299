#include "Zoom.h"

#include <QGuiApplication>
#include <QScreen>
#include <vector>

#include "X11Screen.h"

using namespace tavimo::platform;

namespace tavimo::app {

namespace zoom {

namespace {
constexpr const char* Section = "view";
constexpr const char* Key = "zoom";
// Room for the window frame the window manager adds, in screen pixels.
constexpr QSize FrameAllowance(8, 40);
}  // namespace

int read(const std::string& iniPath) {
  const std::string value = ProfileFile(iniPath).read(Section, Key, "auto");
  for (int c : Choices)
    if (value == std::to_string(c)) return c;
  return Auto;
}

WriteResult write(const std::string& iniPath, int percent) {
  return ProfileFile(iniPath).write(Section, Key, percent == Auto ? "auto" : std::to_string(percent));
}

int fitting(QSize window, QSize available) {
  int best = Choices[0];
  for (int c : Choices) {
    const QSize outer = window * (c / 100.0) + FrameAllowance;
    if (outer.width() <= available.width() && outer.height() <= available.height()) best = c;
  }
  return best;
}

void applyBeforeStart(int argc, char** argv, const std::string& iniPath) {
  if (qEnvironmentVariableIsSet("QT_SCALE_FACTOR")) return;
  int percent = read(iniPath);
  if (percent == Auto) {
    if (const std::optional<QSize> area = x11WorkArea()) percent = fitting(MainWindowSize, *area);
  }
  if (percent == Auto) {
    // Elsewhere a short-lived start of Qt's platform tells the screen's size; the scale factor is
    // read when the program's own application object starts.
    std::vector<char*> args(argv, argv + argc);
    args.push_back(nullptr);
    int n = argc;
    QGuiApplication probe(n, args.data());
    const QScreen* screen = QGuiApplication::primaryScreen();
    percent = screen ? fitting(MainWindowSize, screen->availableGeometry().size()) : 100;
  }
  if (percent != 100) qputenv("QT_SCALE_FACTOR", QByteArray::number(percent / 100.0));
}

}  // namespace zoom

}  // namespace tavimo::app
