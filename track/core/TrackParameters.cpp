// SPDX-License-Identifier: GPL-3.0-or-later
#include "track/core/TrackParameters.h"

#include "common/NumberField.h"
#include "track/core/TrackAddress.h"

namespace {
// Data values of a parameter report after the address and operation values.
constexpr int kParameterValue = 3;
// Maps each panel parameter and its option choices to a parameter code and byte, works out field
// ranges, builds the value of a Set or Get, and checks an incoming report against the selection.
// request and matchReport both go through parameterByte, so a report matches only the byte the
// panel would send with the same Permanent box and choices.
constexpr int kValueValue = 4;
} // namespace

quint8 TrackParameters::code(KxParam param, const KxChoices& choices)
{
    using namespace TrackProtocol;
    switch (param) {
    case KxParam::HFI:
        return HfiLevel;
    case KxParam::AL:
        return choices.alarmOn ? AlarmOnDelay : AlarmOffDelay;
    case KxParam::SW:
        // Example: switchOn false and bank1 true give SwitchOffDelayBank1.
        if (choices.switchOn)
            return choices.bank1 ? SwitchOnDelayBank1 : SwitchOnDelayBank0;
        return choices.bank1 ? SwitchOffDelayBank1 : SwitchOffDelayBank0;
    case KxParam::DCShift:
        return DcShift;
    case KxParam::PWMM:
        return PwmMultiplier;
    case KxParam::OCD:
        return OcdMode;
    case KxParam::MS:
        return MsMode;
    case KxParam::PC:
        return PowerControl;
    case KxParam::LC:
        return choices.loopB ? LoopCurrentB : LoopCurrentA;
    case KxParam::AD:
        return Address;
    }
    // This line is reached only for a value outside the enum's named members.
    return 0;
}

quint8 TrackParameters::parameterByte(KxParam param, bool perm, const KxChoices& choices)
{
    return TrackProtocol::parameterValue(code(param, choices), perm);
}

std::optional<TrackParameters::Range> TrackParameters::fieldRange(KxParam param)
{
    // Default choices are used, so a panel with choices takes its range from the Off, Bank 0 or
    // Loop A code.
    const TrackProtocol::ParameterInfo* p = TrackProtocol::parameter(code(param, {}));
    if (!p || !p->options.empty())
        return std::nullopt;
    return Range{p->lo, p->hi};
}

KxRequest TrackParameters::request(KxParam param, const KxPanelInput& input)
{
    KxRequest out;
    out.parameter = parameterByte(param, input.perm, input.choices);
    if (const auto range = fieldRange(param)) {
        // The field is rewritten with the clamped text, so the panel shows the value actually
        // sent.
        const NumberField::Clamped clamped = NumberField::clamp(input.text, range->lo, range->hi);
        out.fieldText = clamped.text;
        out.value = quint8(clamped.value);
    } else {
        out.fieldText = input.text;
        // Option values are 0..32 by construction; never let anything wider reach a data byte.
        out.value = quint8(input.optionValue & Addressing::kDataValueMax);
    }
    return out;
}

bool TrackParameters::isOptionValue(KxParam param, int value)
{
    const TrackProtocol::ParameterInfo* p = TrackProtocol::parameter(code(param, {}));
    // A parameter without options, or one unknown to the protocol table, accepts any value.
    return !p || p->options.empty() || TrackProtocol::accepts(p->code, value);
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
    // Unlike the MS-mode check, the operation value must equal the report operation exactly.
    if (reply.value(1) != TrackAddress::addressByte(unit)
        || reply.value(2) != TrackAddress::operationByte(unit, kReportOperation))
        return std::nullopt;

    static constexpr KxParam kOrder[] = {KxParam::HFI,  KxParam::AL,  KxParam::SW, KxParam::DCShift,
                                         KxParam::PWMM, KxParam::OCD, KxParam::MS, KxParam::PC,
                                         KxParam::LC,   KxParam::AD};
    const int value = reply.value(kValueValue);
    for (KxParam param : kOrder) {
        // Only the first parameter whose byte, under the current Permanent box and choices, equals
        // value 3 is tried; a report for a bank or loop that is not chosen now matches none.
        if (reply.value(kParameterValue) != parameterByte(param, perm, choices))
            continue;
        // A value that no option stands for drops the report rather than trying later parameters.
        if (!isOptionValue(param, value))
            return std::nullopt;
        return KxReportValue{param, value};
    }
    return std::nullopt;
}
