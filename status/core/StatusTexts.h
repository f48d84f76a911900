// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "protocol/ModuleTypes.h"

#include <QString>
#include <QtGlobal>

// The words the status views show, and how a status byte turns into them.
namespace StatusTexts {

inline const QString Unknown = QStringLiteral("Unknown");
inline const QString Dash = QStringLiteral("-");
inline const QString Active = QStringLiteral("Active");
inline const QString Idle = QStringLiteral("Idle");
inline const QString Fault = QStringLiteral("Fault");
inline const QString Hold = QStringLiteral("Hold");
inline const QString NotFound = QStringLiteral("Not Found"); // extended view
inline const QString NotFoundClassic = QStringLiteral("Not found");
inline const QString Error = QStringLiteral("Error");
inline const QString OK = QStringLiteral("OK");
inline const QString NotApplicable = QStringLiteral("N.A.");
inline const QString KXR = ModuleTypes::displayName(KxCode::KXR);
inline const QString KXQP = QStringLiteral("KXQP"); // the classic view's name for a set type bit
inline const QString KX60 = ModuleTypes::displayName(KxCode::KX60);
inline const QString WZLAm = ModuleTypes::displayName(KxCode::WZLAm);
inline const QString On = QStringLiteral("On");
inline const QString Off = QStringLiteral("Off");

// Bits 4 and 5 of the first reply header: "OK", "Hold", "Fault" or "Fault+Hold".
QString systemStatus(quint8 header);

// A module's status byte S in the extended view.
bool isPresent(quint8 status);           // bit 3
int typeField(quint8 status);            // bits 0..2 (track modules)
QString trackStatus(quint8 status);      // "Idle", "Fault" or "Active"
QString peripheralStatus(quint8 status); // "Idle", "Hold" or "Active"
QString yqStatus(quint8 status);         // "Idle" or "Active"
// A module version: "Unknown" for 0, else its VersionNumber::text text.
QString moduleVersion(int version);

// A status word as a person reads it, in the language of the program. The words above are data:
// compared, kept and written to files as they are; only what is shown goes through here.
QString shown(const QString& text);

} // namespace StatusTexts
