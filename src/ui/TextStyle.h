#pragma once

#include <QColor>
#include <QFont>
#include <QString>

class QLabel;
class QWidget;

// Texts of the sheets and pages: sizes are given in logical pixels (the
// points of the layouts), every label is plain text so that names typed by the
// owner or read from a shared file are never taken as markup.
namespace textstyle {

QFont font(int pixelSize, QFont::Weight weight = QFont::Normal);

QColor primaire();
QColor secondaire();
QColor rouge();

// Sets the colour of a widget's text.
void colorer(QWidget* widget, const QColor& colour);

// A plain-text label in that size, weight and colour.
QLabel* label(const QString& text, double pixelSize, QFont::Weight weight = QFont::Normal,
              const QColor& colour = primaire(), QWidget* parent = nullptr);

// The same, on the background (and border) that the style sheet `feuille`
// gives a QLabel, without a sheet of its own.
QLabel* labelSurFond(const QString& text, double pixelSize, QFont::Weight weight, const QColor& colour,
                     const QString& feuille, QWidget* parent = nullptr);

} // namespace textstyle
