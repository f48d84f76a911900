// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QString>

// The one place sheets reach the disk: a file is written whole or not at all, every write and
// the final rename checked. A failed write leaves an earlier file of the name as it was and no
// part of the new one; something at the path that is no regular file is never replaced.
class SheetFile {
    Q_DECLARE_TR_FUNCTIONS(SheetFile)

public:
    // False with the file and the reason in `error`: "/media/usb/sheet.pdf: No space left on device".
    static bool write(const QString& path, const QByteArray& bytes, QString* error);
};
