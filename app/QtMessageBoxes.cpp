// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/QtMessageBoxes.h"

#include <QApplication>
#include <QMessageBox>

// Builds a modal box on the stored parent, maps each BoxIcon to its Qt icon and runs it; any
// result other than Ok, including closing the box, counts as Cancel.
BoxAnswer QtMessageBoxes::show(const QString& text, BoxIcon icon, BoxButtons buttons, const QString& detail)
{
    QMessageBox box(m_parent);
    box.setWindowTitle(QStringLiteral("KorvelConfig"));
    box.setText(Msg::shown(text));
    switch (icon) {
    case BoxIcon::None:
        box.setIcon(QMessageBox::NoIcon);
        break;
    case BoxIcon::Warning:
        box.setIcon(QMessageBox::Warning);
        break;
    case BoxIcon::Critical:
        box.setIcon(QMessageBox::Critical);
        break;
    case BoxIcon::Information:
        box.setIcon(QMessageBox::Information);
        break;
    }
    if (buttons == BoxButtons::Ok)
        box.setStandardButtons(QMessageBox::Ok);
    else
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
    // Only OkCancelDefaultCancel makes Cancel the default; Ok alone and the plain Ok/Cancel choice
    // both default to Ok, so Enter confirms.
    box.setDefaultButton(buttons == BoxButtons::OkCancelDefaultCancel ? QMessageBox::Cancel
                                                                      : QMessageBox::Ok);
    if (!detail.isEmpty())
        box.setInformativeText(Msg::shown(detail));
    // A long command may have put up the busy cursor; the box itself wants a click.
    const bool busy = QApplication::overrideCursor() != nullptr;
    if (busy)
        QApplication::setOverrideCursor(Qt::ArrowCursor);
    // The arrow cursor is pushed only for the box's lifetime and popped right after, so the busy
    // cursor returns as it was.
    const int answer = box.exec();
    if (busy)
        QApplication::restoreOverrideCursor();
    return answer == QMessageBox::Ok ? BoxAnswer::Ok : BoxAnswer::Cancel;
}
