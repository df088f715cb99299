/*
 * Builds the menu that stores a zoom in the ini file. Its entries are created at the first
 * opening, and their marks are read from the file at each one. Picking an entry writes the file
 * and reports the outcome, while open windows keep their size.
 */
#include "ZoomMenu.h"

#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>

#include "Zoom.h"
#include "platform/Dialogs.h"

using namespace tavimo::platform;

namespace tavimo::app {

QMenu* addZoomMenu(QMenuBar* bar, const std::string& iniPath, Dialogs& dialogs) {
  QMenu* menu = bar->addMenu(QString::fromUtf8("显示"));
  // The choices are made when the menu first opens; none of them has a shortcut.
  auto* group = new QActionGroup(menu);
  // The handlers outlive this call, so the path is copied; dialogs is only referenced and must
  // outlive the menu.
  const auto fill = [menu, group, iniPath, &dialogs] {
    const auto add = [&](const QString& text, int percent) {
      QAction* a = menu->addAction(text);
      a->setCheckable(true);
      a->setData(percent);
      group->addAction(a);
    };
    for (int c : zoom::Choices) add(QString("%1%").arg(c), c);
    add(QString::fromUtf8("自动"), zoom::Auto);
    QObject::connect(group, &QActionGroup::triggered, menu, [menu, iniPath, &dialogs](QAction* a) {
      const int percent = a->data().toInt();
      // An unknown stored value such as 125 reads as Auto, so picking automatic then leaves the
      // file untouched.
      if (percent == zoom::read(iniPath)) return;
      QWidget* parent = menu->parentWidget() ? menu->parentWidget()->window() : nullptr;
      if (const WriteResult r = zoom::write(iniPath, percent); !r) {
        a->setChecked(false);
        dialogs.message(parent, QString::fromUtf8("显示大小无法保存：") + QString::fromStdString(r.error),
                        {}, Dialogs::Icon::Critical);
        return;
      }
      dialogs.message(parent, QString::fromUtf8("新的显示大小在下次打开 Tavimo 时生效。"), {},
                      Dialogs::Icon::Information);
    });
  };
  // The check mark shows what box.ini holds now, also when another window changed it.
  QObject::connect(menu, &QMenu::aboutToShow, menu, [group, iniPath, fill] {
    if (group->actions().isEmpty()) fill();
    const int chosen = zoom::read(iniPath);
    // setChecked does not emit triggered, so refreshing the marks saves nothing.
    for (QAction* a : group->actions()) a->setChecked(a->data().toInt() == chosen);
  });
  return menu;
}

}  // namespace tavimo::app
