/*
 * Maps an errno value to a short reason and appends the system's text in brackets, with or without
 * the path.
 */
#include "FileErrors.h"

#include <cerrno>
#include <cstring>

namespace tavimo::platform {

namespace {

const char* reasonOf(int errnum) {
  switch (errnum) {
    case EACCES:
    case EPERM: return "没有写入的权限";
    case EROFS: return "磁盘只能读，不能写入";
    case ENOSPC:
    case EDQUOT: return "磁盘已满";
    case ENOENT: return "找不到这个文件夹";
    case ENOTDIR: return "这不是一个文件夹";
    case EISDIR: return "这是一个文件夹，不是文件";
    case ENAMETOOLONG: return "文件名太长";
    // Other codes share this wording; the appended strerror text still tells them apart.
    default: return "写入失败";
  }
}

}  // namespace

// Pass errno as saved right after the failure, since later calls may change it.
std::string fileErrorReason(int errnum) {
  return std::string(reasonOf(errnum)) + "（" + std::strerror(errnum) + "）";
}

std::string fileErrorText(int errnum, const std::string& path) {
  return std::string(reasonOf(errnum)) + "，无法保存 " + path + "（" + std::strerror(errnum) + "）";
}

}  // namespace tavimo::platform
