#pragma once

#include "ui/PageConservee.h"
#include "ui/YearTabButton.h"

#include <QMenu>
#include <QPointer>
#include <QWidget>

class GiteSelection;
class ObjectContext;
class PageReservations;
class QLabel;
class QListView;
class QPushButton;
class QStackedWidget;
class Reservation;
class ReservationRowDelegate;
class ReservationsListModel;

// The "Réservations" page: the stays of the active accommodation (all of them
// under "__all__") by year tab, in the sections "À reprogrammer", "À venir" and
// "Passées", one virtualised list for all of them. A double click opens a stay
// in the reservation form, "Nouvelle réservation" a new one, and each row's
// "…" menu offers its actions. The main window keeps it between visits.
class ReservationsView : public QWidget, public PageConservee
{
    Q_OBJECT
public:
    ReservationsView(ObjectContext& context, GiteSelection& giteSelection, QWidget* parent = nullptr);
    ~ReservationsView() override;

    PageReservations& page() const { return *m_page; }
    QLabel* libelleHebergement() const { return m_libelleHebergement; }
    QPushButton* boutonNouvelleReservation() const { return m_nouvelle; }
    QList<YearTabButton*> onglets() const { return m_onglets.onglets(); }
    QListView* liste() const { return m_liste; }
    ReservationsListModel* modele() const { return m_modele; }
    ReservationRowDelegate* delegue() const { return m_delegue; }
    bool afficheEtatVide() const;
    // The row menu while it is open.
    QMenu* menuOuvert() const { return m_menu; }

    // The actions of a row, as its menu runs them.
    void modifier(Reservation* reservation);
    void ouvrirMenu(Reservation* reservation, const QPoint& positionGlobale);

    // The default year, at the top of the list, no row hovered.
    void nouvelleVisite() override;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* objet, QEvent* event) override;

private:
    void actualiser();
    void actualiserOnglets();
    void suivrePointeur(const QPoint& position);
    void confirmer(const QString& texte);

    ObjectContext& m_context;
    PageReservations* m_page = nullptr;
    QLabel* m_libelleHebergement = nullptr;
    QPushButton* m_nouvelle = nullptr;
    QWidget* m_barreOnglets = nullptr;
    OngletsAnnees m_onglets;
    QStackedWidget* m_pile = nullptr;
    QListView* m_liste = nullptr;
    ReservationsListModel* m_modele = nullptr;
    ReservationRowDelegate* m_delegue = nullptr;
    QPointer<QMenu> m_menu;
};
