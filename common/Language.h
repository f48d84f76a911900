// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>

// The language people read: Dutch, German or English. English is the texts as written in the code;
// the others come from the translation catalogues the programs carry.
namespace Language {

// The languages offered, English first.
QStringList supported();

// The value of --language among the arguments ("--language de" or "--language=de"), empty when none.
QString requested(const QStringList& arguments);

// The language to use: the one asked for when it is offered, otherwise the first of the desktop's
// languages that is offered; English when a language we do not have comes first.
QString choose(const QString& asked, const QStringList& uiLanguages);

// Loads the catalogues of the language (ours and Qt's own) into the running application, in place
// of any loaded before. English loads none, so every text stays as written. False when our
// catalogue is missing or the language is not offered; the texts are then English.
bool install(const QString& language);

// The language installed last, "en" before any.
QString current();

// The locale for numbers and times that a person reads: the C locale in English, so that those
// texts stay as they always were, the language's own otherwise. Files and JSON never use it.
QLocale displayLocale();
// Whether texts stay as written: English, or no catalogue installed.
bool isEnglish();
// A moment as a person reads it in the language's locale: its short date and the time to the second.
QString dateTimeText(qint64 msecsSinceEpoch);

} // namespace Language
