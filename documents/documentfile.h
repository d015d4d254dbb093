#pragma once
// The file ends of the binary readers and writers. A reader opens its file and reads
// it through its device overload. A writer's records are collected in the binary stream
// by `writeRecords`, which returns false to refuse the document, and handed over in one
// write, either to a save-file that is then committed (the file that was there is
// replaced only on success) or to an open device. All return true on failure, like the
// readers and writers.

#include "documents/binarystream.h"

#include <QFile>
#include <QIODevice>
#include <QSaveFile>
#include <QString>

template <class Document>
bool ReadFromFile(Document& document, const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return true;
    return document.Read(&file);
}

template <class WriteRecords>
bool WriteToFile(const QString& path, WriteRecords writeRecords)
{
    // The whole file is collected before the save-file is opened, so a refused document
    // leaves not even a temporary file behind.
    StreamScope stream(nullptr);
    if (!writeRecords())
        return true;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return true;
    return !CommitStream(file);
}

template <class WriteRecords>
bool WriteToDevice(QIODevice* device, WriteRecords writeRecords)
{
    if (!device)
        return true;
    StreamScope stream(device);
    if (!writeRecords())
        return true;
    const QByteArray& bytes = StreamOutput();
    return device->write(bytes) != bytes.size();
}
