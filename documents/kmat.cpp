/*
 * Converts between material text and a map from material name to texture path. The path reader
 * chooses a file and hands the open device to the device reader, which scans it word by word and
 * files each texture under the last material name seen. The writer puts every entry into the same
 * fixed block through a save-file. Failures come back as message text, with no exceptions thrown
 * here.
 */
#include "documents/kmat.h"

#include <QFile>
#include <QSaveFile>
#include <QTextStream>

MaterialMap ReadKMat(const QString& path, const QString& fallbackPath, QString& error)
{
    error.clear();
    const QString opened = QFile::exists(path) ? path : fallbackPath;
    QFile file(opened);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        error = QStringLiteral("Unable to read .kMat file at %1").arg(path);
        return MaterialMap();
    }
    return ReadKMat(file, opened, error);
}

MaterialMap ReadKMat(QIODevice& device, const QString& filePath, QString& error)
{
    error.clear();
    MaterialMap materials;
    QString current;
    QTextStream lines(&device);
    QString line;
    while (lines.readLineInto(&line)) {
        // Only a line that begins with the slashes is skipped whole; after an indent they are read
        // as ordinary words.
        if (line.startsWith(QLatin1String("//")))
            continue;
        QTextStream words(&line, QIODevice::ReadOnly);
        while (!words.atEnd()) {
            QString word;
            // Trailing blanks yield an empty word, which matches neither keyword and is passed
            // over like braces and other settings.
            words >> word;
            if (word == QLatin1String("material")) {
                QString name;
                words >> name;
                current = name;
                // Checked before the insert, so the first entry keeps the texture it already has.
                if (materials.contains(name)) {
                    error = QStringLiteral(".kMat file has a material with the same name - %1. "
                                           "The file may be invalid - %2").arg(name, filePath);
                    return materials;
                }
                // Entered with an empty texture at once, so a material without a sampler still
                // appears in the map.
                materials.insert(name, QString());
            } else if (word == QLatin1String("sampler")) {
                QString sampler;
                int unit = 0;
                QString texture;
                // The sampler name and unit are read only to reach the path: `sampler "diffuse" 0
                // "a/b.tga"` stores a/b.tga.
                words >> sampler >> unit >> texture;
                texture.remove(QLatin1Char('"'));
                if (current.isEmpty()) {
                    error = QStringLiteral(".kMat file read a texture path with no material set. "
                                           "The file may be invalid - %1").arg(filePath);
                    return materials;
                }
                // A later sampler of the same material replaces the earlier texture.
                materials[current] = texture;
            }
        }
    }
    return materials;
}

namespace {

// The fixed lines of every material block around its name and its texture path.
const char* const kBlockBeforeTexture =
    " {\n"
    "\tcull back\n"
    "\tparam \"uLimitAlpha\" 0 \"0\"\n"
    "\tparam \"uReflective\" 0 \"0\"\n"
    "\tparam \"uPseduoColor\" 0 \"0\"\n"
    "\tsort default\n"
    "\tdepthtest\n"
    "\tcolor_environment \"0.000000 0.000000 0.000000 1.000000\"\n"
    "\tcolor_diffuse \"1.000000 1.000000 1.000000 1.000000\"\n"
    "\tsampler \"diffuse\" 0 \"";
// Starts with the quote that closes the texture path; the reader strips both quotes again.
const char* const kBlockAfterTexture =
    "\" {\n"
    "\t\tfilter      linear_anisotropic\n"
    "\t\twrap        repeat\n"
    "\t}\n"
    "}\n"
    "\n";

} // namespace

QString WriteKMat(QString path, const MaterialMap& materials)
{
    // A 0 character cannot stand in a text file that is read back word by word.
    for (auto it = materials.constBegin(); it != materials.constEnd(); ++it) {
        if (it.key().contains(QChar(0)) || it.value().contains(QChar(0)))
            return QStringLiteral("Material text holds a 0 character, nothing written - %1").arg(path);
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return QStringLiteral("Unable to open file for writing - %1").arg(path);
    {
        QTextStream out(&file);
        // Name and texture go in as they stand: no quoting, no escaping.
        for (auto it = materials.constBegin(); it != materials.constEnd(); ++it)
            out << "material " << it.key() << kBlockBeforeTexture << it.value() << kBlockAfterTexture;
        // Pushes the buffered text into the file now, so that a failed write shows in the status
        // before the commit.
        out.flush();
        if (out.status() != QTextStream::Ok) {
            // After the cancel, the commit discards the temporary file and leaves the existing one
            // untouched.
            file.cancelWriting();
            file.commit();
            return QStringLiteral("Unable to write file - %1").arg(path);
        }
    }
    if (!file.commit())
        return QStringLiteral("Unable to write file - %1").arg(path);
    return QString();
}
