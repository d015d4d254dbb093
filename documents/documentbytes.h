#pragma once
// A document read from bytes in memory and written to bytes in memory, through the
// device overloads of its reader and writer; for the tests, the fuzz targets and
// anything else that holds a file's bytes rather than its path.

#include <QBuffer>
#include <QByteArray>

// True on failure, like the readers.
template <class Document>
bool ReadFromBytes(Document& document, const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return document.Read(&buffer);
}

// The file the writer makes of the document; empty when the writer refuses it.
template <class Document>
QByteArray WriteToBytes(const Document& document)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    if (document.Write(&buffer))
        return QByteArray();
    return buffer.data();
}
