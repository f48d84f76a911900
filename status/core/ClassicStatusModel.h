// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "protocol/Addressing.h"

#include "status/core/StatusField.h"
#include "status/core/StatusTexts.h"

#include <array>
#include <vector>

// The texts of the classic status dialog, by control name; the scan writes them, the dialog shows them.
struct ClassicStatusModel {
    static constexpr int kTrackUnits = Addressing::kTrackAddresses;
    static constexpr int kPeripherals = Addressing::kGx20Units;
    static constexpr int kDipSwitches = 4;

    QString txtSystem = StatusTexts::Unknown;
    QString txtProtVer = StatusTexts::Unknown;
    QString txtSysVer = StatusTexts::Unknown;
    std::array<QString, kDipSwitches> txtDIP{};
    std::array<QString, kTrackUnits> txtKXstatus = StatusFields::filled<kTrackUnits>(StatusTexts::Unknown);
    std::array<QString, kTrackUnits> txtKXtype = StatusFields::filled<kTrackUnits>(StatusTexts::Unknown);
    std::array<QString, kPeripherals> txtGXstatus = StatusFields::filled<kPeripherals>(StatusTexts::Unknown);

    // What a classic scan clears before it asks anything (txtSystem is always rewritten).
    void reset()
    {
        txtProtVer = StatusTexts::Unknown;
        txtSysVer = StatusTexts::Unknown;
        txtDIP.fill(QString());
        txtKXstatus.fill(StatusTexts::Unknown);
        txtKXtype.fill(StatusTexts::Unknown);
        txtGXstatus.fill(StatusTexts::Unknown);
    }

    // Every field with its control name, e.g. "txtDIP(2)".
    std::vector<StatusField> fields() const
    {
        std::vector<StatusField> out;
        StatusFields::add(out, "txtSystem", txtSystem);
        StatusFields::add(out, "txtProtVer", txtProtVer);
        StatusFields::add(out, "txtSysVer", txtSysVer);
        StatusFields::add(out, "txtDIP", txtDIP);
        StatusFields::add(out, "txtKXstatus", txtKXstatus);
        StatusFields::add(out, "txtKXtype", txtKXtype);
        StatusFields::add(out, "txtGXstatus", txtGXstatus);
        return out;
    }
};
