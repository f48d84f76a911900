// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "link/Reply.h"
#include "protocol/TrackProtocol.h"

#include <QString>
#include <QtGlobal>
#include <optional>

// The parameters of a track module that a panel of the track tab writes and reads.
enum class KxParam { HFI, AL, SW, DCShift, PWMM, OCD, MS, PC, LC, AD };

// The choices folded into a parameter byte, each read from its option buttons.
struct KxChoices {
    bool alarmOn = false;  // alarm delay: On-delay instead of Off-delay
    bool switchOn = false; // switch delay: On-delay instead of Off-delay
    bool bank1 = false;    // switch delay: Bank 1 instead of Bank 0
    bool loopB = false;    // loop current: Loop B instead of Loop A
};

// What a Set/Get handler read from its panel.
struct KxPanelInput {
    QString text;        // the value field (panels with a field)
    int optionValue = 0; // the value of the selected option (option panels)
    bool perm = false;   // "Permanent" ticked
    KxChoices choices;
};

// What a Set/Get handler sends, and what its field shows afterwards.
struct KxRequest {
    QString fieldText;
    quint8 parameter = 0;
    quint8 value = 0;
};

// A parameter report that belongs on the tab: the control it goes to and the value.
struct KxReportValue {
    KxParam param = KxParam::HFI;
    int value = 0;
    bool operator==(const KxReportValue&) const = default;
};

// Parameter bytes, field ranges and the matching of parameter reports to the tab's controls.
class TrackParameters {
public:
    static constexpr quint8 kOperation = TrackProtocol::kRequestOperation;
    static constexpr quint8 kReportOperation = TrackProtocol::kReportOperation;
    static constexpr quint8 kPermanent = TrackProtocol::kPermanentFlag;
    static constexpr quint8 kEraseParameter = TrackProtocol::kEraseParameter;

    struct Range {
        int lo = 0;
        int hi = 0;
    };

    // The parameter code of a parameter with the given choices, 1..15, without the Permanent flag.
    static quint8 code(KxParam param, const KxChoices& choices);
    // The parameter byte: code plus 64 when perm.
    static quint8 parameterByte(KxParam param, bool perm, const KxChoices& choices);
    // The range of the value field; empty for option panels.
    static std::optional<Range> fieldRange(KxParam param);
    // Tidies the field into its range and forms the request of a Set (and the byte of a Get).
    static KxRequest request(KxParam param, const KxPanelInput& input);

    // Which control a parameter report goes to, judged by the selected item code, the
    // Permanent box and the choices as they are now; empty when it is for another module, another
    // parameter byte, or carries a value no option stands for.
    static std::optional<KxReportValue> matchReport(const Reply& reply, std::optional<int> selectedCode,
                                                    bool perm, const KxChoices& choices);
    // Whether an option panel has an option for the value.
    static bool isOptionValue(KxParam param, int value);
};
