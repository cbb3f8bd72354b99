#pragma once

#include "rules/PaysHebergement.h"
#include "rules/RegimeTVABelge.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

class Settings;
class UserDefaults;

// The country, currency and VAT settings of one accommodation as its card
// edits them. They live in the user defaults under the accommodation's key
// (written the moment a control changes; the shared settings file follows by
// itself), apart from the two tax numbers common to every accommodation.
namespace reglagestva {

// What the card shows for each country.
QString libelleMenu(PaysHébergement pays);     // "Québec (Canada)"…
QString codeMonnaiePays(PaysHébergement pays); // "EUR", "CHF", "CAD"
QString libelleAssujettissement(PaysHébergement pays);
QList<double> tauxProposes(PaysHébergement pays); // none in Québec
QString placeholderNumero(PaysHébergement pays);  // empty when none
QString libelleRegime(RégimeTVABelge regime);
QString noteInformation(PaysHébergement pays); // Belgium and Switzerland only
QString texteTaxesQuebec();
QString texteAide(PaysHébergement pays, bool assujetti);

// "Monnaie : CHF · Identifiant du loueur : N° IDE".
QString resume(PaysHébergement pays);

// A typed custom rate: "%" removed, "," read as the point, spaces and tabs
// trimmed, then a number strictly between 0 and 100, rounded to 2 decimals
// half away from zero; none otherwise.
std::optional<double> lireTaux(const QString& texte);

// The informative text of the warning before a change of currency; the
// counts are those of the accommodation's stays and invoices.
QString texteChangementMonnaie(PaysHébergement actuel, PaysHébergement nouveau, qsizetype sejours, qsizetype factures);

// The mention stored for a Belgian accommodation under the franchise regime.
QString mentionFranchiseBelge();

// The card's state and operations for one accommodation.
class ReglagesTVACarte
{
public:
    // Asked before a change of currency; true lets it go on.
    using Confirmation = std::function<bool(const QString& titre, const QString& texte)>;

    // The key is the accommodation's key (its trimmed giteID, or "default").
    ReglagesTVACarte(const Settings& gite, const QString& cle, UserDefaults& defaults, std::function<void()> onChange,
                     std::function<void()> onPaysChange);

    QString cle() const { return m_cle; }

    // The stored country text ("france" when absent), and the country it names
    // (France for a text that names none).
    QString paysBrut() const;
    PaysHébergement pays() const;
    bool isAssujetti() const;
    double tvaRate() const; // 10 when absent
    QString mentionNonAssujetti() const;
    QString beneficiaireTaxe() const;
    QString vatNumber() const;
    QString tvqNumber() const;

    // A pick in the country menu. Nothing happens for the stored country or a
    // text naming none; a change of currency of an accommodation with stays or
    // invoices is confirmed first. Returns whether the country changed.
    bool changerPays(const QString& brut, const Confirmation& confirmer);
    // Whether a change to that country may go on without asking (or asks).
    bool confirmerChangementMonnaie(PaysHébergement nouveau, const Confirmation& confirmer) const;
    qsizetype nombreSejours() const;

    void definirAssujetti(bool assujetti);
    void definirMention(const QString& mention);    // no onChange
    void definirBeneficiaire(const QString& texte); // no onChange
    void definirVatNumber(const QString& numero);
    void definirTvqNumber(const QString& numero);

    // The rate menu: "Personnalisé…" is its entry -1.
    static constexpr double kPersonnalise = -1;
    bool choixPersonnalise() const { return m_choixPersonnalise; }
    const QString& saisieTaux() const { return m_saisieTaux; }
    bool tauxEstPersonnalise() const;
    double selectionTaux() const;
    void choisirTaux(double taux);
    void choisirPersonnalise();
    // The rate menu and field as at creation: no custom choice, no text typed.
    void recommencer();
    // The rate row comes on screen: the field shows the stored rate.
    void afficherLigneTaux();
    // Each change of the custom field.
    void modifierSaisieTaux(const QString& texte);
    // The red line under the field.
    bool saisieTauxInvalide() const;

    RégimeTVABelge regimeBelgeActuel() const;
    void choisirRegimeBelge(RégimeTVABelge regime);

private:
    QString cleDe(const char* prefixe) const;
    void changer();

    const Settings& m_gite;
    QString m_cle;
    UserDefaults& m_defaults;
    std::function<void()> m_onChange;
    std::function<void()> m_onPaysChange;
    bool m_choixPersonnalise = false;
    QString m_saisieTaux;
};

} // namespace reglagestva
