/*
 * Builds the main window's two columns and keeps the shared lists of stays and accommodations in
 * step with the object context. Context changes go through recharger(), which ends in
 * actualiserEtat(); that method derives the selector's text and the banner from the lists, the
 * selected accommodation and the selected entry. Page changes pass through selectionner(),
 * whatever their source. Reminders wait for the first painted frame, whether asked for by the
 * first showing or by the application becoming active. The export writes a temporary file first
 * and asks for the destination afterwards.
 */
#include "app/RootView.h"

#include "accommodations/HébergementsView.h"
#include "app/BanniereFiltre.h"
#include "app/ExportArrivees.h"
#include "app/FiltreHebergement.h"
#include "app/PageSwitch.h"
#include "app/SelecteurHebergement.h"
#include "app/Sidebar.h"
#include "calendar/ArriveesICS.h"
#include "calendar/FenetreRappelsView.h"
#include "model/GiteSelection.h"
#include "model/Reservation.h"
#include "model/Settings.h"
#include "platform/AppActivation.h"
#include "platform/DesktopFiles.h"
#include "platform/ObjectContext.h"
#include "platform/Panels.h"
#include "ui/Colors.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QTimer>
#include <QVBoxLayout>

#include <utility>

namespace {

// The standard divider between the sidebar and the page.
class Separateur : public QWidget
{
public:
    explicit Separateur(QWidget* parent) : QWidget(parent)
    {
        setFixedWidth(1);
        colors::peindreFond(*this, QColor(0, 0, 0, 40));
    }
};

} // namespace

RootView::RootView(const EnvironnementPage& environnement, QWidget* parent)
    : QWidget(parent), m_environnement(environnement), m_declencheur(environnement.defaults),
      m_parArrivee([](const Reservation& r) { return r.startInstant(); })
{
    setObjectName(QStringLiteral("root-view"));
    colors::peindreFond(*this, colors::windowBackground());

    // The selector calls this closure from its own constructor, when m_gites is still empty; the
    // recharger() call below gives it the real list. It has no parent until the Sidebar
    // constructor adopts it.
    m_selecteur = new SelecteurHebergement(m_environnement.giteSelection, [this] { return m_gites; });
    m_selecteur->setObjectName(QStringLiteral("selecteur-hebergement"));
    m_sidebar = new Sidebar(m_selecteur, this);

    auto* detail = new QWidget(this);
    detail->setObjectName(QStringLiteral("colonne-detail"));
    auto* colonne = new QVBoxLayout(detail);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(0);
    m_banniere = new BanniereFiltre(detail);
    m_banniere->setObjectName(QStringLiteral("banniere-filtre"));
    m_banniere->hide();
    colonne->addWidget(m_banniere);
    m_pages = new PageSwitch(m_environnement, detail);
    colonne->addWidget(m_pages, 1);

    auto* rangee = new QHBoxLayout(this);
    rangee->setContentsMargins(0, 0, 0, 0);
    rangee->setSpacing(0);
    rangee->addWidget(m_sidebar);
    rangee->addWidget(new Separateur(this));
    rangee->addWidget(detail, 1);

    connect(m_sidebar, &Sidebar::entreeChoisie, this, &RootView::selectionner);
    connect(m_sidebar, &Sidebar::exportDemande, this, &RootView::exporterCalendrierArrivees);
    connect(m_banniere, &BanniereFiltre::afficherTousDemande, this,
            [this] { filtrehebergement::afficherTousLesHebergements(m_environnement.giteSelection); });
    connect(&m_environnement.giteSelection, &GiteSelection::selectedIDChanged, this, &RootView::actualiserEtat);
    // A change that comes without a save record cannot be narrowed down, so it passes the test
    // below and leads to a full re-read.
    connect(&m_environnement.context, &ObjectContext::changed, this, [this] {
        // Only the arrivals (the order), the accommodations of the stays (the
        // banner) and the accommodations themselves matter here.
        const SaveNotification* save = m_environnement.context.currentSave();
        if (save &&
            !save->affects(Reservation::entityName(), {QStringLiteral("startDate"), QStringLiteral("giteID")}) &&
            !save->affects(Settings::entityName()))
            return;
        recharger(save);
    });
    connect(&AppActivation::instance(), &AppActivation::becameActive, this, &RootView::verifierRappelsAuDemarrage);

    // The data comes first because selectionner() needs the stays to decide on the banner. During
    // this first call m_selection is still empty, which keeps the banner hidden.
    recharger();
    selectionner(SidebarItem::dashboard);
}

// A null save reads both lists again. With a save, a list is touched only if the save concerns it:
// when just a stay's giteID changed, both lists stay as they are and only the closing
// actualiserEtat() has work to do. For arrival dates, suivre() is tried first, and the full read
// is the fallback when it returns false.
void RootView::recharger(const SaveNotification* save)
{
    ObjectContext& context = m_environnement.context;
    if (!save)
        m_parArrivee.lire(context);
    else if (save->affects(Reservation::entityName(), {QStringLiteral("startDate")}) &&
             !m_parArrivee.suivre(context, *save))
        m_parArrivee.lire(context);
    // Taken before the fetch so that the two sizes can be compared: going from 3 accommodations to
    // 2 triggers the check, while a new name or sortOrder leaves the count, and the selection,
    // alone. Before the first showing the check is left to showEvent().
    const qsizetype avant = m_gites.size();
    if (!save || save->affects(Settings::entityName()))
        m_gites = context.fetch<Settings>(
            {.lessThan = [](const Settings& a, const Settings& b) { return a.sortOrder() < b.sortOrder(); }});
    // Once the window is up, an accommodation added or deleted anywhere may
    // take the selected one away.
    if (!m_premierAffichage && m_gites.size() != avant)
        validerSelection();
    actualiserEtat();
}

void RootView::actualiserEtat()
{
    m_selecteur->actualiser();
    const QString id = m_environnement.giteSelection.selectedID();
    // The order of the tests matters: m_selection is dereferenced only after it is known to hold a
    // value, and the stays are looked at only for a page that allows the banner.
    const bool banniere = m_selection && navigation::banniereAutorisee(*m_selection) &&
                          filtrehebergement::filtreSansReservation(id, m_parArrivee.sejours());
    // The name is set before the banner is made visible, so it does not appear with the name of an
    // earlier accommodation.
    if (banniere)
        m_banniere->setNom(filtrehebergement::nomGiteActif(m_gites, id));
    m_banniere->setVisible(banniere);
}

// m_selection is written first because actualiserEtat() reads it, and the signal goes out last,
// when sidebar, selector, page and banner already agree. Choosing the current entry again is not
// filtered out: it runs through all the steps.
void RootView::selectionner(SidebarItem item)
{
    m_selection = item;
    m_sidebar->setSelection(item);
    m_selecteur->setPageParametres(item == SidebarItem::settings);
    m_pages->afficher(item);
    actualiserEtat();
    Q_EMIT selectionChangee(item);
}

QWidget* RootView::pageCourante() const
{
    return m_pages->page();
}

// The entry is switched only when another one is selected, so a page already on display is not
// asked for again. The cast gives null if the page is absent or of another class, and the request
// is then dropped.
void RootView::montrerProprietaire(const QString& giteID)
{
    if (m_selection != SidebarItem::hebergements)
        selectionner(SidebarItem::hebergements);
    if (auto* page = qobject_cast<HébergementsView*>(pageCourante()))
        page->montrerProprietaire(giteID);
}

// Everything after the base call happens at the first showing only; hiding and showing the window
// again does not repeat it.
void RootView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!m_premierAffichage)
        return;
    m_premierAffichage = false;
    validerSelection();
    // Once the main window is on screen: the reminders window opens over it
    // (and centred on it), not under it, and after its first frame, which
    // it would otherwise hold back while its rows are built.
    m_rappelsApresPeinture = true;
}

void RootView::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    imageAffichee();
}

// Called at each paint, but std::exchange clears the request as it reads it, so one request gives
// one check. The zero timer moves that check to the event loop, after the paint event has
// returned, because it may open a dialog.
void RootView::imageAffichee()
{
    m_peinte = true;
    if (std::exchange(m_rappelsApresPeinture, false))
        QTimer::singleShot(0, this, &RootView::verifierRappelsAuDemarrage);
}

void RootView::validerSelection()
{
    filtrehebergement::validerSelection(m_environnement.giteSelection, m_gites);
}

void RootView::verifierRappelsAuDemarrage()
{
    // The application becomes active before the window's first frame.
    if (!m_peinte) {
        // The request is kept for imageAffichee() to replay. If the activation and the first
        // showing both ask before the first frame, they set the same flag and lead to a single
        // check.
        m_rappelsApresPeinture = true;
        return;
    }
    // The trigger is told whether the window is already open, and it decides from that and from
    // the stays.
    if (!m_declencheur.verifier(m_afficherRappels, m_parArrivee.sejours()))
        return;
    m_afficherRappels = true;
    ouvrirFeuilleRappels();
}

void RootView::ouvrirFeuilleRappels()
{
    // The window deletes itself when closed, and m_fenetreRappels, a QPointer, then becomes null
    // by itself. open() returns at once, so the flag is reset from finished() and not after the
    // call.
    auto* fenetre = new FenetreRappelsView(m_environnement.context, window());
    fenetre->setAttribute(Qt::WA_DeleteOnClose);
    connect(fenetre, &QDialog::finished, this, [this] { m_afficherRappels = false; });
    m_fenetreRappels = fenetre;
    fenetre->open();
}

void RootView::afficherFenetreRappels()
{
    if (m_fenetreRappels) {
        m_fenetreRappels->raise();
        m_fenetreRappels->activateWindow();
        return;
    }
    // Set here too, so that a check at the next activation knows the window is open.
    m_afficherRappels = true;
    ouvrirFeuilleRappels();
}

// The file is produced before the panel is shown, so a failed export ends here without asking the
// owner for a place to save. The list of stays is used for that step alone; the panel's callback
// keeps just the file's path, and no pointer to a stay that could be deleted in the meantime.
void RootView::exporterCalendrierArrivees()
{
    const QList<Reservation*> sejours =
        filtrehebergement::sejoursAExporter(m_parArrivee.sejours(), m_environnement.giteSelection.selectedID());
    const std::optional<QString> fichier = exporterArriveesICS(sejours);
    if (!fichier)
        return;
    SavePanelRequest panneau;
    panneau.title = exportarrivees::kTitrePanneau;
    panneau.proposedName = arriveesics::kNomFichier;
    panneau.allowedTypes = {FileType{QStringLiteral("Calendrier iCalendar"), {QStringLiteral("ics")}}};
    const QString temporaire = *fichier;
    // An empty optional means that no destination was chosen, and nothing is saved. The path is
    // captured by value because the answer may come after this method has returned.
    panels::showSavePanel(panneau, this, [this, temporaire](const std::optional<QString>& destination) {
        if (destination)
            enregistrerCalendrierArrivees(temporaire, *destination);
    });
    Q_EMIT panneauExportOuvert(temporaire);
}

void RootView::enregistrerCalendrierArrivees(const QString& fichierTemporaire, const QString& destination)
{
    if (destination.isEmpty())
        return;
    // The destination is revealed only if the save reported success.
    if (exportarrivees::enregistrerCalendrierArrivees(fichierTemporaire, destination))
        desktopfiles::revealFile(destination);
}
