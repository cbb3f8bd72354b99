/*
 * Turns a draft into an argument list and an environment, then starts xdg-email with them,
 * detached. ouvrir() is the way in: it uses the launcher kept by lanceur() when one is installed
 * and lancerXdgEmail() otherwise. The recipient passes through adresseSimple(), whose two checks
 * cover what stands on each side of the "@"; an address that fails them is left out and the draft
 * still opens. The installed launcher is the one piece of state, shared by the whole process and
 * held without a lock.
 */
#include "stays/BrouillonMail.h"

#include <QProcess>

#include <utility>

namespace brouillonmail {

namespace {

bool estAsciiAlnum(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9');
}

// A letter or digit of any script (accented letters included).
bool estLettreOuChiffre(QChar c)
{
    // Works on one UTF-16 unit, so a letter stored as a surrogate pair is refused.
    return estAsciiAlnum(c) || (c.unicode() > 127 && c.isLetterOrNumber());
}

bool partieLocaleValide(const QString& locale)
{
    // A hyphen is accepted inside but not in front: the address ends up as a bare argument, and
    // one starting with "-" would be read as an option.
    static const QString autorises = QStringLiteral("!#$%&'*+=?^_`{|}~.-");
    if (locale.isEmpty() || locale.startsWith(QLatin1Char('.')) || locale.startsWith(QLatin1Char('-')) ||
        locale.endsWith(QLatin1Char('.')) || locale.contains(QStringLiteral("..")))
        return false;
    for (const QChar c : locale) {
        if (!estLettreOuChiffre(c) && !autorises.contains(c))
            return false;
    }
    return true;
}

bool domaineValide(const QString& domaine)
{
    if (domaine.isEmpty())
        return false;
    // split() keeps empty parts, so "a..b", ".fr" and "fr." each yield an empty label and are
    // refused; a single label such as "localhost" passes.
    for (const QString& etiquette : domaine.split(QLatin1Char('.'))) {
        if (etiquette.isEmpty() || etiquette.startsWith(QLatin1Char('-')) || etiquette.endsWith(QLatin1Char('-')))
            return false;
        for (const QChar c : etiquette) {
            if (!estLettreOuChiffre(c) && c != QLatin1Char('-'))
                return false;
        }
    }
    return true;
}

bool estUtf8(const QString& valeur)
{
    const QString v = valeur.toLower();
    return v.contains(QStringLiteral("utf-8")) || v.contains(QStringLiteral("utf8"));
}

bool lancerXdgEmail(const Brouillon& brouillon)
{
    QProcess processus;
    processus.setProgram(QStringLiteral("xdg-email"));
    processus.setArguments(argumentsXdgEmail(brouillon));
    processus.setProcessEnvironment(environnementXdgEmail(QProcessEnvironment::systemEnvironment()));
    processus.setStandardInputFile(QProcess::nullDevice());
    processus.setStandardOutputFile(QProcess::nullDevice());
    processus.setStandardErrorFile(QProcess::nullDevice());
    // True means that the program was started, not that a mail window opened.
    return processus.startDetached();
}

Lanceur& lanceur()
{
    static Lanceur instance;
    return instance;
}

} // namespace

std::optional<QString> adresseSimple(const QString& texte)
{
    const QString adresse = texte.trimmed();
    const qsizetype arobase = adresse.indexOf(QLatin1Char('@'));
    if (arobase < 0 || adresse.indexOf(QLatin1Char('@'), arobase + 1) >= 0)
        return std::nullopt;
    if (!partieLocaleValide(adresse.left(arobase)) || !domaineValide(adresse.mid(arobase + 1)))
        return std::nullopt;
    return adresse;
}

QStringList argumentsXdgEmail(const Brouillon& brouillon)
{
    QStringList arguments;
    if (!brouillon.sujet.isEmpty())
        arguments << QStringLiteral("--subject") << brouillon.sujet;
    if (!brouillon.corps.isEmpty())
        arguments << QStringLiteral("--body") << brouillon.corps;
    for (const QString& fichier : brouillon.piecesJointes)
        arguments << QStringLiteral("--attach") << fichier;
    if (const std::optional<QString> adresse = adresseSimple(brouillon.destinataire))
        arguments << *adresse;
    return arguments;
}

QProcessEnvironment environnementXdgEmail(const QProcessEnvironment& base)
{
    QProcessEnvironment env = base;
    // The character type comes from the first of these that is set.
    QString effectif;
    // An empty variable counts as unset. With LC_ALL empty, LC_CTYPE "fr_FR.ISO-8859-1" and LANG
    // "fr_FR.UTF-8", LC_CTYPE decides, so it and LANG become C.UTF-8.
    for (const QString& cle : {QStringLiteral("LC_ALL"), QStringLiteral("LC_CTYPE"), QStringLiteral("LANG")}) {
        const QString valeur = env.value(cle);
        if (!valeur.isEmpty()) {
            effectif = valeur;
            break;
        }
    }
    if (!estUtf8(effectif)) {
        for (const QString& cle : {QStringLiteral("LC_ALL"), QStringLiteral("LC_CTYPE")}) {
            // Only those already holding a value are replaced, as they would override LANG; when
            // both are unset, LANG alone is enough.
            if (env.contains(cle) && !env.value(cle).isEmpty())
                env.insert(cle, QStringLiteral("C.UTF-8"));
        }
        env.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
    }
    return env;
}

bool ouvrir(const Brouillon& brouillon)
{
    // A copy: the launcher may install another one while it runs.
    const Lanceur l = lanceur();
    return l ? l(brouillon) : lancerXdgEmail(brouillon);
}

void definirLanceur(Lanceur l)
{
    lanceur() = std::move(l);
}

} // namespace brouillonmail
