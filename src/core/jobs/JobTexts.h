#pragma once

#include <QString>

// Texts both jobs show: the time-left label beside the batch counter and the word at a batch's end.
namespace JobTexts
{

inline const QString TimeLeftPrefix = QStringLiteral("剩余 ");

} // namespace JobTexts
