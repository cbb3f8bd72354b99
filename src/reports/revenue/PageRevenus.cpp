#include "reports/revenue/PageRevenus.h"

#include "model/GiteSelection.h"
#include "model/Reservation.h"
#include "model/SejoursModifies.h"
#include "model/Settings.h"
#include "platform/Clock.h"
#include "platform/DeferredTask.h"
#include "platform/ObjectContext.h"
#include "platform/ReadTracker.h"
#include "platform/UserDefaults.h"
#include "rules/TexteMontant.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// What the figures read of a stay: a save that changes nothing else (a note,
// the calendar flag) leaves the report as it is.
const QStringList& clesLues()
{
    static const QStringList cles{
        QStringLiteral("status"),      QStringLiteral("startDate"),  QStringLiteral("endDate"),
        QStringLiteral("dateAcompte"), QStringLiteral("dateSolde"),  QStringLiteral("dateReglement"),
        QStringLiteral("totalPrice"),  QStringLiteral("taxeSejour"), QStringLiteral("montantAcompte"),
        QStringLiteral("isPaid"),      QStringLiteral("giteID"),     QStringLiteral("guestName"),
        QStringLiteral("source"),
    };
    return cles;
}

// A snapshot of the stays with what its reading depended on (see
// PageRevenus::m_defautsLus).
struct ReleveRevenus
{
    InstantaneRevenus instantane;
    quint64 defauts = 0;
    ReadSet lectures;
    // What the payments read, once they were (see GenerationCache).
    const ReadSet* readsAfterwards() const { return instantane.readsAfterwards(); }
};

// The stays as the last page read them, kept while no record nor a user
// default (the accommodations' countries, the booking sources) changes: a
// page built again over the same store reads nothing.
GenerationCache<quint64, ReleveRevenus>& lectures()
{
    static GenerationCache<quint64, ReleveRevenus> cache;
    return cache;
}

// The snapshot the last page read, for the next one.
DerniereLecture<ReleveRevenus, quint64>& derniereLecture()
{
    static DerniereLecture<ReleveRevenus, quint64> derniere;
    return derniere;
}

// The figures of the last states shown over the stays read last, each with
// the snapshot it points into: a page made again goes through the same states
// (the year at start, then the one it settles on) and computes nothing.
class FiguresRecentes
{
public:
    const FiguresRevenus& figures(const InstantaneRevenus& instantane, const EtatRevenus& etat)
    {
        std::erase_if(m_entrees, [&](const Entree& e) { return !e.instantane.memeLecture(instantane); });
        const auto trouvee = std::find_if(m_entrees.begin(), m_entrees.end(), [&](const Entree& e) {
            return e.etat == etat && e.instantane.ordreDetail() == instantane.ordreDetail();
        });
        if (trouvee != m_entrees.end()) {
            std::rotate(m_entrees.begin(), trouvee, trouvee + 1);
        } else {
            if (m_entrees.size() == kEntrees)
                m_entrees.pop_back();
            m_entrees.insert(m_entrees.begin(), Entree{instantane, etat, FiguresRevenus::calculer(instantane, etat)});
        }
        return m_entrees.front().figures;
    }

private:
    struct Entree
    {
        InstantaneRevenus instantane;
        EtatRevenus etat;
        FiguresRevenus figures;
    };
    static constexpr size_t kEntrees = 4;
    std::vector<Entree> m_entrees;
};

FiguresRecentes& figuresRecentes()
{
    static FiguresRecentes recentes;
    return recentes;
}

} // namespace

QString texteVersements(qsizetype nombre)
{
    return QString::number(nombre) + (nombre >= 2 ? QStringLiteral(" versements") : QStringLiteral(" versement"));
}

PageRevenus::PageRevenus(ObjectContext& context, GiteSelection& giteSelection, int anneeCourante, QObject* parent)
    : QObject(parent), m_context(context), m_giteSelection(giteSelection)
{
    m_etat.selectedID = giteSelection.selectedID();
    m_etat.selectedYear = anneeCourante;
    connect(&m_context, &ObjectContext::changed, this, [this] {
        // Asked here, not in the cached computation: asked there, it would
        // make the snapshot hold for this generation only.
        const SaveNotification* save = m_context.currentSave();
        if (save && !save->affects(Reservation::entityName(), clesLues()) && !save->affects(Settings::entityName()))
            return;
        if (m_suspendue) {
            m_enRetard = true;
            return;
        }
        recharger(save);
    });
    connect(&m_giteSelection, &GiteSelection::selectedIDChanged, this, [this](const QString& id) {
        m_etat.selectedID = id;
        if (m_suspendue) {
            m_enRetard = true;
            return;
        }
        calculer();
        ajusterAnneeChoisie();
        Q_EMIT changed();
    });
    m_rechargementDiffere = new DeferredTask(0, this);
    connect(&UserDefaults::standard(), &UserDefaults::changed, this,
            [this] { m_rechargementDiffere->schedule([this] {
                if (m_suspendue)
                    m_enRetard = true;
                else
                    recharger();
            }); });

    lire();
    calculer();
}

void PageRevenus::lire(const SaveNotification* save)
{
    // The figures point into the snapshot: they go with it.
    m_figures = {};
    const QDateTime maintenant = appclock::now();
    const quint64 defauts = UserDefaults::standard().changeCount();
    // Asked out of the cached computation, as currentSave below: they look
    // at the pending changes.
    DerniereLecture<ReleveRevenus, quint64>& derniere = derniereLecture();
    const std::optional<QSet<Reservation*>> depuis = derniere.modifiesDepuis(m_context, defauts, save);
    const ReleveRevenus& releve = lectures().get(m_context, defauts, [&] {
        ReleveRevenus r;
        r.defauts = defauts;
        ReadTracker suivi(m_context);
        // After a save that only changed some stays, over stays read with the
        // same defaults, only those are read again. What the snapshot holds
        // of the others was read before: those reads count for it still.
        const std::optional<QSet<Reservation*>> modifies =
            save && m_defautsLus == defauts ? sejoursModifies(*save) : std::nullopt;
        if (modifies) {
            ReadTracker::noteReads(m_lectures);
            r.instantane = m_instantane.apresModifications(*modifies, maintenant);
        } else if (depuis) {
            // Made after saves with no page: over what the last page read.
            ReadTracker::noteReads(derniere.valeur().lectures);
            r.instantane = derniere.valeur().instantane.apresModifications(*depuis, maintenant);
        } else {
            r.instantane = InstantaneRevenus(
                m_context.fetch<Reservation>(),
                sortedByKey(m_context.fetch<Settings>(), [](const Settings& s) { return s.sortOrder(); }), maintenant);
        }
        r.lectures = suivi.reads();
        return r;
    });
    m_instantane = releve.instantane.aMoment(maintenant);
    m_jourLu = maintenant.toLocalTime().date();
    m_defautsLus = releve.defauts;
    m_lectures = releve.lectures;
    derniere.garder(m_context, releve, defauts);
}

void PageRevenus::recharger(const SaveNotification* save)
{
    m_rechargementDiffere->cancel();
    lire(save);
    recalculer();
}

bool PageRevenus::rattraper()
{
    m_suspendue = false;
    // Over the saves made meanwhile, only the stays they changed are read again.
    if (!std::exchange(m_enRetard, false) && m_jourLu == appclock::now().toLocalTime().date())
        return false;
    m_rechargementDiffere->cancel();
    lire();
    return true;
}

void PageRevenus::reprendre()
{
    if (!rattraper())
        return;
    calculer();
    m_etat.ajusterAnneeChoisie(m_figures.anneesDisponibles);
    recalculer();
}

void PageRevenus::recommencer(int anneeCourante)
{
    const bool relu = rattraper();
    const EtatRevenus avant = m_etat;
    m_etat = EtatRevenus{};
    m_etat.selectedID = avant.selectedID;
    m_etat.selectedYear = anneeCourante;
    calculer();
    if (m_etat.ajusterAnneeChoisie(m_figures.anneesDisponibles))
        calculer();
    if (relu || !(m_etat == avant))
        Q_EMIT changed();
}

void PageRevenus::calculer()
{
    m_figures = figuresRecentes().figures(m_instantane, m_etat);
}

void PageRevenus::recalculer()
{
    calculer();
    Q_EMIT changed();
}

void PageRevenus::choisirAnnee(std::optional<int> annee)
{
    m_etat.selectedYear = annee;
    recalculer();
}

void PageRevenus::choisirDevise(const QString& code)
{
    m_etat.deviseChoisie = code;
    recalculer();
}

void PageRevenus::choisirVue(VueRevenus vue)
{
    m_etat.vue = vue;
    calculer();
    ajusterAnneeChoisie();
    Q_EMIT changed();
}

void PageRevenus::ajusterAnneeChoisie()
{
    // The years offered depend on the mode and the currency, not on the year.
    if (m_etat.ajusterAnneeChoisie(m_figures.anneesDisponibles))
        recalculer();
}

QString PageRevenus::montant(double valeur, int decimales) const
{
    return textemontant::formaterMontantDevise(m_figures.deviseActive, decimales, valeur);
}

QString PageRevenus::libelleTotalResume() const
{
    return m_figures.annee ? QStringLiteral("Année %1:").arg(*m_figures.annee) : QStringLiteral("Total cumulé:");
}

QString PageRevenus::libelleTotalTableau() const
{
    return m_figures.annee ? QStringLiteral("TOTAL %1").arg(*m_figures.annee)
                           : QStringLiteral("TOTAL CUMULÉ (TOUTES ANNÉES)");
}

QString PageRevenus::titreDetail() const
{
    return m_figures.annee ? QStringLiteral("Détail des réservations %1").arg(*m_figures.annee)
                           : QStringLiteral("Détail de toutes les réservations");
}

QString PageRevenus::titreEncaisse() const
{
    return m_figures.annee ? QStringLiteral("Encaissé en %1 :").arg(*m_figures.annee)
                           : QStringLiteral("Encaissé, toutes années :");
}
