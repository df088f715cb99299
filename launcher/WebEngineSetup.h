#pragma once

namespace tavimo::launcher {

// What the browser engine needs before the application object exists. ownPagesOnly: every page
// the browser will be sent to is served by the launcher itself (its board and speech service).
void prepareWebEngine(bool ownPagesOnly);

// Once the application object exists: takes back what only this process's start had to see, so
// the programs the launcher starts do not inherit it.
void webEngineApplicationMade();

}  // namespace tavimo::launcher
