#pragma once
#include "catalog.h"

#include <QImage>
#include <QString>
#include <QStringList>

namespace art {

// Reads a written file back through Qt's image plugins, as the program
// will, and checks it against the picture that was meant to be stored:
// container, size, header fields, the mask, and the pixels themselves
// (exactly, except for JPEG). Returns what is wrong; empty when all is
// well. `decoded` receives the picture as read.
QStringList verifyFile(const Picture &picture, const QString &file, const QImage &expected, QImage *decoded);

} // namespace art
