#pragma once

#include "ui/CadreCarte.h"

class QLabel;
class QVBoxLayout;

// One card of the reservation form: its title in capitals over its content,
// on the control background in a rounded frame; or, untitled, the tinted
// card of the amounts summary. It fills the place its row gives it, its
// content at the top.
//     auto* carte = new CarteSection(QStringLiteral("Acompte"), this);
//     carte->contenu()->setSpacing(6);
//     carte->contenu()->addWidget(…);
class CarteSection : public CadreCarte
{
    Q_OBJECT
public:
    enum class Style
    {
        section,
        recapitulatif,
    };

    // A section card with that title.
    explicit CarteSection(const QString& titre, QWidget* parent = nullptr);
    // An untitled card of that style.
    explicit CarteSection(Style style, QWidget* parent = nullptr);

    Style style() const { return m_style; }
    void setTitre(const QString& titre);
    // The title as shown (in capitals); null for an untitled card.
    QLabel* labelTitre() const { return m_titre; }
    QVBoxLayout* contenu() const { return m_contenu; }

    // A card title: in capitals (full case mapping), 14 points bold, letter
    // spacing 0.5, in coral.
    static QLabel* creerTitre(const QString& titre, QWidget* parent);

private:
    void construire();

    Style m_style;
    QLabel* m_titre = nullptr;
    QVBoxLayout* m_contenu = nullptr;
};
