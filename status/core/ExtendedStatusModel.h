// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "protocol/Addressing.h"

#include "status/core/StatusField.h"
#include "status/core/StatusTexts.h"

#include <array>
#include <vector>

// The texts of the extended status dialog, by control name; the scan writes them, the dialog shows them.
struct ExtendedStatusModel {
    static constexpr int kAddresses = Addressing::kTrackAddresses;
    static constexpr int kTrackUnits = Addressing::kTrackUnits; // 16..31: second units of KX60 modules
    static constexpr int kPeripherals = Addressing::kGx20Units;
    static constexpr int kYqModules = Addressing::kYqModules;

    // Before any scan every field reads Unknown; reset changes the columns to Dash.
    QString txtSystem = StatusTexts::Unknown;
    QString txtProtVer = StatusTexts::Unknown;
    QString txtSysVer = StatusTexts::Unknown;
    // Types are kept per module address, while status and version are kept per unit, second units
    // included.
    std::array<QString, kAddresses> txtKXtype = StatusFields::filled<kAddresses>(StatusTexts::Unknown);
    std::array<QString, kTrackUnits> txtKXstatus = StatusFields::filled<kTrackUnits>(StatusTexts::Unknown);
    std::array<QString, kTrackUnits> txtKXversion = StatusFields::filled<kTrackUnits>(StatusTexts::Unknown);
    std::array<QString, kPeripherals> txtGXstatus = StatusFields::filled<kPeripherals>(StatusTexts::Unknown);
    std::array<QString, kPeripherals> txtGXver = StatusFields::filled<kPeripherals>(StatusTexts::Unknown);
    std::array<QString, kYqModules> txtYQstatus = StatusFields::filled<kYqModules>(StatusTexts::Unknown);
    std::array<QString, kYqModules> txtYQver = StatusFields::filled<kYqModules>(StatusTexts::Unknown);

    // What an extended scan clears before it asks anything: afterwards "-" means "no answer".
    void reset()
    {
        // These two go back to Unknown rather than Dash; txtSystem is left alone and keeps its
        // last text.
        txtProtVer = StatusTexts::Unknown;
        txtSysVer = StatusTexts::Unknown;
        // Every column is set to Dash, so a module that does not answer in this scan shows "-"
        // instead of what an earlier scan found.
        for (auto* column : {&txtGXstatus, &txtGXver})
            column->fill(StatusTexts::Dash);
        for (auto* column : {&txtKXtype, &txtYQstatus, &txtYQver})
            column->fill(StatusTexts::Dash);
        txtKXstatus.fill(StatusTexts::Dash);
        txtKXversion.fill(StatusTexts::Dash);
    }

    // Every field with its control name, e.g. "txtKXstatus(20)".
    std::vector<StatusField> fields() const
    {
        std::vector<StatusField> out;
        // The order of these calls is the order of the returned list: the three single texts, then
        // the columns.
        StatusFields::add(out, "txtSystem", txtSystem);
        StatusFields::add(out, "txtProtVer", txtProtVer);
        StatusFields::add(out, "txtSysVer", txtSysVer);
        StatusFields::add(out, "txtKXtype", txtKXtype);
        StatusFields::add(out, "txtKXstatus", txtKXstatus);
        StatusFields::add(out, "txtKXversion", txtKXversion);
        StatusFields::add(out, "txtGXstatus", txtGXstatus);
        StatusFields::add(out, "txtGXver", txtGXver);
        StatusFields::add(out, "txtYQstatus", txtYQstatus);
        StatusFields::add(out, "txtYQver", txtYQver);
        return out;
    }
};
