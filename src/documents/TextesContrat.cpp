/*
 * These functions produce the words a contract prints. The tenant name, the cancellation terms and
 * the general conditions each go from the stay's own data to a fallback, so frozen text wins over
 * the text in force. The place of signature is worked out by string rules alone: villeSignature
 * drops parts naming Québec's province or the country, cleans the rest, hands them to
 * villeDepuisAdresse and cleans the answer. No state is kept between calls except regular
 * expressions and word lists built once.
 */
#include "documents/TextesContrat.h"

#include "documents/ConditionsContrat.h"
#include "model/Reservation.h"
#include "model/Settings.h"
#include "platform/Espaces.h"
#include "rules/Nuits.h"
#include "rules/RegleSejour.h"

#include <QRegularExpression>

#include <algorithm>
#include <climits>

namespace textescontrat {

QString nomLocataire(const Reservation& sejour)
{
    return reglesejour::nomAffichageClient(sejour, QStringLiteral("—"));
}

int nombreNuitsContrat(const Reservation& sejour)
{
    const qint64 jours = nuits::joursEcoules(sejour.startDate(), sejour.endDate());
    // Clamped before narrowing, so a span beyond the range of int stops at its limit instead of
    // wrapping to a false number of nights.
    return int(std::clamp<qint64>(jours, INT_MIN, INT_MAX));
}

QString annulationContrat(const Reservation& sejour, const Settings* gite)
{
    const QString figee = sejour.contractCancellationPolicy().trimmed();
    return figee.isEmpty() ? conditionscontrat::annulationParDefaut(gite) : figee;
}

QStringList conditionsContrat(const Reservation& sejour, const Settings* gite)
{
    // Trimmed before the test: a stay frozen with blank conditions prints
    // the ones in force.
    const QString figees = sejour.contractTerms().trimmed();
    if (!figees.isEmpty())
        return conditionscontrat::lignesConditions(figees);
    // gite is dereferenced on the strength of this test, which therefore has to be false for a
    // null gite.
    if (conditionscontrat::conditionsHebergementRenseignees(gite))
        return conditionscontrat::lignesConditions(gite->termsAndConditions());
    return conditionscontrat::lignesConditions(conditionscontrat::conditionsParDefaut());
}

namespace {

// Unicode properties: \b, \d and \s see accented letters, other digits and
// other spaces as a reader of the address does.
QRegularExpression motif(const QString& texte)
{
    return QRegularExpression(texte, QRegularExpression::UseUnicodePropertiesOption);
}

QString sansVirgulesNiEspacesAuxBords(const QString& texte)
{
    const auto bord = [](QChar c) { return c == QLatin1Char(',') || c == QLatin1Char(' '); };
    qsizetype debut = 0;
    qsizetype fin = texte.size();
    while (debut < fin && bord(texte[debut]))
        ++debut;
    // The bound on debut ends the loop on text made only of commas and spaces: for ", ," both
    // indexes are 3 and the result is empty.
    while (fin > debut && bord(texte[fin - 1]))
        --fin;
    return texte.mid(debut, fin - debut);
}

// Empty parts are kept, as in "a,,b"; both callers discard them themselves.
QStringList partiesSansEspaces(const QString& adresse, bool aussiSautsDeLigne)
{
    QStringList parties;
    for (const QString& partie : adresse.split(QLatin1Char(',')))
        parties.append(aussiSautsDeLigne ? partie.trimmed() : espaces::sansEspacesAuxBords(partie));
    return parties;
}

const QString kLaCommune = QStringLiteral("la commune");

} // namespace

QString nettoyerAdresseQuebec(const QString& adresse)
{
    // The order counts: the last two patterns are anchored to the end, and trimming after each
    // removal brings the next word there. "Laval QC H7A 1B2" becomes "Laval QC", then "Laval". The
    // ^ branch lets a part that is just "QC" vanish entirely.
    static const QRegularExpression remplacements[] = {
        motif(QStringLiteral("\\b[A-Za-z]\\d[A-Za-z]\\s?\\d[A-Za-z]\\d\\b")),
        motif(QStringLiteral("\\((Québec|Quebec|QC)\\)")),
        motif(QStringLiteral("(^|,?\\s+)(QC|Qc)\\.?$")),
        motif(QStringLiteral(",?\\s+(Canada)$")),
    };
    QString texte = adresse;
    for (const QRegularExpression& r : remplacements)
        texte = sansVirgulesNiEspacesAuxBords(texte.replace(r, QString()));
    return texte;
}

QString villeDepuisAdresse(const QString& adresse)
{
    // The \s* also crosses line breaks, so a town written on the line below its postal code is
    // still found.
    static const QRegularExpression codePostal = motif(QStringLiteral("\\b\\d{5}\\b\\s*(.*)"));
    if (const QRegularExpressionMatch m = codePostal.match(adresse); m.hasMatch()) {
        const QString suite = m.captured(1).trimmed();
        static const QRegularExpression sautDeLigne =
            motif(QStringLiteral("[\\n\\r\\x{0B}\\x{0C}\\x{85}\\x{2028}\\x{2029}]"));
        const QString ville = suite.section(sautDeLigne, 0, 0);
        if (!ville.isEmpty())
            return ville;
    }
    // Reached without a five-digit code or with nothing after it. "Rue Haute, Paris 75001" gives
    // the last part "Paris 75001", then "Paris".
    QStringList parties = partiesSansEspaces(adresse, true);
    parties.removeAll(QString());
    if (parties.isEmpty())
        return kLaCommune;
    const QString derniere = parties.last();
    static const QRegularExpression blancs(QStringLiteral("[ \\t]"));
    QStringList mots;
    for (const QString& mot : derniere.split(blancs, Qt::SkipEmptyParts)) {
        const bool codePostalSeul =
            mot.size() == 5 && std::all_of(mot.begin(), mot.end(), [](QChar c) { return c.isNumber(); });
        if (!codePostalSeul)
            mots.append(mot);
    }
    // A last part made only of five-digit words is returned as it stands rather than empty.
    return mots.isEmpty() ? derniere : mots.join(QLatin1Char(' '));
}

QString villeSignature(const QString& adresse)
{
    static const QStringList provinceOuPays{QStringLiteral("QC"), QStringLiteral("Qc"), QStringLiteral("Québec"),
                                            QStringLiteral("Quebec"), QStringLiteral("Canada")};
    QStringList gardees;
    // "12 rue Haute, Montréal, QC H2X 1Y4, Canada" keeps "12 rue Haute" and "Montréal": "Canada"
    // is in the list, and "QC H2X 1Y4" is cleaned down to nothing.
    for (const QString& partie : partiesSansEspaces(adresse, false)) {
        if (provinceOuPays.contains(partie))
            continue;
        const QString nettoyee = nettoyerAdresseQuebec(partie);
        if (!nettoyee.isEmpty())
            gardees.append(nettoyee);
    }
    // The whole address is used again when each part was dropped, so "Québec" alone still gives
    // the town "Québec". "QC" alone also comes through here, is emptied by the second cleaning and
    // becomes "la commune".
    const QString texte = gardees.isEmpty() ? adresse : gardees.join(QStringLiteral(", "));
    const QString ville = nettoyerAdresseQuebec(villeDepuisAdresse(texte));
    return ville.isEmpty() ? kLaCommune : ville;
}

} // namespace textescontrat
