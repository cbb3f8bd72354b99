/*
 * Derives a row's symbol, colour, badge and menu texts from the file name and the list of
 * accommodations alone. The functions hold no state, and those about the file's type all go
 * through extension, so they agree on where it starts.
 */
#include "documents/LigneDocument.h"

#include "rules/CollationNoms.h"
#include "rules/DatesFrancaises.h"

namespace lignedocument {

QString extension(const QString& nom)
{
    // In "rapport.final.pdf" the last dot is at 13, so the text from 14 on is "pdf". A leading dot
    // counts too: ".profile" gives "profile"; "Notes." gives an empty text.
    const qsizetype point = nom.lastIndexOf(QLatin1Char('.'));
    return point < 0 ? QString() : nom.mid(point + 1);
}

QString icôneFichier(const QString& nom)
{
    const QString e = extension(nom).toLower();
    if (e == u"pdf")
        return QStringLiteral("doc.richtext");
    if (e == u"docx" || e == u"doc")
        return QStringLiteral("doc.text");
    if (e == u"pages")
        return QStringLiteral("doc.text.fill");
    if (e == u"jpg" || e == u"jpeg" || e == u"png")
        return QStringLiteral("photo");
    return QStringLiteral("doc");
}

Rgb couleurFichier(const QString& nom)
{
    // The tests are separate from those of icôneFichier, so a new type has to be added in both.
    const QString e = extension(nom).toLower();
    if (e == u"pdf")
        return Palette::systeme(CouleurSysteme::rouge);
    if (e == u"docx")
        return Palette::systeme(CouleurSysteme::bleu);
    if (e == u"pages")
        return Rgb{1.0, 0.6, 0.1};
    if (e == u"jpg" || e == u"jpeg" || e == u"png")
        return Palette::systeme(CouleurSysteme::violet);
    return Palette::systeme(CouleurSysteme::gris);
}

QString badge(const QString& nom)
{
    return extension(nom).toUpper();
}

QString texteDate(const QDateTime& date)
{
    return datesfrancaises::dateHeureMoyenne(date);
}

QList<attributions::GiteDocument> hébergementsAttribuables(const QList<attributions::GiteDocument>& gites)
{
    QList<attributions::GiteDocument> resultat;
    for (const attributions::GiteDocument& gite : gites) {
        // nomHébergementActuel finds an accommodation by its identifier, so one without it
        // couldn't be shown as the current choice.
        if (gite.aIdentifiant())
            resultat.append(gite);
    }
    // Sorts the new list; the caller's keeps its order.
    collationnoms::trierNumerique(resultat, [](const attributions::GiteDocument& g) { return g.giteName; });
    return resultat;
}

std::optional<QString> nomHébergementActuel(const QList<attributions::GiteDocument>& gites,
                                            const std::optional<QString>& giteIDActuel)
{
    if (!giteIDActuel)
        return std::nullopt;
    for (const attributions::GiteDocument& gite : gites) {
        if (gite.giteID == *giteIDActuel) {
            // The search ends at the first match even when it is nameless. Only a null name counts
            // as none: an empty but non-null one is returned as it is.
            if (gite.giteName.isNull())
                return std::nullopt;
            return gite.giteName;
        }
    }
    return std::nullopt;
}

QString libelleMenu(const QList<attributions::GiteDocument>& gites, const std::optional<QString>& giteIDActuel)
{
    // Covers a file without an accommodation as well as an identifier that no longer matches one
    // in the list.
    return nomHébergementActuel(gites, giteIDActuel).value_or(QStringLiteral("Attribuer"));
}

QString nomDansMenu(const attributions::GiteDocument& gite)
{
    // Keeps a nameless entry readable in the menu, though the label for the same accommodation
    // falls back to "Attribuer".
    return gite.giteName.isNull() ? QStringLiteral("Hébergement") : gite.giteName;
}

} // namespace lignedocument
