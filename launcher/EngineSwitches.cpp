#include "EngineSwitches.h"

namespace tavimo::launcher {

namespace {

void addFlag(QByteArray& flags, const QByteArray& name, const QByteArray& flag) {
  if (flags.contains(name)) return;
  if (!flags.isEmpty()) flags += ' ';
  flags += flag;
}

}  // namespace

EngineSwitches engineSwitches(const QByteArray& given, bool sandboxOff, bool ownPagesOnly) {
  QByteArray flags = given;
  sandboxOff = sandboxOff || flags.contains("--no-sandbox");
  if (ownPagesOnly) {
    // Pages that are all our own, from our own port, are drawn by the launcher's own process:
    // no page process to start (about 100 ms) and one copy of the engine in memory. The page
    // is kept on that port (LauncherPage::keepTo), so nothing from elsewhere ever runs there.
    addFlag(flags, "--single-process", "--single-process");
    return {flags, true};
  }
  // Only WebBrowser1 ever shows a page: one page process is enough and saves about 70 MB.
  addFlag(flags, "--renderer-process-limit", "--renderer-process-limit=1");
  if (sandboxOff) {
    // Without a sandbox the two fork servers only cost memory (about 75 MB) and start-up time:
    // the page process is then started directly.
    addFlag(flags, "--no-zygote", "--no-zygote");
  } else {
    // With the sandbox the page process still comes from the sandboxed fork server; the
    // unsandboxed one would only serve helpers that run without a sandbox anyway, which are
    // then started directly (about 50 MB).
    addFlag(flags, "--no-unsandboxed-zygote", "--no-unsandboxed-zygote");
  }
  return {flags, flags.contains("--single-process")};
}

}  // namespace tavimo::launcher
