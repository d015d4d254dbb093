#pragma once
// The update document: plain text whose first line holding the word "!start!" is the
// record. After "!start!" the words "version" and "link" take the next word, "msg" takes
// the words up to "!msg!" (joined by single blanks; a second "msg" appends), "!end!" ends
// the record; anything else, and every line after the record's, is ignored.

#include <QString>

class QTextStream;
class QUrl;

struct UpdateRecord
{
    QString version;
    QString link;
    QString message;
};

UpdateRecord ReadUpdateRecord(QTextStream& in);

// The only links the update check opens: https with a host.
bool IsDownloadLink(const QUrl& url);
