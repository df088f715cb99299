#pragma once
// What FillDeviceList needs of a drop-down list: empty it, add an entry at its end, and attach
// one integer to an entry.
#include <string>

namespace tavimo::piano {

class DeviceList {
 public:
  virtual ~DeviceList() = default;
  virtual void clear() = 0;
  // Adds an entry at the end and answers its position.
  virtual int addItem(const std::string& text) = 0;
  virtual void setItemData(int index, int value) = 0;
};

}  // namespace tavimo::piano
