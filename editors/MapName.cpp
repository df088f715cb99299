#include "MapName.h"

#include <string_view>

namespace tavimo::editors {

std::string mapNameProblem(const std::string& name) {
  constexpr std::string_view forbidden = "\\/:*?\"<>|";
  const std::string rule =
      "地图名称只能是关卡文件夹 BBK 里的一个文件名，例如 BOX1.BBK；"
      "不能含有路径，也不能含有 \\ / : * ? \" < > | 这些字符。";
  if (name.find_first_not_of(' ') == std::string::npos) return "地图名称是空的。\n" + rule;
  // The folder holds names of up to 255 bytes; the save's temporary file is cut to fit as well.
  if (name.size() > 255)
    return "地图名称太长了：最多 255 个字母或数字，或者 85 个汉字。\n" + rule;
  if (name == "." || name == "..") return "“" + name + "”不是文件名。\n" + rule;
  for (unsigned char ch : name) {
    if (ch < 0x20 || ch == 0x7F || forbidden.find(char(ch)) != std::string_view::npos)
      return "地图名称“" + name + "”不能用。\n" + rule;
  }
  return {};
}

}  // namespace tavimo::editors
