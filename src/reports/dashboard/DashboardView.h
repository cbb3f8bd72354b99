#pragma once

#include "reports/dashboard/PageTableauDeBord.h"
#include "ui/PageConservee.h"

#include <QList>
#include <QWidget>

class BoutonPied;
class CalendarGridView;
class GiteSelection;
class KPICard;
class LignesSejoursView;
class ObjectContext;
class QLabel;
class QPushButton;
class QScrollArea;
class RepartitionSourcesView;

// The page "Tableau de bord", shown first: in one scrolling column the
// header, the four key figures, the coming arrivals beside the booking
// sources, the stays whose payment is not settled with the reminders window's
// button, and the month grid with its two month buttons. A double click on a
// stay of either list or of the grid opens it in the reservation form; after
// every save the figures and lists follow (once shown again, when it is
// hidden). Shown again, it starts over at its top on the month of the moment.
class DashboardView : public QWidget, public PageConservee
{
    Q_OBJECT
public:
    DashboardView(ObjectContext& context, GiteSelection& giteSelection, QWidget* parent = nullptr);

    PageTableauDeBord& page() { return m_page; }
    QLabel* libelleHebergement() const { return m_libelle; }
    QList<KPICard*> indicateurs() const { return m_indicateurs; }
    LignesSejoursView* arrivees() const { return m_arrivees; }
    QLabel* aucuneArrivee() const { return m_aucuneArrivee; }
    QLabel* totalSources() const { return m_totalSources; }
    RepartitionSourcesView* sources() const { return m_sources; }
    LignesSejoursView* nonReglees() const { return m_nonReglees; }
    QWidget* toutesReglees() const { return m_toutesReglees; }
    BoutonPied* boutonRappels() const { return m_rappels; }
    CalendarGridView* grille() const { return m_grille; }
    QLabel* titreMois() const { return m_titreMois; }
    QPushButton* moisPrecedent() const { return m_precedent; }
    QPushButton* moisSuivant() const { return m_suivant; }

    // At least as wide as the column's content at its own minimum (the
    // scroll area scrolls vertically only), so that the window keeps the
    // lists' names readable.
    QSize minimumSizeHint() const override;

    void nouvelleVisite() override;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QWidget* construireArrivees();
    QWidget* construireSources();
    QWidget* construireNonReglees();
    QWidget* construireCalendrier(ObjectContext& context, GiteSelection& giteSelection);
    void afficher();
    void afficherMois();
    void ouvrir(Reservation* reservation);

    PageTableauDeBord m_page;
    QScrollArea* m_zone = nullptr;
    QLabel* m_libelle = nullptr;
    QList<KPICard*> m_indicateurs;
    LignesSejoursView* m_arrivees = nullptr;
    QLabel* m_aucuneArrivee = nullptr;
    QLabel* m_totalSources = nullptr;
    RepartitionSourcesView* m_sources = nullptr;
    LignesSejoursView* m_nonReglees = nullptr;
    QWidget* m_toutesReglees = nullptr;
    BoutonPied* m_rappels = nullptr;
    CalendarGridView* m_grille = nullptr;
    QLabel* m_titreMois = nullptr;
    QPushButton* m_precedent = nullptr;
    QPushButton* m_suivant = nullptr;
    // The accommodation chosen while the page was hidden: the grid reads
    // its stays once the page is back.
    bool m_grilleEnRetard = false;
};
