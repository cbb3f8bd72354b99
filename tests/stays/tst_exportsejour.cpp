/*
 * Checks the texts made from a stay for use elsewhere: its iCalendar entry, the name of the .ics
 * file and the e-mail draft. Everything is computed from an exportsejour::Valeurs, with no form or
 * store. One test compares a whole calendar text with a reference file, while the others look at
 * single lines or vary a few values of sejour(). The UID and the timestamp are passed in by the
 * caller, which makes the calendar text reproducible.
 */
#include "LignesTexte.h"
#include "TestMain.h"

#include "stays/form/ExportSejour.h"

#include <QFile>

namespace {

const QString nbsp = QStringLiteral("\u00A0");

exportsejour::Valeurs sejour()
{
    exportsejour::Valeurs v;
    // The & must come out unchanged in the calendar summary and in the mail, both being plain
    // text.
    v.guestName = QStringLiteral("Jean & Marie");
    v.email = QStringLiteral("jean@example.com");
    v.source = QStringLiteral("Direct");
    v.status = QStringLiteral("Confirmée");
    v.startDate = QDateTime(QDate(2026, 8, 5), QTime(16, 0));
    v.endDate = QDateTime(QDate(2026, 8, 12), QTime(10, 0));
    v.nomHebergement = QStringLiteral("Les Tilleuls");
    v.proprietaire = QStringLiteral("Marie Dupont");
    v.total = 621;
    v.acompte = 100;
    v.codeDevise = QStringLiteral("EUR");
    return v;
}

} // namespace

Q_DECLARE_METATYPE(exportsejour::Valeurs)

// The iCalendar file and the e-mail draft of a stay, from its values alone.
class ExportSejourTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void iCalendarText();
    void summaryAndTotal_data();
    void summaryAndTotal();
    void fileName_data();
    void fileName();
    void mailDraft_data();
    void mailDraft();
};

void ExportSejourTest::iCalendarText()
{
    exportsejour::Valeurs v;
    // Puts together what iCalendar text must escape: semicolon, comma, backslash and line breaks.
    // The breaks come as CRLF and as a lone CR, with a backslash right before the first, and the
    // notes add a lone LF.
    v.guestName = QStringLiteral("Dupont; Jean, dit \\Le Grand\\\r\nSuite\rFin");
    v.source = QStringLiteral("Direct");
    v.status = QStringLiteral("Confirmée");
    v.notes = QStringLiteral("Clé chez la voisine, code 12;3\nportail C:\\gîte");
    v.startDate = QDateTime(QDate(2026, 7, 5), QTime(16, 0));
    v.endDate = QDateTime(QDate(2026, 7, 12), QTime(10, 0));
    v.nomHebergement = QStringLiteral("Les Tilleuls");
    v.total = 640.5;
    v.codeDevise = QStringLiteral("EUR");
    const QString attendu = lireFichier(QFINDTESTDATA("data/sejour_attendu.ics"));
    // QFINDTESTDATA gives an empty path when it finds no file. Stopping here tells a reference
    // that could not be read from a wrong calendar text.
    QVERIFY(!attendu.isEmpty());
    // Fixed and in UTC, so the text does not change with the day of the run.
    const QDateTime horodatage(QDate(2026, 3, 2), QTime(8, 0), Qt::UTC);
    QCOMPARE(exportsejour::texteICal(v, QStringLiteral("@UID@"), horodatage), attendu);
}

void ExportSejourTest::summaryAndTotal_data()
{
    QTest::addColumn<exportsejour::Valeurs>("valeurs");
    QTest::addColumn<QString>("resume");
    QTest::addColumn<QString>("total");

    // The comma of the amount is escaped, as in any iCalendar text value: 621,00 is written
    // 621\,00.
    QTest::newRow("named guest") << sejour() << QStringLiteral("Réservation Les Tilleuls - Jean & Marie")
                                 << QStringLiteral("621\\,00") + nbsp + QStringLiteral("€");
    // "Client" is put in by texteICal for the empty guest name, whereas "Hébergement" is given
    // here as the accommodation's name.
    exportsejour::Valeurs vide = sejour();
    vide.guestName.clear();
    vide.nomHebergement = QStringLiteral("Hébergement");
    vide.total = 0;
    QTest::newRow("no name, no accommodation") << vide << QStringLiteral("Réservation Hébergement - Client")
                                               << QStringLiteral("0\\,00") + nbsp + QStringLiteral("€");
    exportsejour::Valeurs suisse = sejour();
    suisse.codeDevise = QStringLiteral("CHF");
    suisse.total = 123;
    QTest::newRow("Swiss francs") << suisse << QStringLiteral("Réservation Les Tilleuls - Jean & Marie")
                                  << QStringLiteral("123\\,00") + nbsp + QStringLiteral("CHF");
}

void ExportSejourTest::summaryAndTotal()
{
    QFETCH(exportsejour::Valeurs, valeurs);
    QFETCH(QString, resume);
    QFETCH(QString, total);
    // The current time will do here, because the timestamp is not among the lines compared.
    const QString texte = exportsejour::texteICal(valeurs, QStringLiteral("ABC"), QDateTime::currentDateTimeUtc());
    QCOMPARE(ligne(texte, QStringLiteral("UID:")), QStringLiteral("ABC"));
    QCOMPARE(ligne(texte, QStringLiteral("SUMMARY:")), resume);
    // The separator is a backslash followed by the letter n, the escaped line break, not a real
    // one. The total is the third piece of the description, counted from 0 as index 2.
    QCOMPARE(ligne(texte, QStringLiteral("DESCRIPTION:")).section(QStringLiteral("\\n"), 2, 2),
             QStringLiteral("Total: ") + total);
}

void ExportSejourTest::fileName_data()
{
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QString>("fichier");
    QTest::newRow("empty name") << QString() << "Reservation_Client.ics";
    // Accented letters lose their accent, while the space and the hyphen each become an
    // underscore.
    QTest::newRow("accents and hyphen") << QStringLiteral("Équipe Été-2026") << "Reservation_Equipe_Ete_2026.ics";
    // The seven dots and slashes before "bashrc" give seven underscores after the one of the
    // prefix. Runs are not merged, and no separator is left that could lead to another folder.
    QTest::newRow("path") << QStringLiteral("../../.bashrc") << "Reservation________bashrc.ics";
}

void ExportSejourTest::fileName()
{
    QFETCH(QString, nom);
    QFETCH(QString, fichier);
    QCOMPARE(exportsejour::nomFichierICal(nom), fichier);
}

void ExportSejourTest::mailDraft_data()
{
    QTest::addColumn<exportsejour::Valeurs>("valeurs");
    QTest::addColumn<QString>("corps");
    // In the mail the amounts keep a plain comma, without the escaping of the calendar text.
    const QString e = nbsp + QStringLiteral("€");
    const QString debut = QStringLiteral("Bonjour Jean & Marie,\n\n"
                                         "Voici le récapitulatif de votre réservation pour le logement « Les "
                                         "Tilleuls » :\n\n"
                                         "• Dates du séjour : du 5 août 2026 au 12 août 2026\n");
    QTest::newRow("balance left") << sejour()
                                  << debut + QStringLiteral("• Total à régler : 621,00") + e +
                                         QStringLiteral("\n• Acompte : 100,00") + e +
                                         QStringLiteral("\n• Solde restant : 521,00") + e +
                                         QStringLiteral("\n\nCordialement,\nMarie Dupont");
    // 621 - 700 is shown as 0,00 left to pay, not as -79. Without an owner the signature line is
    // empty, but the line break after "Cordialement," remains.
    exportsejour::Valeurs trop = sejour();
    trop.acompte = 700;
    trop.proprietaire = QString();
    QTest::newRow("deposit above the total, no owner")
        << trop
        << debut + QStringLiteral("• Total à régler : 621,00") + e + QStringLiteral("\n• Acompte : 700,00") + e +
               QStringLiteral("\n• Solde restant : 0,00") + e + QStringLiteral("\n\nCordialement,\n");
}

void ExportSejourTest::mailDraft()
{
    QFETCH(exportsejour::Valeurs, valeurs);
    QFETCH(QString, corps);
    const maildraft::Brouillon b = exportsejour::brouillonMail(valeurs);
    QCOMPARE(b.destinataire, valeurs.email);
    QCOMPARE(b.sujet, QStringLiteral("Votre réservation — ") + valeurs.nomHebergement);
    QCOMPARE(b.corps, corps);
}

TAVRONIK_TEST_MAIN_GUILESS(ExportSejourTest)
#include "tst_exportsejour.moc"
