// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/Language.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QLibraryInfo>
#include <QTranslator>

namespace Language {

namespace {

const QString kEnglish = QStringLiteral("en");

QString& installed()
{
    static QString language = kEnglish;
    return language;
}

// "de", "de-DE", "de_AT" and "nl-BE" all name the language by their first two letters.
QString languageOf(const QString& name)
{
    return name.section(QLatin1Char('-'), 0, 0).section(QLatin1Char('_'), 0, 0).toLower();
}

} // namespace

QStringList supported()
{
    return {kEnglish, QStringLiteral("nl"), QStringLiteral("de")};
}

QString requested(const QStringList& arguments)
{
    const QString option = QStringLiteral("--language");
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& a = arguments.at(i);
        if (a == QLatin1String("--"))
            break;
        if (a == option || a == QLatin1String("-language"))
            return arguments.value(i + 1);
        if (a.startsWith(option + u'='))
            return a.mid(option.size() + 1);
    }
    return {};
}

QString choose(const QString& asked, const QStringList& uiLanguages)
{
    if (supported().contains(asked))
        return asked;
    for (const QString& name : uiLanguages) {
        const QString language = languageOf(name);
        if (supported().contains(language))
            return language;
        // "C" and "POSIX" say nothing about a language; anything else we do not have means English.
        if (!language.isEmpty() && language != QLatin1String("c") && language != QLatin1String("posix"))
            return kEnglish;
    }
    return kEnglish;
}

bool install(const QString& language)
{
    if (!supported().contains(language))
        return false;
    // Kept for the whole run: a translator must outlive every text it translates.
    static QTranslator ours;
    static QTranslator qtBase;
    static QTranslator qtSerialPort;
    for (QTranslator* t : {&ours, &qtBase, &qtSerialPort})
        QCoreApplication::removeTranslator(t);
    installed() = kEnglish;
    if (language == kEnglish)
        return true;
    if (!ours.load(QStringLiteral(":/i18n/korvelconfig_%1.qm").arg(language)))
        return false;
    QCoreApplication::installTranslator(&ours);
    // Standard buttons, file dialogs and the toolkit's own messages follow when Qt's catalogues
    // are installed; without them those stay English.
    const QString qtDir = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (qtBase.load(QStringLiteral("qtbase_%1").arg(language), qtDir))
        QCoreApplication::installTranslator(&qtBase);
    if (qtSerialPort.load(QStringLiteral("qtserialport_%1").arg(language), qtDir))
        QCoreApplication::installTranslator(&qtSerialPort);
    installed() = language;
    return true;
}

QString current()
{
    return installed();
}

QLocale displayLocale()
{
    if (installed() == QLatin1String("nl"))
        return QLocale(QLocale::Dutch, QLocale::Netherlands);
    if (installed() == QLatin1String("de"))
        return QLocale(QLocale::German, QLocale::Germany);
    return QLocale::c();
}

bool isEnglish()
{
    return installed() == kEnglish;
}

QString dateTimeText(qint64 msecsSinceEpoch)
{
    const QDateTime when = QDateTime::fromMSecsSinceEpoch(msecsSinceEpoch);
    const QLocale locale = displayLocale();
    return locale.toString(when.date(), QLocale::ShortFormat) + u' '
        + locale.toString(when.time(), QStringLiteral("HH:mm:ss"));
}

} // namespace Language
