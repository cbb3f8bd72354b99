#pragma once

#include "accommodations/cards/EtatChampLigne.h"
#include "accommodations/cards/SaisieCarte.h"

#include <QLineEdit>

#include <memory>

// A one-line field of a card: it hands the owner's typing, Return, Escape and
// the focus to its state, and shows the text the state says.
class ChampLigne : public QLineEdit, public SaisieCarte
{
    Q_OBJECT
public:
    void actualiser() override;
    void terminerSaisie() override;

protected:
    ChampLigne(std::unique_ptr<EtatChampLigne> etat, QWidget* parent);

    const EtatChampLigne& etatLigne() const { return *m_etat; }
    void afficher();

    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::unique_ptr<EtatChampLigne> m_etat;
    bool m_termine = false;
};
