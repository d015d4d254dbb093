#pragma once
// The two ends of every binary writer: the records are collected in the binary stream
// by `writeRecords` and handed over in one write, either to a save-file that is then
// committed (the file that was there is replaced only on success) or to an open device.
// Both return true on failure, like the writers.

#include "documents/binarystream.h"

#include <QIODevice>
#include <QSaveFile>
#include <QString>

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
