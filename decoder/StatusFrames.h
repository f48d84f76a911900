// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class DecodedText;
struct FrameValues;

// What the status scan asks the controller and what it answers: protocol version, controller
// type and system version, the classic status bitmaps and the status of each module unit.
namespace StatusFrames {

// Each appends the text and returns true when the frame is one of these; nothing otherwise.
bool describeRequest(const FrameValues& frame, DecodedText& text);
bool describeReply(const FrameValues& frame, DecodedText& text);

} // namespace StatusFrames
