/*
 * Keeps an invoice being written as typed texts and dates, and converts in both directions:
 * preRemplir() splits a stored total or a stay's price into its parts, construireFacture() checks
 * the fields and adds the parts up again. The two must mirror each other, or correcting an invoice
 * without editing it would shift its amount. Currency, labels and tax rules follow m_giteID,
 * looked up anew at each call. Taken numbers come from the store through facturesNumerotees(),
 * which keeps a copy while a LectureUnique lives. enregistrer() is the last step and hands the
 * result to the opener's action.
 */
#include "invoices/NouvelleFactureForm.h"

#include "invoices/FactureStore.h"
#include "invoices/NumerotationFacture.h"
#include "model/Client.h"
#include "model/Reservation.h"
#include "model/Settings.h"
#include "platform/Clock.h"
#include "platform/ObjectContext.h"
#include "rules/CachePays.h"
#include "rules/CleGite.h"
#include "rules/RegleSejour.h"

#include <QSet>
#include <QStringList>

#include <cmath>

namespace {

// An absent name sorts first, as a store sorts its missing values.
bool avant(const QString& a, const QString& b)
{
    // Two absent names give false in both directions, so they count as equal; a sort needs this
    // strict ordering.
    if (a.isNull() || b.isNull())
        return a.isNull() && !b.isNull();
    return QString::compare(a, b) < 0;
}

double positifOuZero(double v)
{
    // NaN fails the comparison too, so it also becomes 0.
    return v > 0 ? v : 0;
}

} // namespace

NouvelleFactureForm::NouvelleFactureForm(ObjectContext& context, std::optional<FactureSaisonniere> factureExistante,
                                         Reservation* reservationPreRemplie, Sauvegarde onSauvegarder)
    : NouvelleFactureForm(context, std::move(factureExistante), reservationPreRemplie, std::move(onSauvegarder),
                          FactureStore::shared())
{}

NouvelleFactureForm::NouvelleFactureForm(ObjectContext& context, std::optional<FactureSaisonniere> factureExistante,
                                         Reservation* reservationPreRemplie, Sauvegarde onSauvegarder,
                                         const FactureStore& store)
    : m_context(context), m_store(store), m_factureExistante(std::move(factureExistante)),
      m_reservationPreRemplie(reservationPreRemplie), m_onSauvegarder(std::move(onSauvegarder))
{
    // The clock is read once, so that arrival, departure and issue date start from the same
    // moment.
    const QDateTime maintenant = appclock::now();
    m_dateArrivee = maintenant;
    const QDateTime dans3Jours = maintenant.addDays(3);
    m_dateDepart = dans3Jours.isValid() ? dans3Jours : maintenant;
    m_dateEmission = maintenant;
}

// --- Guest directory ---

QList<Client*> NouvelleFactureForm::clientsDuContexte(const ObjectContext& context)
{
    // One list per context, hence the constant key 0: the sort takes no other parameter. The cache
    // is static, so it outlives the forms that read it.
    static GenerationCache<int, QList<Client*>> cache;
    return cache.get(context, 0, [&context] {
        return context.fetch<Client>({.lessThan = [](const Client& a, const Client& b) {
            if (a.lastName() != b.lastName())
                return avant(a.lastName(), b.lastName());
            return avant(a.firstName(), b.firstName());
        }});
    });
}

QString NouvelleFactureForm::libelleClient(const Client& client)
{
    // A null name adds no part, so a guest with a last name alone gets no leading space; with both
    // names null the label is empty.
    QStringList parties;
    if (!client.firstName().isNull())
        parties.append(client.firstName());
    if (!client.lastName().isNull())
        parties.append(client.lastName());
    return parties.join(QLatin1Char(' '));
}

Client* NouvelleFactureForm::clientSelectionne() const
{
    // A guest without a context has been removed from it, and reads as no selection although the
    // pointer is still held.
    return m_clientSelectionne && m_clientSelectionne->context() ? m_clientSelectionne : nullptr;
}

void NouvelleFactureForm::choisirClient(Client* client)
{
    // The choice is stored even when null, while the fill then does nothing: going back to manual
    // entry keeps the texts already in the fields.
    m_clientSelectionne = client;
    remplirDepuisClient(client);
}

void NouvelleFactureForm::remplirDepuisClient(const Client* client)
{
    if (!client)
        return;
    m_nomVoyageur = libelleClient(*client);
    // A missing address or e-mail empties its field, so that nothing of a previously chosen guest
    // stays beside the new name.
    m_adresse = client->address().isNull() ? QStringLiteral("") : client->address();
    m_emailContact = client->email().isNull() ? QStringLiteral("") : client->email();
}

// --- Accommodations ---

QList<Settings*> NouvelleFactureForm::gites() const
{
    return m_context.fetch<Settings>(
        {.lessThan = [](const Settings& a, const Settings& b) { return a.sortOrder() < b.sortOrder(); }});
}

QList<Settings*> NouvelleFactureForm::gitesDisponibles() const
{
    // gites() is sorted, so of two accommodations sharing a giteID, with sortOrder 1 and 4, the
    // one with 1 is kept.
    QList<Settings*> result;
    QSet<QString> vus;
    for (Settings* g : gites()) {
        const QString id = g->giteID();
        if (id.isEmpty() || vus.contains(id))
            continue;
        vus.insert(id);
        result.append(g);
    }
    return result;
}

// --- Derived values ---

QString NouvelleFactureForm::cleGite() const
{
    return clegite::cleGite(m_giteID);
}

PaysHébergement NouvelleFactureForm::pays() const
{
    return cachepays::paysPourGite(cleGite());
}

RéglagesFiscaux NouvelleFactureForm::reglagesFiscaux() const
{
    return reglagesfiscaux::chargerReglagesFiscaux(cleGite());
}

QString NouvelleFactureForm::texteDevise() const
{
    return pays().symboleMonnaie();
}

QString NouvelleFactureForm::libelleTaxeSejour() const
{
    return pays().nomTaxeSejour();
}

bool NouvelleFactureForm::noteQuebecVisible() const
{
    const RéglagesFiscaux r = reglagesFiscaux();
    return r.pays == PaysHébergement::quebec && r.assujetti;
}

QString NouvelleFactureForm::titre() const
{
    return m_factureExistante ? QStringLiteral("Modifier la facture") : QStringLiteral("Nouvelle facture");
}

std::optional<QString> NouvelleFactureForm::messageNumero() const
{
    // The empty number is tested first, so that a blank field gets the message about the missing
    // number. Both tests are also part of peutEnregistrer(): while a message shows, the invoice
    // cannot be saved.
    if (m_numero.trimmed().isEmpty())
        return QStringLiteral("Le numéro de facture est obligatoire.");
    if (numeroDejaUtilise())
        return QStringLiteral("Ce numéro est déjà utilisé par une autre facture.");
    return std::nullopt;
}

// --- Pre-filling ---

void NouvelleFactureForm::preRemplir()
{
    if (m_factureExistante)
        preRemplirDepuisFacture(*m_factureExistante);
    else if (m_reservationPreRemplie && m_reservationPreRemplie->context())
        preRemplirDepuisSejour(*m_reservationPreRemplie);
    // Proposed after the fields are filled, and from the issue date held at that moment; a later
    // change of that date leaves the number as it is. A corrected invoice keeps its own number,
    // even an empty one.
    if (!m_factureExistante && m_numero.isEmpty())
        m_numero = prochainNumero();
}

void NouvelleFactureForm::preRemplirDepuisFacture(const FactureSaisonniere& f)
{
    m_numero = f.numero;
    m_nomVoyageur = f.nomVoyageur;
    m_adresse = f.adresse;
    m_emailContact = f.emailContact;
    m_dateArrivee = f.dateArrivee;
    m_dateDepart = f.dateDepart;

    // The save added the tourist tax, the cleaning fee and, for a liable
    // Québec accommodation, TPS and TVQ to the stay amount: taken out again,
    // with the settings of the invoice's own accommodation.
    const RéglagesFiscaux reglages = reglagesfiscaux::chargerReglagesFiscaux(clegite::cleGite(f.giteID));
    // The order reverses construireFacture(): the Québec taxes were computed on stay, tourist tax
    // and cleaning together, so they come off the total before the other two are subtracted.
    // Without Québec taxes, a total of 350 with 10 of tourist tax and 40 of cleaning gives back a
    // stay amount of 300.
    const double h = reglages.pays == PaysHébergement::quebec && reglages.assujetti
                         ? reglages.montantHTQuebec(false, f.montant)
                         : f.montant;
    m_montant = numerotationfacture::texteDeuxDecimales(positifOuZero(h - f.taxeSejour - f.fraisMenage.value_or(0)));
    m_taxeSejour = f.taxeSejour > 0 ? numerotationfacture::texteCourt(f.taxeSejour) : QString();

    m_modePaiement = f.modePaiement;
    m_notes = f.notes;
    m_estPayee = f.estPayee;
    m_dateEmission = f.dateEmission;
    m_giteID = f.giteID;
    // An absent deposit becomes 0 and an absent mode an empty text; construireFacture() turns both
    // back into absent values.
    m_depotGarantie = f.depotGarantie.value_or(0);
    m_modeDepot = f.modeDepot.value_or(QString());
    m_fraisMenage =
        f.fraisMenage && *f.fraisMenage > 0 ? numerotationfacture::texteDeuxDecimales(*f.fraisMenage) : QString();
}

void NouvelleFactureForm::preRemplirDepuisSejour(const Reservation& r)
{
    m_nomVoyageur = r.guestName().isNull() ? QStringLiteral("") : r.guestName();
    // The guest's own contact details, not those typed on the stay.
    const Client* client = r.client();
    m_emailContact = client && !client->email().isNull() ? client->email() : QStringLiteral("");
    m_adresse = client && !client->address().isNull() ? client->address() : QStringLiteral("");

    const QDateTime maintenant = appclock::now();
    // A stay without a valid date gets the current moment, since the date fields need one to show.
    m_dateArrivee = r.startDate().isValid() ? r.startDate() : maintenant;
    m_dateDepart = r.endDate().isValid() ? r.endDate() : maintenant;

    // The stay's total holds the cleaning fee, the tourist tax and the Québec
    // taxes: the stay amount is what is left.
    const double menage = positifOuZero(r.cleaningFee());
    // For a total of 300 with 10 of tourist tax, 40 of cleaning and no Québec taxes, 250 is left.
    // Parts larger than the total give 0 rather than a negative amount.
    m_montant = numerotationfacture::texteDeuxDecimales(
        positifOuZero(r.totalPrice() - r.taxeSejour() - reglesejour::taxesQuébecIncluses(r) - menage));
    m_fraisMenage = menage > 0 ? numerotationfacture::texteDeuxDecimales(menage) : QString();
    m_taxeSejour = r.taxeSejour() > 0 ? numerotationfacture::texteDeuxDecimales(r.taxeSejour()) : QString();

    // The payment mode and the notes are not taken from the stay: they keep the initial values of
    // the form.
    m_estPayee = r.isPaid();
    m_giteID = r.giteID().isNull() ? QStringLiteral("") : r.giteID();
    m_depotGarantie = r.securityDeposit();
    m_modeDepot = r.depositMode().trimmed();
}

// --- Numbering, validation and save ---

NouvelleFactureForm::LectureUnique::LectureUnique(const NouvelleFactureForm& form) : m_form(form)
{
    // A count rather than a flag, because these scopes nest: the view opens one around its first
    // filling, and the refresh inside it opens another.
    ++m_form.m_lecturesUniques;
}

NouvelleFactureForm::LectureUnique::~LectureUnique()
{
    // The copy is dropped when the outermost scope ends, so that the next scope sees invoices
    // stored in between.
    if (--m_form.m_lecturesUniques == 0)
        m_form.m_numerotees.reset();
}

QList<FactureSaisonniere> NouvelleFactureForm::facturesNumerotees() const
{
    // Outside a scope each call goes to the store. Inside one, the first call fills the copy and
    // the following ones return it.
    if (m_lecturesUniques == 0)
        return m_store.facturesNumerotees();
    if (!m_numerotees)
        m_numerotees = m_store.facturesNumerotees();
    return *m_numerotees;
}

QString NouvelleFactureForm::prochainNumero() const
{
    return numerotationfacture::prochainNumero(m_dateEmission, facturesNumerotees());
}

bool NouvelleFactureForm::memeNumero(const FactureSaisonniere& stockee) const
{
    // The id of the invoice being corrected goes along, so that its own stored record can be told
    // apart from another invoice with the same number.
    return numerotationfacture::memeNumero(m_numero, stockee,
                                           m_factureExistante ? std::optional(m_factureExistante->id) : std::nullopt);
}

bool NouvelleFactureForm::numeroDejaUtilise() const
{
    return numerotationfacture::numeroDejaUtilise(m_numero, facturesNumerotees(),
                                                  m_factureExistante ? std::optional(m_factureExistante->id)
                                                                     : std::nullopt);
}

bool NouvelleFactureForm::giteValide() const
{
    // The comparison is exact, without the trimming of cleGite(). An invoice whose accommodation
    // was deleted fails here, and another one must be chosen before it can be saved.
    if (m_giteID.isEmpty())
        return false;
    for (const Settings* g : gites()) {
        if (!g->giteID().isEmpty() && g->giteID() == m_giteID)
            return true;
    }
    return false;
}

bool NouvelleFactureForm::peutEnregistrer() const
{
    // The amount is tested for being readable, not for its value: a 0 that can be read passes. The
    // accommodation comes last because it needs a fetch from the context.
    return !m_numero.trimmed().isEmpty() && !numeroDejaUtilise() && numerotationfacture::lireMontantStrict(m_montant) &&
           giteValide();
}

std::optional<FactureSaisonniere> NouvelleFactureForm::construireFacture() const
{
    if (!peutEnregistrer())
        return std::nullopt;
    const std::optional<double> m = numerotationfacture::lireMontantStrict(m_montant);
    if (!m)
        return std::nullopt;
    // An empty or unreadable tourist tax or cleaning fee counts as 0 and does not block the save,
    // unlike the stay amount.
    const double t = numerotationfacture::lireMontantStrict(m_taxeSejour).value_or(0);
    const double c = positifOuZero(numerotationfacture::lireMontantStrict(m_fraisMenage).value_or(0));
    // The base of the taxes is the whole sum: 300 of stay, 10 of tourist tax and 40 of cleaning
    // give 350, and TPS and TVQ, when there are any, are added on top of that.
    const double s = *m + t + c;
    const TaxesQuebec taxes = reglagesFiscaux().taxesQuebec(s);

    FactureSaisonniere f;
    // A correction starts from the stored invoice, so that what the form has no field for, its id
    // above all, survives the save.
    if (m_factureExistante)
        f = *m_factureExistante;
    // A new record already has a new random id, no stay, no options and no
    // down payment.
    f.numero = m_numero.trimmed();
    f.nomVoyageur = m_nomVoyageur;
    f.adresse = m_adresse;
    f.emailContact = m_emailContact;
    f.dateArrivee = m_dateArrivee;
    f.dateDepart = m_dateDepart;
    f.montant = s + taxes.tps + taxes.tvq;
    f.taxeSejour = t;
    f.modePaiement = m_modePaiement;
    f.notes = m_notes;
    f.estPayee = m_estPayee;
    f.dateEmission = m_dateEmission;
    f.giteID = m_giteID;
    // Zero is stored as absent, and the deposit mode is kept only beside a deposit.
    f.fraisMenage = c > 0 ? std::optional(c) : std::nullopt;
    f.depotGarantie = m_depotGarantie > 0 ? std::optional(m_depotGarantie) : std::nullopt;
    f.modeDepot = m_depotGarantie > 0 && !m_modeDepot.isEmpty() ? std::optional(m_modeDepot) : std::nullopt;
    return f;
}

bool NouvelleFactureForm::enregistrer()
{
    // Once stored, a second call does nothing: a double click cannot add the invoice twice. After
    // a failed save the flag stays false and the call can be repeated.
    if (m_enregistree)
        return false;
    const std::optional<FactureSaisonniere> facture = construireFacture();
    if (!facture || !m_onSauvegarder)
        return false;
    m_enregistree = m_onSauvegarder(*facture);
    return m_enregistree;
}
