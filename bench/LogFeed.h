// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "common/FileDialogs.h"
#include "common/MessageBoxes.h"
#include "link/FrameCodec.h"
#include "log/widgets/MessageLogDialog.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <vector>

// A message log window fed as the main window feeds it, one Get of a track module's address and
// its report at a time: the request, then the reply, then the exchange, with the event loop
// running in between as it does between two exchanges of the program.
class LogFeed {
public:
    LogFeed(bool meaningAndTime, bool open) : m_log(m_boxes, m_files)
    {
        m_log.setAttribute(Qt::WA_DeleteOnClose, false);
        m_log.findChild<QCheckBox*>(QStringLiteral("chkMeaning"))->setChecked(meaningAndTime);
        m_log.findChild<QCheckBox*>(QStringLiteral("chkTimestamps"))->setChecked(meaningAndTime);
        if (open)
            m_log.show();
        const QByteArray request = FrameCodec::encodeRequest(std::vector<quint8>{0, 37, 8, 15}, true, 0);
        const QByteArray reply = FrameCodec::encode(0x0D, {0, 37, 10, 15, 9});
        m_requestText = FrameCodec::requestText(request);
        m_replyText = QStringLiteral("  <<") + FrameCodec::replyText(reply) + QStringLiteral("\r\n");
        m_exchange = {request, reply, m_requestText + m_replyText};
    }

    void once()
    {
        m_log.append(m_requestText);
        m_log.append(m_replyText);
        m_log.addExchange(m_exchange);
        QCoreApplication::processEvents();
    }

    MessageLogDialog& log() { return m_log; }

private:
    class NoBoxes final : public MessageBoxes {
    public:
        BoxAnswer show(const QString&, BoxIcon, BoxButtons, const QString&) override { return BoxAnswer::Ok; }
    };
    class NoFileDialogs final : public FileDialogs {
    public:
        QString saveFileName(const QString&, const QString&) override { return {}; }
        QString openFileName(const QString&) override { return {}; }
    };

    NoBoxes m_boxes;
    NoFileDialogs m_files;
    MessageLogDialog m_log;
    QString m_requestText;
    QString m_replyText;
    MessageLogModel::Exchange m_exchange;
};
