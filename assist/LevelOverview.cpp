/*
 * Fills an icon list with one item per shelf level and lets a delegate paint each tile from the
 * data stored in the item's roles. The constructor copies numbers, records, stars and pictures
 * into the items, so the shelf is not needed afterwards. Clicks and the Enter keys both end in the
 * chosen signal, and fewestFound later rewrites only the stars role.
 */
#include "LevelOverview.h"

#include <QKeyEvent>
#include <QListWidget>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QVBoxLayout>
#include <cmath>

#include "LevelPictures.h"
#include "Stars.h"
#include "platform/Fonts.h"

using namespace tavimo::game;
using namespace tavimo::platform;

namespace tavimo::assist {

namespace {

constexpr int Pad = 8, NumberHeight = 44;
constexpr QSize Picture(LevelPictures::Width, LevelPictures::Height);

// Ten corners at 36 degree steps, starting straight up because y grows downwards. Even corners lie
// on the outer radius and odd ones at 0.45 of it, so an outer radius of 13 gives 5.85 for the
// inner corners.
QPainterPath star(QPointF centre, double outer) {
  QPainterPath path;
  for (int i = 0; i < 10; ++i) {
    const double r = i % 2 ? outer * 0.45 : outer, a = M_PI / 5 * i - M_PI / 2;
    const QPointF p(centre.x() + r * std::cos(a), centre.y() + r * std::sin(a));
    if (i == 0) path.moveTo(p);
    else path.lineTo(p);
  }
  path.closeSubpath();
  return path;
}

// One level: its picture, its number in big figures, and its stars when it has any.
class TileDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  // The picture with padding on each side and the number line below: 176 + 16 = 192 wide and 154 +
  // 44 + 16 = 214 high. paint places its parts by the same constants, so they must change
  // together.
  QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
    return {Picture.width() + 2 * Pad, Picture.height() + NumberHeight + 2 * Pad};
  }

  void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    // Three pixels of inset keep the widest border inside the tile, as a pen of 5 reaches 2.5
    // beyond its line.
    const QRectF box = QRectF(option.rect).adjusted(3, 3, -3, -3);
    const bool current = index.data(LevelOverview::CurrentRole).toBool();
    const bool selected = option.state & QStyle::State_Selected;
    // Selection outranks the current level for the border colour, but the fill below still marks
    // the current level when it is selected too.
    p->setPen(QPen(selected ? QColor("#2e86de") : current ? QColor("#f08a30") : QColor("#d8c9a0"),
                   selected || current ? 5 : 2));
    p->setBrush(current ? QColor("#ffe3b8") : QColor("#fffaf0"));
    p->drawRoundedRect(box, 12, 12);

    const QPixmap picture = index.data(Qt::DecorationRole).value<QPixmap>();
    const QPoint at(option.rect.x() + (option.rect.width() - Picture.width()) / 2, option.rect.y() + Pad);
    p->drawPixmap(at, picture);

    const QRect line(option.rect.x() + Pad + 4, at.y() + Picture.height(), Picture.width() - 8, NumberHeight);
    p->setPen(QColor("#5a3a10"));
    p->setFont(windowsFont(QString::fromUtf8("黑体"), 20, true));
    p->drawText(line, Qt::AlignLeft | Qt::AlignVCenter, QString::number(index.data(LevelOverview::NumberRole).toInt()));

    const int stars = index.data(LevelOverview::StarsRole).toInt();
    // A level with no stars draws none at all. Otherwise three are drawn, so two stars show as two
    // gold ones and a pale one.
    for (int i = 0; i < 3 && stars > 0; ++i) {
      // Counted from the right edge: the centres lie 74, 44 and 14 pixels in from it, which leaves
      // a small gap between stars of radius 13.
      const QPointF centre(line.right() - 14 - (2 - i) * 30, line.center().y());
      p->setPen(QPen(QColor("#c98a00"), 1.5));
      p->setBrush(i < stars ? QColor("#ffc61a") : QColor("#f1ead8"));
      p->drawPath(star(centre, 13));
    }
    p->restore();
  }
};

}  // namespace

LevelOverview::LevelOverview(const std::vector<ShelfLevel>& shelf, int current, LevelPictures& pictures,
                             QWidget* parent)
    : QWidget(parent, Qt::Window), list_(new QListWidget(this)) {
  setWindowTitle(QString::fromUtf8("关卡一览"));
  setWindowModality(Qt::WindowModal);
  // Closing destroys the window, so it must be created with new, and a pointer kept by the caller
  // is dead after that.
  setAttribute(Qt::WA_DeleteOnClose);
  setStyleSheet("tavimo--assist--LevelOverview { background: #bae4ff; }");  // Qt writes :: as --

  list_->setViewMode(QListView::IconMode);
  list_->setMovement(QListView::Static);
  list_->setResizeMode(QListView::Adjust);
  // All tiles share one size, which lets the list measure a single item instead of every one.
  list_->setUniformItemSizes(true);
  list_->setSpacing(6);
  list_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  list_->verticalScrollBar()->setSingleStep(40);
  list_->setItemDelegate(new TileDelegate(list_));
  list_->setStyleSheet("QListWidget { background: #bae4ff; border: none; }");
  // The list has the focus and receives the keys first, so they are caught on their way to it.
  list_->installEventFilter(this);

  QListWidgetItem* here = nullptr;
  for (const ShelfLevel& l : shelf) {
    auto* item = new QListWidgetItem(list_);
    item->setData(NumberRole, l.number);
    item->setData(StarsRole, l.stars);
    item->setData(RecordRole, l.record);
    item->setData(CurrentRole, l.number == current);
    // Pictures not yet kept are drawn here, before the window opens. The item holds its own
    // pixmap, so later changes in the cache do not reach it.
    item->setData(Qt::DecorationRole, pictures.of(l.number, l.cells));
    if (l.number == current) here = item;
  }
  connect(list_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    emit chosen(item->data(NumberRole).toInt());
  });

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(8, 8, 8, 8);
  layout->addWidget(list_);
  // Four pictures across and three rows down; the wheel and the keys scroll the rest.
  const QSize tile = TileDelegate(nullptr).sizeHint({}, {});
  // With tiles of 192 by 214 this is 4 * 204 + 40 = 856 wide and 3 * 226 + 16 = 694 high, the
  // extra leaving room for margins and the scroll bar.
  QSize size(4 * (tile.width() + 12) + 40, 3 * (tile.height() + 12) + 16);
  // Zoomed on a small screen, fewer rows show and the list scrolls; the window stays on the screen.
  if (const QScreen* s = screen()) size = size.boundedTo(s->availableGeometry().size() - QSize(16, 48));
  resize(size);

  // When no level matches current, the first one is selected so that Enter has something to
  // choose. An empty shelf selects nothing.
  if (!here && list_->count() > 0) here = list_->item(0);
  if (here) {
    // This comes after the resize, so the centring works with the intended window size.
    list_->setCurrentItem(here);
    list_->scrollToItem(here, QAbstractItemView::PositionAtCenter);
  }
  list_->setFocus();
}

// The stored record makes the stars computable without the shelf. A number that is not in the list
// changes nothing.
void LevelOverview::fewestFound(int number, int fewest) {
  for (int i = 0; i < list_->count(); ++i) {
    QListWidgetItem* item = list_->item(i);
    if (item->data(NumberRole).toInt() == number)
      item->setData(StarsRole, starsFor(item->data(RecordRole).toInt(), fewest));
  }
}

bool LevelOverview::eventFilter(QObject* watched, QEvent* e) {
  if (watched == list_ && e->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(e)->key();
    // Returning true keeps the list from handling the key as well. Enter without a current item
    // falls through to the default handling.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && list_->currentItem()) {
      emit chosen(list_->currentItem()->data(NumberRole).toInt());
      return true;
    }
    if (key == Qt::Key_Escape) {
      close();
      return true;
    }
  }
  return QWidget::eventFilter(watched, e);
}

}  // namespace tavimo::assist
