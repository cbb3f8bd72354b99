#pragma once

#include "accommodations/cards/EtatSaisieTexte.h"
#include "accommodations/cards/SaisieCarte.h"

#include <QWidget>

class ScrollFriendlyTextEditor;

// A multi-line editor of a card in a rounded outline, `hauteur` points high:
// it writes its attribute, trimmed, when it loses the focus and when the card
// goes away (EtatTexteEditeur). Return inserts a line break.
class TexteEditeur : public QWidget, public SaisieCarte
{
    Q_OBJECT
public:
    TexteEditeur(Settings& gite, AttributTexte attribut, int hauteur, std::function<void()> onCommit,
                 QWidget* parent = nullptr);

    const EtatTexteEditeur& etat() const { return m_etat; }
    ScrollFriendlyTextEditor* editeur() const { return m_editeur; }

    void actualiser() override;
    void terminerSaisie() override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void afficher();

    EtatTexteEditeur m_etat;
    ScrollFriendlyTextEditor* m_editeur = nullptr;
    bool m_termine = false;
};
