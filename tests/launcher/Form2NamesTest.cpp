// The map editor and the launcher both have a window called Form2; in one program each keeps
// its own class, meta-object and controls.
#include <gtest/gtest.h>

#include <QLabel>
#include <QWebEngineView>

#include "ScriptedDialogs.h"
#include "TempHome.h"
#include "editors/Form2.h"
#include "launcher/Form2.h"

using namespace tavimo::editors;
using namespace tavimo::game;
using namespace tavimo::launcher;
using namespace tavimo::platform;

namespace {

TEST(Form2Names, TheEditorsAndTheLaunchersWindowsStayApartInOneProgram) {
  TempHome home;
  ScriptedDialogs dialogs;
  tavimo::editors::Form2 editor(home.folder(), dialogs);
  tavimo::launcher::Form2 launcher({QUrl("http://127.0.0.1:1/"), "127.0.0.1", "", ""},
                                   tavimo::launcher::MainProgramStarter("/nowhere", ""));

  EXPECT_STREQ(editor.metaObject()->className(), "tavimo::editors::Form2");
  EXPECT_STREQ(launcher.metaObject()->className(), "tavimo::launcher::Form2");
  EXPECT_EQ(editor.metaObject(), &tavimo::editors::Form2::staticMetaObject);
  EXPECT_EQ(launcher.metaObject(), &tavimo::launcher::Form2::staticMetaObject);
  EXPECT_EQ(qobject_cast<tavimo::launcher::Form2*>(static_cast<QObject*>(&editor)), nullptr);
  EXPECT_EQ(qobject_cast<tavimo::editors::Form2*>(static_cast<QObject*>(&launcher)), nullptr);

  // Each constructor built its own window: the editor's tool bar text, the launcher's browser.
  ASSERT_NE(editor.Label1, nullptr);
  EXPECT_EQ(editor.findChild<QWebEngineView*>(), nullptr);
  ASSERT_NE(launcher.WebBrowser1, nullptr);
  EXPECT_EQ(launcher.WebBrowser1->parentWidget()->window(), &launcher);
}

}  // namespace
