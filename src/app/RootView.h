#pragma once

#include "app/DeclencheurRappels.h"
#include "app/EnvironnementPage.h"
#include "app/Navigation.h"
#include "calendar/FenetreRappelsView.h"
#include "stays/SejoursSuivis.h"

#include <QPointer>
#include <QWidget>

#include <optional>

class BanniereFiltre;
class PageSwitch;
class Reservation;
class SelecteurHebergement;
class Settings;
struct SaveNotification;
class Sidebar;

// The content of the main window: the dark sidebar on the left and the
// selected page on the right, with the empty-filter banner above the
// filtered pages. It also checks the active accommodation, opens the
// payment-reminders window at most once a day, and runs the arrivals export.
class RootView : public QWidget
{
    Q_OBJECT
public:
    RootView(const EnvironnementPage& environnement, QWidget* parent = nullptr);

    std::optional<SidebarItem> selection() const { return m_selection; }
    // The only writer of the selection: shows the entry's page.
    void selectionner(SidebarItem item);

    QWidget* pageCourante() const;
    PageSwitch* pages() const { return m_pages; }
    // The page "Hébergements" on that accommodation, scrolled to its card
    // "Propriétaire" (the alert of a contract without owner sends there).
    void montrerProprietaire(const QString& giteID);
    Sidebar* sidebar() const { return m_sidebar; }
    SelecteurHebergement* selecteur() const { return m_selecteur; }
    BanniereFiltre* banniere() const { return m_banniere; }

    // Every stay by arrival, every accommodation by sortOrder, kept current.
    const QList<Reservation*>& reservations() const { return m_parArrivee.sejours(); }
    const QList<Settings*>& gites() const { return m_gites; }

    // Puts the selection back to "__all__" when its accommodation is gone.
    void validerSelection();
    // Opens the reminders sheet when the daily rule allows it.
    void verifierRappelsAuDemarrage();
    // The window's first frame is on screen: its own paint, or that of the
    // launch overlay that covers it (it is then not painted).
    void imageAffichee();
    bool afficherRappels() const { return m_afficherRappels; }
    // Opens the reminders window whatever the day (the dashboard's button),
    // or brings it to the front when it is shown; records nothing.
    void afficherFenetreRappels();
    // The reminders window while it is shown, else null.
    FenetreRappelsView* fenetreRappels() const { return m_fenetreRappels; }
    DeclencheurRappels& declencheurRappels() { return m_declencheur; }

    // The export button's action: the stays of the active accommodation
    // (every stay under "__all__") into a file the owner saves.
    void exporterCalendrierArrivees();

Q_SIGNALS:
    void selectionChangee(SidebarItem item);
    // The save panel of the export is shown (tests answer it).
    void panneauExportOuvert(const QString& fichierTemporaire);

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // Reads the stays and the accommodations again, or follows what that
    // save wrote.
    void recharger(const SaveNotification* save = nullptr);
    void actualiserEtat();
    void ouvrirFeuilleRappels();
    void enregistrerCalendrierArrivees(const QString& fichierTemporaire, const QString& destination);

    EnvironnementPage m_environnement;
    DeclencheurRappels m_declencheur;
    // On arrival, read once per stay; stays without an arrival date come
    // first (an absent instant is the smallest), ties keep the store's order.
    SejoursSuivis m_parArrivee;
    QList<Settings*> m_gites;
    std::optional<SidebarItem> m_selection;
    bool m_afficherRappels = false;
    bool m_premierAffichage = true;
    bool m_rappelsApresPeinture = false;
    bool m_peinte = false;

    SelecteurHebergement* m_selecteur = nullptr;
    Sidebar* m_sidebar = nullptr;
    BanniereFiltre* m_banniere = nullptr;
    PageSwitch* m_pages = nullptr;
    QPointer<FenetreRappelsView> m_fenetreRappels;
};
