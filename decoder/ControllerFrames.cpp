// SPDX-License-Identifier: GPL-3.0-or-later
#include "decoder/ControllerFrames.h"

#include "decoder/DecodedText.h"
#include "decoder/FrameValues.h"
#include "protocol/Addressing.h"
#include "protocol/ControllerProtocol.h"

namespace {

// Controller family and its command bytes, as the controller tab and the Reset Fault button send them.
constexpr int kController = Addressing::kControllerFrame;
constexpr int kResetFault = ControllerProtocol::kResetFault;
constexpr int kOptions = ControllerProtocol::kWriteOptions;
constexpr int kConfigActive = ControllerProtocol::kWriteConfiguration;
constexpr int kConfigPermanent = ControllerProtocol::kWriteConfigurationPermanent;

// The captions of the controller tab's boxes; unused bits go by their number.
constexpr const char* kConfigBits[8] = {"S1 38k4", "S0 38k4", "S0 DC",  "HV20 NA",
                                        "HV20 RT", "GX64",    "DCC FA", nullptr};
constexpr const char* kOptionBits[8] = {nullptr,    "Ret.Report", nullptr,   nullptr,
                                        "Transp.M", "Boot.KX",    "Debug.M", nullptr};

void appendBits(DecodedText& text, int byte, const char* const (&names)[8])
{
    if (byte == 0) {
        text << QT_TRANSLATE_NOOP("FrameMeaning", "none");
        return;
    }
    bool first = true;
    for (int k = 0; k < 8; ++k) {
        if (!(byte >> k & 1))
            continue;
        if (!first)
            text << ", ";
        first = false;
        if (names[k])
            text << names[k];
        else
            text << QT_TRANSLATE_NOOP("FrameMeaning", "bit ") << char('0' + k);
    }
}

} // namespace

namespace ControllerFrames {

bool describeRequest(const FrameValues& frame, DecodedText& text)
{
    if (frame.is(2, {kController, kResetFault})) {
        text << QT_TRANSLATE_NOOP("FrameMeaning", "reset fault");
        return true;
    }
    if (frame.is(3, {kController, kOptions})) {
        text << QT_TRANSLATE_NOOP("FrameMeaning", "set options: ");
        appendBits(text, frame[2], kOptionBits);
        return true;
    }
    // The configuration byte travels as two halves of four bits each.
    const bool config =
        frame.is(4, {kController, kConfigActive}) || frame.is(4, {kController, kConfigPermanent});
    if (config && frame[2] < 16 && frame[3] < 16) {
        text << QT_TRANSLATE_NOOP("FrameMeaning", "set configuration");
        text.settingsSet(frame[1] == kConfigPermanent) << ": ";
        appendBits(text, frame[2] | frame[3] << 4, kConfigBits);
        return true;
    }
    return false;
}

} // namespace ControllerFrames
