// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class DecodedText;
struct FrameValues;

// Decoder-function requests of the test panel: a locomotive decoder, a block and one function
// group with the functions it switches on.
namespace TestPanelFrames {

// Appends the text and returns true when the request is one of these; appends nothing otherwise.
bool describeRequest(const FrameValues& frame, DecodedText& text);

} // namespace TestPanelFrames
