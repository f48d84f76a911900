// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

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
inline const QString SelectPort = QStringLiteral("Selecteer communicatie poort");
inline const QString NoAnswer = QStringLiteral("Geen antwoord van Korvel");
inline const QString OpenFailed = QStringLiteral("Fout bij openen COM poort");
inline const QString RequestStatusFirst = QStringLiteral("Please request Status first to register modules");
inline const QString Cancelled = QStringLiteral("Operation Cancelled");
} // namespace Msg
