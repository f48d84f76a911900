// SPDX-License-Identifier: GPL-3.0-or-later
#include "track/core/TrackParameters.h"

#include "common/NumberField.h"
#include "track/core/TrackAddress.h"

namespace {
// Data values of a parameter report after the address and operation values.
constexpr int kParameterValue = 3;
constexpr int kValueValue = 4;
} // namespace

quint8 TrackParameters::code(KxParam param, const KxChoices& choices)
{
    switch (param) {
    case KxParam::HFI:
        return 1;
    case KxParam::AL:
        return 2 + (choices.alarmOn ? 1 : 0);
    case KxParam::SW:
        return 4 + (choices.switchOn ? 2 : 0) + (choices.bank1 ? 1 : 0);
    case KxParam::DCShift:
        return 8;
    case KxParam::PWMM:
        return 9;
    case KxParam::OCD:
        return 10;
    case KxParam::MS:
        return 11;
    case KxParam::PC:
        return 12;
    case KxParam::LC:
        return 13 + (choices.loopB ? 1 : 0);
    case KxParam::AD:
        return 15;
    }
    return 0;
}

quint8 TrackParameters::parameterByte(KxParam param, bool perm, const KxChoices& choices)
{
    return quint8((perm ? kPermanent : 0) + code(param, choices));
}

std::optional<TrackParameters::Range> TrackParameters::fieldRange(KxParam param)
{
    switch (param) {
    case KxParam::HFI:
        return Range{0, 15};
    case KxParam::AL:
        return Range{0, 127};
    case KxParam::SW:
    case KxParam::DCShift:
        return Range{0, 7};
    case KxParam::LC:
        return Range{20, 70};
    case KxParam::AD:
        return Range{0, 15};
    case KxParam::PWMM:
    case KxParam::OCD:
    case KxParam::MS:
    case KxParam::PC:
        break;
    }
    return std::nullopt;
}

KxRequest TrackParameters::request(KxParam param, const KxPanelInput& input)
{
    KxRequest out;
    out.parameter = parameterByte(param, input.perm, input.choices);
    if (const auto range = fieldRange(param)) {
        const NumberField::Clamped clamped = NumberField::clamp(input.text, range->lo, range->hi);
        out.fieldText = clamped.text;
        out.value = quint8(clamped.value);
    } else {
        out.fieldText = input.text;
        // Option values are 0..32 by construction; never let anything wider reach a data byte.
        out.value = quint8(input.optionValue & 127);
    }
    return out;
}

bool TrackParameters::isOptionValue(KxParam param, int value)
{
    switch (param) {
    case KxParam::PWMM:
        return value == 2 || value == 4 || value == 8 || value == 16 || value == 32;
    case KxParam::OCD:
    case KxParam::MS:
        return value >= 0 && value <= 2;
    case KxParam::PC:
        return value >= 0 && value <= 1;
    default:
        return true;
    }
}

std::optional<KxReportValue> TrackParameters::matchReport(const Reply& reply, std::optional<int> selectedCode,
                                                          bool perm, const KxChoices& choices)
{
    // A group selection has no single module whose reports could be shown.
    if (!selectedCode || *selectedCode < 0)
        return std::nullopt;
    if (!TrackAddress::isParameterReport(reply))
        return std::nullopt;
    const int unit = *selectedCode;
    if (reply.value(1) != TrackAddress::addressByte(unit)
        || reply.value(2) != TrackAddress::operationByte(unit, kReportOperation))
        return std::nullopt;

    static constexpr KxParam kOrder[] = {KxParam::HFI,  KxParam::AL,  KxParam::SW, KxParam::DCShift,
                                         KxParam::PWMM, KxParam::OCD, KxParam::MS, KxParam::PC,
                                         KxParam::LC,   KxParam::AD};
    const int value = reply.value(kValueValue);
    for (KxParam param : kOrder) {
        if (reply.value(kParameterValue) != parameterByte(param, perm, choices))
            continue;
        if (!isOptionValue(param, value))
            return std::nullopt;
        return KxReportValue{param, value};
    }
    return std::nullopt;
}
