#pragma once
// 关卡一览: a picture of every level with its number and the child's stars; a click or Enter
// on one chooses it. The window only shows and reports; the caller loads the level.
#include <QWidget>
#include <vector>

#include "LevelShelf.h"

class QListWidget;

namespace tavimo::assist {

class LevelPictures;

class LevelOverview : public QWidget {
  Q_OBJECT
 public:
  // current: the level on the board, marked and shown first (0: none).
  LevelOverview(const std::vector<ShelfLevel>& shelf, int current, LevelPictures& pictures,
                QWidget* parent = nullptr);

  QListWidget* list() const { return list_; }

  static constexpr int NumberRole = Qt::UserRole, StarsRole = Qt::UserRole + 1, CurrentRole = Qt::UserRole + 2,
                       RecordRole = Qt::UserRole + 3;

  // A level's fewest moves have become known: its stars follow from the record.
  void fewestFound(int number, int fewest);

 signals:
  void chosen(int number);

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  QListWidget* list_;
};

}  // namespace tavimo::assist
