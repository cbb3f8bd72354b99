#pragma once

#include <QFont>
#include <QString>

// The one font family of the printed documents. Asked for by its own name,
// never through "sans-serif" nor the interface's font: the same family on
// every machine gives the same line breaks, the same pages and the same text
// read back from the PDF (DejaVu Sans, package fonts-dejavu-core).
namespace policedocument {

// "DejaVu Sans".
QString famille();

// The family at a size in points and a weight. DejaVu Sans has a regular and
// a bold face only: demi-bold prints bold, medium prints regular.
QFont police(double taille, QFont::Weight graisse = QFont::Normal);

} // namespace policedocument
