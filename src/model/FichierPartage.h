#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

// Files of the data folder that another computer may also write.
namespace fichierpartage {

// Writes the bytes atomically over the file unless the file there cannot be
// read, or holds bytes that `lisible` refuses: it may be another computer's
// data, or a newer version's, that must not be lost. Nothing is written when
// the file already holds those bytes. Returns whether the file now holds them.
bool remplacer(const QString& path, const QByteArray& bytes, const std::function<bool(const QByteArray&)>& lisible);

} // namespace fichierpartage
