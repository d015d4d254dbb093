#include "importexport/scenereader.h"

#include "importexport/importgeometry.h"
#include "importexport/memorybudget.h"
#include "importexport/modelimport.h"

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

SceneReader::~SceneReader()
{
    // Without a thread to free it on, the scene is left to the process rather than
    // freed by a recursion this stack may not hold.
    if (importer.GetScene() && !RunOnDeepStack([this] { importer.FreeScene(); }))
        importer.GetOrphanedScene();
}

const aiScene* SceneReader::Read(const QString& path, quint32 flags, const QString& prefix)
{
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
    QString why = ran ? QString::fromUtf8(importer.GetErrorString())
                      : QStringLiteral("There is not enough memory to start reading it.");
    if (why.contains(QLatin1String("bad_alloc")))
        why = QStringLiteral("It asks for more memory than a model may take.");
    LogError(QStringLiteral("%1 Could not read file. %2").arg(prefix, why));
    return nullptr;
}

} // namespace importexport
