// The program's style: the menu bar's overflow arrow is the style's own picture, and a menu
// bar built with it loads no image format plugin.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QMenuBar>
#include <QStyleFactory>
#include <QStyleOption>
#include <memory>

#include "app/ProgramStyle.h"

using namespace tavimo::app;

namespace {

// Installs ProgramStyle, builds a menu bar and looks in the process's memory map for an image
// format plugin, then compares the arrow with that of a plain style. The plugin check comes before
// any arrow is drawn, since drawing might load one itself.
bool imagePluginLoaded() {
  QFile maps("/proc/self/maps");
  // A map that cannot be opened counts as no plugin loaded.
  return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("/imageformats/");
}

QImage arrow(const QStyle& style, int size, Qt::LayoutDirection direction) {
  QStyleOption option;
  option.direction = direction;
  return style.standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton, &option)
      .pixmap(QSize(size, size))
      .toImage();
}

}  // namespace

TEST(ProgramStyle, TheMenuBarsArrowIsTheStylesOwnAndLoadsNoImagePlugin) {
  ASSERT_FALSE(imagePluginLoaded()) << "a plugin was loaded before the test";
  // The application takes ownership of the style.
  QApplication::setStyle(new ProgramStyle);
  { QMenuBar bar; }
  EXPECT_FALSE(imagePluginLoaded());

  const QStyle& ours = *QApplication::style();
  std::unique_ptr<QStyle> plain(QStyleFactory::create(QApplication::style()->name()));
  // The factory gives null for a name it does not know.
  if (!plain) plain.reset(QStyleFactory::create("Fusion"));
  for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
    for (const int size : {8, 16, 32}) {
      SCOPED_TRACE(size);
      const QImage got = arrow(ours, size, direction);
      // Two null images compare equal, so this is checked separately.
      EXPECT_FALSE(got.isNull());
      EXPECT_EQ(got, arrow(*plain, size, direction));
    }
  }
}
