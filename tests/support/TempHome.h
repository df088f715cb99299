#pragma once
// A temporary program folder for one test, removed afterwards. Tests never write into the
// build folder.
#include <QTemporaryDir>
#include <string>

#include "platform/ProgramFolder.h"

class TempHome {
 public:
  TempHome();
  // Copies a file or folder of the built program folder (build/bin) into this one.
  void copyFromProgram(const std::string& relative);
  // Writes a file below the folder (creating folders as needed).
  void writeFile(const std::string& relative, const std::string& content);
  std::string readFile(const std::string& relative) const;
  std::string path(const std::string& relative = "") const;
  const tavimo::platform::ProgramFolder& folder() const { return folder_; }

 private:
  QTemporaryDir dir_;
  tavimo::platform::ProgramFolder folder_;
};
