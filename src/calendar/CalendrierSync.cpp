/*
 * Keeps one desktop calendar in step with the stays held in an ObjectContext. Saves gather in
 * pending sets and, after a delay, become an incremental pass over those stays or a full pass that
 * lists, indexes, rewrites and prunes the calendar. A change reported by the store leads, after
 * another delay, to a check that the calendar still exists. Long loops stop at a time budget and
 * resume from the event loop, and store answers arrive through callbacks, so a pass keeps its
 * state in m_complete or m_incrementale. What is asked for during a pass raises a flag that
 * terminerPasse() takes up. demarrer() must run once for saves to be followed.
 */
#include "calendar/CalendrierSync.h"

#include "calendar/EvenementCalendrier.h"
#include "calendar/IdentifiantSejour.h"
#include "calendarstore/CalendarErrors.h"
#include "model/Reservation.h"
#include "model/Settings.h"
#include "platform/ObjectContext.h"
#include "platform/TrancheTravail.h"
#include "platform/UserDefaults.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QUuid>

#include <algorithm>

// Inserted and updated stays share one list, since the pass looks for an existing event before
// writing either. A changed Settings object raises a flag instead of naming stays, and
// appliquerModifications() answers it with a full pass.
ChangementsSauvegarde changementsDepuisNotification(const SaveNotification& n)
{
    ChangementsSauvegarde c;
    for (const QList<SavedObject>* liste : {&n.inserted, &n.updated}) {
        for (const SavedObject& o : *liste) {
            if (o.entityName == Reservation::entityName())
                c.reservations.append(o.id);
            else if (o.entityName == Settings::entityName())
                c.gites = true;
        }
    }
    for (const SavedObject& o : n.deleted) {
        if (o.entityName == Reservation::entityName())
            c.suppressions.append(o.id);
    }
    return c;
}

namespace calendriersync {

// Shown at start while the setting is still on, hence "untick, then tick again".
// refusApresDemande() follows setActif(false), so its sentence asks for a tick alone.
QString refusAuDemarrage()
{
    return QStringLiteral("Accès au calendrier impossible : le service de calendrier du bureau ne répond pas. "
                          "Vérifiez qu'il est installé et démarré, puis décochez et recochez la case ci-dessus.");
}

QString refusApresDemande()
{
    return QStringLiteral("Accès au calendrier impossible : le service de calendrier du bureau ne répond pas. "
                          "Vérifiez qu'il est installé et démarré, puis recochez la case ci-dessus.");
}

QString arret()
{
    return QStringLiteral("Synchronisation arrêtée. Le calendrier « ") + CalendrierSync::kTitreCalendrier +
           QStringLiteral(" » reste dans l'application de calendrier du bureau : supprimez-le là si vous n'en "
                          "voulez plus.");
}

// The opening word matters: synchroniserTout() tests the state for the prefix "Impossible" and
// then leaves this sentence, with its cause, in place instead of showing calendrierIntrouvable().
QString creationImpossible(const QString& erreur)
{
    return QStringLiteral("Impossible de créer le calendrier : ") + erreur;
}

QString calendrierIntrouvable()
{
    return QStringLiteral("Impossible de trouver ou de créer le calendrier « ") + CalendrierSync::kTitreCalendrier +
           QStringLiteral(" ».");
}

QString erreurSynchronisation(const QString& erreur)
{
    return QStringLiteral("Erreur de synchronisation : ") + erreur;
}

// compterSejours() rebuilds this sentence to recognise it in m_etat, so it must depend on nothing
// but its two arguments. The plural starts at two: 0 and 1 give "séjour", 2 gives "séjours".
QString succes(int n, const QString& compte)
{
    return QString::number(n) + QStringLiteral(" séjour") + (n >= 2 ? QStringLiteral("s") : QString()) +
           QStringLiteral(" dans « ") + CalendrierSync::kTitreCalendrier + QStringLiteral(" » (") + compte +
           QStringLiteral("). Mis à jour à chaque enregistrement.");
}

} // namespace calendriersync

namespace {
// Not owned. installerPartage() sets it and the destructor of the installed instance clears it.
CalendrierSync* s_partage = nullptr;
} // namespace

// The full pass, from the listing of the calendar to its one commit.
struct CalendrierSync::PasseComplete
{
    Calendar calendrier;
    // These pointers are held over several turns of the event loop, during which stays can be
    // deleted; the slices that read them test context() and isDeleted() first.
    QList<Reservation*> reservations;
    qsizetype suivante = 0;
    QHash<QString, QString> noms;
    // The days of the stays, for the listing of the calendar.
    qsizetype suivanteDatee = 0;
    // Julian days, the second one exclusive, as joursDuSejour() returns them.
    QList<std::pair<qint64, qint64>> jours;
    // The calendar's events as listed, read one slice after the other into
    // key -> identifier of the calendar's event before the pass; the last
    // listed wins.
    QList<CalendarEvent> listes;
    QHash<QString, QString> existants;
    // Keys of the stays this pass keeps in the calendar. validerPasseComplete() removes the events
    // of existants whose key is not here.
    QSet<QString> vues;
    // Key -> identifier of each event written: the event map once committed.
    QVariantMap carte;
    // The commit's answer.
    bool valide = false;
    QString erreurValidation;
    bool carteAEcrire = false;
};

// The incremental pass over the stays of one flush.
struct CalendrierSync::PasseIncrementale
{
    Calendar calendrier;
    // Identifiers, not pointers: the object is looked up again at each use, because it may be gone
    // by the time the store answers.
    QList<ObjectID> reservations;
    QList<ObjectID> suppressions;
    // One index runs over both lists, stays first. With 3 reservations and 2 suppressions, indexes
    // 0 to 2 write stays and index 3 is the first deletion.
    qsizetype suivante = 0;
    QHash<QString, QString> noms;
    // Working copy of the stored map, changed as the stays are handled and written back once, at
    // the end of the pass, if carteModifiee is set.
    QVariantMap carte;
    bool carteModifiee = false;
    // The first failure of the pass.
    QString erreur;
    // Events added less events removed, as the service confirmed them.
    int ecartNombre = 0;
};

// A null scheduler is replaced by the system one. The three delays are created from m_echeancier,
// so that member must stay declared before them in the class: members are initialised in
// declaration order. The store is not created here but at the first call of store().
CalendrierSync::CalendrierSync(ObjectContext& context, UserDefaults& defaults, FabriqueStore fabrique,
                               std::unique_ptr<Echeancier> echeancier, QObject* parent)
    : QObject(parent), m_context(context), m_defaults(defaults), m_fabrique(std::move(fabrique)),
      m_echeancier(echeancier ? std::move(echeancier) : Echeancier::systeme()), m_actif(defaults.boolean(kCleActif)),
      m_traitement(m_echeancier->creerDelai()), m_verification(m_echeancier->creerDelai()),
      m_reprise(m_echeancier->creerDelai())
{}

CalendrierSync::~CalendrierSync()
{
    // Another instance may have been installed since; destroying this one must not clear that one.
    if (s_partage == this)
        s_partage = nullptr;
    // No answer of the store may come to a half-destroyed object.
    m_store.reset();
}

CalendrierSync* CalendrierSync::partage()
{
    return s_partage;
}

void CalendrierSync::installerPartage(CalendrierSync* instance)
{
    s_partage = instance;
}

QColor CalendrierSync::couleurCalendrier()
{
    return QColor::fromRgbF(0.922f, 0.553f, 0.396f, 1.0f);
}

// The store is created at the first call and its signals are connected once, at that moment. The
// factory has to return a store, as the result is dereferenced at once. m_servicePerdu, raised
// here, is what makes echecPasse() plan a new attempt.
CalendarStore& CalendrierSync::store()
{
    if (!m_store) {
        m_store = m_fabrique();
        connect(m_store.get(), &CalendarStore::changed, this, &CalendrierSync::calendrierModifie);
        connect(m_store.get(), &CalendarStore::serviceLost, this, [this] { m_servicePerdu = true; });
    }
    return *m_store;
}

bool CalendrierSync::traitementPlanifie() const
{
    return m_traitement->enAttente();
}

bool CalendrierSync::verificationPlanifiee() const
{
    return m_verification->enAttente();
}

bool CalendrierSync::reprisePlanifiee() const
{
    return m_reprise->enAttente();
}

// Reading the status can create the store, so the passes test m_actif before calling this: a
// synchronisation that is switched off does not bring the store into being.
bool CalendrierSync::accesAccorde()
{
    return store().accessStatus() == CalendarAccess::FullAccess;
}

// The preference is written even when the value is the one already held; the signal is sent for a
// real change alone.
void CalendrierSync::setActif(bool actif)
{
    m_defaults.setBoolean(kCleActif, actif);
    if (m_actif == actif)
        return;
    m_actif = actif;
    Q_EMIT actifChange(actif);
}

void CalendrierSync::setEtat(const QString& etat)
{
    if (m_etat == etat)
        return;
    m_etat = etat;
    Q_EMIT etatChange(etat);
}

// Corrects the count after an incremental pass. A null m_compte means that no full pass has
// succeeded yet, so there is no count to correct. With 5 stays shown and a difference of -1, the
// sentence for 5 is recognised and replaced by the one for 4; the count stops at 0.
void CalendrierSync::compterSejours(int ecart)
{
    if (ecart == 0 || m_compte.isNull())
        return;
    const int avant = m_nombreSejours;
    m_nombreSejours = std::max(0, m_nombreSejours + ecart);
    // Only the sentence of the last success carries the count: an error
    // stays shown until a pass says otherwise.
    if (m_etat == calendriersync::succes(avant, m_compte))
        setEtat(calendriersync::succes(m_nombreSejours, m_compte));
}

// A single value that is not a text makes the whole map read as empty, and ComparaisonCarte
// follows the same rule. An empty map costs searches but loses no event: trouverEvenementAsync()
// then looks for the key among the listed events.
QVariantMap CalendrierSync::lireCarte() const
{
    const std::optional<QVariantMap> stockee = m_defaults.dictionary(kCleEvenements);
    if (!stockee)
        return {};
    for (auto it = stockee->cbegin(); it != stockee->cend(); ++it) {
        if (it.value().metaType().id() != QMetaType::QString)
            return {};
    }
    return *stockee;
}

QHash<QString, QString> CalendrierSync::carteEvenements() const
{
    QHash<QString, QString> carte;
    const QVariantMap lue = lireCarte();
    for (auto it = lue.cbegin(); it != lue.cend(); ++it)
        carte.insert(it.key(), it.value().toString());
    return carte;
}

void CalendrierSync::demarrer()
{
    // A second connection to didSave would handle each save twice.
    if (m_demarre)
        return;
    m_demarre = true;
    // Connected even while the synchronisation is off: planifierSynchronisation() drops the
    // changes in that case, and switching on later needs no further connection.
    connect(&m_context, &ObjectContext::didSave, this, [this](const SaveNotification& notification) {
        const ChangementsSauvegarde c = changementsDepuisNotification(notification);
        planifierSynchronisation(c.reservations, c.suppressions, c.gites);
    });
    // The store's own notification is followed from its creation (store()).
    if (!m_actif)
        return;
    // The service opens without holding the start.
    const int basculements = m_basculements;
    // activer() and desactiver() both raise m_basculements. A value that differs when the answer
    // comes means the setting was handled meanwhile, and this start gives way to that newer
    // choice.
    ouvrirPuis([this, basculements] {
        if (basculements != m_basculements)
            return;
        switch (store().accessStatus()) {
        case CalendarAccess::FullAccess:
            synchroniserTout();
            break;
        case CalendarAccess::NotDetermined:
            // Access was never decided: activer() opens the store again, then asks for access, and
            // reponseAcces() settles the setting.
            activer();
            break;
        default:
            setEtat(calendriersync::refusAuDemarrage());
            break;
        }
    });
}

// Called right after an asynchronous call is launched. If the answer already came during the call,
// recu is set and there is nothing to wait for; otherwise the call is counted in m_attentes until
// recevoir() takes it off. Calling it before the launch would count calls that were answered on
// the spot.
void CalendrierSync::attendreSiDiffere(AppelStore& appel)
{
    if (appel.recu)
        return;
    appel.differe = true;
    ++m_attentes;
}

// The waiting call is taken off the count before the continuation runs. If the continuation
// started no pass, a deferred answer calls terminerPasse() itself, so that requests flagged during
// the wait are taken up. An answer received during the call skips that step, its caller being
// still at work.
void CalendrierSync::recevoir(AppelStore& appel, const std::function<void()>& suite)
{
    appel.recu = true;
    if (appel.differe)
        --m_attentes;
    suite();
    if (appel.differe && !passeEnCours())
        terminerPasse();
}

void CalendrierSync::ouvrirPuis(std::function<void()> suite)
{
    // Shared between this function and the callback, as either can be the last to use it. The
    // QPointer drops an answer that comes after the object's destruction.
    auto appel = std::make_shared<AppelStore>();
    QPointer<CalendrierSync> moi(this);
    store().openAsync([moi, appel, suite = std::move(suite)] {
        if (moi)
            moi->recevoir(*appel, suite);
    });
    attendreSiDiffere(*appel);
}

// Sets drop repeats: a stay saved three times before traiterEnAttente() runs is written once, in
// the state it then has. Nothing is queued while the synchronisation is off, because switching it
// on starts with a full pass.
void CalendrierSync::planifierSynchronisation(const QList<ObjectID>& reservations, const QList<ObjectID>& suppressions,
                                              bool gites)
{
    if (!m_actif)
        return;
    for (const ObjectID& id : reservations)
        m_reservationsEnAttente.insert(id);
    for (const ObjectID& id : suppressions)
        m_suppressionsEnAttente.insert(id);
    m_gitesEnAttente = m_gitesEnAttente || gites;
    m_traitement->demarrer(kDelaiTraitementMs, [this] { traiterEnAttente(); });
}

void CalendrierSync::calendrierModifie()
{
    if (!m_actif)
        return;
    // While a pass writes, what the store reports is that pass's own work.
    if (passeEnCours())
        return;
    // The store also reports this class's own writes, possibly after the pass has ended. A report
    // within kFenetreEchoMs of the last write is taken for such an echo. Before the first write
    // the date is invalid and nothing is filtered out.
    if (m_derniereEcriture.isValid() &&
        m_derniereEcriture.msecsTo(m_echeancier->maintenant()) <= qint64(kFenetreEchoMs))
        return;
    m_verification->demarrer(kDelaiVerificationMs, [this] { verifierCalendrier(); });
}

void CalendrierSync::activer()
{
    // Raising the counter also makes an opening still under way, from demarrer() or an earlier
    // call, drop its continuation. The setting itself changes once the access is known.
    const int basculements = ++m_basculements;
    ouvrirPuis([this, basculements] {
        // Switched off again while the service opened.
        if (basculements != m_basculements)
            return;
        if (store().accessStatus() == CalendarAccess::FullAccess) {
            setActif(true);
            synchroniserTout();
            return;
        }
        QPointer<CalendrierSync> moi(this);
        store().requestAccess([moi](bool accorde) {
            if (moi)
                moi->reponseAcces(accorde);
        });
    });
}

void CalendrierSync::reponseAcces(bool accorde)
{
    if (accorde) {
        // The order matters: synchroniserTout() returns at once while m_actif is false.
        setActif(true);
        synchroniserTout();
    } else {
        setActif(false);
        setEtat(calendriersync::refusApresDemande());
    }
}

// The calendar and the stored identifiers stay. Delays already running are left to expire, since
// what they call tests m_actif before doing any work.
void CalendrierSync::desactiver()
{
    ++m_basculements;
    setActif(false);
    setEtat(calendriersync::arret());
}

// The remembered identifier comes first, so a calendar renamed by the user is still recognised;
// the title comes next, for one whose identifier is no longer known, and its identifier is then
// stored. Finding neither has a side effect: the stored identifier and event map are forgotten,
// even when the caller creates nothing afterwards.
std::optional<Calendar> CalendrierSync::trouverCalendrier()
{
    const QList<Calendar> calendriers = store().calendars();
    if (const std::optional<QString> id = m_defaults.string(kCleId)) {
        for (const Calendar& c : calendriers) {
            if (c.identifier == *id)
                return c;
        }
    }
    for (const Calendar& c : calendriers) {
        if (c.title == kTitreCalendrier) {
            m_defaults.setString(kCleId, c.identifier);
            return c;
        }
    }
    // A new calendar starts with no remembered events.
    m_defaults.setValues({}, {kCleId, kCleEvenements});
    return std::nullopt;
}

// Prepares a description without saving anything. The identifier is left unset, as callers take it
// from the saved calendar. Nothing is returned when no account can hold the calendar.
std::optional<Calendar> CalendrierSync::calendrierACreer()
{
    const std::optional<CalendarSource> compte = choisirSource();
    if (!compte)
        return std::nullopt;
    Calendar c;
    c.title = kTitreCalendrier;
    c.colour = couleurCalendrier();
    c.source = *compte;
    return c;
}

std::optional<Calendar> CalendrierSync::trouverOuCreerCalendrier()
{
    if (std::optional<Calendar> trouve = trouverCalendrier())
        return trouve;
    std::optional<Calendar> c = calendrierACreer();
    if (!c)
        return std::nullopt;
    QString erreur;
    // The store receives c itself, and the identifier stored below is read from it after the save.
    if (!store().saveCalendar(*c, &erreur)) {
        setEtat(calendriersync::creationImpossible(erreur));
        return std::nullopt;
    }
    m_defaults.setString(kCleId, c->identifier);
    return c;
}

// When the calendar already exists, or no account is available, the continuation runs before this
// function returns. Callers must therefore not count on their next lines running first;
// traiterEnAttente() tests passeEnCours() afterwards for that reason.
void CalendrierSync::trouverOuCreerCalendrierPuis(ReponseCalendrier suite)
{
    if (std::optional<Calendar> trouve = trouverCalendrier())
        return suite(trouve);
    const std::optional<Calendar> c = calendrierACreer();
    if (!c)
        return suite(std::nullopt);
    auto appel = std::make_shared<AppelStore>();
    QPointer<CalendrierSync> moi(this);
    store().saveCalendarAsync(
        *c, [moi, appel, suite = std::move(suite)](bool ok, const Calendar& cree, const QString& erreur) {
            if (!moi)
                return;
            moi->recevoir(*appel, [&] {
                if (!ok) {
                    // Set before the continuation runs, because synchroniserTout() reads the state
                    // there to choose whether to show its more general sentence.
                    moi->setEtat(calendriersync::creationImpossible(erreur));
                    suite(std::nullopt);
                    return;
                }
                moi->m_defaults.setString(kCleId, cree.identifier);
                suite(cree);
            });
        });
    attendreSiDiffere(*appel);
}

// Chooses the account of a new calendar in three steps: a CalDAV account whose title contains
// "icloud" in any case, then the account of the default calendar, then the first local account. A
// title such as "iCloud" on an account of another type does not match the first step.
std::optional<CalendarSource> CalendrierSync::choisirSource()
{
    const QList<CalendarSource> comptes = store().sources();
    for (const CalendarSource& s : comptes) {
        if (s.type == CalendarSourceType::CalDAV && s.title.toLower().contains(QLatin1String("icloud")))
            return s;
    }
    if (const std::optional<Calendar> parDefaut = store().defaultCalendar())
        return parDefaut->source;
    for (const CalendarSource& s : comptes) {
        if (s.type == CalendarSourceType::Local)
            return s;
    }
    return std::nullopt;
}

// Gives the days in which a stay's event is to be looked for, as Julian days with an exclusive
// end. One missing date is replaced by the other, reversed dates are swapped, and a stay without
// either yields nothing.
std::optional<std::pair<qint64, qint64>> CalendrierSync::joursDuSejour(const Reservation& r)
{
    // A day's margin on each side covers an event read in another time zone
    // than it was written in.
    QDate premier = r.startDate().isValid() ? r.startDate().toLocalTime().date() : QDate();
    QDate dernier = r.endDate().isValid() ? r.endDate().toLocalTime().date() : QDate();
    if (!premier.isValid())
        premier = dernier;
    if (!dernier.isValid())
        dernier = premier;
    if (!premier.isValid())
        return std::nullopt;
    if (dernier < premier)
        std::swap(premier, dernier);
    const QDate de = premier.addDays(-1);
    // One day for the margin and one because the end is exclusive. A stay from 10 to 12 May gives
    // 9 May to 14 May, so 9 to 13 May are covered.
    const QDate a = dernier.addDays(2);
    if (!de.isValid() || !a.isValid())
        return std::nullopt;
    return std::pair{de.toJulianDay(), a.toJulianDay()};
}

// Turns the days of the stays, plus a base period from 2020 to ten years ahead, into windows for
// the store. The result is sorted, without overlap, and no window is longer than three years.
QList<std::pair<QDateTime, QDateTime>> CalendrierSync::fenetresDepuisJours(QList<std::pair<qint64, qint64>> jours) const
{
    using Plage = std::pair<QDateTime, QDateTime>;
    QList<Plage> plages;
    const QDateTime maintenant = m_echeancier->maintenant();
    QDateTime debut = QDate(2020, 1, 1).startOfDay();
    if (!debut.isValid())
        debut = maintenant;
    // A date that cannot be computed falls back to the present instant. The base period is then
    // shortened, or left out below if nothing remains of it.
    QDateTime fin = maintenant.addYears(10);
    if (!fin.isValid())
        fin = maintenant;
    if (debut < fin)
        plages.append({debut, fin});
    // The days of every stay, wherever they fall: its event is looked for
    // there. Joined as days first: thousands of stays make a few spans.
    std::sort(jours.begin(), jours.end());
    QList<std::pair<qint64, qint64>> joursJoints;
    for (const auto& j : std::as_const(jours)) {
        // Touching spans are joined too, the end being exclusive: 100 to 104 and 104 to 107 become
        // 100 to 107. The maximum keeps the longer end when one span lies inside the other. This
        // relies on the sort above.
        if (!joursJoints.isEmpty() && j.first <= joursJoints.last().second)
            joursJoints.last().second = std::max(joursJoints.last().second, j.second);
        else
            joursJoints.append(j);
    }
    for (const auto& [premier, apres] : std::as_const(joursJoints)) {
        const QDateTime de = QDate::fromJulianDay(premier).startOfDay();
        const QDateTime a = QDate::fromJulianDay(apres).startOfDay();
        if (de.isValid() && a.isValid() && de < a)
            plages.append({de, a});
    }
    // Sorted and joined a second time, now as instants, because the base period usually overlaps
    // the spans of the stays.
    std::sort(plages.begin(), plages.end());
    QList<Plage> jointes;
    for (const Plage& p : std::as_const(plages)) {
        if (!jointes.isEmpty() && p.first <= jointes.last().second)
            jointes.last().second = std::max(jointes.last().second, p.second);
        else
            jointes.append(p);
    }
    QList<Plage> fenetres;
    for (const auto& [de, a] : std::as_const(jointes)) {
        // Each window starts where the previous one ended, so nothing is left out between them. A
        // period from 2020 to 2028 is cut into 2020 to 2023, 2023 to 2026 and 2026 to 2028.
        for (QDateTime curseur = de; curseur < a;) {
            QDateTime finFenetre = curseur.addYears(3);
            if (!finFenetre.isValid() || finFenetre > a)
                finFenetre = a;
            fenetres.append({curseur, finFenetre});
            curseur = finFenetre;
        }
    }
    return fenetres;
}

namespace {
// Appends the events not listed yet: an event overlapping two windows comes
// once.
void ajouterNouveaux(QList<CalendarEvent>& liste, QSet<QString>& vus, const QList<CalendarEvent>& fenetre)
{
    for (const CalendarEvent& e : fenetre) {
        // Events without an identifier would all look alike and be dropped after the first, so
        // each gets a random one. It serves the comparison alone: the listed event keeps its empty
        // identifier.
        const QString id = e.identifier.isEmpty() ? QUuid::createUuid().toString() : e.identifier;
        if (vus.contains(id))
            continue;
        vus.insert(id);
        liste.append(e);
    }
}
} // namespace

namespace {
// The listing of the whole period, one window after the other, each answer
// on a turn of the event loop of its own.
struct Listage
{
    CalendarStore* store = nullptr;
    QString calendrier;
    QList<std::pair<QDateTime, QDateTime>> fenetres;
    qsizetype suivante = 0;
    QList<CalendarEvent> liste;
    QSet<QString> vus;
    QString erreur;
    std::function<void(const QList<CalendarEvent>&, const QString&)> reponse;

    // Asks for one window, and the answer asks for the next, until the whole list goes to reponse.
    // The callback holds the shared pointer, which keeps the listing alive between answers. With
    // no window at all, reponse is called at once with an empty list.
    static void etape(const std::shared_ptr<Listage>& l)
    {
        if (l->suivante >= l->fenetres.size()) {
            l->reponse(l->liste, l->erreur);
            return;
        }
        // Advanced before the call, so that an answer given during it already moves on to the next
        // window.
        const auto [debut, fin] = l->fenetres.at(l->suivante++);
        l->store->eventsAsync({l->calendrier}, debut, fin, [l](const QList<CalendarEvent>& events, const QString& e) {
            // A failing window does not stop the listing. The first error is handed over with
            // whatever was read, and the receiver decides what a partial list is worth.
            if (!e.isEmpty() && l->erreur.isEmpty())
                l->erreur = e;
            ajouterNouveaux(l->liste, l->vus, events);
            etape(l);
        });
    }
};
} // namespace

void CalendrierSync::tousLesEvenementsAsync(const Calendar& calendrier,
                                            const QList<std::pair<QDateTime, QDateTime>>& fenetres,
                                            std::function<void(const QList<CalendarEvent>&, const QString&)> reponse)
{
    auto listage = std::make_shared<Listage>();
    listage->store = &store();
    listage->calendrier = calendrier.identifier;
    listage->fenetres = fenetres;
    listage->reponse = std::move(reponse);
    Listage::etape(listage);
}

// The days of every stay of the context, gathered a slice at a time.
struct CalendrierSync::CollecteJours
{
    Calendar calendrier;
    QList<Reservation*> sejours;
    qsizetype suivant = 0;
    QList<std::pair<qint64, qint64>> jours;
    ReponseListe reponse;
};

// Serves the searches without an arrival date, such as that of a deleted stay. The windows are
// then drawn from the base period and the days of every stay in the context.
void CalendrierSync::listerPeriodeAsync(const Calendar& calendrier, ReponseListe reponse)
{
    auto collecte = std::make_shared<CollecteJours>();
    collecte->calendrier = calendrier;
    collecte->sejours = m_context.fetch<Reservation>();
    collecte->reponse = std::move(reponse);
    collecterJours(collecte);
}

// Calls etape until it returns false, then fin once. The budget is tested after a step, so each
// slice advances by at least one, however slow. Short work ends before this function returns, and
// callers must allow for fin having already run.
void CalendrierSync::parTranches(std::function<bool()> etape, std::function<void()> fin)
{
    QElapsedTimer tranche;
    tranche.start();
    while (etape()) {
        if (tranche.elapsed() >= tranchetravail::kBudgetMs) {
            // The two functions are moved into the timer's callback and are empty here afterwards,
            // hence the immediate return. With this object as context, a slice still waiting is
            // dropped when the object is destroyed.
            QTimer::singleShot(0, this, [this, etape = std::move(etape), fin = std::move(fin)]() mutable {
                parTranches(std::move(etape), std::move(fin));
            });
            return;
        }
    }
    fin();
}

void CalendrierSync::collecterJours(const std::shared_ptr<CollecteJours>& collecte)
{
    parTranches(
        [this, collecte] {
            if (collecte->suivant >= collecte->sejours.size())
                return false;
            if (const auto j = joursDuSejour(*collecte->sejours.at(collecte->suivant++)))
                collecte->jours.append(*j);
            return true;
        },
        [this, collecte] {
            tousLesEvenementsAsync(collecte->calendrier, fenetresDepuisJours(std::exchange(collecte->jours, {})),
                                   std::move(collecte->reponse));
        });
}

// The search of a key among listed events, a slice at a time.
struct CalendrierSync::Recherche
{
    QString cle;
    QList<CalendarEvent> candidats;
    qsizetype suivant = 0;
    std::optional<CalendarEvent> trouve;
    QString erreur;
    ReponseEvenement reponse;
};

// Tries the identifier remembered in the map first, a single request, and lists events to compare
// keys if that fails. The answer may come before this function returns.
void CalendrierSync::trouverEvenementAsync(const QString& cle, const QVariantMap& carte, const Calendar& calendrier,
                                           const std::optional<QDateTime>& arrivee, ReponseEvenement reponse)
{
    const auto parListe = [this, cle, calendrier, arrivee, reponse] {
        const ReponseListe chercher = [this, cle, reponse](const QList<CalendarEvent>& candidats,
                                                           const QString& erreur) {
            auto recherche = std::make_shared<Recherche>();
            recherche->cle = cle;
            recherche->candidats = candidats;
            recherche->erreur = erreur;
            recherche->reponse = reponse;
            chercherCle(recherche);
        };
        // With a known arrival the search covers one year on each side: an arrival on 1 June 2025
        // is looked for from 1 June 2024 to 1 June 2026. A stay moved further than that is found
        // through the map alone.
        if (arrivee) {
            const QDateTime debut = arrivee->addYears(-1);
            const QDateTime fin = arrivee->addYears(1);
            store().eventsAsync({calendrier.identifier}, debut.isValid() ? debut : *arrivee,
                                fin.isValid() ? fin : *arrivee, chercher);
        } else {
            listerPeriodeAsync(calendrier, chercher);
        }
    };
    const auto it = carte.constFind(cle);
    if (it == carte.cend()) {
        parListe();
        return;
    }
    store().eventAsync(it.value().toString(), [calendrier, reponse, parListe](const std::optional<CalendarEvent>& e) {
        // The remembered event counts only if it is still in this calendar. One that was deleted
        // or moved to another calendar sends the search to the list.
        if (e && e->calendarIdentifier == calendrier.identifier)
            reponse(e, {});
        else
            parListe();
    });
}

void CalendrierSync::chercherCle(const std::shared_ptr<Recherche>& recherche)
{
    parTranches(
        [recherche] {
            if (recherche->suivant >= recherche->candidats.size())
                return false;
            const CalendarEvent& e = recherche->candidats.at(recherche->suivant++);
            // An event without a key gives an empty optional, which differs from any text, so it
            // is passed over. Returning true goes on to the next candidate; the first match ends
            // the search.
            if (evenementcalendrier::cleDepuisEvenement(e) != recherche->cle)
                return true;
            recherche->trouve = e;
            return false;
        },
        [recherche] { recherche->reponse(recherche->trouve, recherche->erreur); });
}

namespace {
// Keeps the first failure of a pass.
void noterEchec(QString& premiere, const QString& erreur)
{
    // An empty premiere means "no failure so far", so a failure reported without a text is given a
    // general one; otherwise it would go unnoticed.
    if (premiere.isEmpty())
        premiere = erreur.isEmpty() ? calendarerrors::serviceUnavailable() : erreur;
}
} // namespace

void CalendrierSync::prochaineTranche(void (CalendrierSync::*tranche)())
{
    QTimer::singleShot(0, this, tranche);
}

void CalendrierSync::traiterEnAttente()
{
    // The pending sets are left as they are. terminerPasse() calls this function again, which then
    // takes them with whatever was added meanwhile.
    if (passeEnCours()) {
        m_traitementDemande = true;
        return;
    }
    const QList<ObjectID> reservations = m_reservationsEnAttente.values();
    const QList<ObjectID> suppressions = m_suppressionsEnAttente.values();
    const bool gites = m_gitesEnAttente;
    // Emptied before any writing: the saves that come meanwhile queue afresh.
    m_reservationsEnAttente.clear();
    m_suppressionsEnAttente.clear();
    m_gitesEnAttente = false;
    appliquerModifications(reservations, suppressions, gites);
    // If a pass is still running, the time of the last write is noted at its end by
    // terminerPasse(); otherwise it is noted now. calendrierModifie() measures its echo window
    // from that time.
    if (passeEnCours())
        m_noterEcritureAFin = true;
    else
        m_derniereEcriture = m_echeancier->maintenant();
}

void CalendrierSync::appliquerModifications(const QList<ObjectID>& reservations, const QList<ObjectID>& suppressions,
                                            bool gites)
{
    if (!m_actif || !accesAccorde())
        return;
    // A full pass covers the listed stays and removes the events of deleted ones, so both lists
    // can be dropped here.
    if (gites) {
        synchroniserTout();
        return;
    }
    if (reservations.isEmpty() && suppressions.isEmpty())
        return;
    trouverOuCreerCalendrierPuis([this, reservations, suppressions](const std::optional<Calendar>& calendrier) {
        if (calendrier)
            commencerPasseIncrementale(*calendrier, reservations, suppressions);
    });
}

// The whole state is in place before the first slice, because the answers of the store reach it
// through m_incrementale. m_servicePerdu is cleared so that a loss from before this pass does not
// lead to a retry.
void CalendrierSync::commencerPasseIncrementale(const Calendar& calendrier, const QList<ObjectID>& reservations,
                                                const QList<ObjectID>& suppressions)
{
    m_incrementale = std::make_unique<PasseIncrementale>();
    m_incrementale->calendrier = calendrier;
    m_incrementale->reservations = reservations;
    m_incrementale->suppressions = suppressions;
    m_incrementale->noms = evenementcalendrier::nomsHebergementsParID(m_context);
    m_incrementale->carte = lireCarte();
    m_passe = Passe::Incrementale;
    m_servicePerdu = false;
    ecrireTranchePasseIncrementale();
}

// Handles one stay and returns; the answer's path ends by calling this function again, which
// closes the pass when the index reaches the total. The loop itself goes round only for stays that
// no longer exist. Every branch of the callbacks must come back here, or the pass would never end.
void CalendrierSync::ecrireTranchePasseIncrementale()
{
    PasseIncrementale& p = *m_incrementale;
    QElapsedTimer tranche;
    tranche.start();
    const qsizetype total = p.reservations.size() + p.suppressions.size();
    while (p.suivante < total) {
        if (tranche.elapsed() >= tranchetravail::kBudgetMs) {
            prochaineTranche(&CalendrierSync::ecrireTranchePasseIncrementale);
            return;
        }
        // Advanced before the search: an answer given during the call re-enters this function and
        // must find the next index.
        const qsizetype i = p.suivante++;
        // Each stay's event is looked for, then committed on its own,
        // without waiting on the service: the next stay follows the answers.
        if (i < p.reservations.size()) {
            ManagedObject* objet = m_context.objectWithID(p.reservations.at(i));
            if (!objet || objet->entityName() != Reservation::entityName())
                continue;
            const auto* r = static_cast<const Reservation*>(objet);
            const QString cle = uidEvenement(r->objectID());
            std::optional<QDateTime> arrivee;
            if (r->startDate().isValid())
                arrivee = r->startDate();
            trouverEvenementAsync(cle, p.carte, p.calendrier, arrivee,
                                  [this, i, cle](const std::optional<CalendarEvent>& trouve, const QString& erreur) {
                                      ecrireSejour(i, cle, trouve, erreur);
                                  });
        } else {
            // The object is gone, so its key is derived from its identifier alone. Without an
            // arrival date, a search by list covers the whole period.
            const QString cle = uidEvenement(p.suppressions.at(i - p.reservations.size()));
            trouverEvenementAsync(cle, p.carte, p.calendrier, std::nullopt,
                                  [this, cle](const std::optional<CalendarEvent>& trouve, const QString& erreur) {
                                      ecrireSuppression(cle, trouve, erreur);
                                  });
        }
        return;
    }
    // A stay edited in place keeps its event: the map, often large, is left
    // unwritten.
    if (p.carteModifiee)
        m_defaults.setValues({{kCleEvenements, p.carte}});
    compterSejours(p.ecartNombre);
    // Its other failures stay silent: the stay is written at its next save.
    const QString erreur = p.erreur;
    // p refers to the object destroyed here, which is why the error was copied beforehand and p is
    // not read afterwards. Clearing the state before terminerPasse() matters too, as that call may
    // start another pass.
    m_incrementale.reset();
    if (!erreur.isEmpty() && m_servicePerdu)
        echecPasse(erreur);
    terminerPasse();
}

// When this returns true, the next stay has already been started and the pass may even be over.
// The caller must return at once, without touching m_incrementale or a reference into it.
bool CalendrierSync::passerSiEchec(const QString& erreur)
{
    if (erreur.isEmpty())
        return false;
    noterEchec(m_incrementale->erreur, erreur);
    ecrireTranchePasseIncrementale();
    return true;
}

void CalendrierSync::ecrireSejour(qsizetype i, const QString& cle, const std::optional<CalendarEvent>& trouve,
                                  const QString& erreur)
{
    PasseIncrementale& p = *m_incrementale;
    // Unread, the calendar may hold its event: a new one would double it.
    if (passerSiEchec(erreur))
        return;
    // Deleted while its event was looked for: its deletion waits in the
    // pending set.
    ManagedObject* objet = m_context.objectWithID(p.reservations.at(i));
    if (!objet || objet->entityName() != Reservation::entityName()) {
        ecrireTranchePasseIncrementale();
        return;
    }
    const auto* r = static_cast<const Reservation*>(objet);
    if (evenementcalendrier::estSynchronisable(*r)) {
        // The event found is filled over in place and keeps its identifier; without one, an empty
        // event becomes a new entry.
        CalendarEvent e = trouve.value_or(CalendarEvent{});
        evenementcalendrier::remplirEvenement(e, *r, p.calendrier, p.noms);
        QString echec;
        if (!store().saveEvent(e, false, &echec)) {
            noterEchec(p.erreur, echec);
            ecrireTranchePasseIncrementale();
            return;
        }
        // The identifier is read after the save, which can supply it for a new event. The count
        // grows by one for a new event and stays as it is for a rewritten one.
        engagerSejour(cle, e.identifier, trouve ? 0 : 1);
    } else if (trouve) {
        store().removeEvent(*trouve, false);
        // The removal stands on the left of the "or" on purpose: on the right it would be skipped
        // once carteModifiee is true, and the entry would remain in the map.
        p.carteModifiee = p.carte.remove(cle) > 0 || p.carteModifiee;
        // An empty key tells the commit's answer that there is nothing to add to the map.
        engagerSejour({}, {}, -1);
    } else {
        ecrireTranchePasseIncrementale();
    }
}

void CalendrierSync::ecrireSuppression(const QString& cle, const std::optional<CalendarEvent>& trouve,
                                       const QString& erreur)
{
    PasseIncrementale& p = *m_incrementale;
    if (passerSiEchec(erreur))
        return;
    // The entry goes even if no event was found: the stay no longer exists and its key will not be
    // needed. A failed search returned above and leaves it.
    p.carteModifiee = p.carte.remove(cle) > 0 || p.carteModifiee;
    if (!trouve) {
        ecrireTranchePasseIncrementale();
        return;
    }
    store().removeEvent(*trouve, false);
    engagerSejour({}, {}, -1);
}

// Commits what was just prepared for one stay, then resumes the pass whether it succeeded or not.
// The count and the map follow the answer, not the request, so a refused commit does not change
// the number shown.
void CalendrierSync::engagerSejour(const QString& cleEcrite, const QString& idEcrit, int ecart)
{
    store().commitAsync([this, cleEcrite, idEcrit, ecart](bool ok, const QString& erreur) {
        PasseIncrementale& q = *m_incrementale;
        if (ok)
            q.ecartNombre += ecart;
        else
            noterEchec(q.erreur, erreur);
        // A failed save leaves the map as it was; a failed removal is
        // forgotten.
        if (ok && !cleEcrite.isEmpty() && !idEcrit.isEmpty() && q.carte.value(cleEcrite).toString() != idEcrit) {
            q.carte.insert(cleEcrite, idEcrit);
            q.carteModifiee = true;
        }
        ecrireTranchePasseIncrementale();
    });
}

void CalendrierSync::synchroniserTout()
{
    // Several requests during one pass merge into a single further pass.
    if (passeEnCours()) {
        m_completeDemandee = true;
        return;
    }
    if (!m_actif || !accesAccorde())
        return;
    store().reset();
    store().refreshSourcesIfNecessary();
    trouverOuCreerCalendrierPuis([this](const std::optional<Calendar>& calendrier) {
        if (calendrier) {
            commencerPasseComplete(*calendrier);
        } else if (m_etat.isEmpty() || !m_etat.startsWith(QLatin1String("Impossible"))) {
            setEtat(calendriersync::calendrierIntrouvable());
        }
    });
}

// Starts the chain of the full pass: gather the days, list, index, write, remove and commit,
// compare the map, store it, free the tables. Each stage hands over to the next, and m_complete
// lives until finirPasseComplete() or a failed listing.
void CalendrierSync::commencerPasseComplete(const Calendar& calendrier)
{
    m_complete = std::make_unique<PasseComplete>();
    m_complete->calendrier = calendrier;
    // What is saved only: a stay not saved yet has no lasting key.
    for (Reservation* r : m_context.fetch<Reservation>()) {
        if (!r->isInserted())
            m_complete->reservations.append(r);
    }
    m_complete->noms = evenementcalendrier::nomsHebergementsParID(m_context);
    m_complete->vues.reserve(m_complete->reservations.size());
    m_passe = Passe::Complete;
    m_servicePerdu = false;
    prochaineTranche(&CalendrierSync::preparerTranchePasseComplete);
}

void CalendrierSync::preparerTranchePasseComplete()
{
    PasseComplete& p = *m_complete;
    QElapsedTimer tranche;
    tranche.start();
    while (p.suivanteDatee < p.reservations.size()) {
        if (tranche.elapsed() >= tranchetravail::kBudgetMs) {
            prochaineTranche(&CalendrierSync::preparerTranchePasseComplete);
            return;
        }
        const Reservation* r = p.reservations.at(p.suivanteDatee++);
        if (!r->context() || r->isDeleted())
            continue;
        if (const auto j = joursDuSejour(*r))
            p.jours.append(*j);
    }
    listerPourPasseComplete();
}

void CalendrierSync::listerPourPasseComplete()
{
    tousLesEvenementsAsync(m_complete->calendrier, fenetresDepuisJours(std::exchange(m_complete->jours, {})),
                           [this](const QList<CalendarEvent>& events, const QString& erreur) {
                               if (!erreur.isEmpty()) {
                                   // A calendar read in part would make us write its events twice.
                                   m_complete.reset();
                                   echecPasse(erreur);
                                   // Comes last, after m_complete is cleared: it may start the
                                   // next pass, which sets up an m_complete of its own.
                                   terminerPasse();
                                   return;
                               }
                               m_complete->listes = events;
                               // Room at once: no slice grows the table by rehashing
                               // thousands of keys.
                               m_complete->existants.reserve(events.size());
                               prochaineTranche(&CalendrierSync::indexerTranchePasseComplete);
                           });
}

void CalendrierSync::indexerTranchePasseComplete()
{
    PasseComplete& p = *m_complete;
    QElapsedTimer tranche;
    tranche.start();
    while (!p.listes.isEmpty()) {
        if (tranche.elapsed() >= tranchetravail::kBudgetMs) {
            prochaineTranche(&CalendrierSync::indexerTranchePasseComplete);
            return;
        }
        // Each event read goes at once: none is left to free in one go.
        const CalendarEvent e = p.listes.takeFirst();
        // An event in which no key can be read, such as one the user added by hand, is not
        // indexed. The pass therefore neither rewrites nor removes it.
        if (const std::optional<QString> cle = evenementcalendrier::cleDepuisEvenement(e))
            p.existants.insert(*cle, e.identifier);
    }
    prochaineTranche(&CalendrierSync::ecrireTranchePasseComplete);
}

void CalendrierSync::ecrireTranchePasseComplete()
{
    PasseComplete& p = *m_complete;
    QElapsedTimer tranche;
    tranche.start();
    while (p.suivante < p.reservations.size()) {
        if (tranche.elapsed() >= tranchetravail::kBudgetMs) {
            prochaineTranche(&CalendrierSync::ecrireTranchePasseComplete);
            return;
        }
        const Reservation* r = p.reservations.at(p.suivante++);
        // Deleted since the pass began: its deletion waits in the pending set.
        if (!r->context() || r->isDeleted() || !evenementcalendrier::estSynchronisable(*r))
            continue;
        const QString cle = uidEvenement(r->objectID());
        // Marked before the save, so that a stay whose save fails keeps its existing event instead
        // of having it removed by validerPasseComplete().
        p.vues.insert(cle);
        // The existing event is filled anew, every field but its identifier.
        CalendarEvent e;
        if (const auto existant = p.existants.constFind(cle); existant != p.existants.cend()) {
            // Reusing the listed identifier makes the save replace that event. A key absent from
            // existants leaves both identifiers empty, and the event is a new one.
            e.identifier = *existant;
            e.calendarIdentifier = p.calendrier.identifier;
        }
        evenementcalendrier::remplirEvenement(e, *r, p.calendrier, p.noms);
        // An event without identifier is left out of the map.
        if (store().saveEvent(e, false)) {
            if (e.identifier.isEmpty())
                p.carte.remove(cle);
            else
                p.carte.insert(cle, e.identifier);
        }
    }
    prochaineTranche(&CalendrierSync::validerPasseComplete);
}

// Removes the events whose stay was deleted or can no longer be synchronised, then commits the
// writes and removals together. With keys A, B and C listed and A and C seen, the event of B goes.
void CalendrierSync::validerPasseComplete()
{
    // The events of the stays no longer written go, a slice at a time.
    auto suivant = std::make_shared<QHash<QString, QString>::const_iterator>(m_complete->existants.cbegin());
    // The iterator outlives each slice, so existants must not be modified until the loop is over.
    // It is shared because the step function is moved from one slice to the next.
    parTranches(
        [this, suivant] {
            PasseComplete& p = *m_complete;
            if (*suivant == p.existants.cend())
                return false;
            const auto existant = (*suivant)++;
            if (!p.vues.contains(existant.key())) {
                CalendarEvent e;
                e.identifier = existant.value();
                e.calendarIdentifier = p.calendrier.identifier;
                store().removeEvent(e, false);
            }
            return true;
        },
        [this] {
            store().commitAsync([this](bool ok, const QString& erreur) {
                // Taken up at the next turn, apart from the store's own work.
                m_complete->valide = ok;
                m_complete->erreurValidation = erreur;
                prochaineTranche(&CalendrierSync::conclurePasseComplete);
            });
        });
}

namespace {
// The event map a pass made against the one stored, a slice at a time: as
// stored, the map reads as empty when a value is not a text.
struct ComparaisonCarte
{
    QVariantMap faite;
    QVariantMap stockee;
    QVariantMap::const_iterator lue;
    QVariantMap::const_iterator attendue;
    bool textes = true;
    bool egales = false;

    ComparaisonCarte(QVariantMap f, QVariantMap s) : faite(std::move(f)), stockee(std::move(s))
    {
        // The iterators point into this object's own maps, so they are taken once both maps are in
        // place, and the object is held by shared pointer instead of being copied.
        lue = stockee.cbegin();
        attendue = faite.cbegin();
        egales = stockee.size() == faite.size();
    }
    // One stored member; false once the answer is known.
    bool etape()
    {
        // Differing sizes settle the answer at once, except when the new map is empty: the stored
        // values must then still be examined, since one that is not a text already makes the
        // stored map read as empty.
        if (lue == stockee.cend() || (!egales && !faite.isEmpty()))
            return false;
        if (lue.value().metaType().id() != QMetaType::QString) {
            textes = false;
            return false;
        }
        // Both maps are sorted by key, so equal maps advance in step. attendue is read only while
        // egales holds, and equal sizes then keep it from passing the end.
        if (egales) {
            egales = lue.key() == attendue.key() && lue.value() == attendue.value();
            ++attendue;
        }
        ++lue;
        return true;
    }
    // With an empty new map, a stored A -> "x" differs and must be written over, while a stored A
    // -> 3 already reads as empty and is left alone.
    bool differentes() const { return textes ? !egales : !faite.isEmpty(); }
};

// The tables of a pass, emptied a slice at a time.
struct Restes
{
    QHash<QString, QString> existants;
    QSet<QString> vues;
    QVariantMap carte;
    QHash<QString, QString>::iterator existant;
    QSet<QString>::iterator vue;
    QVariantMap::iterator entree;

    // Erases one entry per call, from the first table that still has any, and returns false once
    // all three are empty.
    bool etape()
    {
        if (existant != existants.end())
            existant = existants.erase(existant);
        else if (vue != vues.end())
            vue = vues.erase(vue);
        else if (entree != carte.end())
            entree = carte.erase(entree);
        else
            return false;
        return true;
    }
};
} // namespace

void CalendrierSync::conclurePasseComplete()
{
    PasseComplete& p = *m_complete;
    if (!p.valide) {
        // The stored map stays as it was. The pass still goes through finirPasseComplete(), which
        // frees its tables and ends it.
        echecPasse(p.erreurValidation);
    } else {
        // The service has answered: a retry still waiting is pointless, and the next loss starts
        // again from the shortest delay.
        m_reprise->annuler();
        m_delaiReprise = kDelaiRepriseMs;
        // Unchanged after a pass over an up-to-date calendar: a large map
        // is not written again. Written at the next turn.
        auto comparaison =
            std::make_shared<ComparaisonCarte>(p.carte, m_defaults.dictionary(kCleEvenements).value_or(QVariantMap{}));
        parTranches([comparaison] { return comparaison->etape(); },
                    [this, comparaison] {
                        m_complete->carteAEcrire = comparaison->differentes();
                        prochaineTranche(&CalendrierSync::enregistrerPasseComplete);
                    });
        return;
    }
    // What the pass kept goes in a turn of its own.
    prochaineTranche(&CalendrierSync::finirPasseComplete);
}

void CalendrierSync::enregistrerPasseComplete()
{
    PasseComplete& p = *m_complete;
    if (p.carteAEcrire)
        m_defaults.setValues({{kCleEvenements, p.carte}});
    m_derniereEcriture = m_echeancier->maintenant();
    // Sets the count and account that compterSejours() then adjusts after each incremental pass.
    m_nombreSejours = int(p.vues.size());
    m_compte = p.calendrier.source.title;
    setEtat(calendriersync::succes(m_nombreSejours, m_compte));
    prochaineTranche(&CalendrierSync::finirPasseComplete);
}

void CalendrierSync::finirPasseComplete()
{
    // The pass's large tables go a slice at a time; the event map, once
    // shared with the user defaults, only lets go of its share.
    PasseComplete& p = *m_complete;
    auto restes = std::make_shared<Restes>();
    restes->existants = std::exchange(p.existants, {});
    restes->vues = std::exchange(p.vues, {});
    // Erasing entries from a map still shared would first copy it whole, so it is emptied by
    // slices only when this pass is its sole holder.
    if (p.carte.isDetached())
        restes->carte = std::exchange(p.carte, {});
    p.carte = {};
    // Taken after the tables have been moved into restes, as the iterators have to belong to the
    // tables being emptied.
    restes->existant = restes->existants.begin();
    restes->vue = restes->vues.begin();
    restes->entree = restes->carte.begin();
    parTranches([restes] { return restes->etape(); },
                [this] {
                    m_complete.reset();
                    terminerPasse();
                });
}

// Shows the error, and plans a new attempt only if the service was lost; other failures wait for
// the next request. The attempt is a full pass even after an incremental one, which makes up for
// stays that were not written.
void CalendrierSync::echecPasse(const QString& erreur)
{
    setEtat(calendriersync::erreurSynchronisation(erreur));
    if (!m_servicePerdu)
        return;
    // The store has let go of the service: the next calls start it again.
    m_reprise->demarrer(m_delaiReprise, [this] { synchroniserTout(); });
    // Prepares the wait after the next loss: successive losses wait one, two, then four times
    // kDelaiRepriseMs, up to kDelaiRepriseMaxMs. A successful full pass resets it.
    m_delaiReprise = std::min(m_delaiReprise * 2, kDelaiRepriseMaxMs);
}

// The pass is marked as over first, since the functions called below give up while one is running.
// Each flag is cleared before its work starts, so a request made during that work is kept. A full
// pass goes first; if it starts, the other flags wait for its end.
void CalendrierSync::terminerPasse()
{
    m_passe = Passe::Aucune;
    if (std::exchange(m_noterEcritureAFin, false))
        m_derniereEcriture = m_echeancier->maintenant();
    // What waited for this pass, one at a time: each may start the next pass.
    while (!passeEnCours()) {
        if (std::exchange(m_completeDemandee, false))
            synchroniserTout();
        else if (std::exchange(m_traitementDemande, false))
            traiterEnAttente();
        else if (std::exchange(m_verificationDemandee, false))
            verifierCalendrier();
        else
            break;
    }
    // Sent even when the loop above has just started another pass, so a listener cannot take it to
    // mean that nothing is running.
    Q_EMIT passeTerminee();
}

void CalendrierSync::verifierCalendrier()
{
    if (passeEnCours()) {
        m_verificationDemandee = true;
        return;
    }
    if (!m_actif || !accesAccorde())
        return;
    store().refreshSourcesIfNecessary();
    // Looks for the calendar alone and does not compare its events. If it is gone,
    // trouverCalendrier() has already forgotten the stored map, and the full pass creates the
    // calendar anew and fills it.
    if (trouverCalendrier())
        return;
    synchroniserTout();
}
