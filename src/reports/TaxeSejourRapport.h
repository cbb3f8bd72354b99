#pragma once

#include "reports/TaxeSejourLignes.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>
#include <span>
#include <vector>

class Reservation;
class Settings;

// The model of the tourist-tax page: the lines of the stays of the
// accommodation shown (or of all), built in one pass at each change of the
// stays, the accommodations or the filter, and kept currency by currency,
// since amounts of two currencies are never added together. Choosing a year
// or a currency only takes a slice of them: the slices stay valid while the
// report they come from lives.
namespace taxesejourrapport {

class RapportTaxeSejour
{
public:
    // reservations: every stay, in fetch order (by startDate); gites: every
    // accommodation, by sortOrder; selectedID: the giteID shown, or "__all__".
    RapportTaxeSejour(const QList<Reservation*>& reservations, const QList<Settings*>& gites,
                      const QString& selectedID);

    // The same report after a save that changed these stays and nothing else
    // it reads (no stay came or went, no accommodation changed, the same user
    // defaults): their lines are built again and put back in their place, the
    // other lines are kept. The result is the report a full pass would give.
    RapportTaxeSejour apresModifications(const QSet<Reservation*>& modifiees) const;

    // The currencies of the lines, EUR, CHF, CAD, then the others by code.
    const QStringList& devises() const { return m_devises; }
    bool plusieursDevises() const { return m_devises.size() >= 2; }
    // The currency picked when it is still offered, else the first, else EUR.
    QString deviseActive(const std::optional<QString>& deviseChoisie) const;

    // The lines of a currency, every year, in the order of lignesTaxeSejour.
    std::span<const taxesejourlignes::LigneTaxeSéjour> lignesDeLaDevise(const QString& devise) const;
    // Those of one year, or all of them.
    std::span<const taxesejourlignes::LigneTaxeSéjour> lignesAffichees(const QString& devise,
                                                                       std::optional<int> annee) const;
    // The years of the currency's lines and the current year, the most recent first.
    QList<int> anneesDisponibles(const QString& devise, int anneeCourante) const;
    // "Taxe sur l'hébergement" when every line of the currency is in Québec
    // (and there is one), else "Taxe de séjour".
    QString nomTaxe(const QString& devise) const;
    // "_" and the code with several currencies, else empty.
    QString suffixeFichier(const QString& devise) const;

    // The first accommodation whose giteID is the stay's (two missing
    // identifiers match), or none.
    const Settings* giteDe(const Reservation& r) const;
    // Its display name, "—" without one: the accommodation column of the
    // detail and of the CSV.
    QString nomHebergementDe(const Reservation& r) const;

    // The annual export: "Taxe de séjour - 2025", "… - toutes années", with
    // " (CHF)" when several currencies are offered; the file
    // "Taxe_sejour_2025.csv", "Taxe_sejour_Toutes_Annees.csv", with "_CHF"
    // before ".csv" then.
    QString titreExport(const QString& devise, std::optional<int> annee) const;
    QString nomFichierExport(const QString& devise, std::optional<int> annee) const;

private:
    struct Devise
    {
        QString code;
        QList<taxesejourlignes::LigneTaxeSéjour> lignes;
        bool seulementQuebec = true;
    };
    RapportTaxeSejour() = default;
    const Devise* devise(const QString& code) const;
    // Whether the stays of the filter include this one.
    bool retenue(const Reservation& r) const;
    // Files lines ordered as lignesTaxeSejour orders them by currency.
    void repartir(QList<taxesejourlignes::LigneTaxeSéjour>&& lignes);
    // The currencies in their order, with their list of codes.
    void ordonnerDevises();

    QHash<QString, const Settings*> m_gites; // first accommodation of each giteID
    const Settings* m_giteSansIdentifiant = nullptr;
    QString m_selectedID;
    std::vector<Devise> m_parDevise; // in the order of devises()
    QStringList m_devises;
};

// One row of the months table: a month, a quarter (after its third month,
// when a year is shown) or the total.
struct RangeeTaxe
{
    enum class Genre
    {
        mois,
        trimestre,
        total
    };
    Genre genre = Genre::mois;
    int cleMois = 0;   // month rows
    int rangMois = -1; // month rows: position among the months shown (for the alternating tint)
    int trimestre = 0; // quarter rows, 1 to 4
    QString libellé;   // as the table shows it: the month alone when a year is shown
    taxesejourlignes::SommesTaxe sommes;
};

// What the report shows of lines of one currency, for one year or all years:
// the months table with its quarter rows and total, the summary figures, and
// each month's lines for its detail. The lines are grouped by month once.
class TableauTaxeSejour
{
public:
    // lignes: a slice of RapportTaxeSejour (ordered by month); annee: the
    // year they all fall in, or none for all years.
    TableauTaxeSejour(std::span<const taxesejourlignes::LigneTaxeSéjour> lignes, std::optional<int> annee);

    std::span<const taxesejourlignes::LigneTaxeSéjour> lignes() const { return m_lignes; }
    std::optional<int> annee() const { return m_annee; }

    // The twelve months of the year, else the months that have lines.
    const QList<int>& moisAffiches() const { return m_moisAffiches; }
    // Month rows, with a quarter row after March, June, September and
    // December when a year is shown; the total apart.
    const QList<RangeeTaxe>& rangees() const { return m_rangees; }
    const RangeeTaxe& total() const { return m_total; }

    // Different stays among the lines not collected by a platform.
    int sejoursDistincts() const { return m_sejoursDistincts; }
    // One line has rooms: both tables get their rooms columns.
    bool chambresAffichees() const { return m_chambres; }

    // The lines of a month key, platform lines included, in their order.
    std::span<const taxesejourlignes::LigneTaxeSéjour> lignesDuMois(int cleMois) const;
    // The month whose detail is shown: the one clicked when it is shown, else
    // today's when it has lines, else the latest month with lines, else the
    // first month; none without any month.
    std::optional<int> moisDetaille(std::optional<int> moisChoisi, const QDate& aujourdhui) const;

private:
    struct Plage
    {
        qsizetype debut = 0;
        qsizetype fin = 0;
    };

    std::span<const taxesejourlignes::LigneTaxeSéjour> m_lignes;
    std::optional<int> m_annee;
    QList<int> m_moisAffiches;
    QList<RangeeTaxe> m_rangees;
    RangeeTaxe m_total;
    QHash<int, Plage> m_plages; // the months that have lines
    int m_sejoursDistincts = 0;
    bool m_chambres = false;
};

// The export of one month: "Taxe de séjour - Mars 2025" and
// "Taxe_sejour_2025-03" with the suffix and ".csv".
QString titreExportMois(const QString& nomTaxe, int cleMois);
QString nomFichierMois(int cleMois, const QString& suffixeFichier);

} // namespace taxesejourrapport
