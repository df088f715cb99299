#pragma once
// A drop-down list as FillDeviceList fills it: the attached integer is the entry's user data.
#include <QComboBox>

#include "DeviceList.h"

namespace tavimo::piano {

class ComboDeviceList : public DeviceList {
 public:
  explicit ComboDeviceList(QComboBox& combo) : combo_(combo) {}
  void clear() override { combo_.clear(); }
  int addItem(const std::string& text) override {
    combo_.addItem(QString::fromStdString(text));
    return combo_.count() - 1;
  }
  void setItemData(int index, int value) override { combo_.setItemData(index, value); }

 private:
  QComboBox& combo_;
};

}  // namespace tavimo::piano
