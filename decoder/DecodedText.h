// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>
#include <QCoreApplication>
#include <QLatin1String>
#include <QString>

// A decoded frame's text, built in one string without temporaries: describing a frame runs once
// per logged exchange.
class DecodedText {
public:
    DecodedText() { m_text.reserve(128); }

    DecodedText& operator<<(QLatin1String s)
    {
        m_text.append(s);
        return *this;
    }
    // The words of a meaning are marked for the "FrameMeaning" context where they are written, and
    // translated here once a language other than English is in use.
    DecodedText& operator<<(const char* s)
    {
        if (s_translated)
            return *this << QCoreApplication::translate("FrameMeaning", s);
        return *this << QLatin1String(s);
    }
    DecodedText& operator<<(const QString& s)
    {
        m_text.append(s);
        return *this;
    }
    DecodedText& operator<<(char c)
    {
        m_text.append(QLatin1Char(c));
        return *this;
    }
    DecodedText& number(int n);

    // The bytes as they are on the wire, two hex digits each; garbage longer than a frame is cut.
    DecodedText& hexBytes(QByteArrayView bytes);
    // Decimal values separated by ", ".
    DecodedText& valueList(const quint8* values, int count);
    // The numbers of the set bits, runs of three or more as "a-b"; "none" when no bit is set.
    DecodedText& bitList(quint32 bits, int width);
    // A version carried as two 7-bit values: "3.10 A".
    DecodedText& version(int b1, int b2);
    // " (active)" or " (permanent)".
    DecodedText& settingsSet(bool permanent);

    qsizetype size() const { return m_text.size(); }
    void truncate(qsizetype size) { m_text.truncate(size); }
    QString take() { return std::move(m_text); }

    // Whether meanings are written in the program's language instead of English.
    static void setTranslated(bool translated) { s_translated = translated; }

private:
    QString m_text;
    static inline bool s_translated = false;
};
