// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class DecodedText;
struct FrameValues;

// GX20 requests (timing and power writes and reads, erase) and the reports the units send back,
// which may ride on the reply to any later frame.
namespace PeripheralFrames {

// Each appends the text and returns true when the frame is one of these; nothing otherwise.
bool describeRequest(const FrameValues& frame, DecodedText& text);
bool describeReply(const FrameValues& frame, DecodedText& text);

} // namespace PeripheralFrames
