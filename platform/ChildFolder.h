#pragma once
// The child's folder is made at start, before anything reads or writes in it.

namespace tavimo::platform {

class Dialogs;
class ProgramFolder;

// Creates the folder when it is missing. When it cannot be made the user is told where and why,
// and the program ends: 0 to go on, else the exit status.
int reportFolderThatCannotBeMade(const ProgramFolder& folder, Dialogs& dialogs);

}  // namespace tavimo::platform
