#pragma once

#include "accommodations/cards/DescriptifHebergement.h"
#include "accommodations/cards/StyleCarte.h"
#include "rules/PaysHebergement.h"

#include <QList>

class QLabel;
class QPushButton;
class ScrollFriendlyTextEditor;
class Settings;

// The état descriptif of the accommodation: no annex, a text written from the
// template, or an imported PDF, with its preview. The text is saved 0.8 s
// after typing stops, and at once when the card goes or is hidden.
class EtatDescriptifCard : public CarteWidget
{
    Q_OBJECT
public:
    EtatDescriptifCard(Settings& gite, PaysHébergement pays, QWidget* parent = nullptr);

    DescriptifHebergement& descriptif() { return m_descriptif; }
    QLabel* titre() const { return m_titre; }
    // The segments "Aucun", "Rédigé dans Tavronik", "PDF joint", in that order.
    QList<QPushButton*> segments() const { return m_segments; }
    QWidget* blocAucun() const { return m_blocAucun; }
    // The save-failure line and its reason, shown while what the card
    // shows is not in its files.
    QLabel* echecEnregistrement() const { return m_echec; }
    // The other blocks are made the first time they are shown or asked for.
    QWidget* blocTexte();
    QWidget* blocPdfJoint();
    QWidget* blocSansPdf();
    ScrollFriendlyTextEditor* editeur();

protected:
    void actualiserCarte() override;
    void terminerCarte() override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void construireBlocs();
    void construireBlocTexte();
    void construireBlocPdfJoint();
    void construireBlocSansPdf();
    // Puts a block made after the card below the block above it.
    void placer(QWidget* bloc, QWidget* auDessus);
    void afficher();

    Settings& m_gite;
    DescriptifHebergement m_descriptif;
    QLabel* m_titre = nullptr;
    QList<QPushButton*> m_segments;
    QWidget* m_blocAucun = nullptr;
    QLabel* m_echec = nullptr;
    QWidget* m_blocTexte = nullptr;
    QWidget* m_blocPdfJoint = nullptr;
    QWidget* m_blocSansPdf = nullptr;
    ScrollFriendlyTextEditor* m_editeur = nullptr;
};
