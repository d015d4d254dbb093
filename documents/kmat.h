#pragma once
// .kmat material files: the game's text description of its materials. The editor only
// needs the texture of each material, so the reader keeps a map from material name to
// texture path and the writer writes one fixed material block per entry.

#include <QMap>
#include <QString>

class QIODevice;

using MaterialMap = QMap<QString, QString>;

// Reads `path`, or `fallbackPath` when `path` does not exist. `error` is emptied first
// and holds a message when the file cannot be read or the read stops early; the map
// then holds what was read before the stop.
MaterialMap ReadKMat(const QString& path, const QString& fallbackPath, QString& error);
// The same over an open text device; `filePath` is the path named in the messages.
MaterialMap ReadKMat(QIODevice& device, const QString& filePath, QString& error);

// Writes one material block per entry, in key order. Returns an empty text when the
// file was written, else the error message; on failure the file that was there is left
// as it was.
QString WriteKMat(QString path, const MaterialMap& materials);
