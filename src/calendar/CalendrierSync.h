#pragma once

#include "calendar/Echeancier.h"
#include "calendarstore/CalendarStore.h"
#include "platform/ObjectID.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>

#include <functional>
#include <memory>
#include <optional>

class ObjectContext;
class Reservation;
class UserDefaults;
struct SaveNotification;

// The stays one save changed or deleted, and whether it touched an
// accommodation record (which retitles every event: a full pass).
struct ChangementsSauvegarde
{
    QList<ObjectID> reservations;
    QList<ObjectID> suppressions;
    bool gites = false;
};
ChangementsSauvegarde changementsDepuisNotification(const SaveNotification& notification);

// The status sentences of the synchronisation, as the settings section shows
// them.
namespace calendriersync {
QString refusAuDemarrage();
QString refusApresDemande();
QString arret();
QString creationImpossible(const QString& erreur);
QString calendrierIntrouvable();
QString erreurSynchronisation(const QString& erreur);
// n stays written in the calendar of that account.
QString succes(int n, const QString& compte);
} // namespace calendriersync

// The mirror of the stays in the application's own calendar of the desktop
// calendar service, "Tavronik – Arrivées", for as long as the owner keeps the
// synchronisation on.
//
// Each save of the main context is written 0.8 s after the last one (the
// changes of the saves in between are joined); a foreign change of the
// calendar store is checked 1.5 s later, unless it comes within 3 s of our own
// last write (its echo). Passes run one at a time on the main thread, in
// slices on the event loop: what arrives meanwhile waits for the pass to end.
// A full pass commits once, through the store's asynchronous calls.
//
// The store is made by the factory at its first use, which only comes once the
// synchronisation is on: a start with it off never wakes the calendar service.
class CalendrierSync : public QObject
{
    Q_OBJECT
public:
    using FabriqueStore = std::function<std::unique_ptr<CalendarStore>()>;

    static inline const QString kCleActif = QStringLiteral("calendrier_sync_actif");
    static inline const QString kCleId = QStringLiteral("calendrier_sync_id");
    static inline const QString kCleEvenements = QStringLiteral("calendrier_sync_evenements");
    static inline const QString kTitreCalendrier = QStringLiteral("Tavronik – Arrivées");
    static QColor couleurCalendrier();

    static constexpr int kDelaiTraitementMs = 800;
    static constexpr int kDelaiVerificationMs = 1500;
    static constexpr int kFenetreEchoMs = 3000;
    // A pass that failed because the calendar service went away is run again
    // (as a full pass) after this delay, doubled at each new failure up to the
    // longest one, until a full pass succeeds.
    static constexpr int kDelaiRepriseMs = 2000;
    static constexpr int kDelaiRepriseMaxMs = 60000;

    // echeancier: the clock and the delays; the system ones when null.
    CalendrierSync(ObjectContext& context, UserDefaults& defaults, FabriqueStore fabrique,
                   std::unique_ptr<Echeancier> echeancier = {}, QObject* parent = nullptr);
    ~CalendrierSync() override;

    // The one instance of the application, installed at start-up (null before).
    static CalendrierSync* partage();
    static void installerPartage(CalendrierSync* instance);

    // Observes the saves of the context; then, when the switch is on, writes
    // every stay, asks for access, or says access is missing. Once.
    void demarrer();
    // The owner's switch.
    void activer();
    void desactiver();
    // The full pass; also the settings' "Resynchroniser".
    void synchroniserTout();

    QString etat() const { return m_etat; }
    bool actif() const { return m_actif; }

    // The steps of the synchronisation, as the notifications and the delays
    // call them.
    void planifierSynchronisation(const QList<ObjectID>& reservations, const QList<ObjectID>& suppressions, bool gites);
    void calendrierModifie();
    void traiterEnAttente();
    void verifierCalendrier();
    void reponseAcces(bool accorde);
    std::optional<Calendar> trouverCalendrier();
    std::optional<Calendar> trouverOuCreerCalendrier();
    std::optional<CalendarSource> choisirSource();

    // What the tests and the settings section look at.
    bool demarre() const { return m_demarre; }
    bool storeCree() const { return m_store != nullptr; }
    CalendarStore& store();
    // A pass runs, or the store's answer that starts one is awaited (the
    // service opening, the calendar being made).
    bool passeEnCours() const { return m_passe != Passe::Aucune || m_attentes > 0; }
    const QSet<ObjectID>& reservationsEnAttente() const { return m_reservationsEnAttente; }
    const QSet<ObjectID>& suppressionsEnAttente() const { return m_suppressionsEnAttente; }
    bool gitesEnAttente() const { return m_gitesEnAttente; }
    bool traitementPlanifie() const;
    bool verificationPlanifiee() const;
    bool reprisePlanifiee() const;
    QDateTime derniereEcriture() const { return m_derniereEcriture; }
    // "calendrier_sync_evenements": stay key -> event identifier; any value
    // that is not a dictionary of texts reads as an empty map.
    QHash<QString, QString> carteEvenements() const;

Q_SIGNALS:
    void etatChange(const QString& etat);
    void actifChange(bool actif);
    void passeTerminee();

private:
    enum class Passe
    {
        Aucune,
        Complete,
        Incrementale,
    };
    struct PasseComplete;
    struct PasseIncrementale;
    struct Recherche;
    struct CollecteJours;
    // A call to the store whose answer comes from inside it or later.
    struct AppelStore
    {
        bool recu = false;
        bool differe = false;
    };
    // After the call: a later answer is awaited as a pass is (what comes
    // meanwhile waits for it).
    void attendreSiDiffere(AppelStore& appel);
    // In the answer: runs `suite`, then, after a later answer, what waited
    // (unless `suite` started a pass).
    void recevoir(AppelStore& appel, const std::function<void()>& suite);
    // Runs `suite` once the store has opened the service, or found it
    // cannot.
    void ouvrirPuis(std::function<void()> suite);
    using ReponseCalendrier = std::function<void(const std::optional<Calendar>&)>;
    // trouverOuCreerCalendrier() with the store's asynchronous creation.
    void trouverOuCreerCalendrierPuis(ReponseCalendrier suite);
    // The calendar to make when none is found, in the chosen account.
    std::optional<Calendar> calendrierACreer();
    void commencerPasseComplete(const Calendar& calendrier);
    void commencerPasseIncrementale(const Calendar& calendrier, const QList<ObjectID>& reservations,
                                    const QList<ObjectID>& suppressions);

    bool accesAccorde();
    void setActif(bool actif);
    void setEtat(const QString& etat);
    // The stays mirrored changed by ecart in an incremental pass: the
    // sentence of the last full pass follows.
    void compterSejours(int ecart);
    QVariantMap lireCarte() const;
    void appliquerModifications(const QList<ObjectID>& reservations, const QList<ObjectID>& suppressions, bool gites);

    // The days a stay's event may fall on, as Julian days [first, after
    // last); nothing without a date.
    static std::optional<std::pair<qint64, qint64>> joursDuSejour(const Reservation& r);
    // The whole synchronised period, in windows of three years at most: from
    // 2020 to ten years ahead, and these days of stays, wherever they fall (a
    // stay of 2016 or 2040 still finds its event).
    QList<std::pair<QDateTime, QDateTime>> fenetresDepuisJours(QList<std::pair<qint64, qint64>> jours) const;
    using ReponseListe = std::function<void(const QList<CalendarEvent>&, const QString&)>;
    void tousLesEvenementsAsync(const Calendar& calendrier, const QList<std::pair<QDateTime, QDateTime>>& fenetres,
                                ReponseListe reponse);
    // Over the period of the stays of the context, their days gathered a
    // slice at a time.
    void listerPeriodeAsync(const Calendar& calendrier, ReponseListe reponse);
    void collecterJours(const std::shared_ptr<CollecteJours>& collecte);
    // The event of a stay's key: by the map, else among the calendar's events
    // of the year around its arrival (or of the whole period, without one).
    // Nothing, with an error, when the calendar could not be read: the event
    // may well exist.
    using ReponseEvenement = std::function<void(const std::optional<CalendarEvent>&, const QString& erreur)>;
    void trouverEvenementAsync(const QString& cle, const QVariantMap& carte, const Calendar& calendrier,
                               const std::optional<QDateTime>& arrivee, ReponseEvenement reponse);
    void chercherCle(const std::shared_ptr<Recherche>& recherche);
    // Runs `etape` until it says nothing is left, a slice of the budget per
    // turn of the event loop, then `fin`.
    void parTranches(std::function<bool()> etape, std::function<void()> fin);

    void preparerTranchePasseComplete();
    void listerPourPasseComplete();
    void indexerTranchePasseComplete();
    void ecrireTranchePasseComplete();
    void validerPasseComplete();
    void conclurePasseComplete();
    void enregistrerPasseComplete();
    void finirPasseComplete();
    void ecrireTranchePasseIncrementale();
    void ecrireSejour(qsizetype i, const QString& cle, const std::optional<CalendarEvent>& trouve,
                      const QString& erreur);
    void ecrireSuppression(const QString& cle, const std::optional<CalendarEvent>& trouve, const QString& erreur);
    // A failure (when there is one) noted, the pass goes on with the next
    // stay: true then.
    bool passerSiEchec(const QString& erreur);
    // Commits the one change staged for a stay, then goes on with the next.
    void engagerSejour(const QString& cleEcrite, const QString& idEcrit, int ecart);
    void terminerPasse();
    // A pass failed with this reason: said, and run again later when the
    // service was lost during it.
    void echecPasse(const QString& erreur);
    void prochaineTranche(void (CalendrierSync::*tranche)());

    ObjectContext& m_context;
    UserDefaults& m_defaults;
    FabriqueStore m_fabrique;
    std::unique_ptr<Echeancier> m_echeancier;
    std::unique_ptr<CalendarStore> m_store;
    bool m_demarre = false;
    QString m_etat;
    // The stays the calendar holds since the last full pass, and its account.
    int m_nombreSejours = 0;
    QString m_compte;
    bool m_actif = false;
    QSet<ObjectID> m_reservationsEnAttente;
    QSet<ObjectID> m_suppressionsEnAttente;
    bool m_gitesEnAttente = false;
    // The pending flush (0.8 s) and the pending check (1.5 s).
    std::unique_ptr<Echeancier::Delai> m_traitement;
    std::unique_ptr<Echeancier::Delai> m_verification;
    // The full pass run again after the service was lost, and its next delay.
    std::unique_ptr<Echeancier::Delai> m_reprise;
    int m_delaiReprise = kDelaiRepriseMs;
    // The store reported the service lost since the running pass began.
    bool m_servicePerdu = false;
    QDateTime m_derniereEcriture;

    Passe m_passe = Passe::Aucune;
    // The store's later answers awaited.
    int m_attentes = 0;
    // Counts the owner's switchings: an activation whose answer comes after
    // the switch was turned off again is dropped.
    int m_basculements = 0;
    std::unique_ptr<PasseComplete> m_complete;
    std::unique_ptr<PasseIncrementale> m_incrementale;
    // What came while a pass ran, done when it ends.
    bool m_completeDemandee = false;
    bool m_traitementDemande = false;
    bool m_verificationDemandee = false;
    // The flush that started the running pass: its end is our last write.
    bool m_noterEcritureAFin = false;
};
