// The move count in the status bar: placed exactly as a label in the bar's layout would be.
#include <gtest/gtest.h>

#include <QLabel>
#include <QStatusBar>
#include <QTest>

#include "app/StatusText.h"

using namespace tavimo::app;

namespace {

// Builds two status bars that differ only in how the text gets in: StatusText takes the bar as its
// constructor argument, while the plain QLabel goes through addWidget with stretch 1. Both bars
// get the same permanent note and fixed size, so their geometries can be compared directly after
// each change of note. A second test checks that the text makes way for a temporary message and
// comes back.
struct Bar {
  QStatusBar bar;
  QLabel* text = nullptr;
  QLabel* note = new QLabel;
  explicit Bar(bool ours) {
    if (ours) {
      text = new StatusText(&bar);
    } else {
      text = new QLabel;
      bar.addWidget(text, 1);
    }
    bar.addPermanentWidget(note);
    bar.setFixedSize(672, 25);
    bar.show();
  }
};

// Several rounds, because handling one event can post another, such as a layout request after
// setText.
void settle() {
  for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

TEST(StatusText, LiesWhereALabelInTheBarWouldWhateverTheNoteBesideItSays) {
  Bar ours(true), plain(false);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&ours.bar));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&plain.bar));
  // The empty note comes again last, so shrinking back is checked as well as growing.
  for (const char* note : {"", "有个箱子卡住了，点“撤消”可以退回去。", ""}) {
    for (Bar* b : {&ours, &plain}) {
      b->note->setText(QString::fromUtf8(note));
      b->text->setText(QString::fromUtf8("你的移动步数为17"));
    }
    settle();
    EXPECT_EQ(ours.text->geometry(), plain.text->geometry()) << note;
    EXPECT_EQ(ours.note->geometry(), plain.note->geometry()) << note;
  }
  EXPECT_EQ(ours.bar.findChild<QLabel*>(), ours.text);  // still the bar's first label
}

TEST(StatusText, HidesWhileTheBarShowsAMessage) {
  Bar ours(true);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&ours.bar));
  ours.bar.showMessage("message");
  settle();
  EXPECT_FALSE(ours.text->isVisible());
  ours.bar.clearMessage();
  settle();
  EXPECT_TRUE(ours.text->isVisible());
}

}  // namespace
