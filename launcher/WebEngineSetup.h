#pragma once

namespace tavimo::launcher {

// What the browser engine needs before the application object exists.
void prepareWebEngine();

}  // namespace tavimo::launcher
