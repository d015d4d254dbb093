#pragma once
// The file ends of the binary readers and writers. A reader opens its file and reads
// it through its device overload. A writer's records are collected in the binary stream
// by `writeRecords` and handed over in one write, either to a save-file that is then
// committed (the file that was there is replaced only on success) or to an open device.
// All return true on failure, like the readers and writers.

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
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return true;
    StreamScope stream(&file);
    writeRecords();
    return !CommitStream(file);
}

template <class WriteRecords>
bool WriteToDevice(QIODevice* device, WriteRecords writeRecords)
{
    if (!device)
        return true;
    StreamScope stream(device);
    writeRecords();
    const QByteArray& bytes = StreamOutput();
    return device->write(bytes) != bytes.size();
}
