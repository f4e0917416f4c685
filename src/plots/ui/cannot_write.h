#pragma once

#include <QDir>
#include <QString>

namespace delvaris {

// The program's message for an output file it could not write: "Cannot write PATH: WHY".
inline QString CannotWrite(const QString& path, const QString& why) {
  return QStringLiteral("Cannot write %1: %2").arg(QDir::toNativeSeparators(path), why);
}

}  // namespace delvaris
