#pragma once

#include "calendar/FenetreRappels.h"

#include <QDialog>
#include <QHash>

class QLabel;
class QScrollArea;
class QVBoxLayout;
class BoutonPied;

// The reminders window: a sheet over the main window, 760 points wide, that
// lists the stays whose payment must be checked with "Marquer payé",
// "Ouvrir" and "Relancer" on each row, or the all-clear line, and closes
// with "Fermer" (Return, Escape, Ctrl+W). Each opening builds a new window.
//     auto* fenetre = new FenetreRappelsView(context, mainWindow);
//     fenetre->open();
class FenetreRappelsView : public QDialog
{
    Q_OBJECT
public:
    static constexpr int kLargeur = 760;

    explicit FenetreRappelsView(ObjectContext& context, QWidget* parent = nullptr);

    FenetreRappels& etat() { return m_etat; }
    // The row widgets built so far, in order (tests): the first rows, and
    // more as the list scrolls towards them.
    QList<QWidget*> rangees() const;
    QScrollArea* zoneRangees() const { return m_zone; }
    QWidget* messageAJour() const { return m_aJour; }
    BoutonPied* boutonFermer() const { return m_fermer; }

private:
    void reconstruire();
    QWidget* construireRangee(const LigneRappel& ligne, QWidget* parent);
    void faireSortir(const ObjectID& id, QWidget* rangee);
    void retirer(QWidget* rangee);
    void ajusterHauteur();
    // Builds the rows of the lines up to that index (excluded).
    void construireJusqua(qsizetype fin);
    // The height of the rows not built yet, kept for them under the built
    // ones, so that the scroll bar spans the whole list.
    void reserverHauteur();

    FenetreRappels m_etat;
    QScrollArea* m_zone = nullptr;
    QWidget* m_cadre = nullptr;
    QWidget* m_contenu = nullptr;
    QVBoxLayout* m_colonneRangees = nullptr;
    QWidget* m_aJour = nullptr;
    BoutonPied* m_fermer = nullptr;
    QHash<ObjectID, QWidget*> m_rangees;
    // The texts each built row shows.
    QHash<ObjectID, LigneRappel> m_textesRangees;
    // While the rows are laid out again: the previous ones, that a line with
    // the same texts takes back instead of a new row.
    QHash<ObjectID, QWidget*> m_reprises;
    QHash<ObjectID, LigneRappel> m_textesReprises;
    // The rows leaving the list (marked paid), until they have folded up.
    QHash<ObjectID, QWidget*> m_sortantes;
    // How many lines, from the first, have their row built.
    qsizetype m_construites = 0;
    int m_hauteurRangee = 0;
};

// The payment-reminders window, under the name the pages and the main window
// know it by.
using RappelsReglementView = FenetreRappelsView;
