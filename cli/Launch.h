// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

struct Invocation;
class CtlSession;
class Output;
class TerminalProgress;

// Runs korvelctl: reads the command line, carries out the command. Returns the exit status.
int runKorvelctl(int argc, char* argv[]);

// Carries out the command an invocation names; a command it does not know is a usage error. A
// result that did not reach standard output is said on standard error and ends with exit status 4.
int dispatch(const Invocation& invocation, CtlSession& session, Output& output, TerminalProgress& progress);
