// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "status/core/StatusField.h"

#include "ScriptedController.h"
#include "SessionRig.h"

#include <QMap>
#include <QStringList>

// A link over the scripted port to a scripted controller, on a fake clock, with the port open.
struct ScanRig : SessionRig {
    using V = ScriptedController;

    ScriptedController controller;
    RecordingListener listener;

    ScanRig() { controller.attach(port); }

    // A track module's primary (X = 32 + a) or second unit (X = a), a peripheral (64 + g), a YQ (96 + y).
    void module(int x, int status, int version = 0)
    {
        controller.table[V::v({1, 11, x})] = V::moduleReply(x, status, version);
    }
};

// Checks shared by the scan tests.
namespace ScanCheck {

// Each request's data values as "1,11,32"; an empty frame as an empty text.
inline QStringList requestTexts(const QList<QByteArray>& requests)
{
    QStringList out;
    for (const QByteArray& r : requests) {
        QStringList values;
        for (char c : r)
            values << QString::number(int(quint8(c)));
        out << values.join(u',');
    }
    return out;
}

// Module fields of a model that differ from the given texts; fields not listed must read `rest`.
// The system fields and DIP switches are checked on their own.
template <class Model>
QStringList mismatches(const Model& model, const QMap<QString, QString>& expected, const QString& rest)
{
    QStringList out;
    for (const StatusField& f : model.fields()) {
        if (f.name == u"txtSystem" || f.name == u"txtProtVer" || f.name == u"txtSysVer"
            || f.name.startsWith(u"txtDIP"))
            continue;
        const QString want = expected.value(f.name, rest);
        if (f.text != want)
            out << QStringLiteral("%1: '%2' (expected '%3')").arg(f.name, f.text, want);
    }
    return out;
}

} // namespace ScanCheck
