/*
 * Turns a draft into an xdg-email call and deals with the case where the desktop has no mail
 * application. ouvrir() goes through the installed launcher, or else starts xdg-email with the
 * mailto text and a UTF-8 environment built here. The true it returns on that default path means
 * only that the process started; its exit code arrives later, through the event loop. Code 3 then
 * leads to the draft's own callback or to signalerSansMessagerie(), which asks for the owner's
 * copy of the attachment, reveals it and shows the alert. The recipient passes through
 * adresseSimple() both for the mailto text and for the alert, so neither shows an address that it
 * refused.
 */
#include "platform/MailDraft.h"

#include "platform/Alerts.h"
#include "platform/AtomicFile.h"
#include "platform/DesktopFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

#include <utility>

namespace maildraft {
namespace {

constexpr qsizetype kLongueurMaximumAdresse = 254;
constexpr qsizetype kLongueurMaximumLocale = 64;
constexpr qsizetype kLongueurMaximumLabel = 63;

// Goes by Unicode category, so accented and non-Latin letters pass, while a combining accent
// standing alone does not.
bool lettreOuChiffre(char32_t c)
{
    return QChar::isLetterOrNumber(c);
}

// The glob and quoting characters that xdg-email's own scripts (the
// Thunderbird path decodes the recipient and expands it unquoted) would
// misread are left out, with "%" whose meaning would change once decoded.
bool caractereLocal(char32_t c)
{
    static const QString autorises = QStringLiteral(".!#$&'+-/=^_{|}~");
    // The ASCII test comes first because a QChar holds a single UTF-16 unit and could not be built
    // from every code point.
    return lettreOuChiffre(c) || (c < 0x80 && autorises.contains(QChar(c)));
}

// Works on code points, so that a letter outside the basic plane counts once towards the limit of
// 64.
bool partieLocaleValide(const QList<uint>& points)
{
    if (points.isEmpty() || points.size() > kLongueurMaximumLocale)
        return false;
    // A leading hyphen could make the address read as an option by whatever
    // takes it as an argument.
    if (points.first() == '.' || points.first() == '-' || points.last() == '.')
        return false;
    for (qsizetype i = 0; i < points.size(); ++i) {
        if (!caractereLocal(char32_t(points[i])))
            return false;
        // For "a..b" this stops at the second dot, i = 2, where the point before it is a dot too.
        if (points[i] == '.' && i > 0 && points[i - 1] == '.')
            return false;
    }
    return true;
}

// split() keeps empty pieces, so "exemple..fr" or a final dot yields an empty label, which is
// refused below. A domain of one label, with no dot at all, is accepted.
bool domaineValide(const QString& domaine)
{
    if (domaine.isEmpty())
        return false;
    for (const QString& label : domaine.split(QLatin1Char('.'))) {
        const QList<uint> points = label.toUcs4();
        if (points.isEmpty() || points.size() > kLongueurMaximumLabel)
            return false;
        if (points.first() == '-' || points.last() == '-')
            return false;
        for (const uint p : points) {
            if (!lettreOuChiffre(char32_t(p)) && p != '-')
                return false;
        }
    }
    return true;
}

// xdg-email's code for "no mail application is set up".
constexpr int kCodeSansMessagerie = 3;

// Run as a child, not detached: only then is its exit code seen. The process
// has no parent, so that quitting the application never ends it (nor the
// mail application it may have started).
bool lancerXdgEmail(const Brouillon& brouillon)
{
    auto* process = new QProcess;
    process->setProgram(QStringLiteral("xdg-email"));
    process->setArguments(argumentsXdgEmail(brouillon));
    process->setProcessEnvironment(environnementXdgEmail());
    // Without pipes, whatever xdg-email or a mail application started by it writes is discarded
    // rather than buffered in this process.
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    QObject::connect(process, &QProcess::finished, process,
                     [process, brouillon](int code, QProcess::ExitStatus status) {
                         // Deferred because the process is still emitting the signal that runs
                         // this lambda. The captured draft is a copy, as the caller's may be gone
                         // by then.
                         process->deleteLater();
                         // Any other exit code, or a crash, ends here without a word to the owner.
                         if (status != QProcess::NormalExit || code != kCodeSansMessagerie)
                             return;
                         if (brouillon.sansMessagerie)
                             brouillon.sansMessagerie();
                         else
                             signalerSansMessagerie(brouillon);
                     });
    process->start();
    // Blocks until the program has started or failed to. After a failed start finished() is not
    // emitted, so the object is deleted by hand below.
    if (process->waitForStarted())
        return true;
    delete process;
    return false;
}

// Holds an empty function until definirLanceur() installs one; ouvrir() takes empty as xdg-email.
Lanceur& lanceur()
{
    static Lanceur instance;
    return instance;
}

} // namespace

std::optional<QString> adresseSimple(const QString& texte)
{
    // Composition must come before the checks: "e" followed by a combining accent becomes one
    // letter, whereas the accent alone would be refused.
    const QString adresse = texte.trimmed().normalized(QString::NormalizationForm_C);
    if (adresse.isEmpty() || adresse.size() > kLongueurMaximumAdresse)
        return std::nullopt;
    const qsizetype arobase = adresse.indexOf(QLatin1Char('@'));
    // Covers a missing "@" (-1), a leading one (0) and a second one further on.
    if (arobase <= 0 || adresse.indexOf(QLatin1Char('@'), arobase + 1) >= 0)
        return std::nullopt;
    if (!partieLocaleValide(adresse.left(arobase).toUcs4()) || !domaineValide(adresse.mid(arobase + 1)))
        return std::nullopt;
    return adresse;
}

QString encoder(const QString& texte)
{
    // The encoded form is pure ASCII, so reading it as Latin-1 loses nothing.
    return QString::fromLatin1(QUrl::toPercentEncoding(texte));
}

QString texteMailto(const Brouillon& brouillon)
{
    QString destinataire;
    if (const std::optional<QString> adresse = adresseSimple(brouillon.destinataire)) {
        const qsizetype arobase = adresse->indexOf(QLatin1Char('@'));
        destinataire = encoder(adresse->left(arobase)) + QLatin1Char('@') + encoder(adresse->mid(arobase + 1));
    }
    // Mail text separates its lines with CR LF; a lone CR or LF typed in a
    // note becomes one too.
    QString corps = brouillon.corps;
    // Every break is first reduced to LF, then expanded: "a\r\nb\rc" becomes "a\nb\nc", then
    // "a\r\nb\r\nc". Without this first step, a CR LF would end up as two breaks.
    corps.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    corps.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    corps.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return QStringLiteral("mailto:") + destinataire + QStringLiteral("?subject=") + encoder(brouillon.sujet) +
           QStringLiteral("&body=") + encoder(corps);
}

// Replaces one character by one, so the length is kept: "Facture d'été, 2.pdf" gives "Facture
// d-été- 2.pdf".
QString nomPieceJointe(const QString& nom)
{
    static const QString refuses = QStringLiteral("'\"`,");
    QString propre = nom;
    for (QChar& c : propre) {
        if (refuses.contains(c) || c.category() == QChar::Other_Control)
            c = QLatin1Char('-');
    }
    return propre;
}

// Two files give five arguments, with the mailto text last. The paths are passed as they are;
// names that need it must have gone through nomPieceJointe() before.
QStringList argumentsXdgEmail(const Brouillon& brouillon)
{
    QStringList arguments;
    for (const QString& fichier : brouillon.piecesJointes)
        arguments << QStringLiteral("--attach") << fichier;
    arguments << texteMailto(brouillon);
    return arguments;
}

QProcessEnvironment environnementXdgEmail(const QProcessEnvironment& base)
{
    const auto utf8 = [](const QString& locale) {
        const QString l = locale.toLower();
        return l.contains(QLatin1String("utf-8")) || l.contains(QLatin1String("utf8"));
    };
    QProcessEnvironment env = base;
    // LC_ALL outranks LC_CTYPE, which outranks LANG, so setting LANG alone would not be enough. An
    // empty value counts as unset and is left alone; "fr_FR.ISO-8859-1" is replaced, "fr_FR.utf8"
    // is kept.
    for (const QString& cle : {QStringLiteral("LC_ALL"), QStringLiteral("LC_CTYPE")}) {
        const QString valeur = env.value(cle);
        if (!valeur.isEmpty() && !utf8(valeur))
            env.insert(cle, QStringLiteral("C.UTF-8"));
    }
    // Unlike the two above, an absent or empty LANG is filled in as well.
    if (!utf8(env.value(QStringLiteral("LANG"))))
        env.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
    return env;
}

AlertRequest alerteSansMessagerie(const Brouillon& brouillon, const std::optional<QString>& copieMontree)
{
    AlertRequest alerte;
    alerte.style = AlertRequest::Style::Warning;
    alerte.title = QStringLiteral("Aucune application de messagerie n'est configurée");
    alerte.text = QStringLiteral("Le message n'a pas pu être préparé : choisissez une application de messagerie "
                                 "par défaut dans les réglages de votre bureau.");
    if (const std::optional<QString> adresse = adresseSimple(brouillon.destinataire))
        alerte.text += QStringLiteral("\n\nVous pouvez aussi écrire vous-même à ") + *adresse + QLatin1Char('.');
    // The owner's copy takes precedence; without one, only the first attachment is named.
    if (copieMontree) {
        alerte.text += QStringLiteral("\n\nLa pièce jointe est enregistrée dans « %1 » et montrée dans le "
                                      "gestionnaire de fichiers, pour que vous la joigniez à votre message.")
                           .arg(QDir::toNativeSeparators(*copieMontree));
    } else if (!brouillon.piecesJointes.isEmpty()) {
        alerte.text += QStringLiteral("\n\nLa pièce jointe se trouve dans « %1 », pour que vous la joigniez à "
                                      "votre message.")
                           .arg(QDir::toNativeSeparators(brouillon.piecesJointes.first()));
    }
    alerte.buttons = {{QStringLiteral("OK"), AlertRequest::Role::Default}};
    return alerte;
}

std::function<std::optional<QString>()> copieDans(const QString& dossier, const QString& nom, const QByteArray& octets)
{
    // Captures by value, since the draft may call this long after the caller's strings and bytes
    // are gone. Nothing is written until then.
    return [dossier, nom, octets]() -> std::optional<QString> {
        QDir().mkpath(dossier);
        const QString chemin = QDir(dossier).filePath(nom);
        // An empty name would stand for the folder itself, and a slash would lead into another
        // one. The directory test also refuses "..".
        if (nom.isEmpty() || nom.contains(QLatin1Char('/')) || QFileInfo(chemin).isDir() ||
            !writeFileAtomically(chemin, octets))
            return std::nullopt;
        return chemin;
    };
}

void signalerSansMessagerie(const Brouillon& brouillon)
{
    std::optional<QString> copie;
    // The copy is asked for only when the draft has an attachment. If it fails, the alert falls
    // back to the attachment's own path.
    if (!brouillon.piecesJointes.isEmpty() && brouillon.copieAGarder)
        copie = brouillon.copieAGarder();
    if (copie)
        desktopfiles::revealFile(*copie);
    alerts::presenter().showAlert(alerteSansMessagerie(brouillon, copie));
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

} // namespace maildraft
