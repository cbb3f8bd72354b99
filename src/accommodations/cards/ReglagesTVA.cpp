/*
 * Gives the card its texts and proposed rates for each country, and turns the owner's choices into
 * stored values. ReglagesTVACarte keeps no copy of the stored settings: its getters read the user
 * defaults at each call, and it holds only the custom-rate choice and the text typed for the rate.
 * A change of country passes through the currency confirmation before anything is written. The
 * setters write first and notify afterwards, so a callback that reads the settings finds the new
 * values.
 */
#include "accommodations/cards/ReglagesTVA.h"

#include "invoices/FactureStore.h"
#include "model/Reservation.h"
#include "model/Settings.h"
#include "platform/Espaces.h"
#include "platform/ObjectContext.h"
#include "platform/UserDefaults.h"
#include "rules/Arrondi.h"
#include "rules/LectureMontant.h"
#include "rules/TexteMontant.h"

#include <QStringList>

namespace reglagestva {

// A value without a case of its own ends at the final return, here the Québec label, so a new
// country needs its own case.
QString libelleMenu(PaysHébergement pays)
{
    switch (pays) {
    case PaysHébergement::france:
        return QStringLiteral("France");
    case PaysHébergement::belgique:
        return QStringLiteral("Belgique");
    case PaysHébergement::suisse:
        return QStringLiteral("Suisse");
    case PaysHébergement::luxembourg:
        return QStringLiteral("Luxembourg");
    case PaysHébergement::quebec:
        break;
    }
    return QStringLiteral("Québec (Canada)");
}

QString codeMonnaiePays(PaysHébergement pays)
{
    return pays.devise();
}

QString libelleAssujettissement(PaysHébergement pays)
{
    return pays == PaysHébergement::quebec ? QStringLiteral("Inscrit aux fichiers de la TPS et de la TVQ")
                                           : QStringLiteral("Assujetti à la TVA");
}

// tauxEstPersonnalise() looks the stored rate up in this list by exact equality: in Switzerland
// 8.1 is a listed rate, 8 a custom one. The empty list for Québec makes every rate there count as
// custom.
QList<double> tauxProposes(PaysHébergement pays)
{
    switch (pays) {
    case PaysHébergement::france:
        return {2.1, 5.5, 10, 20};
    case PaysHébergement::belgique:
        return {6, 12, 21};
    case PaysHébergement::suisse:
        return {2.6, 3.8, 8.1};
    case PaysHébergement::luxembourg:
        return {3, 8, 14, 17};
    case PaysHébergement::quebec:
        break;
    }
    return {};
}

QString placeholderNumero(PaysHébergement pays)
{
    switch (pays) {
    case PaysHébergement::suisse:
        return QStringLiteral("CHE-123.456.789 TVA");
    case PaysHébergement::luxembourg:
        return QStringLiteral("LU12345678");
    case PaysHébergement::quebec:
        return QStringLiteral("123456789 RT0001");
    case PaysHébergement::france:
    case PaysHébergement::belgique:
        break;
    }
    return QString();
}

QString libelleRegime(RégimeTVABelge regime)
{
    switch (regime) {
    case RégimeTVABelge::exemptée:
        return QStringLiteral("Exemptée : location sans services hôteliers (cas le plus courant)");
    case RégimeTVABelge::franchise:
        return QStringLiteral("Franchise : services fournis, chiffre d'affaires sous 25 000 € HTVA");
    case RégimeTVABelge::assujetti:
        break;
    }
    return QStringLiteral("Assujetti : services fournis, TVA de 12 %");
}

QString noteInformation(PaysHébergement pays)
{
    if (pays == PaysHébergement::belgique)
        return QStringLiteral(
            "En Belgique, la location d'un logement de vacances sans services hôteliers est exemptée de TVA. Pour "
            "un séjour de moins de 3 mois, un seul de ces services suffit à la rendre taxable : accueil physique "
            "des hôtes, linge de maison, petit-déjeuner quotidien. La TVA est alors de 12 % (depuis le 1er mars "
            "2026), sauf si vous relevez de la franchise des petites entreprises. Vérifiez votre situation auprès "
            "du SPF Finances.");
    if (pays == PaysHébergement::suisse)
        return QStringLiteral(
            "En Suisse, l'assujettissement à la TVA n'est obligatoire qu'à partir de 100 000 CHF de chiffre "
            "d'affaires annuel. Le taux spécial de 3,8 % couvre le logement et le petit-déjeuner, même facturé à "
            "part. Vérifiez votre situation auprès de l'AFC.");
    return QString();
}

QString texteTaxesQuebec()
{
    // Each rate with all of its decimals: the amount text would round the
    // TVQ to 9,98.
    return QStringLiteral("Taxes appliquées : TPS ") + QStringLiteral("5") + QStringLiteral(" % ") +
           QStringLiteral("+ TVQ ") + QStringLiteral("9,975") +
           QStringLiteral(" %, détaillées séparément sur les factures.");
}

QString texteAide(PaysHébergement pays, bool assujetti)
{
    if (!assujetti)
        return QStringLiteral("Factures sans TVA. Laissez la mention vide pour utiliser le texte proposé pour ce "
                              "pays.");
    return QStringLiteral("Taxes calculées selon le taux sélectionné. La ") + pays.nomTaxeSejour().toLower() +
           QLatin1Char(' ') +
           (pays == PaysHébergement::quebec ? QStringLiteral("entre dans la base des taxes.")
                                            : QStringLiteral("reste hors TVA."));
}

QString resume(PaysHébergement pays)
{
    return QStringLiteral("Monnaie : ") + codeMonnaiePays(pays) + QStringLiteral(" · Identifiant du loueur : ") +
           pays.libelleIdentifiantEntreprise();
}

// "5,5 %" becomes "5.5 " once the sign is removed and the comma replaced, then 5.5. The trimming
// comes last because removing the sign can leave a space at the end.
std::optional<double> lireTaux(const QString& texte)
{
    QString t = texte;
    t.remove(QLatin1Char('%'));
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    const std::optional<double> lu = lecturemontant::lireNombreC(espaces::sansEspacesAuxBords(t));
    if (!lu)
        return std::nullopt;
    // Rounded first, then checked: the rate kept is the one that must lie in
    // the range ("0,001" is no rate at all, "99,999" would be 100 %).
    const double taux = arrondi::arrondiAuCentime(*lu);
    // Written as a negation so that a NaN, for which both comparisons are false, is refused too.
    if (!(taux > 0 && taux < 100))
        return std::nullopt;
    return taux;
}

// A count of zero is left out of the sentence: 1 stay and 3 invoices give "1 réservation et 3
// factures", 0 and 3 give "3 factures". At least one count must be positive, or the sentence has
// no object; confirmerChangementMonnaie() checks this before calling.
QString texteChangementMonnaie(PaysHébergement actuel, PaysHébergement nouveau, qsizetype sejours, qsizetype factures)
{
    const QString codeActuel = codeMonnaiePays(actuel);
    const QString codeNouveau = codeMonnaiePays(nouveau);
    QStringList parties;
    if (sejours >= 1)
        parties.append(QString::number(sejours) + QStringLiteral(" réservation") +
                       (sejours != 1 ? QStringLiteral("s") : QString()));
    if (factures >= 1)
        parties.append(QString::number(factures) + QStringLiteral(" facture") +
                       (factures != 1 ? QStringLiteral("s") : QString()));
    return QStringLiteral("Passer en ") + libelleMenu(nouveau) + QStringLiteral(" change la monnaie de ") + codeActuel +
           QStringLiteral(" à ") + codeNouveau + QStringLiteral(".\n\n") + QStringLiteral("Cet hébergement a déjà ") +
           parties.join(QStringLiteral(" et ")) + QStringLiteral(". Leurs montants s'afficheront en ") + codeNouveau +
           QStringLiteral(", ") + QStringLiteral("avec les mêmes chiffres et sans conversion (par exemple 100 ") +
           actuel.symboleMonnaie() + QStringLiteral(" deviendra 100 ") + nouveau.symboleMonnaie() +
           QStringLiteral("), ") + QStringLiteral("y compris dans les revenus et le tableau de bord.\n\n") +
           QStringLiteral("Ne continuez que si le pays avait été mal choisi.");
}

// The text must keep the word "franchise": regimeBelgeActuel() recognises the regime by finding it
// in the stored mention.
QString mentionFranchiseBelge()
{
    return QStringLiteral("Petite entreprise soumise au régime de la franchise de taxe – TVA non applicable");
}

// The settings and the defaults are held by reference and must outlive this object. Either
// callback may be empty, as both are tested before being called.
ReglagesTVACarte::ReglagesTVACarte(const Settings& gite, const QString& cle, UserDefaults& defaults,
                                   std::function<void()> onChange, std::function<void()> onPaysChange)
    : m_gite(gite), m_cle(cle), m_defaults(defaults), m_onChange(std::move(onChange)),
      m_onPaysChange(std::move(onPaysChange))
{}

// Resets only what is held in memory; the stored rate stays as it is.
void ReglagesTVACarte::recommencer()
{
    m_choixPersonnalise = false;
    m_saisieTaux.clear();
}

// The prefix "pays_" with the key "default" gives "pays_default". The two tax numbers do not go
// through here, which is what makes them common to all accommodations.
QString ReglagesTVACarte::cleDe(const char* prefixe) const
{
    return QLatin1String(prefixe) + m_cle;
}

void ReglagesTVACarte::changer()
{
    if (m_onChange)
        m_onChange();
}

QString ReglagesTVACarte::paysBrut() const
{
    return m_defaults.string(cleDe("pays_")).value_or(QStringLiteral("france"));
}

PaysHébergement ReglagesTVACarte::pays() const
{
    return PaysHébergement::fromRawValue(paysBrut()).value_or(PaysHébergement::france);
}

bool ReglagesTVACarte::isAssujetti() const
{
    return m_defaults.boolean(cleDe("tva_assujetti_"));
}

double ReglagesTVACarte::tvaRate() const
{
    const QString cle = cleDe("tva_rate_");
    // Testing for the key separates an absent rate, read as 10, from a stored one, which is
    // returned unchanged even when it is 0.
    return m_defaults.contains(cle) ? m_defaults.doubleValue(cle) : 10.0;
}

QString ReglagesTVACarte::mentionNonAssujetti() const
{
    return m_defaults.string(cleDe("tva_mention_")).value_or(QString());
}

QString ReglagesTVACarte::beneficiaireTaxe() const
{
    return m_defaults.string(cleDe("taxe_beneficiaire_")).value_or(QString());
}

QString ReglagesTVACarte::vatNumber() const
{
    return m_defaults.string(QStringLiteral("vatNumber")).value_or(QString());
}

QString ReglagesTVACarte::tvqNumber() const
{
    return m_defaults.string(QStringLiteral("tvqNumber")).value_or(QString());
}

qsizetype ReglagesTVACarte::nombreSejours() const
{
    const ObjectContext* context = m_gite.context();
    // Without a context the stays count as none, so only invoices can then lead to the
    // confirmation.
    if (!context)
        return 0;
    const QString giteID = m_gite.giteID();
    return context->count<Reservation>([&](const Reservation& r) { return r.giteID() == giteID; });
}

bool ReglagesTVACarte::confirmerChangementMonnaie(PaysHébergement nouveau, const Confirmation& confirmer) const
{
    const PaysHébergement actuel = pays();
    // Between two countries of the same currency, such as France and Belgium, the amounts keep
    // their meaning and no question is needed.
    if (codeMonnaiePays(actuel) == codeMonnaiePays(nouveau))
        return true;
    const QString giteID = m_gite.giteID();
    if (giteID.isEmpty())
        return true;
    const qsizetype sejours = nombreSejours();
    const qsizetype factures = FactureStore::shared().nombreFacturesDuGite(giteID);
    if (sejours + factures < 1)
        return true;
    // An empty confirmer counts as a refusal: when the question is needed and cannot be asked, the
    // country stays as it is.
    return confirmer && confirmer(QStringLiteral("Changer la monnaie de cet hébergement ?"),
                                  texteChangementMonnaie(actuel, nouveau, sejours, factures));
}

bool ReglagesTVACarte::changerPays(const QString& brut, const Confirmation& confirmer)
{
    // Compares the raw texts, not the countries: when the stored text names no country and reads
    // as France, picking France still goes through and replaces it with a valid one.
    if (brut == paysBrut())
        return false;
    const std::optional<PaysHébergement> nouveau = PaysHébergement::fromRawValue(brut);
    if (!nouveau)
        return false;
    // The last step that can refuse. It stands before the first write, so a result of false means
    // that nothing was stored.
    if (!confirmerChangementMonnaie(*nouveau, confirmer))
        return false;
    const double taux = nouveau->tauxTVAParDefaut();
    // The rate is replaced along with the country, in one call: a French 20 kept for Switzerland
    // would show as a custom rate, since the Swiss list holds only 2.6, 3.8 and 8.1.
    m_defaults.setValues({{cleDe("pays_"), nouveau->rawValue()}, {cleDe("tva_rate_"), taux}});
    m_choixPersonnalise = false;
    m_saisieTaux = textemontant::formaterMontant(taux);
    // Called once the stored values, the menu choice and the field text all agree on the new
    // country, and before the general notification.
    if (m_onPaysChange)
        m_onPaysChange();
    changer();
    return true;
}

void ReglagesTVACarte::definirAssujetti(bool assujetti)
{
    m_defaults.setBoolean(cleDe("tva_assujetti_"), assujetti);
    changer();
}

void ReglagesTVACarte::definirMention(const QString& mention)
{
    m_defaults.setString(cleDe("tva_mention_"), mention);
}

void ReglagesTVACarte::definirBeneficiaire(const QString& texte)
{
    m_defaults.setString(cleDe("taxe_beneficiaire_"), texte);
}

void ReglagesTVACarte::definirVatNumber(const QString& numero)
{
    m_defaults.setString(QStringLiteral("vatNumber"), numero);
    changer();
}

void ReglagesTVACarte::definirTvqNumber(const QString& numero)
{
    m_defaults.setString(QStringLiteral("tvqNumber"), numero);
    changer();
}

// The flag is needed for a listed rate: with 10 stored in France, choosing "Personnalisé…" would
// otherwise fall straight back to the entry 10. A stored 7 is custom without it.
bool ReglagesTVACarte::tauxEstPersonnalise() const
{
    return m_choixPersonnalise || !tauxProposes(pays()).contains(tvaRate());
}

double ReglagesTVACarte::selectionTaux() const
{
    return tauxEstPersonnalise() ? kPersonnalise : tvaRate();
}

void ReglagesTVACarte::choisirTaux(double taux)
{
    if (taux == kPersonnalise) {
        choisirPersonnalise();
        return;
    }
    // Cleared before the notification, so that selectionTaux() already answers with the chosen
    // entry when the callback reads it.
    m_choixPersonnalise = false;
    m_defaults.setDouble(cleDe("tva_rate_"), taux);
    m_saisieTaux = textemontant::formaterMontant(taux);
    changer();
}

// Stores nothing and notifies nobody: the field opens on the current rate, which stays in force
// until another valid one is typed.
void ReglagesTVACarte::choisirPersonnalise()
{
    m_choixPersonnalise = true;
    m_saisieTaux = textemontant::formaterMontant(tvaRate());
}

void ReglagesTVACarte::afficherLigneTaux()
{
    m_saisieTaux = textemontant::formaterMontant(tvaRate());
}

void ReglagesTVACarte::modifierSaisieTaux(const QString& texte)
{
    // Kept exactly as typed, even when unreadable, because saisieTauxInvalide() judges this text.
    // The stored rate meanwhile remains the last valid one.
    m_saisieTaux = texte;
    const std::optional<double> taux = lireTaux(texte);
    // An edit that leaves the number unchanged, such as "10" becoming "10,0", is neither stored
    // nor notified. Any other valid number is stored at once: typing 12 in an emptied field stores
    // 1, then 12.
    if (!taux || *taux == tvaRate())
        return;
    m_defaults.setDouble(cleDe("tva_rate_"), *taux);
    changer();
}

// The text matters only while the rate is custom; with a listed rate an empty text is no error.
// With a custom one it is, which is why afficherLigneTaux() has to fill the field when the row
// appears.
bool ReglagesTVACarte::saisieTauxInvalide() const
{
    return tauxEstPersonnalise() && !lireTaux(m_saisieTaux);
}

// The regime is not stored but deduced. The VAT flag comes first, whatever the mention says; then
// the word "franchise" in the mention, in upper or lower case; anything else reads as exempt.
RégimeTVABelge ReglagesTVACarte::regimeBelgeActuel() const
{
    if (isAssujetti())
        return RégimeTVABelge::assujetti;
    if (mentionNonAssujetti().toLower().contains(QStringLiteral("franchise")))
        return RégimeTVABelge::franchise;
    return RégimeTVABelge::exemptée;
}

void ReglagesTVACarte::choisirRegimeBelge(RégimeTVABelge regime)
{
    // Flag and mention are written in one call because regimeBelgeActuel() deduces the regime from
    // the two together.
    QVariantMap valeurs{
        {cleDe("tva_assujetti_"), regime == RégimeTVABelge::assujetti},
        {cleDe("tva_mention_"), regime == RégimeTVABelge::franchise ? mentionFranchiseBelge() : QStringLiteral("")},
    };
    // This is the 12 % announced by libelleRegime(), and an entry of the Belgian list. The other
    // two regimes leave the stored rate untouched.
    if (regime == RégimeTVABelge::assujetti)
        valeurs.insert(cleDe("tva_rate_"), 12.0);
    m_defaults.setValues(valeurs);
    changer();
}

} // namespace reglagestva
