/*
 * Checks the iCalendar text, the proposed file name and the e-mail draft made from a stay, through
 * texteICal() and the exportsejour functions. The tests drive a form inside a FormSandbox and
 * compare the result as a whole, by one of its lines or by a part of it. Where a test enters
 * nothing else, the amounts rest on 1 night at 80, 40 of cleaning and 2 adults at 1.50 of tourist
 * tax a night. The last two tests go through envoyerParMail() and look at what a recording script
 * received.
 */
#include "FormSandbox.h"
#include "LignesTexte.h"
#include "TestMain.h"

#include "calendar/IdentifiantSejour.h"
#include "model/Client.h"

#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <QUrlQuery>

using Champ = NewReservationForm::ChampMontant;

namespace {

const QString nbsp = QStringLiteral("\u00A0");

// xdg-email runs this instead of a mail application and leaves the link it
// was given in a file.
class EnregistreurMail
{
public:
    // Must be built before envoyerParMail() is called, because a started process inherits the
    // environment as it is at that moment.
    EnregistreurMail()
    {
        const QString script = m_dir.filePath(QStringLiteral("enregistreur"));
        QFile f(script);
        if (f.open(QIODevice::WriteOnly)) {
            // The link is written to a .tmp file and then renamed, so a test that finds recu()
            // reads the whole link and not a half-written one.
            f.write("#!/bin/sh\nprintf '%s' \"$1\" > \"$TAVRONIK_MAILTO_RECU.tmp\" && mv \"$TAVRONIK_MAILTO_RECU.tmp\" "
                    "\"$TAVRONIK_MAILTO_RECU\"\n");
            // Without the execute bit the script could not be started by its path. f closes at the
            // end of the constructor, so the text is complete before a test launches it.
            f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        qputenv("MAILER", script.toUtf8());
        qputenv("TAVRONIK_MAILTO_RECU", recu().toUtf8());
    }
    // MAILER is withdrawn first; m_dir, destroyed after this body, then removes the script it
    // named.
    ~EnregistreurMail() { qunsetenv("MAILER"); }
    QString recu() const { return m_dir.filePath(QStringLiteral("recu.txt")); }

private:
    QTemporaryDir m_dir;
};

} // namespace

// The iCalendar file and the e-mail draft of one stay, from the form's
// values, saved or not.
class ReservationExportTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs init() and cleanup() around each row of a _data table too, so no stay passes
    // from one row to the next.
    void init();
    void cleanup();

    void iCalendarTextOfAStoredStay();
    void uidIsNewBeforeTheSaveThenTheStaysOwn();
    void emptyNameAndNoAccommodation();
    void currencyOfTheCountry_data();
    void currencyOfTheCountry();
    void proposedFileName_data();
    void proposedFileName();
    void mailDraftText();
    void mailDraftNeedsAnAddress();
    void mailDraftReachesTheMailApplication();

private:
    // The forms are locals of the tests, so they are gone before cleanup() resets the sandbox they
    // work in.
    std::unique_ptr<FormSandbox> m_box;
    Settings* m_gite = nullptr;
};

void ReservationExportTest::init()
{
    m_box = std::make_unique<FormSandbox>();
    m_gite = m_box->addGite(QStringLiteral("Les Tilleuls"));
    m_gite->setOwnerName(QStringLiteral("Marie Dupont"));
    QVERIFY(m_box->context().save());
}

void ReservationExportTest::cleanup()
{
    m_box.reset();
}

// Name and notes hold the characters that have a role in iCalendar text (semicolon, comma,
// backslash) and three kinds of line break (CRLF, lone CR, LF), so one comparison covers the
// escaping.
void ReservationExportTest::iCalendarTextOfAStoredStay()
{
    auto form = m_box->openForm();
    form->modifierVoyageur().setGuestName(QStringLiteral("Dupont; Jean, dit \\Le Grand\\\r\nSuite\rFin"));
    form->modifierSejour().choisirJourArrivee(QDate(2026, 7, 5));
    form->modifierSejour().choisirJourDepart(QDate(2026, 7, 12));
    form->modifierAnnexes().setNotes(QStringLiteral("Clé chez la voisine, code 12;3\nportail C:\\gîte"));
    form->cliquerMontantManuel(true);
    form->modifierTexteSaisi(Champ::montant, QStringLiteral("600"));
    form->validerSaisie(Champ::montant);
    form->cliquerTaxeManuelle(true);
    form->modifierTexteSaisi(Champ::taxe, QStringLiteral("40,5"));
    form->terminerSaisie(Champ::taxe);
    QVERIFY(form->enregistrer(false));

    QString attendu = lireFichier(QFINDTESTDATA("data/sejour_attendu.ics"));
    QVERIFY(!attendu.isEmpty());
    // The identifier comes from the object ID of the saved stay, so the reference file holds only
    // a mark, filled in after enregistrer().
    attendu.replace(QStringLiteral("@UID@"), uidEvenement(form->reservationCréée()->objectID()));
    QCOMPARE(form->texteICal(), attendu);
    // Nothing follows END:VCALENDAR, not even a line break.
    QVERIFY(form->texteICal().endsWith(QStringLiteral("END:VCALENDAR")));
}

// Before a save there is no stored object to derive an identifier from, so each call of
// texteICal() makes a new one. Afterwards it stays the same, which lets a calendar recognise the
// event it already has.
void ReservationExportTest::uidIsNewBeforeTheSaveThenTheStaysOwn()
{
    auto form = m_box->openForm();
    form->modifierVoyageur().setGuestName(QStringLiteral("Anna"));
    const QString premier = ligne(form->texteICal(), QStringLiteral("UID:"));
    const QString second = ligne(form->texteICal(), QStringLiteral("UID:"));
    QVERIFY(QRegularExpression(QStringLiteral("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$"))
                .match(premier)
                .hasMatch());
    QVERIFY(premier != second);

    QVERIFY(form->enregistrer(false));
    const QString sauve = ligne(form->texteICal(), QStringLiteral("UID:"));
    QCOMPARE(sauve, uidEvenement(form->reservationCréée()->objectID()));
    QCOMPARE(ligne(form->texteICal(), QStringLiteral("UID:")), sauve);

    // A stored stay opened again gives the same identifier.
    auto encore = m_box->openForm(form->reservationCréée());
    QCOMPARE(ligne(encore->texteICal(), QStringLiteral("UID:")), sauve);
}

// Needs a second sandbox, because the one from init() already holds an accommodation. The missing
// names fall back to Hébergement and Client.
void ReservationExportTest::emptyNameAndNoAccommodation()
{
    FormSandbox vide;
    auto form = vide.openForm();
    const QString texte = form->texteICal();
    QCOMPARE(ligne(texte, QStringLiteral("SUMMARY:")), QStringLiteral("Réservation Hébergement - Client"));
    // The doubled backslashes stand for a literal \n and \, in the text: iCalendar writes line
    // breaks and commas inside a value that way.
    QCOMPARE(ligne(texte, QStringLiteral("DESCRIPTION:")),
             QStringLiteral("Source: Direct\\nStatut: Confirmée\\nTotal: 0\\,00") + nbsp +
                 QStringLiteral("€\\nNotes: "));
    QCOMPARE(exportsejour::nomFichierICal(form->voyageur().guestName), QStringLiteral("Reservation_Client.ics"));
    QCOMPARE(exportsejour::brouillonMail(form->valeursExport()).sujet,
             QStringLiteral("Votre réservation — Hébergement"));
    // With no owner name to sign with, the draft ends on the line break after the closing words.
    QVERIFY(exportsejour::brouillonMail(form->valeursExport()).corps.endsWith(QStringLiteral("Cordialement,\n")));
}

void ReservationExportTest::currencyOfTheCountry_data()
{
    QTest::addColumn<QString>("pays");
    QTest::addColumn<bool>("assujetti");
    QTest::addColumn<QString>("total");
    // 1 night at 80 with 40 of cleaning = 120, tourist tax 2 × 1.50 = 3.
    QTest::newRow("suisse") << "suisse" << false << QStringLiteral("123,00") + nbsp + QStringLiteral("CHF");
    // Québec: the lodging tax of 3.5 % of the nights (80) = 2.80; TPS 5 %
    // and TVQ 9.975 % of 122.80 → 6.14 + 12.25.
    QTest::newRow("québec") << "quebec" << true << QStringLiteral("141,19") + nbsp + QStringLiteral("$CA");
}

void ReservationExportTest::currencyOfTheCountry()
{
    QFETCH(QString, pays);
    QFETCH(bool, assujetti);
    QFETCH(QString, total);
    FormSandbox box;
    Settings* g = box.addGite(QStringLiteral("Chalet"), 0, pays);
    if (assujetti)
        FormSandbox::setAssujetti(g);
    QVERIFY(box.context().save());
    auto form = box.openForm();
    QCOMPARE(form->montantsSejour().total() > 0, true);
    // Field 2, counted from 0, is the total, after source and status. The calendar escapes the
    // decimal comma and the mail does not, so the replacement works on a copy of total.
    QCOMPARE(ligne(form->texteICal(), QStringLiteral("DESCRIPTION:")).section(QStringLiteral("\\n"), 2, 2),
             QStringLiteral("Total: ") + QString(total).replace(QLatin1Char(','), QStringLiteral("\\,")));
    QVERIFY(exportsejour::brouillonMail(form->valeursExport())
                .corps.contains(QStringLiteral("• Total à régler : ") + total + QLatin1Char('\n')));
}

// A replaced character gives one underscore and runs are not merged: ../../.bashrc gives seven,
// after the one that ends Reservation_. Blanks count as a name, so two spaces do not become
// Client.
void ReservationExportTest::proposedFileName_data()
{
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QString>("fichier");
    QTest::newRow("accents et tiret") << QStringLiteral("Équipe Été-2026") << "Reservation_Equipe_Ete_2026.ics";
    QTest::newRow("deux séparateurs") << QStringLiteral("Dupont, Jean") << "Reservation_Dupont__Jean.ics";
    QTest::newRow("chemin") << QStringLiteral("../../.bashrc") << "Reservation________bashrc.ics";
    QTest::newRow("espaces seuls") << QStringLiteral("  ") << "Reservation___.ics";
    // The cap counts UTF-8 bytes, 3 for this character: 12 for the prefix, 79 × 3 = 237 and 4 for
    // the suffix make 253. An 80th character would make 256.
    QTest::newRow("100 CJK characters, capped at 255 bytes")
        << QStringLiteral("漢").repeated(100)
        << QStringLiteral("Reservation_") + QStringLiteral("漢").repeated(79) + ".ics";
}

void ReservationExportTest::proposedFileName()
{
    QFETCH(QString, nom);
    QFETCH(QString, fichier);
    auto form = m_box->openForm();
    form->modifierVoyageur().setGuestName(nom);
    QCOMPARE(exportsejour::nomFichierICal(form->voyageur().guestName), fichier);
}

void ReservationExportTest::mailDraftText()
{
    auto form = m_box->openForm();
    form->modifierVoyageur().setGuestName(QStringLiteral("Jean & Marie"));
    form->modifierVoyageur().setEmail(QStringLiteral("jean@example.com"));
    form->modifierSejour().choisirJourArrivee(QDate(2026, 8, 5));
    form->modifierSejour().choisirJourDepart(QDate(2026, 8, 12));
    // terminerSaisie() takes the typed text even without commencerSaisie() before it. The balance
    // in the draft is then 621 − 100 = 521.
    form->modifierTexteSaisi(Champ::acompte, QStringLiteral("100"));
    form->terminerSaisie(Champ::acompte);
    // 7 nights: 1 week at 7 × 80 = 560 with the grid's nightly price only,
    // + 40 of cleaning = 600; tourist tax 2 × 7 × 1.50 = 21.
    QCOMPARE(form->montantsSejour().total(), 621.0);
    const maildraft::Brouillon b = exportsejour::brouillonMail(form->valeursExport());
    QCOMPARE(b.destinataire, QStringLiteral("jean@example.com"));
    QCOMPARE(b.sujet, QStringLiteral("Votre réservation — Les Tilleuls"));
    const QString e = nbsp + QStringLiteral("€");
    QCOMPARE(b.corps,
             QStringLiteral("Bonjour Jean & Marie,\n\n"
                            "Voici le récapitulatif de votre réservation pour le logement « Les Tilleuls » :\n\n"
                            "• Dates du séjour : du 5 août 2026 au 12 août 2026\n"
                            "• Total à régler : 621,00") +
                 e + QStringLiteral("\n• Acompte : 100,00") + e + QStringLiteral("\n• Solde restant : 521,00") + e +
                 QStringLiteral("\n\nCordialement,\nMarie Dupont"));
    // The link carries the "&" of the name encoded: it stays in the body.
    const QUrl url(maildraft::texteMailto(b));
    const QUrlQuery q(url);
    // The two items are subject and body. A bare & from the name would start a third.
    QCOMPARE(q.queryItems().size(), 2);
    QVERIFY(maildraft::texteMailto(b).contains(QStringLiteral("Jean%20%26%20Marie")));

    // The dates follow the French medium style, also for abbreviated months.
    form->modifierSejour().choisirJourArrivee(QDate(2027, 1, 3));
    // Moving the arrival has just dragged the departure to 10 January, 7 nights later, so the
    // departure has to be chosen second.
    form->modifierSejour().choisirJourDepart(QDate(2027, 2, 1));
    QVERIFY(exportsejour::brouillonMail(form->valeursExport())
                .corps.contains(QStringLiteral("du 3 janv. 2027 au 1 févr. 2027")));
}

// An address made only of blanks counts as missing. The recorder is in place so that a launch
// would leave a trace.
void ReservationExportTest::mailDraftNeedsAnAddress()
{
    EnregistreurMail enregistreur;
    auto form = m_box->openForm();
    form->modifierVoyageur().setGuestName(QStringLiteral("Anna"));
    form->modifierVoyageur().setEmail(QStringLiteral("  \n "));
    form->envoyerParMail();
    QCOMPARE(m_box->alertTitles(), QStringList{QStringLiteral("Adresse e-mail manquante")});
    QCOMPARE(m_box->alerts.alertsShown.first().text,
             QStringLiteral("Veuillez renseigner une adresse e-mail pour le voyageur avant d'envoyer un message."));
    // A launch would run in another process and could write its file late, so its absence is
    // checked only after a wait.
    QTest::qWait(300);
    QVERIFY(!QFile::exists(enregistreur.recu()));
}

// The name holds the characters that separate the parts of a link; they have to come back as plain
// text of the body and add no cc or bcc.
void ReservationExportTest::mailDraftReachesTheMailApplication()
{
    if (QStandardPaths::findExecutable(QStringLiteral("xdg-email")).isEmpty())
        QSKIP("xdg-email (xdg-utils) is not installed");
    EnregistreurMail enregistreur;
    auto form = m_box->openForm();
    form->modifierVoyageur().setGuestName(QStringLiteral("Zoé?cc=x@y.fr&bcc=z@y.fr#"));
    // Two addresses: the draft opens without recipient rather than with both.
    form->modifierVoyageur().setEmail(QStringLiteral("zoe@example.com, espion@example.com"));
    form->envoyerParMail();
    QVERIFY(m_box->alerts.alertsShown.isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(enregistreur.recu()), 10000);
    const QString mailto = lireFichier(enregistreur.recu());
    QVERIFY2(mailto.startsWith(QStringLiteral("mailto:?subject=")), qPrintable(mailto));
    // Braces, because with parentheses this line would declare a function.
    const QUrlQuery q{QUrl(mailto)};
    QCOMPARE(q.queryItems().size(), 2);
    // The draft uses plain line feeds; the link carries them as CRLF.
    QVERIFY(q.queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded)
                .startsWith(QStringLiteral("Bonjour Zoé?cc=x@y.fr&bcc=z@y.fr#,\r\n\r\n")));
}

// The .moc include has to follow the class, since the Q_OBJECT class is declared in a .cpp file.
TAVRONIK_TEST_MAIN_GUILESS(ReservationExportTest)
#include "tst_reservationexport.moc"
