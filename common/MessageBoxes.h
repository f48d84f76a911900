// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoreApplication>
#include <QString>

enum class BoxIcon { None, Warning, Critical, Information };
// OkCancelDefaultCancel: a question whose safe answer is No, so that Enter does not say yes.
enum class BoxButtons { Ok, OkCancel, OkCancelDefaultCancel };
enum class BoxAnswer { Ok, Cancel };

// Every modal box of the program goes through this, so tests can record the text and answer it.
class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    // Shows a modal box titled with the program's name; returns Ok only when the user chose OK.
    virtual BoxAnswer show(const QString& text, BoxIcon icon = BoxIcon::Warning,
                           BoxButtons buttons = BoxButtons::Ok, const QString& detail = {}) = 0;
};

// Texts shared by several commands.
namespace Msg {
inline const QString SelectPort = QString::fromUtf8(QT_TRANSLATE_NOOP("Msg", "Selecteer communicatie poort"));
inline const QString NoAnswer = QString::fromUtf8(QT_TRANSLATE_NOOP("Msg", "Geen antwoord van Korvel"));
inline const QString OpenFailed = QString::fromUtf8(QT_TRANSLATE_NOOP("Msg", "Fout bij openen COM poort"));
inline const QString RequestStatusFirst =
    QString::fromUtf8(QT_TRANSLATE_NOOP("Msg", "Please request Status first to register modules"));
inline const QString Cancelled = QString::fromUtf8(QT_TRANSLATE_NOOP("Msg", "Operation Cancelled"));

// A box's text as a person reads it. The texts above, and others marked for the "Msg" context,
// stay as the code and its tests know them; they are translated only where a box shows them.
inline QString shown(const QString& text)
{
    return text.isEmpty() ? text : QCoreApplication::translate("Msg", text.toUtf8().constData());
}
} // namespace Msg
