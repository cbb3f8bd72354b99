#pragma once

#include "invoices/FactureSaisonniere.h"
#include "invoices/FactureService.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

#include <optional>

class FactureStore;
class GiteSelection;
class ObjectContext;
class Settings;
class UserDefaults;

// The state of the invoices page, without widgets: the invoices of the active
// accommodation (all of them under "__all__") in the store's own order, newest
// added first, narrowed to one year or to all years, the years offered, the
// header's accommodation, and the accommodation and issuer data of each
// invoice. It follows the invoice store, the selection and the saves of the
// accommodations; a change of year only filters again what it holds.
class PageFactures : public QObject
{
    Q_OBJECT
public:
    PageFactures(FactureStore& store, ObjectContext& context, GiteSelection& giteSelection, UserDefaults& defaults,
                 QObject* parent = nullptr);

    FactureStore& store() const { return m_store; }
    ObjectContext& context() const { return m_context; }

    // None: every year ("Toutes").
    std::optional<int> selectedYear() const { return m_selectedYear; }
    void choisirAnnee(std::optional<int> annee);
    // When the page comes into view: the store is read again, then, with no
    // year chosen, the year of the latest issued invoice (the current year
    // without any). A year already chosen stays.
    void choisirAnneeParDefaut();

    // While the page is hidden a change of the store, of the selection or of
    // the accommodations only marks the rows as behind; reprendre() reads
    // them again.
    void suspendre() { m_suspendue = true; }
    void reprendre();
    // As reprendre(), then the year a page coming into view now starts with
    // (choisirAnneeParDefaut with no year chosen).
    void recommencer();

    // The years of every invoice of the store, whatever the accommodation,
    // most recent first.
    const QList<int>& anneesDisponibles() const { return m_annees; }
    // The rows shown, in the store's order.
    qsizetype nombreLignes() const { return m_lignes.size(); }
    const FactureSaisonniere& ligne(qsizetype i) const { return m_factures.at(m_lignes.at(i)); }
    QList<FactureSaisonniere> facturesFiltrees() const;

    QString titreHébergement() const { return m_titre; }
    // The accommodation of the invoice's giteID; null when none has it (an
    // invoice without accommodation, or whose accommodation was deleted):
    // never another accommodation.
    Settings* giteDeFacture(const FactureSaisonniere& facture) const;
    // The issuer data of the invoice from the accommodations as the store
    // holds them now; none when the invoice has no accommodation or its
    // accommodation is gone.
    std::optional<factureservice::InfosBailleur> infosBailleur(const FactureSaisonniere& facture) const;

    enum class Operation
    {
        ajout,
        modification
    };
    // What the invoice form's save hands back: the invoice stored (added
    // first, or put in place of the one with its id), then its year chosen so
    // that it is in the list shown. A refused change says
    // kTitreEnregistrementImpossible with the reason, keeps the year, and
    // returns false.
    bool apresEnregistrement(const FactureSaisonniere& facture, Operation operation);

Q_SIGNALS:
    // The rows, years or title may have changed.
    void changed();

private:
    void relireGites();
    void relireFactures();
    void filtrer();
    // Hidden: marks the rows as behind, and says so.
    bool differer();
    std::optional<int> anneeParDefaut() const;

    FactureStore& m_store;
    ObjectContext& m_context;
    GiteSelection& m_giteSelection;
    UserDefaults& m_defaults;
    std::optional<int> m_selectedYear;
    QList<Settings*> m_gites;
    QHash<QString, Settings*> m_gitesParID;
    QString m_titre;
    // The store's list as last read (shared, not copied) and the year of each.
    QList<FactureSaisonniere> m_factures;
    QList<int> m_anneesFactures;
    QList<int> m_annees;
    std::optional<int> m_anneePlusRecente;
    QList<qsizetype> m_lignes;
    bool m_suspendue = false;
    bool m_enRetard = false;
};

// The calendar year of an instant in the local time zone.
int anneeLocale(const QDateTime& instant);
