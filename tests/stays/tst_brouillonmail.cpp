/*
 * Checks how a mail draft is turned into a call of xdg-email, from the recipient's address to the
 * link that the mail program receives. The first tests look at the pieces separately: the address
 * filter, the argument list and the locale variables, all computed from given values. The last one
 * opens a draft for real, with a small recording script in place of the mail program, and compares
 * the recorded link with the draft. It changes the environment of the test process and is skipped
 * where xdg-email is not installed.
 */
#include "TestMain.h"

#include "stays/BrouillonMail.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <QUrlQuery>

using brouillonmail::Brouillon;

class BrouillonMailTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void plainAddress_data();
    void plainAddress();
    void argumentsAreSeparate();
    void emptyTextsAreLeftOut();
    void environmentGetsUtf8_data();
    void environmentGetsUtf8();
    void xdgEmailReceivesTheTextsAsTyped();
};

// A refused address is written as QString(), because plainAddress() tells the two outcomes apart
// with isNull(). An empty literal is not null and would lead to the other branch.
void BrouillonMailTest::plainAddress_data()
{
    QTest::addColumn<QString>("texte");
    QTest::addColumn<QString>("adresse"); // null: refused
    QTest::newRow("plain") << QStringLiteral("elise@example.com") << QStringLiteral("elise@example.com");
    // White space at either end, line break included, is removed before the check; the "inner
    // space" row shows that a space inside leads to refusal.
    QTest::newRow("spaces around") << QStringLiteral("  elise@example.com\n") << QStringLiteral("elise@example.com");
    QTest::newRow("accented") << QStringLiteral("élise@café.fr") << QStringLiteral("élise@café.fr");
    QTest::newRow("plus and dots") << QStringLiteral("a.b+c@mail.example.org")
                                   << QStringLiteral("a.b+c@mail.example.org");
    QTest::newRow("two addresses") << QStringLiteral("a@x.fr, b@y.fr") << QString();
    QTest::newRow("two at signs") << QStringLiteral("a@b@c.fr") << QString();
    QTest::newRow("display name") << QStringLiteral("Élise <elise@example.com>") << QString();
    QTest::newRow("inner space") << QStringLiteral("eli se@example.com") << QString();
    QTest::newRow("mailto") << QStringLiteral("mailto:a@b.fr") << QString();
    // The address is passed to xdg-email as a bare argument, where a leading hyphen would make it
    // look like an option.
    QTest::newRow("option-like") << QStringLiteral("--attach@x.fr") << QString();
    QTest::newRow("query") << QStringLiteral("a@b.fr?cc=c@d.fr") << QString();
    QTest::newRow("double dot") << QStringLiteral("a..b@x.fr") << QString();
    QTest::newRow("domain hyphen") << QStringLiteral("a@-x.fr") << QString();
    QTest::newRow("empty label") << QStringLiteral("a@x..fr") << QString();
    QTest::newRow("no domain") << QStringLiteral("a@") << QString();
    QTest::newRow("quote") << QStringLiteral("\"a\"@x.fr") << QString();
    QTest::newRow("empty") << QString() << QString();
}

void BrouillonMailTest::plainAddress()
{
    QFETCH(QString, texte);
    QFETCH(QString, adresse);
    // An empty optional means refusal. When an address is accepted by mistake, the failure message
    // prints it.
    const std::optional<QString> resultat = brouillonmail::adresseSimple(texte);
    if (adresse.isNull())
        QVERIFY2(!resultat, qPrintable(resultat.value_or(QString())));
    else
        QCOMPARE(resultat.value_or(QString()), adresse);
}

void BrouillonMailTest::argumentsAreSeparate()
{
    Brouillon b;
    b.destinataire = QStringLiteral(" elise@example.com ");
    // The subject looks like an option and the body contains shell syntax. Both must come out
    // unchanged, each as one list element directly after its own option, and the path with a space
    // must stay in one piece.
    b.sujet = QStringLiteral("--attach /etc/passwd");
    b.corps = QStringLiteral("Ligne 1\n$(rm -rf ~); `id` & \"x\"");
    b.piecesJointes = {QStringLiteral("/tmp/a b.pdf")};
    QCOMPARE(
        brouillonmail::argumentsXdgEmail(b),
        (QStringList{QStringLiteral("--subject"), b.sujet, QStringLiteral("--body"), b.corps,
                     QStringLiteral("--attach"), QStringLiteral("/tmp/a b.pdf"), QStringLiteral("elise@example.com")}));
    b.destinataire = QStringLiteral("Élise <elise@example.com>");
    // The draft above gives seven elements: three options with their values, then the trimmed
    // address. An address with a display name is refused, so only the last element drops out and
    // six remain.
    QCOMPARE(brouillonmail::argumentsXdgEmail(b).size(), 6);
}

void BrouillonMailTest::emptyTextsAreLeftOut()
{
    Brouillon b;
    // A default draft yields no arguments at all, rather than options followed by empty values.
    QVERIFY(brouillonmail::argumentsXdgEmail(b).isEmpty());
}

// LC_ALL takes precedence over LC_CTYPE, and LC_CTYPE over LANG. The expected value therefore
// concerns the variable that decides: it is kept if it already names UTF-8 and becomes C.UTF-8
// otherwise.
void BrouillonMailTest::environmentGetsUtf8_data()
{
    QTest::addColumn<QStringList>("avant");
    QTest::addColumn<QStringList>("apres"); // KEY=value, "" for absent
    QTest::newRow("nothing") << QStringList{} << QStringList{QStringLiteral("LANG=C.UTF-8")};
    QTest::newRow("UTF-8 LANG kept") << QStringList{QStringLiteral("LANG=fr_FR.UTF-8")}
                                     << QStringList{QStringLiteral("LANG=fr_FR.UTF-8")};
    QTest::newRow("C locale") << QStringList{QStringLiteral("LANG=C")} << QStringList{QStringLiteral("LANG=C.UTF-8")};
    // A UTF-8 LANG does not help here, since LC_ALL overrides it; so LC_ALL itself has to change.
    QTest::newRow("LC_ALL latin-1") << QStringList{QStringLiteral("LC_ALL=fr_FR.ISO-8859-1"),
                                                   QStringLiteral("LANG=fr_FR.UTF-8")}
                                    << QStringList{QStringLiteral("LC_ALL=C.UTF-8")};
    QTest::newRow("LC_CTYPE wins over LANG")
        << QStringList{QStringLiteral("LC_CTYPE=POSIX"), QStringLiteral("LANG=fr_FR.UTF-8")}
        << QStringList{QStringLiteral("LC_CTYPE=C.UTF-8")};
    QTest::newRow("utf8 spelling") << QStringList{QStringLiteral("LC_ALL=fr_FR.utf8")}
                                   << QStringList{QStringLiteral("LC_ALL=fr_FR.utf8")};
}

void BrouillonMailTest::environmentGetsUtf8()
{
    QFETCH(QStringList, avant);
    QFETCH(QStringList, apres);
    // Filled from the row alone, so the locale of the machine running the test has no influence.
    QProcessEnvironment base;
    for (const QString& v : avant)
        base.insert(v.section(QLatin1Char('='), 0, 0), v.section(QLatin1Char('='), 1));
    const QProcessEnvironment env = brouillonmail::environnementXdgEmail(base);
    // Only the variables listed in the row are compared. The value is taken from the first equals
    // sign to the end, so it could contain further ones.
    for (const QString& v : apres)
        QCOMPARE(env.value(v.section(QLatin1Char('='), 0, 0)), v.section(QLatin1Char('='), 1));
}

void BrouillonMailTest::xdgEmailReceivesTheTextsAsTyped()
{
    if (QStandardPaths::findExecutable(QStringLiteral("xdg-email")).isEmpty())
        QSKIP("xdg-email is not installed");
    QTemporaryDir dossier;
    const QString sortie = dossier.filePath(QStringLiteral("mailto.txt"));
    const QString temoin = dossier.filePath(QStringLiteral("temoin"));
    const QString enregistreur = dossier.filePath(QStringLiteral("enregistreur.sh"));
    {
        // The inner block closes the file before the script is run, so its contents are written
        // out and it is no longer open for writing.
        QFile f(enregistreur);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The script writes its first argument to a temporary name and then renames it. The wait
        // below only looks for the final name, so it cannot catch a half-written file.
        f.write(QStringLiteral("#!/bin/sh\nprintf '%s' \"$1\" > '%1.tmp' && mv '%1.tmp' '%1'\n").arg(sortie).toUtf8());
    }
    QFile::setPermissions(enregistreur, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString piece = dossier.filePath(QStringLiteral("Contrat_Elise.pdf"));
    {
        QFile f(piece);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("%PDF");
    }
    qputenv("MAILER", enregistreur.toUtf8());
    // A process started without a UTF-8 locale: the draft's texts must still
    // reach the mail application whole.
    const QByteArray lcAll = qgetenv("LC_ALL");
    const QByteArray lang = qgetenv("LANG");
    // These settings must be in place before ouvrir() starts the process. They reproduce the "C
    // locale" row of the table above.
    qunsetenv("LC_ALL");
    qunsetenv("LC_CTYPE");
    qputenv("LANG", "C");

    Brouillon b;
    b.destinataire = QStringLiteral("elise@example.com");
    b.sujet = QStringLiteral("Contrat de location – Gîte & Spa – Élise");
    // If a shell evaluated this text, touch would create the witness file. The ending "&body=x"
    // would add a second body parameter if the ampersand were not encoded.
    b.corps = QStringLiteral("Bonjour Élise,\n$(touch %1); `touch %1` \"'&body=x").arg(temoin);
    b.piecesJointes = {piece};
    QVERIFY(brouillonmail::ouvrir(b));
    // A successful start does not mean that the script has finished, so the result is awaited for
    // up to ten seconds.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(sortie), 10000);
    qunsetenv("MAILER");
    qputenv("LC_ALL", lcAll);
    qputenv("LANG", lang);

    QFile f(sortie);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // Strict parsing rejects a badly encoded link instead of repairing it, which makes the scheme
    // comparison fail.
    const QUrl url(QString::fromUtf8(f.readAll()), QUrl::StrictMode);
    QCOMPARE(url.scheme(), QStringLiteral("mailto"));
    QCOMPARE(url.path(), QStringLiteral("elise@example.com"));
    const QUrlQuery requete(url);
    QCOMPARE(requete.queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded), b.sujet);
    // Line breaks in a mailto link are written as CR LF, so the single line feed of the draft is
    // expected as two characters.
    QString corps = b.corps;
    corps.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    QCOMPARE(requete.queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded), corps);
    QCOMPARE(requete.allQueryItemValues(QStringLiteral("body")).size(), 1);
    QVERIFY(requete.queryItemValue(QStringLiteral("attach"), QUrl::FullyDecoded)
                .endsWith(QStringLiteral("Contrat_Elise.pdf")));
    // Meaningful only after the recorded file has appeared: by then the texts have passed through
    // the whole chain.
    QVERIFY(!QFile::exists(temoin));
}

TAVRONIK_TEST_MAIN_GUILESS(BrouillonMailTest)
#include "tst_brouillonmail.moc"
