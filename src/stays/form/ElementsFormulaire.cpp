/*
 * Builds the small widgets of the form and updates them when it is redrawn. The setters write only
 * on a difference, and those for a check box or a date also block the widget's signals, so that
 * listeners do not take a computed value for input.
 */
#include "stays/form/ElementsFormulaire.h"

#include "ui/Colors.h"
#include "ui/Fonts.h"
#include "ui/TextStyle.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLocale>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace elementsformulaire {
namespace {

// The wheel scrolls the form; it changes a date only in the field being
// edited.
class ChampDate : public QDateEdit
{
public:
    // A date field accepts focus from the wheel by default. StrongFocus leaves that out; otherwise
    // the first turn of the wheel could give the field the focus and so pass the test in
    // wheelEvent.
    explicit ChampDate(QWidget* parent) : QDateEdit(parent) { setFocusPolicy(Qt::StrongFocus); }

protected:
    void wheelEvent(QWheelEvent* event) override
    {
        // An ignored event goes on to the parent widget, which can then scroll.
        if (hasFocus())
            QDateEdit::wheelEvent(event);
        else
            event->ignore();
    }
};

} // namespace

QLabel* libelleChamp(const QString& texte, QWidget* parent)
{
    return textstyle::label(texte, 13, QFont::Bold, QColor(Qt::black), parent);
}

QLabel* texteEnveloppe(double points, const QColor& couleur, QWidget* parent, QFont::Weight poids)
{
    QLabel* l = textstyle::label(QString(), points, poids, couleur, parent);
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Minimum makes the height hint a lower bound, so a layout short of room does not squeeze the
    // text.
    l->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    return l;
}

QCheckBox* caseACocher(const QString& texte, QWidget* parent)
{
    auto* c = new QCheckBox(texte, parent);
    c->setFont(fonts::systeme(12, QFont::Medium));
    return c;
}

QDateEdit* selecteurDate(QWidget* parent)
{
    auto* d = new ChampDate(parent);
    d->setCalendarPopup(true);
    d->setLocale(QLocale(QLocale::French, QLocale::France));
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    // A day being typed is taken once it is complete (Return, focus lost,
    // arrows), not at each digit: a half-typed arrival would move the
    // departure.
    d->setKeyboardTracking(false);
    d->setFont(fonts::systeme(13));
    d->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return d;
}

QWidget* trait(const QColor& couleur, int marge, QWidget* parent)
{
    auto* cadre = new QWidget(parent);
    auto* pile = new QVBoxLayout(cadre);
    // The margins belong to the wrapper, whose natural height is 1 + 2 × marge: 13 pixels for a
    // margin of 6.
    pile->setContentsMargins(0, marge, 0, marge);
    auto* ligne = new QWidget(cadre);
    ligne->setFixedHeight(1);
    colors::peindreFond(*ligne, couleur);
    pile->addWidget(ligne);
    return cadre;
}

QWidget* colonne(QLabel* libelle, QWidget* controle, int spacing, Qt::Alignment alignement, QWidget* parent)
{
    auto* c = new QWidget(parent);
    auto* l = new QVBoxLayout(c);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(spacing);
    // The label may be null, which leaves the control alone in the column; the control itself is
    // required. Both become children of the column and are deleted with it.
    if (libelle) {
        libelle->setParent(c);
        l->addWidget(libelle, 0, alignement);
    }
    controle->setParent(c);
    l->addWidget(controle, 0, alignement);
    return c;
}

void definirTexte(QLabel* label, const QString& texte)
{
    if (label->text() != texte)
        label->setText(texte);
}

void montrerCase(QCheckBox* caseACocher, bool cochee)
{
    if (caseACocher->isChecked() != cochee) {
        const QSignalBlocker bloque(caseACocher);
        caseACocher->setChecked(cochee);
    }
}

void montrerDate(QDateEdit* champ, const QDateTime& date)
{
    // An invalid date gives an invalid day, which setDate ignores, so the field keeps the day it
    // was showing.
    const QDate jour = date.toLocalTime().date();
    if (champ->date() != jour) {
        const QSignalBlocker bloque(champ);
        champ->setDate(jour);
    }
}

void definirCouleur(QWidget* widget, const QColor& couleur)
{
    // Both roles are compared because a widget may draw its text with either one.
    if (widget->palette().color(QPalette::WindowText) != couleur || widget->palette().color(QPalette::Text) != couleur)
        textstyle::colorer(widget, couleur);
}

void definirVisible(QWidget* widget, bool visible)
{
    // isHidden reads the widget's own state, whereas isVisible is also false while a parent is
    // hidden and would cause needless calls before the window is shown.
    if (widget->isHidden() == visible)
        widget->setVisible(visible);
}

void definirActif(QWidget* widget, bool actif)
{
    // Its own state, whatever its parents'.
    if (widget->testAttribute(Qt::WA_Disabled) == actif)
        widget->setEnabled(actif);
}

void definirInfoBulle(QWidget* widget, const QString& texte)
{
    if (widget->toolTip() != texte)
        widget->setToolTip(texte);
}

} // namespace elementsformulaire
