/*
 * Turns free text into parts of file names and places a name inside a folder. The slug and the
 * guest name both lose their diacritics by decomposing the text, dropping non-spacing marks and
 * recomposing what remains. Neither limits its length: nomFichierBorne does that, in UTF-8 bytes.
 * sansSeparateurs replaces exactly the characters that cheminDansDossier refuses, because both
 * rely on the same test.
 */
#include "rules/NomFichier.h"

#include "rules/Graphemes.h"

#include "model/Settings.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <algorithm>

namespace nomfichier {
namespace {

bool separateurOuControle(QChar c)
{
    return c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control;
}

// A character accepted here extends the current piece of the slug, any other ends it. Numbers
// other than decimal digits, such as "½", therefore separate.
bool gardeDansLeSlug(char32_t c)
{
    switch (QChar::category(c)) {
    case QChar::Letter_Uppercase:
    case QChar::Letter_Lowercase:
    case QChar::Letter_Titlecase:
    case QChar::Letter_Modifier:
    case QChar::Letter_Other:
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
    case QChar::Number_DecimalDigit:
        return true;
    default:
        return false;
    }
}

} // namespace

QString slugNomFichier(const QString& texte)
{
    const QString nom = texte.trimmed();
    if (nom.isEmpty())
        return QString();
    // Decomposed, an accented letter is its base letter followed by
    // non-spacing marks: dropping those removes the diacritics.
    const QList<uint> points = nom.normalized(QString::NormalizationForm_D).toUcs4();
    QStringList morceaux;
    QString morceau;
    // "L'Été, 2026" yields the pieces L, Ete and 2026, joined as "L-Ete-2026". An empty piece is
    // never stored, so a run of separators gives one dash and none appears at either end.
    for (const uint point : points) {
        const auto c = char32_t(point);
        if (QChar::category(c) == QChar::Mark_NonSpacing)
            continue;
        if (gardeDansLeSlug(c)) {
            morceau += QString::fromUcs4(&c, 1);
        } else if (!morceau.isEmpty()) {
            morceaux.append(morceau);
            morceau.clear();
        }
    }
    if (!morceau.isEmpty())
        morceaux.append(morceau);
    // Recomposed, so that a letter that keeps a mark is written as usual.
    return morceaux.join(QLatin1Char('-')).normalized(QString::NormalizationForm_C);
}

QString prefixeFichierGite(const Settings* gite)
{
    const QString slug = slugNomFichier(gite ? gite->giteName() : QString());
    return slug.isEmpty() ? QString() : slug + QLatin1Char('_');
}

QString nomFichierVoyageur(const QString& texte)
{
    QString resultat;
    for (const uint point : texte.normalized(QString::NormalizationForm_D).toUcs4()) {
        const auto c = char32_t(point);
        // The category is needed beside isLetterOrNumber, which also accepts letter-like and other
        // numbers: "Ⅳ" and "½" must become "_".
        const QChar::Category categorie = QChar::category(c);
        if (categorie == QChar::Mark_NonSpacing)
            continue;
        // One "_" per character, also for one outside the 16-bit range.
        if (QChar::isLetterOrNumber(c) && categorie != QChar::Number_Letter && categorie != QChar::Number_Other)
            resultat += QString::fromUcs4(&c, 1);
        else
            resultat += QLatin1Char('_');
    }
    return resultat.normalized(QString::NormalizationForm_C);
}

QString nomFichierBorne(const QString& prefixe, const QString& partie, const QString& suffixe)
{
    // A 10-byte prefix and a 4-byte suffix leave 241 bytes for partie. The result is negative when
    // those two alone exceed the maximum; it is then raised to 0 and partie is left out.
    const qsizetype reste = kOctetsNomFichierMaximum - graphemes::octetsUtf8(prefixe) - graphemes::octetsUtf8(suffixe);
    // Cut between graphemes: never inside a letter and its accent, nor a
    // surrogate pair.
    return prefixe + graphemes::tronquerOctetsUtf8(partie, std::max<qsizetype>(reste, 0)) + suffixe;
}

QString sansSeparateurs(const QString& texte)
{
    QString resultat = texte;
    for (QChar& c : resultat) {
        if (separateurOuControle(c))
            c = QLatin1Char('-');
    }
    return resultat;
}

std::optional<QString> cheminDansDossier(const QString& dossier, const QString& nom)
{
    // Both dotted names pass the character test below, yet they mean the folder itself and its
    // parent.
    if (nom.isEmpty() || nom == QLatin1String(".") || nom == QLatin1String(".."))
        return std::nullopt;
    if (std::any_of(nom.cbegin(), nom.cend(), separateurOuControle))
        return std::nullopt;
    // An absolute, cleaned root makes the comparison below work on two paths written the same way,
    // even if dossier is relative or ends with a slash.
    const QString racine = QDir::cleanPath(QDir(dossier).absolutePath());
    const QString chemin = QDir::cleanPath(racine + QLatin1Char('/') + nom);
    // The parent must be the folder itself, so a path in a subfolder is refused too.
    if (QFileInfo(chemin).absolutePath() != racine)
        return std::nullopt;
    return chemin;
}

} // namespace nomfichier
