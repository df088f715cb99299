// Every caption of every window fits its control in the fonts this machine has: no label, button
// or check box cuts its text off.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QRegularExpression>
#include <QTextDocument>
#include <QTextLayout>

#include "ScriptedDialogs.h"
#include "TempHome.h"
#include "app/Form1.h"
#include "assist/LevelOverview.h"
#include "editors/Form2.h"
#include "editors/frmDesign.h"
#include "game/LevelFile.h"
#include "game/LevelText.h"
#include "piano/Form5.h"
#include "platform/Random.h"
#include "platform/SoundPlayer.h"
#include "playroom/Form3.h"
#include "playroom/HelpWindow.h"
#include "speech/SpeechMain.h"

using namespace tavimo::app;
using namespace tavimo::assist;
using namespace tavimo::editors;
using namespace tavimo::game;
using namespace tavimo::piano;
using namespace tavimo::platform;
using namespace tavimo::playroom;
using namespace tavimo::speech;

namespace {

struct SilentSound : SoundPlayer {
  void play(const std::string&) override {}
  void beep() override {}
};

// Width of the widest line of a caption. With mnemonic set, the marker is dropped as a button does
// when drawing: "&Open" is measured as "Open", and "&&" as a single "&".
int textWidth(const QFontMetrics& fm, QString text, bool mnemonic) {
  if (mnemonic) text.replace(QRegularExpression("&(.)"), "\\1");
  int widest = 0;
  for (const QString& line : text.split('\n')) widest = std::max(widest, fm.horizontalAdvance(line));
  return widest;
}

// The room the control's style gives its text, or an empty rect for controls without a caption.
QRect textRoom(QWidget* w, int& needed) {
  // needed is set only for controls with a caption and must come in as 0, since the word-wrap
  // branch only ever raises it.
  const QFontMetrics fm = w->fontMetrics();
  if (auto* label = qobject_cast<QLabel*>(w)) {
    if (label->text().isEmpty()) return {};
    QString text = label->text();
    if (label->wordWrap()) {  // every word fits a line, and every line fits the height
      QRect room = label->contentsRect();
      // Wrapping can break between words but not inside one, so the longest word sets the width
      // needed.
      for (const QString& word : text.split(QRegularExpression("\\s+"), Qt::SkipEmptyParts))
        needed = std::max(needed, fm.horizontalAdvance(word));
      // Lays the text out again at the label's own width, just to count the lines it takes;
      // createLine gives an invalid line once the text is used up.
      QTextLayout layout(text, label->font());
      int lines = 0;
      layout.beginLayout();
      for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine(), ++lines)
        line.setLineWidth(room.width());
      layout.endLayout();
      // The last line needs its ink below the baseline, not the font's whole descent.
      const int inkBelow = std::max(0, fm.boundingRect(text).bottom() + 1);
      // With a line spacing of 20, an ascent of 15 and 4 px of ink below, two lines need 20 + 15 +
      // 4 = 39 px. The caller compares widths only, so a text too tall is reported as a room 0 px
      // wide.
      if ((lines - 1) * fm.lineSpacing() + fm.ascent() + inkBelow > room.height()) room.setWidth(0);
      return room;
    }
    if (Qt::mightBeRichText(text) && label->textFormat() != Qt::PlainText) {
      QTextDocument doc;
      doc.setDefaultFont(label->font());
      doc.setHtml(text);
      // A text document has a margin of its own by default, which would be counted as part of the
      // caption.
      doc.setDocumentMargin(0);
      // Rounded up, so that a text a fraction of a pixel too wide still counts as too wide.
      needed = int(std::ceil(doc.idealWidth()));
    } else {
      needed = textWidth(fm, text, false);
    }
    // A negative indent means Qt picks one itself; it counts as 0 here. With a margin of 3 and no
    // indent set, the room is 6 px narrower than the contents.
    const int inset = label->margin() + std::max(label->indent(), 0);
    return label->contentsRect().adjusted(inset, 0, -inset, 0);
  }
  auto* button = qobject_cast<QAbstractButton*>(w);
  if (!button || button->text().isEmpty()) return {};
  needed = textWidth(fm, button->text(), true);
  QStyleOptionButton option;
  // Copies the button's rectangle, state and font into the option; the style works out the text's
  // place from these.
  option.initFrom(button);
  option.text = button->text();
  option.icon = button->icon();
  option.iconSize = button->iconSize();
  // Check boxes and radio buttons lose room to their indicator, so each kind asks for its own
  // element. Other kinds of button are left out by the empty rect.
  QStyle::SubElement element = QStyle::SE_PushButtonContents;
  if (qobject_cast<QCheckBox*>(w)) element = QStyle::SE_CheckBoxContents;
  else if (qobject_cast<QRadioButton*>(w)) element = QStyle::SE_RadioButtonContents;
  else if (!qobject_cast<QPushButton*>(w)) return {};
  QRect room = button->style()->subElementRect(element, &option, button);
  // The icon shares the contents with the text: 100 px with a 16 px icon leave 100 - 16 - 4 = 80.
  if (!button->icon().isNull()) room.setWidth(room.width() - button->iconSize().width() - 4);
  return room;
}

// "window: control 'caption' needs N px, has M" for each caption that does not fit.
QStringList clippedCaptions(QWidget* window, const QString& name) {
  QStringList clipped;
  for (QWidget* w : window->findChildren<QWidget*>()) {
    // findChildren also goes into windows owned by this one; those are skipped here, as are
    // controls hidden within the window.
    if (!w->isVisibleTo(window) || w->window() != window) continue;
    // Starts from 0 for each control, or a wide caption would be held against the ones after it.
    int needed = 0;
    const QRect room = textRoom(w, needed);
    if (room.isNull()) continue;
    if (needed > room.width()) {
      // A room that is not null comes only from a label or a button, so one of the two casts
      // succeeds.
      const QString caption = qobject_cast<QLabel*>(w) ? qobject_cast<QLabel*>(w)->text()
                                                       : qobject_cast<QAbstractButton*>(w)->text();
      clipped << QString("%1: %2 '%3' needs %4 px, has %5")
                     .arg(name, w->objectName().isEmpty() ? w->metaObject()->className() : w->objectName(),
                          caption)
                     .arg(needed).arg(room.width());
    }
  }
  return clipped;
}

// Collects the misfits of all windows in clipped, so that one run reports them together instead of
// stopping at the first.
struct CaptionFit : ::testing::Test {
  TempHome home;
  ScriptedDialogs dialogs;
  SilentSound sound;
  Random random;
  std::unique_ptr<Form1> form;
  QStringList clipped;

  void SetUp() override {
    home.copyFromProgram("help");
    std::filesystem::create_directories(home.path("BBK"));
    for (int n = 1; n <= 2; ++n)
      ASSERT_TRUE(writeLevelFile(home.path("BBK/BOX" + std::to_string(n) + ".bbk"),
                                 levelFromText("######\n#@ $.#\n######\n").cells));
    home.writeFile("box.ini", "[sound]\nsound=False\n");
    form = std::make_unique<Form1>(home.folder(), dialogs, sound, random);
    form->Form_Load();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  }
  void TearDown() override {
    form.reset();
    // Deleting one window can delete others it owns. A QPointer turns null when that happens, and
    // deleting null does nothing.
    std::vector<QPointer<QWidget>> left;
    for (QWidget* w : QApplication::topLevelWidgets()) left.emplace_back(w);
    for (auto& w : left) delete w.data();
  }
  void check(QWidget* window, const QString& name) {
    ASSERT_NE(window, nullptr) << name.toStdString();
    // Sizes are final only once the window is shown and laid out, so measuring waits for that.
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window)) << name.toStdString();
    clipped += clippedCaptions(window, name);
  }
};

TEST_F(CaptionFit, EveryLabelButtonAndCheckBoxOfEveryWindowShowsItsWholeCaption) {
  check(form.get(), "main window");
  form->showLevelOverview();
  check(form->levelOverview(), "level overview");
  form->levelOverview()->close();
  form->showHelp();
  check(form->helpWindow(), "help");
  // This window and the two editors below live on the stack, so they are gone before TearDown
  // deletes the top-level widgets that remain.
  Form3 about(dialogs);
  check(&about, "About");
  about.close();
  Form2 map(home.folder(), dialogs);
  map.Form_Load();
  check(&map, "map editor");
  map.close();
  frmDesign design(home.folder(), dialogs, [] { return 1; });
  check(&design, "level designer");
  design.close();
  form->openPiano();
  check(form->piano(), "piano");
  form->openSpeechTrainer();
  check(form->speechTrainer(), "speech trainer");
  EXPECT_TRUE(clipped.isEmpty()) << clipped.join('\n').toStdString();
}

}  // namespace
