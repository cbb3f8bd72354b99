#pragma once

#include "accommodations/PageHebergements.h"
#include "rules/PaysHebergement.h"
#include "ui/PageConservee.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <array>

class CarteWidget;
class DeferredTask;
class GiteSelection;
class NewGiteSheet;
class ObjectContext;
class PuceHebergement;
class QHBoxLayout;
class QLabel;
class QScrollArea;
class QVBoxLayout;
class Settings;
class UserDefaults;

// The page "Hébergements": one accommodation at a time, chosen with the
// page's own chips, and the column of its cards. Every card saves through the
// page's save rule; the page message, the deletion confirmation and the
// new-accommodation sheet are shown from here. The main window keeps it
// between visits: hidden, it follows no change, and reads what changed when
// shown again.
class HébergementsView : public QWidget, public PageConservee
{
    Q_OBJECT
public:
    HébergementsView(ObjectContext& context, GiteSelection& giteSelection, UserDefaults& defaults,
                     QWidget* parent = nullptr);
    ~HébergementsView() override;

    PageHebergements& page() { return m_page; }

    QLabel* titreHebergement() const { return m_nomEnTete; }
    QLabel* ligneInformation() const { return m_information; }
    QList<PuceHebergement*> puces() const { return m_puces; }
    PuceHebergement* puceAjouter() const { return m_puceAjouter; }
    // The cards of the shown accommodation, in order; empty without one.
    QList<CarteWidget*> cartes() const { return m_cartes; }
    Settings* giteDesCartes() const { return m_giteCartes; }
    NewGiteSheet* feuilleNouvelHebergement() const;

    // Shows that accommodation, when it is one of the page's, with its card
    // "Propriétaire" at the top of the view and its first field focused.
    void montrerProprietaire(const QString& giteID);

    // The action of the "Ajouter" chip.
    void ouvrirNouvelHebergement();
    // The action of the delete button of the shown accommodation.
    void demanderSuppression(Settings* gite);

    // At the top of the page, each card's own choices as built.
    void nouvelleVisite() override;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void rafraichir();
    void construireEnTete(QVBoxLayout* colonne);
    void construirePuces();
    void construireCartes(Settings* gite);
    void reconstruireCartes(Settings* gite);
    // The cards shown and laid out at once, the scroll range up to date.
    void mettreEnPageCartes();
    void retirerCartes();
    void enregistrerEtActualiser();
    void afficherMessage();
    // What the page last showed was read at: the records and both settings.
    std::array<quint64, 3> etatLu() const;

    PageHebergements m_page;
    DeferredTask* m_message = nullptr;
    bool m_enRafraichissement = false;
    bool m_rafraichirEncore = false;

    QScrollArea* m_defilement = nullptr;
    QVBoxLayout* m_contenu = nullptr;
    QLabel* m_nomEnTete = nullptr;
    QHBoxLayout* m_rangeePuces = nullptr;
    QList<PuceHebergement*> m_puces;
    PuceHebergement* m_puceAjouter = nullptr;
    QLabel* m_information = nullptr;
    QWidget* m_colonneCartes = nullptr;
    QList<CarteWidget*> m_cartes;
    Settings* m_giteCartes = nullptr;
    int m_paysVersionCartes = -1;
    PaysHébergement m_paysCartes;
    DeferredTask* m_verificationPays = nullptr;
    QPointer<NewGiteSheet> m_feuille;
    UserDefaults& m_defaults;
    std::array<quint64, 3> m_etatAffiche{};
    bool m_cachee = false;
};
