// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/widgets/QtSheetDialogs.h"

#include "sheet/output/SheetPdf.h"
#include "sheet/widgets/SheetSourceDialog.h"

#include <QPrintDialog>
#include <QPrinter>

// Implements SheetDialogs with Qt widgets parented to m_parent. chooseSource returns the picked
// index, or -1 when cancelled. print prepares a printer with the given paper and SheetPdf's
// margins before showing the print dialog, so the user starts from those settings.
int QtSheetDialogs::chooseSource(const QString& title, const QStringList& choices, int preselected)
{
    SheetSourceDialog dialog(title, choices, preselected, m_parent);
    return dialog.exec() == QDialog::Accepted ? dialog.choice() : -1;
}

SheetDialogs::Printed QtSheetDialogs::print(const QString& title, QPageSize::PageSizeId paper,
                                            const std::function<bool(QPagedPaintDevice&)>& paint)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(title);
    printer.setPageSize(QPageSize(paper));
    printer.setPageMargins(SheetPdf::margins(), QPageLayout::Millimeter);
    QPrintDialog dialog(&printer, m_parent);
    dialog.setWindowTitle(title);
    // The paint callback runs only after the user accepts; its result decides between Yes and
    // Failed.
    if (dialog.exec() != QDialog::Accepted)
        return Printed::Cancelled;
    return paint(printer) ? Printed::Yes : Printed::Failed;
}
