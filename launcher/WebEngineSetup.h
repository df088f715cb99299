#pragma once

namespace tavimo::launcher {

// What the browser engine needs before the application object exists. ownPagesOnly: every page
// the browser will be sent to is served by the launcher itself (its board and speech service).
void prepareWebEngine(bool ownPagesOnly);

// As prepared: the page's renderer runs inside this process, without a sandbox of its own, so
// the browser must be kept to the launcher's own pages.
bool pagesRunInLauncher();

// Once the application object exists: takes back what only this process's start had to see, so
// the programs the launcher starts do not inherit it.
void webEngineApplicationMade();

}  // namespace tavimo::launcher
