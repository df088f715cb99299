#pragma once
// What the browser engine needs before the application object exists.
void prepareWebEngine();
