#pragma once

#include <QString>

// The core's texts as the front ends show them. The core writes its statuses, reasons and plan
// texts in Chinese, as values that rows, kept lists and records keep whatever the language, and
// knows nothing of the language it is shown in. A front end gives such a value here where it shows
// it: it is looked up among the core's texts (context "KorimboCore" of the core's catalogue),
// placeholders and all ("写入失败：%1" matches "写入失败：No space left on device"), and given in
// the language the program runs in. Any other text (an encoder's own line, a path) is returned as
// it is. Thread-safe.
namespace CoreTexts
{

QString shown(const QString &text);
// The same for a text that counts something (marked QT_TRANSLATE_N_NOOP), in the form its
// language takes for `count` ("1 item", "2 items"); its placeholders, the count's among them,
// stay for the caller to fill.
QString shown(const QString &text, int count);

} // namespace CoreTexts
