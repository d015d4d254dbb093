// The server query's readers over arbitrary datagrams: each must end without reading
// past the data. The bytes are read as a list reply, as an info reply as they came
// (its checksum refuses nearly all), and framed with the reply key as an info reply's
// payload, so that the field reader meets every layout; then as a run of var-strings.

#include "network/packets/serverpackets.h"

#include <QDataStream>
#include <QIODevice>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void Silent(QtMsgType, const QMessageLogContext&, const QString&) {}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const QtMessageHandler previous = qInstallMessageHandler(Silent);
    (void)previous;
    const QByteArray bytes(reinterpret_cast<const char*>(data), int(size));

    QString last;
    ParseServerList(bytes, &last);
    if (MakeMasterServerQuery().size() != 11)
        abort();

    ParseServerInfo(bytes);
    const QByteArray framed = ScramblePacket(bytes, kQueryReplyKey);
    QByteArray unscrambled = framed;
    if (UnscramblePacket(unscrambled, kQueryReplyKey) != !bytes.isEmpty() || unscrambled.mid(4) != bytes)
        abort();
    ParseServerInfo(framed);

    QDataStream stream(bytes);
    stream.setByteOrder(QDataStream::LittleEndian);
    while (StreamHasData(stream)) {
        const qint64 before = stream.device()->pos();
        ReadVarString(stream);
        if (stream.device()->pos() <= before || stream.device()->pos() > bytes.size())
            abort();
    }
    return 0;
}
