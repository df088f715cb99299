#pragma once
// The script that posts a message through the board page shown in the browser: it sets the
// name field "xm" and the message field "nr" and clicks the submit control "buly". It answers
// true when it did so, false when the page lacks one of the three elements.
#include <QString>

namespace tavimo::launcher {

QString messagePostScript(const QString& name, const QString& text);

// The poster's name the launcher always uses.
QString posterName();

}  // namespace tavimo::launcher
