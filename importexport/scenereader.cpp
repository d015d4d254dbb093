#include "importexport/scenereader.h"

#include "importexport/importgeometry.h"
#include "importexport/memorybudget.h"
#include "importexport/modelimport.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QThread>

#include <exception>
#include <memory>

namespace importexport {

bool RunOnDeepStack(const std::function<void()>& work)
{
    bool ran = false;
    std::exception_ptr thrown;
    const std::unique_ptr<QThread> thread(QThread::create([&] {
        ran = true;
        try {
            work();
        } catch (...) {
            thrown = std::current_exception();
        }
    }));
    thread->setObjectName(QStringLiteral("deep stack"));
    thread->setStackSize(uint(kDeepStackBytes));
    thread->start();
    // Without an event loop: the caller blocks as if it ran `work` itself.
    thread->wait();
    if (thrown)
        std::rethrow_exception(thrown);
    return ran;
}

namespace {

// The JSON of a glTF 2 file, text or binary; empty when the file is neither.
QByteArray GltfJson(const QString& path)
{
    // assimp hands a file to its glTF 2 reader only by these suffixes, or by none.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (!suffix.isEmpty() && suffix != QLatin1String("gltf") && suffix != QLatin1String("glb"))
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray head = file.peek(20);
    if (head.startsWith("glTF")) {
        // Binary: a 12-byte header, then the JSON chunk's length and type.
        if (head.size() < 20 || head.mid(16, 4) != "JSON")
            return {};
        const quint32 length = quint32(quint8(head[12])) | quint32(quint8(head[13])) << 8
                               | quint32(quint8(head[14])) << 16 | quint32(quint8(head[15])) << 24;
        if (length > quint64(file.size()) - 20)
            return {};
        file.seek(20);
        return file.read(qint64(length));
    }
    if (!head.trimmed().startsWith('{'))
        return {};
    return file.readAll();
}

// assimp 5.2's glTF 2 reader reads a node's skin through its inverse bind matrices without
// checking that the file has them (they are optional), and the program ends; such a file
// is refused before it reaches the reader. The reason, or empty.
QString GltfReaderFault(const QString& path)
{
    const QByteArray json = GltfJson(path);
    if (json.isEmpty())
        return {};
    const QJsonObject root = QJsonDocument::fromJson(json).object();
    const QJsonArray skins = root.value(QLatin1String("skins")).toArray();
    for (const QJsonValue& node : root.value(QLatin1String("nodes")).toArray()) {
        const QJsonValue skin = node.toObject().value(QLatin1String("skin"));
        if (!skin.isDouble())
            continue;
        const QJsonObject used = skins.at(skin.toInt(-1)).toObject();
        if (!used.isEmpty() && !used.contains(QLatin1String("inverseBindMatrices")))
            return QStringLiteral("Its skin %1 has no inverse bind matrices, which the glTF 2 reader cannot take.")
                .arg(skin.toInt());
    }
    return {};
}

} // namespace

SceneReader::~SceneReader()
{
    // Without a thread to free it on, the scene is left to the process rather than
    // freed by a recursion this stack may not hold.
    if (importer.GetScene() && !RunOnDeepStack([this] { importer.FreeScene(); }))
        importer.GetOrphanedScene();
}

const aiScene* SceneReader::Read(const QString& path, quint32 flags, const QString& prefix)
{
    QString why = GltfReaderFault(path);
    if (why.isEmpty()) {
        const QByteArray file = path.toUtf8();
        const aiScene* scene = nullptr;
        const bool ran = RunOnDeepStack([&] {
            // Capped on the reading thread, once its stack is reserved: the stack is part of
            // the address space in use, not of the budget.
            const AddressSpaceBudget budget;
            scene = importer.ReadFile(file.constData(), flags | importflags::kValidate);
        });
        if (scene)
            return scene;
        why = ran ? QString::fromUtf8(importer.GetErrorString())
                  : QStringLiteral("There is not enough memory to start reading it.");
        if (why.contains(QLatin1String("bad_alloc")))
            why = QStringLiteral("It asks for more memory than a model may take.");
    }
    LogError(QStringLiteral("%1 Could not read file. %2").arg(prefix, why));
    return nullptr;
}

} // namespace importexport
