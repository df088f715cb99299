/*
 * Builds a red-on-white label that starts hidden; setReason then shows or hides it, depending on
 * whether there is a reason.
 */
#include "NoSoundNotice.h"

#include "platform/Fonts.h"

using namespace tavimo::platform;

namespace tavimo::piano {

NoSoundNotice::NoSoundNotice(QWidget* parent) : QLabel("没有声音", parent) {
  setObjectName("NoSoundNotice");
  setAlignment(Qt::AlignCenter);
  setFont(windowsFont("宋体", 9, true));
  setStyleSheet("QLabel#NoSoundNotice { background: white; color: rgb(210, 0, 0);"
                "  border: 1px solid rgb(210, 0, 0); }");
  hide();
}

void NoSoundNotice::setReason(const QString& reason) {
  // An empty reason clears the tooltip too, rather than leaving the retry hint on its own.
  setToolTip(reason.isEmpty() ? QString()
                              : reason + "\n在“设备”里再选一次，就会再试。");
  setVisible(!reason.isEmpty());
}

}  // namespace tavimo::piano
