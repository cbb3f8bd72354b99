/*
 * Builds the revenue and receipts exports as semicolon-separated UTF-8 text, each with a caption
 * and a suggested file name. exportCSV picks the report from the view held in the figures, and the
 * two text builders append their sections in order to one TexteCSV, with an empty line between
 * sections. Building the text touches no file: enregistrer does the writing, as a separate call
 * that takes the path and the bytes.
 */
#include "reports/revenue/ExportRevenusCSV.h"

#include "model/Reservation.h"
#include "model/Settings.h"
#include "platform/AtomicFile.h"
#include "reports/TextesRapports.h"
#include "reports/revenue/FiguresRevenus.h"
#include "reports/revenue/LignesRevenus.h"
#include "rules/Textes.h"

namespace exportrevenuscsv {
namespace {

const QChar kSeparateur = QLatin1Char(';');
const QChar kFinDeLigne = QLatin1Char('\n');
const QString kTiret = QStringLiteral("—");

// A file built line by line; each line ends with a line feed.
class TexteCSV
{
public:
    // The byte order mark has to be the very first character. It becomes EF BB BF in UTF-8, by
    // which spreadsheet programs recognise the encoding; without it some of them misread the
    // accents.
    TexteCSV() { m_texte.append(QChar(0xFEFF)); }

    TexteCSV& ligne(const QString& texte)
    {
        m_texte.append(texte);
        m_texte.append(kFinDeLigne);
        return *this;
    }
    // Cells already written as they must appear.
    template <class... Cellules> TexteCSV& cellules(const QString& premiere, const Cellules&... suivantes)
    {
        // The first cell is apart so that the fold can put a separator before each later one: a, b
        // and c give "a;b;c", with none at the end.
        m_texte.append(premiere);
        ((m_texte.append(kSeparateur), m_texte.append(suivantes)), ...);
        m_texte.append(kFinDeLigne);
        return *this;
    }
    QByteArray utf8() const { return m_texte.toUtf8(); }

private:
    QString m_texte;
};

QString texte(const QString& valeur)
{
    // cellules() joins its arguments without escaping them, so text that may hold a separator has
    // to come through here first.
    return textes::celluleCSV(valeur);
}

QString nombre(qsizetype n)
{
    return QString::number(n);
}

QString date(const QDateTime& d)
{
    return d.isValid() ? lignesrevenus::dateCourteRevenus(d) : kTiret;
}

QString hebergement(const SejourRevenu& s)
{
    // A stay may have no accommodation; its cell then holds the dash, so the columns after it keep
    // their place.
    return texte(s.gite ? s.gite->nomAffiche() : kTiret);
}

QString enTeteMontant(const QString& debut, const FiguresRevenus& f)
{
    // The caller's text must end with the open parenthesis that is closed here:
    // "Mois;Versements;Total (" with the symbol € ends in "Total (€)".
    return debut + f.symboleDevise + QLatin1Char(')');
}

QString prefixeAnnee(const QString& prefixe, const FiguresRevenus& f)
{
    return prefixe + QLatin1Char('_') + (f.annee ? QString::number(*f.annee) : QStringLiteral("Toutes_Annees"));
}

} // namespace

QString textePeriode(const FiguresRevenus& f)
{
    // Gives "2025", or "2025 (EUR)" when the figures cover several currencies and EUR is the
    // active one, since the amounts exported are then those of one currency.
    QString periode = f.annee ? QString::number(*f.annee) : QStringLiteral("Toutes_les_annees");
    if (f.plusieursDevises())
        periode += QStringLiteral(" (") + f.deviseActive + QLatin1Char(')');
    return periode;
}

QByteArray texteRevenus(const FiguresRevenus& f)
{
    const QString periode = textePeriode(f);
    TexteCSV csv;
    csv.ligne(QStringLiteral("Revenus mensuels - ") + periode);
    csv.ligne(enTeteMontant(QStringLiteral("Mois;Réservations;Total ("), f));
    for (const MoisRevenus& m : f.revenusParMois)
        csv.cellules(texte(m.label), nombre(m.count), textes::montantCSV(m.net));
    // Stays without dates belong to no month, so they get a row of their own, left out when there
    // are none.
    if (!f.reservationsSansDates.isEmpty())
        csv.cellules(QStringLiteral("À reprogrammer"), nombre(f.reservationsSansDates.size()),
                     textes::montantCSV(f.totalSansDates));
    // Both totals are read from the figures, not added up from the rows above, so adding or
    // removing a row here does not change them.
    csv.cellules(QStringLiteral("TOTAL"), nombre(f.nombreTotalPeriode), textes::montantCSV(f.totalPeriode));
    csv.ligne(QString());

    csv.ligne(QStringLiteral("Détail des réservations - ") + periode);
    csv.ligne(enTeteMontant(QStringLiteral("Voyageur;Hébergement;Arrivée;Départ;Date règlement;Source;Total ("), f));
    // The seven cells follow the order of the seven heads above; a column added to one must be
    // added to the other at the same place. The stay and its reservation are dereferenced
    // untested, so neither may be null.
    for (const SejourRevenu* s : f.detailReservations) {
        const Reservation& r = *s->reservation;
        csv.cellules(texte(r.guestName()), hebergement(*s), date(s->arrivee), date(r.endDate()),
                     date(r.dateReglement()), texte(s->source), textes::montantCSV(s->net));
    }
    csv.ligne(QString());

    csv.ligne(QStringLiteral("Revenus par source - ") + periode);
    csv.ligne(enTeteMontant(QStringLiteral("Source;Réservations;Total ("), f));
    for (const SourceRevenus& s : f.revenusParSource)
        csv.cellules(texte(s.source), nombre(s.count), textes::montantCSV(s.net));
    return csv.utf8();
}

QByteArray texteEncaissements(const FiguresRevenus& f)
{
    TexteCSV csv;
    csv.ligne(QStringLiteral("Encaissements (hors taxe de séjour) - ") + textePeriode(f));
    csv.ligne(enTeteMontant(QStringLiteral("Mois;Versements;Total ("), f));
    for (const MoisEncaissements& m : f.encaissementsParMois)
        csv.cellules(texte(m.mois), nombre(m.nombre), textes::montantCSV(m.total));
    // The count is that of the payments, hence the number of rows in the detail section below.
    csv.cellules(QStringLiteral("TOTAL"), nombre(f.encaissementsAnnee.size()),
                 textes::montantCSV(f.totalEncaissementsAnnee));
    csv.ligne(QString());

    csv.ligne(enTeteMontant(QStringLiteral("Date;Voyageur;Hébergement;Type;Source;Montant ("), f));
    // One row per payment, not per stay: a guest whose deposit and balance are both in the list
    // appears twice.
    for (const Encaissement* e : f.encaissementsAnnee) {
        const SejourRevenu& s = *e->sejour;
        csv.cellules(date(e->date), texte(s.reservation->guestName()), hebergement(s), e->type, texte(s.source),
                     textes::montantCSV(e->montant));
    }
    return csv.utf8();
}

QString nomFichier(const QString& prefixe, const FiguresRevenus& f, const QString& extension)
{
    // Gives "Revenus_2025.csv", or "Revenus_2025_EUR.csv" with several currencies, so that exports
    // of two currencies do not suggest the same name.
    QString nom = prefixeAnnee(prefixe, f);
    if (f.plusieursDevises())
        nom += QLatin1Char('_') + f.deviseActive;
    return nom + QLatin1Char('.') + extension;
}

ExportCSV exporterEncaissementsCSV(const FiguresRevenus& f)
{
    return {QStringLiteral("Exporter les encaissements"),
            nomFichier(QStringLiteral("Encaissements"), f, QStringLiteral("csv")), texteEncaissements(f)};
}

ExportCSV exportCSV(const FiguresRevenus& f)
{
    // The receipts view has its own report; any other view gets the revenue one.
    if (f.vue == VueRevenus::encaissements)
        return exporterEncaissementsCSV(f);
    return {QStringLiteral("Exporter les revenus"), nomFichier(QStringLiteral("Revenus"), f, QStringLiteral("csv")),
            texteRevenus(f)};
}

std::optional<QString> enregistrer(const QString& chemin, const QByteArray& texte)
{
    QString erreur;
    // An empty optional means the file was written, and a value is the message of the failure, so
    // a caller that tests the result as true is testing for an error.
    if (writeFileAtomically(chemin, texte, &erreur))
        return std::nullopt;
    return textesrapports::kFichierNonEnregistre + erreur;
}

} // namespace exportrevenuscsv
