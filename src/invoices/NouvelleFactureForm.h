#pragma once

#include "invoices/FactureSaisonniere.h"
#include "platform/ObjectContext.h"
#include "rules/PaysHebergement.h"
#include "rules/ReglagesFiscaux.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

class Client;
class FactureStore;
class Reservation;
class Settings;

// The state and rules of the invoice form, for a new invoice (blank or of a
// stay) or the correction of one: the fields as typed, their pre-filling,
// the number proposed for the year, the tests that enable "Enregistrer" and
// the invoice built from the fields. It reads the guests and accommodations
// of the context and the invoices of the store, and writes nothing itself:
// the opener's save action stores the invoice and says whether it could.
//     NouvelleFactureForm form(context, std::nullopt, sejour, [](const FactureSaisonniere& f) {
//         return enregistrementfacture::ajouter(FactureStore::shared(), f);
//     });
//     form.preRemplir();
class NouvelleFactureForm
{
public:
    // Stores the invoice; true once stored. On false the form stays open
    // with its values, so that the owner can try again or cancel: the action
    // has told the owner why.
    using Sauvegarde = std::function<bool(const FactureSaisonniere& facture)>;

    // Given both an invoice and a stay, the invoice wins and the stay is
    // ignored. Nothing is read until preRemplir().
    NouvelleFactureForm(ObjectContext& context, std::optional<FactureSaisonniere> factureExistante,
                        Reservation* reservationPreRemplie, Sauvegarde onSauvegarder);
    // The same over another invoice store than the shared one (tests).
    NouvelleFactureForm(ObjectContext& context, std::optional<FactureSaisonniere> factureExistante,
                        Reservation* reservationPreRemplie, Sauvegarde onSauvegarder, const FactureStore& store);

    ObjectContext& context() const { return m_context; }
    const std::optional<FactureSaisonniere>& factureExistante() const { return m_factureExistante; }
    const FactureStore& store() const { return m_store; }

    // --- Fields ---
    const QString& numero() const { return m_numero; }
    void setNumero(const QString& v) { m_numero = v; }
    const QDateTime& dateEmission() const { return m_dateEmission; }
    void setDateEmission(const QDateTime& v) { m_dateEmission = v; }
    const QString& nomVoyageur() const { return m_nomVoyageur; }
    void setNomVoyageur(const QString& v) { m_nomVoyageur = v; }
    const QString& adresse() const { return m_adresse; }
    void setAdresse(const QString& v) { m_adresse = v; }
    const QString& emailContact() const { return m_emailContact; }
    void setEmailContact(const QString& v) { m_emailContact = v; }
    const QString& giteID() const { return m_giteID; }
    void setGiteID(const QString& v) { m_giteID = v; }
    const QDateTime& dateArrivee() const { return m_dateArrivee; }
    void setDateArrivee(const QDateTime& v) { m_dateArrivee = v; }
    const QDateTime& dateDepart() const { return m_dateDepart; }
    void setDateDepart(const QDateTime& v) { m_dateDepart = v; }
    const QString& montant() const { return m_montant; }
    void setMontant(const QString& v) { m_montant = v; }
    const QString& taxeSejour() const { return m_taxeSejour; }
    void setTaxeSejour(const QString& v) { m_taxeSejour = v; }
    const QString& fraisMenage() const { return m_fraisMenage; }
    void setFraisMenage(const QString& v) { m_fraisMenage = v; }
    bool estPayee() const { return m_estPayee; }
    void setEstPayee(bool v) { m_estPayee = v; }
    // No control: carried from the invoice or the stay.
    const QString& modePaiement() const { return m_modePaiement; }
    const QString& notes() const { return m_notes; }
    double depotGarantie() const { return m_depotGarantie; }
    const QString& modeDepot() const { return m_modeDepot; }

    // --- Guest directory ---
    // Every guest by last name, then first name (absent names first); sorted
    // again only once the guests changed, the same list for every form.
    QList<Client*> clients() const { return clientsDuContexte(m_context); }
    static QList<Client*> clientsDuContexte(const ObjectContext& context);
    // "Prénom Nom" of the names that are present, joined by one space.
    static QString libelleClient(const Client& client);
    // The guest chosen in the picker; null for "— Saisie manuelle —".
    Client* clientSelectionne() const;
    // Chooses a guest (null: manual entry) and fills the guest fields from it.
    void choisirClient(Client* client);
    // A guest: name, address and e-mail from it; none: nothing changes.
    void remplirDepuisClient(const Client* client);

    // --- Accommodations ---
    // Every accommodation by sortOrder.
    QList<Settings*> gites() const;
    // Those the picker offers: with a giteID, the first of each giteID.
    QList<Settings*> gitesDisponibles() const;

    // --- Derived from the chosen accommodation ---
    // giteID trimmed of spaces and tabs, or "default".
    QString cleGite() const;
    PaysHébergement pays() const;
    RéglagesFiscaux reglagesFiscaux() const;
    // After each amount field: "€", "CHF" or "$".
    QString texteDevise() const;
    // "Taxe sur l'hébergement" in Québec, else "Taxe de séjour".
    QString libelleTaxeSejour() const;
    // A liable Québec accommodation: the stay amount is before TPS and TVQ.
    bool noteQuebecVisible() const;
    static constexpr auto kNoteQuebec = "avant taxes : TPS et TVQ ajoutées au total";

    QString titre() const;
    // The message under the number, or none.
    std::optional<QString> messageNumero() const;

    // --- Pre-filling, numbering, validation and save ---
    // Fills the fields from the invoice or the stay, then proposes a number
    // for a new invoice whose number is still empty. Run once, when the form
    // comes on screen.
    void preRemplir();
    QString prochainNumero() const;
    bool memeNumero(const FactureSaisonniere& stockee) const;
    bool numeroDejaUtilise() const;
    bool giteValide() const;
    bool peutEnregistrer() const;
    // The invoice the fields give; none while it may not be saved.
    std::optional<FactureSaisonniere> construireFacture() const;
    // Builds the invoice and hands it to the save action, at most once
    // successfully; true once it was stored, and the form is then to close.
    bool enregistrer();
    bool estEnregistree() const { return m_enregistree; }

    // While one lives, the invoices whose numbers are taken are read from
    // the store once: one refresh of the form asks for them several times,
    // and the store gathers them anew at each call.
    //     const NouvelleFactureForm::LectureUnique lecture(form);
    class LectureUnique
    {
    public:
        explicit LectureUnique(const NouvelleFactureForm& form);
        ~LectureUnique();
        LectureUnique(const LectureUnique&) = delete;
        LectureUnique& operator=(const LectureUnique&) = delete;

    private:
        const NouvelleFactureForm& m_form;
    };

private:
    QList<FactureSaisonniere> facturesNumerotees() const;
    void preRemplirDepuisFacture(const FactureSaisonniere& f);
    void preRemplirDepuisSejour(const Reservation& r);

    ObjectContext& m_context;
    const FactureStore& m_store;
    std::optional<FactureSaisonniere> m_factureExistante;
    Reservation* m_reservationPreRemplie = nullptr;
    Sauvegarde m_onSauvegarder;
    bool m_enregistree = false;
    mutable int m_lecturesUniques = 0;
    mutable std::optional<QList<FactureSaisonniere>> m_numerotees;

    double m_depotGarantie = 0;
    QString m_modeDepot;
    QString m_fraisMenage;
    // Records are never freed while their context lives: a guest deleted
    // meanwhile is detached, and then no longer the selection.
    Client* m_clientSelectionne = nullptr;
    QString m_numero;
    QString m_nomVoyageur;
    QString m_adresse;
    QString m_emailContact;
    QDateTime m_dateArrivee;
    QDateTime m_dateDepart;
    QString m_montant;
    QString m_taxeSejour;
    QString m_modePaiement = QStringLiteral("Virement");
    QString m_notes;
    bool m_estPayee = false;
    QDateTime m_dateEmission;
    QString m_giteID;
};
