#pragma once

#include <QColor>
#include <QDateTime>
#include <QFont>
#include <QString>

class QCheckBox;
class QDateEdit;
class QLabel;
class QLayout;
class QWidget;

// The small pieces the sections of the reservation form are made of. Every
// label is plain text; the setters change a widget only when the value
// differs, so that redrawing the form after each change keeps focus,
// selection and layout as they are.
namespace elementsformulaire {

// The label above a field: 13 points bold, black.
QLabel* libelleChamp(const QString& texte, QWidget* parent);

// A text that wraps onto as many lines as it needs.
QLabel* texteEnveloppe(double points, const QColor& couleur, QWidget* parent, QFont::Weight poids = QFont::Normal);

// A check box in 12 points medium.
QCheckBox* caseACocher(const QString& texte, QWidget* parent);

// A date field without time, with its calendar.
QDateEdit* selecteurDate(QWidget* parent);

// A horizontal line 1 pixel high in that colour, with `marge` pixels above
// and below it.
QWidget* trait(const QColor& couleur, int marge, QWidget* parent);

// A column: the label above its control, `spacing` apart, aligned as asked.
QWidget* colonne(QLabel* libelle, QWidget* controle, int spacing, Qt::Alignment alignement, QWidget* parent);

void definirTexte(QLabel* label, const QString& texte);
// What the form computed, written without reporting it as the owner's change.
void montrerCase(QCheckBox* caseACocher, bool cochee);
void montrerDate(QDateEdit* champ, const QDateTime& date);
void definirCouleur(QWidget* widget, const QColor& couleur);
void definirVisible(QWidget* widget, bool visible);
void definirActif(QWidget* widget, bool actif);
void definirInfoBulle(QWidget* widget, const QString& texte);

} // namespace elementsformulaire
