#pragma once

#include "platform/ReadTracker.h"
#include "reports/TaxeSejourRapport.h"

#include <QDate>
#include <QObject>

#include <memory>
#include <optional>
#include <tuple>

class GiteSelection;
class ObjectContext;
class Reservation;
class Settings;
struct SaveNotification;

// The state of the tourist-tax page, without widgets: the stays and
// accommodations it fetches, the year and currency the owner chose
// (they start again with each page), and every value the page and its report
// show, derived from them. The model is built again after each save that
// touches what the report reads, and at each change of the filter.
class PageTaxeSejour : public QObject
{
    Q_OBJECT
public:
    // anneeCourante: the year selected at start and always offered as a tab.
    PageTaxeSejour(ObjectContext& context, GiteSelection& giteSelection, int anneeCourante, QObject* parent = nullptr);

    const taxesejourrapport::RapportTaxeSejour& rapport() const { return *m_rapport; }
    const taxesejourrapport::TableauTaxeSejour& tableau() const { return *m_tableau; }

    std::optional<int> anneeChoisie() const { return m_annee; }
    void choisirAnnee(std::optional<int> annee);
    std::optional<QString> deviseChoisie() const { return m_deviseChoisie; }
    void choisirDevise(const QString& code);

    QStringList devises() const { return m_rapport->devises(); }
    // The picker "Monnaie :" shows with two currencies or more.
    bool afficherDevises() const { return m_rapport->plusieursDevises(); }
    QString deviseActive() const;
    QString symboleDevise() const;
    QList<int> anneesDisponibles() const;
    QString nomTaxe() const;
    // The header's accommodation: the one the filter chose, else all.
    QString libelleHebergement() const;
    // The detail names the accommodation of each stay.
    bool afficherHebergement() const;
    QString suffixeFichier() const;
    // The money text of an amount in the active currency, two decimals.
    QString montant(double valeur) const;
    QString nomHebergementDe(const Reservation& r) const { return m_rapport->nomHebergementDe(r); }

    // The annual export ("Exporter CSV").
    QString titreExport() const;
    QString nomFichierExport() const;
    QString texteExport() const;

    int anneeCourante() const { return m_anneeCourante; }

    // While the page is hidden a save or a change of selection only marks
    // the report as behind; reprendre() brings it up to date from what the
    // page kept.
    void suspendre() { m_suspendue = true; }
    void reprendre();
    // As reprendre(), then the year and currency a page made now starts
    // with (anneeCourante: the year selected then).
    void recommencer(int anneeCourante);

Q_SIGNALS:
    // Anything shown may have changed.
    void changed();

private:
    // After a save (given while it is announced), or anew.
    void recharger(const SaveNotification* save = nullptr);
    void recalculerTableau();

    ObjectContext& m_context;
    GiteSelection& m_giteSelection;
    int m_anneeCourante;
    std::optional<int> m_annee;
    std::optional<QString> m_deviseChoisie;
    QList<Settings*> m_gites;
    // The filter and the user defaults the report was read with.
    using CleRapport = std::tuple<bool, QString, quint64>;
    CleRapport m_cleRapport;
    ReadSet m_lectures;
    // Shared with the pages opened before and after over the same records,
    // the same filter and the same user defaults: opening the page again
    // builds nothing.
    std::shared_ptr<const taxesejourrapport::RapportTaxeSejour> m_rapport;
    std::shared_ptr<const taxesejourrapport::TableauTaxeSejour> m_tableau;
    bool m_suspendue = false;
    bool m_enRetard = false;
};
