#pragma once
// Why a file could not be written, for the message box: the common reasons in simple Chinese
// for the child's parent, the system's own text after them.
#include <string>

namespace tavimo::platform {

// "磁盘已满（No space left on device）"
std::string fileErrorReason(int errnum);
// "磁盘已满，无法保存 /home/x/box.ini（No space left on device）"
std::string fileErrorText(int errnum, const std::string& path);

}  // namespace tavimo::platform
