/*
 * Reads an update record out of a text stream and judges whether its link may be opened. The text
 * is cut into words one line at a time, and ReadUpdateRecord walks them with an index that
 * NextWord shares and moves, so a keyword's value is consumed together with it. A field that does
 * not turn up stays empty.
 */
#include "network/updatedocument.h"

#include <QDebug>
#include <QStringList>
#include <QTextStream>
#include <QUrl>

namespace {

QStringList WordsOf(const QString& line)
{
    return line.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// The word after `index`, which then points at it; empty at the end of the line.
QString NextWord(const QStringList& words, int& index)
{
    // Stepping first leaves index at words.size() when no word follows, which also ends the
    // caller's loop.
    return ++index < words.size() ? words[index] : QString();
}

} // namespace

UpdateRecord ReadUpdateRecord(QTextStream& in)
{
    UpdateRecord record;
    bool started = false;
    QString line;
    while (!started && in.readLineInto(&line)) {
        const QStringList words = WordsOf(line);
        for (int index = 0; index < words.size(); ++index) {
            const QString& word = words[index];
            if (!started) {
                started = word == QLatin1String("!start!");
            } else if (word == QLatin1String("version")) {
                record.version = NextWord(words, index);
                qDebug() << "Version =" << record.version;
            } else if (word == QLatin1String("link")) {
                record.link = NextWord(words, index);
                qDebug() << "Link =" << record.link;
            } else if (word == QLatin1String("msg")) {
                // Without a closing "!msg!" the rest of the line, "!end!" included, becomes
                // message text.
                for (QString part = NextWord(words, index); !part.isEmpty() && part != QLatin1String("!msg!");
                     part = NextWord(words, index))
                    record.message += (record.message.isEmpty() ? QString() : QStringLiteral(" ")) + part;
                qDebug() << "Message =" << record.message;
            } else if (word == QLatin1String("!end!")) {
                break;
            }
        }
    }
    return record;
}

bool IsDownloadLink(const QUrl& url)
{
    return url.isValid() && url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0
           && !url.host().isEmpty();
}
