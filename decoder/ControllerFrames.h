// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class DecodedText;
struct FrameValues;

// Requests to the controller itself that change it: fault reset, configuration and option bits.
namespace ControllerFrames {

// Appends the text and returns true when the request is one of these; appends nothing otherwise.
bool describeRequest(const FrameValues& frame, DecodedText& text);

} // namespace ControllerFrames
