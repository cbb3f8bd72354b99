#pragma once

#include <QList>

#include "ui/CadreCarte.h"

#include <QColor>
#include <QWidget>

class QButtonGroup;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;

// The frame every card of the accommodations page shares: a white rounded
// panel with a thin outline and a faint shadow, holding a column (leading,
// 10 points between items, 14 points of inset).
class CarteWidget : public CadreCarte
{
    Q_OBJECT
public:
    explicit CarteWidget(QWidget* parent = nullptr);

    QVBoxLayout* colonne() const { return m_colonne; }

    // Shows the record again: the card's own parts, then every field.
    void actualiser();
    // Commits every field being edited, before the card is taken away.
    void terminerSaisies();
    // The card's own choices back as they are when it is built (the page
    // shown anew); what it shows of the record is read again by actualiser().
    virtual void recommencer() {}

protected:
    // What a card shows besides its fields (titles, rows shown or hidden).
    virtual void actualiserCarte() {}
    // What a card commits of its own besides its fields, before it goes.
    virtual void terminerCarte() {}

private:
    QVBoxLayout* m_colonne = nullptr;
};

namespace stylecarte {

// The dark grey of the card titles, white 0.15.
QColor grisFonce();
QColor corail();

// The header row of a card: the symbol in coral, then the title in dark grey,
// bold 14 points. Returns the title's label, to be renamed.
QLabel* entete(QVBoxLayout* colonne, const QString& symbole, const QString& titre, QWidget* parent);
// The same with the currency as the symbol, as the amounts write it: the
// euro's drawing for "€", another currency's text ("CHF", "$ CA") in white
// on a coral badge of the same height. The symbol's label, named after the
// currency, in *icone.
QLabel* enteteDevise(QVBoxLayout* colonne, const QString& devise, const QString& titre, QWidget* parent,
                     QLabel** icone = nullptr);

// A row whose label sits in a 170-point column: label, control, and a
// flexible space after a control of fixed width.
QHBoxLayout* ligneLibellee(const QString& libelle, QWidget* controle, QWidget* parent, QLabel** labelCree = nullptr);
QHBoxLayout* ligneLibellee(const QString& libelle, QHBoxLayout* controles, QWidget* parent,
                           QLabel** labelCree = nullptr);

// A wrapping plain-text label in the secondary colour.
QLabel* texteSecondaire(const QString& texte, int taille, QWidget* parent);

// The segments of a segmented control, added to the row: a widget that holds
// them touching each other.
QHBoxLayout* segments(QHBoxLayout* rangee, QWidget* parent);
// One segment: a checkable button of the exclusive group, added after its
// siblings, the chosen one filled in coral.
QPushButton* ajouterSegment(const QString& texte, QButtonGroup* groupe, QHBoxLayout* segments);

// A thin horizontal line.
QWidget* separateur(QWidget* parent);

// Shows or hides a part of a card. A part that was never hidden shows with
// its card: asking for it again would lay it out at once on its own, at the
// size of a widget not yet placed, and again once placed.
void montrer(QWidget* partie, bool visible);

// The controls of a part that Tab reaches, in the order they were made (the
// parts of a control left out).
QList<QWidget*> controlesTab(QWidget* partie);
// Parts made after their card have their controls last in the window's Tab
// chain: these go back after `ancre`, in this order.
void remettreDansLOrdre(QWidget* ancre, const QList<QWidget*>& controles);

} // namespace stylecarte
