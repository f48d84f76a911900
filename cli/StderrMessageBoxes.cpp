// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/StderrMessageBoxes.h"

#include "cli/Interruption.h"
#include "cli/Terminal.h"

#include <QCoreApplication>
#include <QStringList>

namespace {
const QString kProgram = QStringLiteral("korvelctl: ");
const QString kIndent = QStringLiteral("  ");
} // namespace

// CRLF becomes LF and trailing newlines are dropped before splitting, so "Disk full\r\n\r\n"
// yields "korvelctl: Disk full\n"; split always returns at least one element, so takeFirst never
// meets an empty list.
QString StderrMessageBoxes::format(const QString& text, const QString& detail)
{
    QString body = text;
    body.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    while (body.endsWith(QLatin1Char('\n')))
        body.chop(1);
    QStringList lines = body.split(QLatin1Char('\n'));
    QString out = kProgram + lines.takeFirst() + QLatin1Char('\n');
    // Blank lines inside the text stay blank rather than becoming two stray spaces.
    for (const QString& line : lines)
        out += (line.isEmpty() ? QString() : kIndent + line) + QLatin1Char('\n');
    if (!detail.isEmpty()) {
        QString more = detail;
        more.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        // trimmed() drops blank lines at both ends of the detail before its lines are indented.
        for (const QString& line : more.trimmed().split(QLatin1Char('\n')))
            out += (line.isEmpty() ? QString() : kIndent + line) + QLatin1Char('\n');
    }
    return out;
}

bool StderrMessageBoxes::isYes(const QString& answer)
{
    const QString a = answer.trimmed().toLower();
    // English answers count in every language.
    return a == QLatin1String("y") || a == QLatin1String("yes")
        || a == QCoreApplication::translate("StderrMessageBoxes", "y")
        || a == QCoreApplication::translate("StderrMessageBoxes", "yes");
}

BoxAnswer StderrMessageBoxes::show(const QString& text, BoxIcon, BoxButtons buttons, const QString& detail)
{
    // Counted for every box, even a question that --yes answers silently.
    ++m_shown;
    m_lastText = text;
    if (buttons == BoxButtons::Ok) {
        write(format(Msg::shown(text), Msg::shown(detail)));
        return BoxAnswer::Ok;
    }
    // Refuse still prints the question so the reader sees what was declined; Confirm writes
    // nothing at all.
    switch (m_questions) {
    case Questions::Confirm:
        return BoxAnswer::Ok;
    case Questions::Refuse:
        write(format(Msg::shown(text), Msg::shown(detail)));
        return BoxAnswer::Cancel;
    case Questions::Ask:
        break;
    }
    QString prompt = format(Msg::shown(text), Msg::shown(detail));
    // Drops the last newline so the [y/N] hint ends the message's last line.
    prompt.chop(1);
    write(prompt + QCoreApplication::translate("StderrMessageBoxes", " [y/N] "));
    // Ctrl+C means no, whether it came before the prompt or interrupts the wait for the answer.
    const std::optional<QString> answer = Interruption::raised() ? std::nullopt : Terminal::readLine(m_in);
    // After end of input or Ctrl+C a newline keeps later output off the prompt line; any answer
    // but a yes, an empty one included, is Cancel.
    if (!answer || Interruption::raised()) {
        write(QStringLiteral("\n"));
        return BoxAnswer::Cancel;
    }
    return isYes(*answer) ? BoxAnswer::Ok : BoxAnswer::Cancel;
}

void StderrMessageBoxes::write(const QString& text)
{
    // The hook runs first so a progress line is wiped; the flush shows a prompt before the read
    // blocks.
    if (m_beforeWrite)
        m_beforeWrite();
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), m_err);
    std::fflush(m_err);
}
