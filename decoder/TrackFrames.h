// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class DecodedText;
struct FrameValues;

// Track-module parameter requests (Set, Get, erase) and the parameter reports modules send back,
// which may ride on the reply to any later frame.
namespace TrackFrames {

// Each appends the text and returns true when the frame is one of these; nothing otherwise.
bool describeRequest(const FrameValues& frame, DecodedText& text);
bool describeReply(const FrameValues& frame, DecodedText& text);

} // namespace TrackFrames
