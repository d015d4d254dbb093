// ReadKMat over arbitrary text: it must end, whatever the words.

#include "documents/kmat.h"

#include <QBuffer>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QBuffer buffer;
    buffer.setData(reinterpret_cast<const char*>(data), int(size));
    buffer.open(QIODevice::ReadOnly | QIODevice::Text);
    QString error;
    ReadKMat(buffer, QStringLiteral("fuzz.kmat"), error);
    return 0;
}
