#include "TestMain.h"

#include "platform/MailDraft.h"

#include <QFile>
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
    QStringList cles;
};

Lu lire(const QString& mailto)
{
    const QUrl url(mailto, QUrl::StrictMode);
    Lu lu;
    lu.destinataire = url.path(QUrl::FullyDecoded);
    const QUrlQuery requete(url);
    for (const auto& [cle, valeur] : requete.queryItems(QUrl::FullyDecoded))
        lu.cles.append(cle);
    lu.sujet = requete.queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded);
    lu.corps = requete.queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded);
    return lu;
}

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
};

void MailDraftTest::plainAddresses_data()
{
    QTest::addColumn<QString>("texte");
    QTest::addColumn<QString>("adresse"); // empty: refused
    QTest::newRow("simple") << "jean.dupont@example.fr"
                            << "jean.dupont@example.fr";
    QTest::newRow("espaces autour") << "  anna@example.com \n"
                                    << "anna@example.com";
    QTest::newRow("plus et tiret") << "a+b-c@mail.example-x.fr"
                                   << "a+b-c@mail.example-x.fr";
    QTest::newRow("apostrophe") << "o'brien@example.ie"
                                << "o'brien@example.ie";
    QTest::newRow("accents") << QStringLiteral("élodie@exemple.fr") << QStringLiteral("élodie@exemple.fr");
    QTest::newRow("deux adresses virgule") << "a@x.fr,b@y.fr"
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
    QCOMPARE(maildraft::adresseSimple(texte).value_or(QString()), adresse);
    const Lu lu = lire(maildraft::texteMailto(brouillon(texte, "S", "B")));
    QCOMPARE(lu.destinataire, adresse);
    QCOMPARE(lu.cles, (QStringList{"subject", "body"}));
}

void MailDraftTest::hostileTextsStayInTheirField_data()
{
    QTest::addColumn<QString>("texte");
    QTest::newRow("esperluette") << "Dupont & Fils";
    QTest::newRow("paramètre injecté") << "x&cc=espion@example.com&bcc=autre@example.com";
    QTest::newRow("égal et point d'interrogation") << "a=b?c=d";
    QTest::newRow("dièse") << "Réservation #12";
    QTest::newRow("plus") << "2+2 adultes";
    QTest::newRow("pourcentage") << "100 % remboursé %0A%0D";
    QTest::newRow("barre oblique inverse") << "C:\\dossier\\c \\n";
    QTest::newRow("guillemets et chevrons") << "\"<script>\" 'x'";
    QTest::newRow("emoji") << QStringLiteral("Séjour 🏖 à Éze");
}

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

void MailDraftTest::reservedCharactersAreAllEncoded()
{
    const QString mailto = maildraft::texteMailto(brouillon("a+b@example.com", "&=?#+ %", "x"));
    QCOMPARE(mailto, QStringLiteral("mailto:a%2Bb@example.com?subject=%26%3D%3F%23%2B%20%25&body=x"));
    // Only the unreserved characters pass as they are.
    QCOMPARE(maildraft::encoder(QStringLiteral("Az09-._~é€")), QStringLiteral("Az09-._~%C3%A9%E2%82%AC"));
    // Without a plain address the draft opens without recipient.
    QCOMPARE(maildraft::texteMailto(brouillon("x", "S", "B")), QStringLiteral("mailto:?subject=S&body=B"));
}

void MailDraftTest::lineBreaksBecomeCrLf()
{
    const Lu lu = lire(maildraft::texteMailto(brouillon("", "", "a\nb\r\nc\rd")));
    QCOMPARE(lu.corps, QStringLiteral("a\r\nb\r\nc\r\nd"));
}

void MailDraftTest::attachmentsComeBeforeTheLink()
{
    const Brouillon b{
        .destinataire = "a@example.com", .sujet = "S", .corps = "B", .piecesJointes = {"/tmp/Contrat 1.pdf", "--help"}};
    QCOMPARE(maildraft::argumentsXdgEmail(b), (QStringList{"--attach", "/tmp/Contrat 1.pdf", "--attach", "--help",
                                                           "mailto:a@example.com?subject=S&body=B"}));
}

void MailDraftTest::environmentHasAUtf8Locale_data()
{
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("lcAll");
    QTest::addColumn<QString>("langAttendu");
    QTest::addColumn<QString>("lcAllAttendu");
    QTest::newRow("rien") << ""
                          << ""
                          << "C.UTF-8"
                          << "";
    QTest::newRow("C") << "C"
                       << ""
                       << "C.UTF-8"
                       << "";
    QTest::newRow("français UTF-8 gardé") << "fr_FR.UTF-8"
                                          << ""
                                          << "fr_FR.UTF-8"
                                          << "";
    QTest::newRow("utf8 minuscule gardé") << "fr_FR.utf8"
                                          << ""
                                          << "fr_FR.utf8"
                                          << "";
    QTest::newRow("LC_ALL Latin-1 remplacé") << "fr_FR.UTF-8"
                                             << "fr_FR.ISO-8859-1"
                                             << "fr_FR.UTF-8"
                                             << "C.UTF-8";
}

void MailDraftTest::environmentHasAUtf8Locale()
{
    QFETCH(QString, lang);
    QFETCH(QString, lcAll);
    QFETCH(QString, langAttendu);
    QFETCH(QString, lcAllAttendu);
    QProcessEnvironment base;
    base.insert(QStringLiteral("PATH"), QStringLiteral("/usr/bin"));
    if (!lang.isEmpty())
        base.insert(QStringLiteral("LANG"), lang);
    if (!lcAll.isEmpty())
        base.insert(QStringLiteral("LC_ALL"), lcAll);
    const QProcessEnvironment env = maildraft::environnementXdgEmail(base);
    QCOMPARE(env.value(QStringLiteral("LANG")), langAttendu);
    QCOMPARE(env.value(QStringLiteral("LC_ALL")), lcAllAttendu);
    QCOMPARE(env.value(QStringLiteral("PATH")), QStringLiteral("/usr/bin"));
}

void MailDraftTest::xdgEmailReceivesTheLink()
{
    if (QStandardPaths::findExecutable(QStringLiteral("xdg-email")).isEmpty())
        QSKIP("xdg-email (xdg-utils) is not installed");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString recu = dir.filePath(QStringLiteral("recu.txt"));
    const QString enregistreur = dir.filePath(QStringLiteral("enregistreur"));
    {
        QFile f(enregistreur);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\nprintf '%s' \"$1\" > \"$TAVRONIK_MAILTO_RECU.tmp\" && mv \"$TAVRONIK_MAILTO_RECU.tmp\" "
                "\"$TAVRONIK_MAILTO_RECU\"\n");
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    qputenv("MAILER", enregistreur.toUtf8());
    qputenv("TAVRONIK_MAILTO_RECU", recu.toUtf8());

    const QString sujet = QStringLiteral("Votre réservation — L'Étable & Cie");
    const QString piege = dir.filePath(QStringLiteral("execute"));
    const QString corps = QStringLiteral("Bonjour $(touch ") + piege + QStringLiteral(") `touch ") + piege +
                          QStringLiteral("`,\n\n• Total : 1 234,50 €\\c fin");
    QVERIFY(maildraft::ouvrir(brouillon("invite@example.com", sujet, corps)));
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(recu), 10000);
    QFile f(recu);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QString mailto = QString::fromUtf8(f.readAll());
    QCOMPARE(mailto, maildraft::texteMailto(brouillon("invite@example.com", sujet, corps)));
    const Lu lu = lire(mailto);
    QCOMPARE(lu.sujet, sujet);
    QCOMPARE(lu.corps, QString(corps).replace(QStringLiteral("\n"), QStringLiteral("\r\n")));
    QVERIFY(!QFile::exists(piege));
    qunsetenv("MAILER");
}

TAVRONIK_TEST_MAIN_GUILESS(MailDraftTest)
#include "tst_maildraft.moc"
