#pragma once
// The launcher program put together: its settings, the board and speech service it serves
// itself when the settings ask for them, and its window.
#include <memory>
#include <string>
#include <vector>

#include "LauncherSettings.h"
#include "platform/ProgramFolder.h"

namespace tavimo::launcher {

class Form2;
class LocalService;

class Selvara {
 public:
  // args: the command line ("--home DIR" chooses the program folder, as for Tavimo).
  explicit Selvara(const std::vector<std::string>& args);
  ~Selvara();

  // Starts the built-in service when needed, then opens the window.
  void start();

  Form2& window() { return *window_; }
  LocalService* service() { return service_.get(); }  // null when both services are hosted
  const platform::ProgramFolder& folder() const { return folder_; }

 private:
  platform::ProgramFolder folder_;
  bool homeGiven_;
  LauncherSettings settings_;
  std::unique_ptr<LocalService> service_;
  std::unique_ptr<Form2> window_;
};

}  // namespace tavimo::launcher
