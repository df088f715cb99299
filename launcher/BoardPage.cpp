/*
 * Builds the whole board page as one string, from the top down: the inline style sheet, a fixed
 * header, an optional notice, the form and the message list. The caller fills in the fields first,
 * and html() only reads them, so the same values give the same page in the same time zone. Text
 * that comes from fields passes through e() just before it is inserted.
 */
#include "BoardPage.h"

namespace tavimo::launcher {

namespace {

// The messages depend on two rules here: pre-wrap on .text keeps the line breaks a poster typed,
// which HTML would otherwise fold into spaces, and break-word stops a long unbroken word from
// running out of its box. The nth-child rules cycle the border colours in threes.
const char* const Style = R"(
  body { margin: 0; font-family: "WenQuanYi Zen Hei", "Noto Sans CJK SC", sans-serif;
         background: #fffaf0; color: #3b3355; }
  header { position: relative; height: 210px; overflow: hidden;
           background: linear-gradient(#7fd3ff, #c9f0ff 70%, #9be37b 70%, #7ccf5c); }
  header h1 { margin: 0; padding: 10px 90px 0 16px; font-size: 26px; color: #ffffff;
              text-shadow: 0 2px 0 #1c7ed6, 0 0 6px #1971c2; }
  header p { margin: 4px 90px 0 16px; font-size: 14px; color: #1864ab; }
  .sun { position: absolute; right: 18px; top: 14px; width: 46px; height: 46px;
         border-radius: 50%; background: #ffd43b; box-shadow: 0 0 0 8px #ffe98a; }
  .cloud { position: absolute; height: 26px; border-radius: 13px; background: #ffffff; }
  main { padding: 10px 12px 24px; }
  form { display: flex; flex-wrap: wrap; align-items: center; gap: 6px 8px;
         background: #ffffff; border: 3px solid #ffb74d; border-radius: 16px; padding: 8px 10px; }
  label { font-weight: bold; color: #e8790c; }
  input, textarea { box-sizing: border-box; font-size: 15px; padding: 4px 6px;
                    border: 2px solid #ffd8a8; border-radius: 10px; font-family: inherit; }
  #xm { width: 6em; }
  textarea { flex: 1; min-width: 10em; height: 34px; resize: vertical; }
  button { font-size: 16px; font-weight: bold; color: #ffffff; background: #ff7aa8;
           border: none; border-radius: 16px; padding: 6px 18px; }
  .notice { background: #ffe3e3; border: 2px solid #ff8787; border-radius: 12px;
            padding: 8px 12px; color: #c92a2a; }
  h2 { font-size: 19px; color: #4c6ef5; margin: 14px 0 6px; }
  ol { list-style: none; margin: 0; padding: 0; }
  li { background: #ffffff; border-radius: 14px; margin: 8px 0; padding: 8px 12px;
       border-left: 8px solid #74c0fc; }
  li:nth-child(3n+2) { border-left-color: #ffa94d; }
  li:nth-child(3n) { border-left-color: #8ce99a; }
  .who { font-weight: bold; color: #5f3dc4; }
  .when { float: right; font-size: 12px; color: #868e96; }
  .text { margin-top: 4px; white-space: pre-wrap; word-break: break-word; font-size: 16px; }
  .empty { color: #868e96; }
)";

// Escapes the double quote as well as <, > and &, so the result fits both between tags and inside
// the double-quoted value attributes of the form. It would not do for a single-quoted attribute.
QString e(const QString& text) { return text.toHtmlEscaped(); }

}  // namespace

QByteArray BoardPage::html() const {
  QString h;
  h += QStringLiteral("<!DOCTYPE html>\n<html lang=\"zh-CN\"><head><meta charset=\"utf-8\">"
                      "<title>Selvara 留言板</title><style>");
  h += QString::fromUtf8(Style);
  h += QStringLiteral("</style></head><body>\n<header><h1>Selvara 留言板</h1>"
                      "<p>在上面的小框里写字，再按左边的“给Selvara留言”，就能留言啦！</p>"
                      "<div class=\"sun\"></div>"
                      "<div class=\"cloud\" style=\"left:40px;top:110px;width:90px\"></div>"
                      "<div class=\"cloud\" style=\"left:210px;top:96px;width:120px\"></div>"
                      "<div class=\"cloud\" style=\"left:380px;top:124px;width:70px\"></div>"
                      "</header>\n<main>\n");
  if (!notice.isEmpty())
    h += QStringLiteral("<p class=\"notice\" id=\"notice\">%1</p>\n").arg(e(notice));
  // The three values go in through one arg() call, which replaces all markers in a single pass.
  // With chained calls, a name typed as "%3" would itself be taken for a marker and swallow the
  // message text.
  h += QStringLiteral(
           "<form method=\"post\" action=\"/\" accept-charset=\"utf-8\">"
           "<input type=\"hidden\" name=\"token\" value=\"%1\">"
           "<label for=\"xm\">名字</label><input id=\"xm\" name=\"xm\" value=\"%2\">"
           "<label for=\"nr\">想说的话</label><textarea id=\"nr\" name=\"nr\">%3</textarea>"
           "<button id=\"buly\" type=\"submit\">留言</button></form>\n")
           .arg(e(formToken), e(name), e(text));
  h += QStringLiteral("<h2>大家的留言</h2>\n");
  if (messages.isEmpty()) {
    h += QStringLiteral("<p class=\"empty\">还没有留言，快来写第一条吧！</p>\n");
  } else {
    h += QStringLiteral("<ol id=\"messages\">\n");
    for (const BoardMessage& m : messages) {
      // Times are held in UTC and shown in the zone of the machine that builds the page: at UTC+8,
      // 16:30 appears as 00:30 of the next day.
      h += QStringLiteral("<li><span class=\"when\">%1</span><div class=\"who\">%2</div>"
                          "<div class=\"text\">%3</div></li>\n")
               .arg(e(m.time.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"))),
                    e(m.name), e(m.text));
    }
    h += QStringLiteral("</ol>\n");
  }
  h += QStringLiteral("</main></body></html>\n");
  return h.toUtf8();
}

}  // namespace tavimo::launcher
