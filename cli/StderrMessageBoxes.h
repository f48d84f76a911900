// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "common/MessageBoxes.h"

#include <cstdio>
#include <functional>

// The message boxes of a program without a window: each text goes to standard error, and a
// question is answered by --yes or by the person at the terminal; with neither it is refused.
class StderrMessageBoxes final : public MessageBoxes {
public:
    enum class Questions {
        Ask,     // prompt on the error stream, read the answer from the input stream
        Confirm, // --yes: every question is answered OK without asking
        Refuse,  // no terminal to ask: every question is answered Cancel
    };

    StderrMessageBoxes(std::FILE* err, std::FILE* in, Questions questions)
        : m_err(err), m_in(in), m_questions(questions)
    {}

    BoxAnswer show(const QString& text, BoxIcon icon = BoxIcon::Warning, BoxButtons buttons = BoxButtons::Ok,
                   const QString& detail = {}) override;

    void setQuestions(Questions questions) { m_questions = questions; }
    // Called before anything is written, so a progress line can make room first.
    void setBeforeWrite(std::function<void()> f) { m_beforeWrite = std::move(f); }
    // How many boxes were shown, questions included.
    int shown() const { return m_shown; }
    // The text of the last box; empty before the first.
    const QString& lastText() const { return m_lastText; }

    // "korvelctl: " before the first line, two blanks before each further line and each line of
    // the detail; line ends as a terminal wants them.
    static QString format(const QString& text, const QString& detail);
    // "y" or "yes" in any case, blanks around ignored.
    static bool isYes(const QString& answer);

private:
    void write(const QString& text);

    std::FILE* m_err;
    std::FILE* m_in;
    Questions m_questions;
    std::function<void()> m_beforeWrite;
    int m_shown = 0;
    QString m_lastText;
};
