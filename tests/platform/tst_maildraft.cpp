/*
 * Drives the maildraft functions from the check of one address up to a started xdg-email process.
 * Links built by texteMailto are mostly read back through QUrl by lire, so a test compares what
 * the receiver decodes, while a few checks pin the exact encoded text. The last two tests go
 * through ouvrir: they write small shell scripts into a temporary folder, point environment
 * variables at them and wait for the file the script leaves behind. Since those variables belong
 * to the whole test process, PATH and the locale are put back before the result of ouvrir is
 * checked.
 */
#include "TestMain.h"

#include "RecordingAlertPresenter.h"
#include "platform/MailDraft.h"

#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <QUrlQuery>

using maildraft::Brouillon;

namespace {

// What a mail application reads back from the link.
struct Lu
{
    QString destinataire;
    QString sujet;
    QString corps;
    // Keys in link order, duplicates kept, so a parameter smuggled in through a text shows up as
    // an extra entry.
    QStringList cles;
};

// Parses the link independently of maildraft. QUrlQuery leaves a bare "+" as it is, so this round
// trip cannot tell "+" from "%2B"; reservedCharactersAreAllEncoded pins that on the raw text.
Lu lire(const QString& mailto)
{
    // In strict mode a malformed link gives an invalid QUrl whose parts are all empty, instead of
    // being quietly repaired, so an encoding mistake makes the comparisons fail.
    const QUrl url(mailto, QUrl::StrictMode);
    Lu lu;
    // A mailto link has no host part: the recipient is the path, up to the "?".
    lu.destinataire = url.path(QUrl::FullyDecoded);
    const QUrlQuery requete(url);
    for (const auto& [cle, valeur] : requete.queryItems(QUrl::FullyDecoded))
        lu.cles.append(cle);
    // For a repeated key this returns the first value only, which is why the tests compare cles as
    // well.
    lu.sujet = requete.queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded);
    lu.corps = requete.queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded);
    return lu;
}

// Leaves piecesJointes empty; tests that need attachments set them afterwards.
Brouillon brouillon(const QString& destinataire, const QString& sujet, const QString& corps)
{
    Brouillon b;
    b.destinataire = destinataire;
    b.sujet = sujet;
    b.corps = corps;
    return b;
}

} // namespace

// The e-mail draft: which addresses pass, how the link is encoded, and what
// xdg-email is really given.
class MailDraftTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void plainAddresses_data();
    void plainAddresses();
    void hostileTextsStayInTheirField_data();
    void hostileTextsStayInTheirField();
    void reservedCharactersAreAllEncoded();
    void lineBreaksBecomeCrLf();
    void attachmentsComeBeforeTheLink();
    void environmentHasAUtf8Locale_data();
    void environmentHasAUtf8Locale();
    void xdgEmailReceivesTheLink();
    void noMailApplicationIsReported_data();
    void noMailApplicationIsReported();
};

void MailDraftTest::plainAddresses_data()
{
    QTest::addColumn<QString>("texte");
    QTest::addColumn<QString>("adresse"); // empty: refused
    QTest::newRow("simple") << "jean.dupont@example.fr"
                            << "jean.dupont@example.fr";
    // Blanks and a line break around the address are trimmed; the same characters inside it, as in
    // the rows "espace intérieur" and "saut de ligne", make it refused.
    QTest::newRow("espaces autour") << "  anna@example.com \n"
                                    << "anna@example.com";
    QTest::newRow("plus et tiret") << "a+b-c@mail.example-x.fr"
                                   << "a+b-c@mail.example-x.fr";
    QTest::newRow("apostrophe") << "o'brien@example.ie"
                                << "o'brien@example.ie";
    QTest::newRow("accents") << QStringLiteral("élodie@exemple.fr") << QStringLiteral("élodie@exemple.fr");
    QTest::newRow("domaine accentué") << QStringLiteral("élise@café.fr") << QStringLiteral("élise@café.fr");
    QTest::newRow("points et plus") << "a.b+c@mail.example.org"
                                    << "a.b+c@mail.example.org";
    QTest::newRow("deux adresses virgule") << "a@x.fr,b@y.fr"
                                           << "";
    QTest::newRow("deux adresses virgule espace") << "a@x.fr, b@y.fr"
                                                  << "";
    QTest::newRow("deux adresses point-virgule") << "a@x.fr;b@y.fr"
                                                 << "";
    QTest::newRow("nom affiché") << "Jean <jean@x.fr>"
                                 << "";
    QTest::newRow("espace intérieur") << "jean @x.fr"
                                      << "";
    QTest::newRow("champ injecté") << "jean@x.fr?cc=espion@y.fr"
                                   << "";
    QTest::newRow("corps injecté") << "jean@x.fr&body=coucou"
                                   << "";
    QTest::newRow("fragment") << "jean@x.fr#a"
                              << "";
    // Refused rather than decoded: "%40" stands for "@" in a link, so a receiver decoding it would
    // see two of them.
    QTest::newRow("pourcentage") << "jean%40x.fr@y.fr"
                                 << "";
    QTest::newRow("saut de ligne") << "jean@x.fr\nBcc: y@z.fr"
                                   << "";
    QTest::newRow("deux arobases") << "a@b@c.fr"
                                   << "";
    QTest::newRow("sans domaine") << "jean@"
                                  << "";
    QTest::newRow("sans partie locale") << "@x.fr"
                                        << "";
    QTest::newRow("point en tête") << ".jean@x.fr"
                                   << "";
    // A leading hyphen could be taken for an option on a command line, hence this row and the
    // next.
    QTest::newRow("tiret en tête") << "-jean@x.fr"
                                   << "";
    QTest::newRow("comme une option") << "--attach@x.fr"
                                      << "";
    QTest::newRow("lien mailto") << "mailto:a@b.fr"
                                 << "";
    QTest::newRow("points doublés") << "jean..d@x.fr"
                                    << "";
    QTest::newRow("label vide") << "jean@x..fr"
                                << "";
    QTest::newRow("tiret de label") << "jean@-x.fr"
                                    << "";
    QTest::newRow("étoile") << "*@x.fr"
                            << "";
    QTest::newRow("guillemets") << "\"jean\"@x.fr"
                                << "";
    QTest::newRow("vide") << ""
                          << "";
}

void MailDraftTest::plainAddresses()
{
    QFETCH(QString, texte);
    QFETCH(QString, adresse);
    // A refusal comes back as an empty optional, which value_or turns into the empty string used
    // in the table.
    QCOMPARE(maildraft::adresseSimple(texte).value_or(QString()), adresse);
    const Lu lu = lire(maildraft::texteMailto(brouillon(texte, "S", "B")));
    QCOMPARE(lu.destinataire, adresse);
    QCOMPARE(lu.cles, (QStringList{"subject", "body"}));
}

// None of these texts holds a real line break, because the body would read back with CR LF and no
// longer equal the input.
void MailDraftTest::hostileTextsStayInTheirField_data()
{
    QTest::addColumn<QString>("texte");
    QTest::newRow("esperluette") << "Dupont & Fils";
    // Left unencoded, this would read back as subject "x" plus the keys cc and bcc.
    QTest::newRow("paramètre injecté") << "x&cc=espion@example.com&bcc=autre@example.com";
    QTest::newRow("égal et point d'interrogation") << "a=b?c=d";
    QTest::newRow("dièse") << "Réservation #12";
    QTest::newRow("plus") << "2+2 adultes";
    // The text contains the characters "%0A%0D" themselves. The percent sign must be encoded as
    // "%25", or they would read back as line breaks.
    QTest::newRow("pourcentage") << "100 % remboursé %0A%0D";
    // Ends in a backslash and the letter n, two characters that must not turn into a line break.
    QTest::newRow("barre oblique inverse") << "C:\\dossier\\c \\n";
    QTest::newRow("guillemets et chevrons") << "\"<script>\" 'x'";
    // The emoji takes two UTF-16 units in a QString and four bytes in UTF-8, so encoding unit by
    // unit would break it.
    QTest::newRow("emoji") << QStringLiteral("Séjour 🏖 à Éze");
}

// The same text goes into subject and body, with "Bonjour " before it in the body so that swapped
// fields would be noticed.
void MailDraftTest::hostileTextsStayInTheirField()
{
    QFETCH(QString, texte);
    const QString mailto =
        maildraft::texteMailto(brouillon("invite@example.com", texte, QStringLiteral("Bonjour ") + texte));
    const Lu lu = lire(mailto);
    QCOMPARE(lu.cles, (QStringList{"subject", "body"}));
    QCOMPARE(lu.destinataire, QStringLiteral("invite@example.com"));
    QCOMPARE(lu.sujet, texte);
    QCOMPARE(lu.corps, QStringLiteral("Bonjour ") + texte);
}

// Compares raw links, since decoding would hide a character that was left unencoded. In the
// recipient "+" becomes "%2B" while the "@" stays readable; a space becomes "%20", not "+".
// Letters outside ASCII are encoded byte by byte in UTF-8: "é" gives "%C3%A9".
void MailDraftTest::reservedCharactersAreAllEncoded()
{
    const QString mailto = maildraft::texteMailto(brouillon("a+b@example.com", "&=?#+ %", "x"));
    QCOMPARE(mailto, QStringLiteral("mailto:a%2Bb@example.com?subject=%26%3D%3F%23%2B%20%25&body=x"));
    // Only the unreserved characters pass as they are.
    QCOMPARE(maildraft::encoder(QStringLiteral("Az09-._~é€")), QStringLiteral("Az09-._~%C3%A9%E2%82%AC"));
    // Without a plain address the draft opens without recipient.
    QCOMPARE(maildraft::texteMailto(brouillon("x", "S", "B")), QStringLiteral("mailto:?subject=S&body=B"));
}

// The three kinds of line break each become one CR LF. The pair already in the text must count as
// one break, otherwise "b\r\nc" would gain an empty line.
void MailDraftTest::lineBreaksBecomeCrLf()
{
    const Lu lu = lire(maildraft::texteMailto(brouillon("", "", "a\nb\r\nc\rd")));
    QCOMPARE(lu.corps, QStringLiteral("a\r\nb\r\nc\r\nd"));
}

// Every file gets its own "--attach" in front, so a file called "--help" sits where a value is
// expected and is not read as an option. The space in the first path needs no quoting because each
// list entry is one argument.
void MailDraftTest::attachmentsComeBeforeTheLink()
{
    const Brouillon b{
        .destinataire = "a@example.com", .sujet = "S", .corps = "B", .piecesJointes = {"/tmp/Contrat 1.pdf", "--help"}};
    QCOMPARE(maildraft::argumentsXdgEmail(b), (QStringList{"--attach", "/tmp/Contrat 1.pdf", "--attach", "--help",
                                                           "mailto:a@example.com?subject=S&body=B"}));
}

void MailDraftTest::environmentHasAUtf8Locale_data()
{
    QTest::addColumn<QStringList>("avant");
    QTest::addColumn<QStringList>("apres"); // KEY=value, KEY= for absent
    // With nothing set, only LANG is added; the two stronger variables must stay absent.
    QTest::newRow("rien") << QStringList{} << QStringList{"LANG=C.UTF-8", "LC_ALL=", "LC_CTYPE="};
    QTest::newRow("C") << QStringList{"LANG=C"} << QStringList{"LANG=C.UTF-8", "LC_ALL="};
    QTest::newRow("français UTF-8 gardé")
        << QStringList{"LANG=fr_FR.UTF-8"} << QStringList{"LANG=fr_FR.UTF-8", "LC_ALL="};
    QTest::newRow("utf8 minuscule gardé")
        << QStringList{"LANG=fr_FR.utf8"} << QStringList{"LANG=fr_FR.utf8", "LC_ALL="};
    // LC_ALL outranks LANG, so the UTF-8 value in LANG does not help: the variable that decides is
    // the one replaced, and LANG is left alone.
    QTest::newRow("LC_ALL Latin-1 remplacé") << QStringList{"LANG=fr_FR.UTF-8", "LC_ALL=fr_FR.ISO-8859-1"}
                                             << QStringList{"LANG=fr_FR.UTF-8", "LC_ALL=C.UTF-8"};
    // The character type comes from LC_CTYPE before LANG.
    QTest::newRow("LC_CTYPE POSIX remplacé")
        << QStringList{"LANG=fr_FR.UTF-8", "LC_CTYPE=POSIX"} << QStringList{"LANG=fr_FR.UTF-8", "LC_CTYPE=C.UTF-8"};
    // An LC_ALL that already names UTF-8 is enough, in either spelling, and is kept as written.
    QTest::newRow("LC_ALL utf8 gardé") << QStringList{"LC_ALL=fr_FR.utf8"} << QStringList{"LC_ALL=fr_FR.utf8"};
}

void MailDraftTest::environmentHasAUtf8Locale()
{
    QFETCH(QStringList, avant);
    QFETCH(QStringList, apres);
    const auto cle = [](const QString& v) { return v.section(QLatin1Char('='), 0, 0); };
    // Takes everything after the first "=", so a value may itself contain that sign.
    const auto valeur = [](const QString& v) { return v.section(QLatin1Char('='), 1); };
    QProcessEnvironment base;
    base.insert(QStringLiteral("PATH"), QStringLiteral("/usr/bin"));
    for (const QString& v : avant)
        base.insert(cle(v), valeur(v));
    const QProcessEnvironment env = maildraft::environnementXdgEmail(base);
    for (const QString& v : apres) {
        QCOMPARE(env.value(cle(v)), valeur(v));
        // value() returns an empty string both for an absent variable and for an empty one, so
        // this line is what tells them apart: "LC_ALL=" in the table demands that the variable is
        // not there at all.
        QCOMPARE(env.contains(cle(v)), !valeur(v).isEmpty());
    }
    // Variables that have nothing to do with the locale must pass through, or the child would lose
    // its PATH.
    QCOMPARE(env.value(QStringLiteral("PATH")), QStringLiteral("/usr/bin"));
}

// Runs the installed xdg-email with a recording script as mail application, then compares the link
// that arrives with the draft. The draft is full of characters a shell would act on.
void MailDraftTest::xdgEmailReceivesTheLink()
{
    if (QStandardPaths::findExecutable(QStringLiteral("xdg-email")).isEmpty())
        QSKIP("xdg-email (xdg-utils) is not installed");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString recu = dir.filePath(QStringLiteral("recu.txt"));
    const QString enregistreur = dir.filePath(QStringLiteral("enregistreur"));
    {
        // The inner block closes the file before it is run: the content must be flushed, and Linux
        // refuses to execute a file still open for writing.
        QFile f(enregistreur);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The script writes to a temporary name and renames it, so once the awaited file exists
        // its content is complete.
        f.write("#!/bin/sh\nprintf '%s' \"$1\" > \"$TAVRONIK_MAILTO_RECU.tmp\" && mv \"$TAVRONIK_MAILTO_RECU.tmp\" "
                "\"$TAVRONIK_MAILTO_RECU\"\n");
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    const QString piece = dir.filePath(QStringLiteral("Contrat_Elise.pdf"));
    {
        QFile f(piece);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("%PDF");
    }
    qputenv("MAILER", enregistreur.toUtf8());
    qputenv("TAVRONIK_MAILTO_RECU", recu.toUtf8());
    // Started from a process without a UTF-8 locale, the texts must still
    // reach the mail application whole.
    const QByteArray lcAll = qgetenv("LC_ALL");
    const QByteArray lcCtype = qgetenv("LC_CTYPE");
    const QByteArray lang = qgetenv("LANG");
    // Both outrank LANG, so they have to go for LANG=C to take effect.
    qunsetenv("LC_ALL");
    qunsetenv("LC_CTYPE");
    qputenv("LANG", "C");

    Brouillon b = brouillon("invite@example.com", QStringLiteral("Votre réservation — L'Étable & Cie"), QString());
    const QString piege = dir.filePath(QStringLiteral("execute"));
    // Both forms of command substitution would create the file piege if a shell evaluated the
    // text. The quotes and "&body=x" try to leave the field, and "\c" would cut off " fin" if
    // something interpreted backslash escapes.
    b.corps = QStringLiteral("Bonjour $(touch ") + piege + QStringLiteral(") `touch ") + piege +
              QStringLiteral("` \"'&body=x,\n\n• Total : 1 234,50 €\\c fin");
    b.piecesJointes = {piece};
    const bool ouvert = maildraft::ouvrir(b);
    const auto restaurer = [](const char* nom, const QByteArray& valeur) {
        if (valeur.isNull())
            qunsetenv(nom);
        else
            qputenv(nom, valeur);
    };
    // Put back before the first check on the result, because a failing QVERIFY leaves the method
    // at once.
    restaurer("LC_ALL", lcAll);
    restaurer("LC_CTYPE", lcCtype);
    restaurer("LANG", lang);
    QVERIFY(ouvert);
    // The script runs in another process, so its file may appear well after ouvrir has returned.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(recu), 10000);
    qunsetenv("MAILER");
    QFile f(recu);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QString mailto = QString::fromUtf8(f.readAll());
    // The link as built, then the attachment xdg-email adds to it.
    QVERIFY2(mailto.startsWith(maildraft::texteMailto(b) + QStringLiteral("&attach=")), qPrintable(mailto));
    const Lu lu = lire(mailto);
    QCOMPARE(lu.cles, (QStringList{"subject", "body", "attach"}));
    QCOMPARE(lu.destinataire, QStringLiteral("invite@example.com"));
    QCOMPARE(lu.sujet, b.sujet);
    // The copy is needed because replace() changes the string in place, and b must keep its own
    // line breaks.
    QCOMPARE(lu.corps, QString(b.corps).replace(QStringLiteral("\n"), QStringLiteral("\r\n")));
    // Braces, because with parentheses this line would declare a function taking a QUrl.
    const QUrlQuery requete{QUrl(mailto)};
    // Compared with symbolic links resolved, as the temporary folder may be reached through one.
    QCOMPARE(requete.queryItemValue(QStringLiteral("attach"), QUrl::FullyDecoded),
             QFileInfo(piece).canonicalFilePath());
    // Checked last, when the link has already passed through the scripts that could have run the
    // command.
    QVERIFY(!QFile::exists(piege));
}

void MailDraftTest::noMailApplicationIsReported_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("pieceJointe");
    QTest::newRow("no mail application, with attachment") << 3 << true;
    QTest::newRow("no mail application, no attachment") << 3 << false;
    QTest::newRow("opened") << 0 << false;
}

// Covers what happens after the start: exit code 3 must lead to one alert, exit code 0 to none.
void MailDraftTest::noMailApplicationIsReported()
{
    QFETCH(int, code);
    QFETCH(bool, pieceJointe);
    // An xdg-email of our own first on PATH, as on a desktop without any mail
    // application: it records its arguments and exits with the given code.
    QTemporaryDir dir;
    const QString recu = dir.filePath(QStringLiteral("arguments.txt"));
    {
        QFile f(dir.filePath(QStringLiteral("xdg-email")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        // arg() only replaces a percent sign followed by a digit, so the "%s" meant for the
        // shell's printf survives.
        f.write(QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" > '%1'\nexit %2\n").arg(recu).arg(code).toUtf8());
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", dir.path().toUtf8() + ':' + path);
    RecordingAlertPresenter alertes;
    Brouillon b = brouillon("invite@example.com", QStringLiteral("Contrat"), QStringLiteral("Bonjour"));
    if (pieceJointe)
        b.piecesJointes = {dir.filePath(QStringLiteral("Contrat_Elise.pdf"))};
    const bool ouvert = maildraft::ouvrir(b);
    qputenv("PATH", path);
    // True even for exit code 3: the return value does not report that no application was found,
    // the alert does.
    QVERIFY(ouvert);
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(recu), 10000);
    if (code != 3) {
        // An absence cannot be waited for, so a wrong alert gets a short while to appear.
        QTest::qWait(200);
        QVERIFY(alertes.alertsShown.isEmpty());
        return;
    }
    QTRY_COMPARE_WITH_TIMEOUT(alertes.alertsShown.size(), 1, 10000);
    const AlertRequest& a = alertes.alertsShown.first();
    QCOMPARE(a.title, QStringLiteral("Aucune application de messagerie n'est configurée"));
    QVERIFY(a.text.contains(QStringLiteral("écrire vous-même à invite@example.com.")));
    // No copy of its own to show: the alert says where the attachment is.
    QCOMPARE(a.text.contains(QStringLiteral("\n\nLa pièce jointe se trouve dans « ") +
                             dir.filePath(QStringLiteral("Contrat_Elise.pdf")) + QStringLiteral(" »")),
             pieceJointe);
    QVERIFY(!a.text.contains(QStringLiteral("gestionnaire de fichiers")));
}

// The test class is declared in a .cpp, so the moc output has to be included here for its slots to
// be found.
TAVRONIK_TEST_MAIN_GUILESS(MailDraftTest)
#include "tst_maildraft.moc"
