// SPDX-License-Identifier: GPL-3.0-or-later
#include "status/core/StatusTexts.h"

#include "protocol/StatusProtocol.h"
#include "status/core/VersionNumber.h"

#include <QCoreApplication>

using namespace StatusProtocol;

// Both bits give the combined word, which shown() still translates through its table entry.
QString StatusTexts::systemStatus(quint8 header)
{
    const bool hold = header & kHoldBit;
    const bool fault = header & kFaultBit;
    if (fault && hold)
        return QStringLiteral("Fault+Hold");
    if (fault)
        return Fault;
    return hold ? Hold : OK;
}

bool StatusTexts::isPresent(quint8 status)
{
    return status & kPresentBit;
}

// Keeps only the type bits; pollTrackModule maps them to a module code.
int StatusTexts::typeField(quint8 status)
{
    return status & kTypeMask;
}

// Idle outranks the fault bit: an idle unit never reads Fault.
QString StatusTexts::trackStatus(quint8 status)
{
    if (status & kIdleBit)
        return Idle;
    return (status & kFaultOrHoldBit) ? Fault : Active;
}

// The bit that reads Fault on track modules reads Hold for peripherals.
QString StatusTexts::peripheralStatus(quint8 status)
{
    if (status & kIdleBit)
        return Idle;
    return (status & kFaultOrHoldBit) ? Hold : Active;
}

QString StatusTexts::yqStatus(quint8 status)
{
    return (status & kIdleBit) ? Idle : Active;
}

// A version of 0 shows Unknown rather than a number.
QString StatusTexts::moduleVersion(int version)
{
    return version == 0 ? Unknown : VersionNumber::text(version);
}

// Model texts stay in English and are translated only when shown; a word outside the table comes
// back as given, since QCoreApplication::translate returns the source text when it has no
// translation.
QString StatusTexts::shown(const QString& text)
{
    // The words as lupdate must find them; the table itself is not read.
    [[maybe_unused]] static const char* const kWords[] = {
        QT_TRANSLATE_NOOP("StatusTexts", "Unknown"),    QT_TRANSLATE_NOOP("StatusTexts", "Active"),
        QT_TRANSLATE_NOOP("StatusTexts", "Idle"),       QT_TRANSLATE_NOOP("StatusTexts", "Fault"),
        QT_TRANSLATE_NOOP("StatusTexts", "Hold"),       QT_TRANSLATE_NOOP("StatusTexts", "Not Found"),
        QT_TRANSLATE_NOOP("StatusTexts", "Not found"),  QT_TRANSLATE_NOOP("StatusTexts", "Error"),
        QT_TRANSLATE_NOOP("StatusTexts", "OK"),         QT_TRANSLATE_NOOP("StatusTexts", "N.A."),
        QT_TRANSLATE_NOOP("StatusTexts", "On"),         QT_TRANSLATE_NOOP("StatusTexts", "Off"),
        QT_TRANSLATE_NOOP("StatusTexts", "Fault+Hold"),
    };
    // Empty text is returned untouched, never passed to translate.
    if (text.isEmpty())
        return text;
    return QCoreApplication::translate("StatusTexts", text.toUtf8().constData());
}
