// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPageSize>
#include <QString>
#include <QStringList>
#include <functional>

class QPagedPaintDevice;

// The dialogs of a system sheet, so that tests answer them without a window: which sheet to
// make, and the print dialog.
class SheetDialogs {
public:
    enum class Printed { Yes, Cancelled, Failed };

    virtual ~SheetDialogs() = default;
    // The index of the choice picked, starting from `preselected`; -1 when cancelled.
    virtual int chooseSource(const QString& title, const QStringList& choices, int preselected) = 0;
    // The print dialog, set up for the paper; when the user prints, `paint` lays the pages onto
    // the printer chosen there (a PDF file among them).
    virtual Printed print(const QString& title, QPageSize::PageSizeId paper,
                          const std::function<bool(QPagedPaintDevice&)>& paint) = 0;
};
