/*
 * Pins down what the calendar export writes for stays (event identifiers, escaping, the whole .ics
 * text and the private file that receives it) and when the reminders may be shown again on a given
 * day. Pure functions are fed literal values, mostly from data rows, while the export tests save
 * stays in a TestStore, pass them to exporterArriveesICS and read the file back. The application
 * clock is shared by the whole process and two tests fix it, so cleanup resets it. Exports land on
 * one shared path, which is why the failure test first clears that path and afterwards removes the
 * folder it put there.
 */
#include "ConsoleCapture.h"
#include "TestMain.h"
#include "TestStore.h"

#include "calendar/ArriveesICS.h"
#include "calendar/ICalendarTexte.h"
#include "calendar/IdentifiantSejour.h"
#include "calendar/SejoursAVerifier.h"
#include "model/Reservation.h"
#include "model/Settings.h"
#include "platform/Clock.h"
#include "platform/PrivateFolders.h"
#include "platform/UserDefaults.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimeZone>

class CalendarTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();
    void identifierIsTheDigestOfTheURIText_data();
    void identifierIsTheDigestOfTheURIText();
    void identifierOfAStoredStayIsStableAndDistinct();
    void escaping_data();
    void escaping();
    void arrivalsTextMatchesTheExpectedFile();
    void emptyListGivesHeaderAndEndOnly();
    void exportWritesAPrivateFileAndReplacesIt();
    void exportNamesAccommodationsFromTheStore();
    void exportFailurePrintsAndReturnsNothing();
    void dailyGate_data();
    void dailyGate();
};

void CalendarTest::cleanup()
{
    // Qt Test calls this after each test function and each data row, even when a check failed
    // half-way, so a moment fixed by one test does not outlive it.
    appclock::setNowForTesting({});
}

void CalendarTest::identifierIsTheDigestOfTheURIText_data()
{
    QTest::addColumn<QString>("uri");
    QTest::addColumn<QString>("expected");
    // Digests computed apart; the second one starts its 12 bytes with 0x85 0x08
    // (a byte below 16 keeps its leading zero).
    QTest::newRow("p1") << "x-tavronik://6F9619FF-8B86-D011-B42D-00C04FC964FF/Reservation/p1"
                        << "resa-843c8c5a42e4456d5986ae18@tavronik.invalid";
    QTest::newRow("p2") << "x-tavronik://6F9619FF-8B86-D011-B42D-00C04FC964FF/Reservation/p2"
                        << "resa-8508f56bc321ea3a79d7a409@tavronik.invalid";
}

void CalendarTest::identifierIsTheDigestOfTheURIText()
{
    QFETCH(QString, uri);
    QFETCH(QString, expected);
    QCOMPARE(identifiantsejour::uidEvenementPourTexte(uri), expected);
    // The second way goes through an ObjectID: parsing the URI and giving its text back must not
    // alter a character, or the digest would differ from the one of the raw text.
    QCOMPARE(uidEvenement(ObjectID::fromURI(uri)), expected);
}

void CalendarTest::identifierOfAStoredStayIsStableAndDistinct()
{
    TestStore store;
    // Both stays share the accommodation "G", so nothing but their identity and dates sets them
    // apart.
    Reservation* a = store.addStay(QStringLiteral("G"), QDate(2026, 7, 1), QDate(2026, 7, 3));
    Reservation* b = store.addStay(QStringLiteral("G"), QDate(2026, 7, 5), QDate(2026, 7, 8));
    QVERIFY(store.context().save());
    const QString uidA = uidEvenement(a->objectID());
    static const QRegularExpression forme(QStringLiteral("^resa-[0-9a-f]{24}@tavronik\\.invalid$"));
    QVERIFY2(forme.match(uidA).hasMatch(), qPrintable(uidA));
    // 30 is what surrounds the domain: 5 characters of "resa-", 24 hexadecimal digits for 12
    // bytes, and the "@".
    QCOMPARE(uidA.size(), 30 + identifiantsejour::kDomaine.size());
    QVERIFY(uidA != uidEvenement(b->objectID()));

    // A deleted stay, as a save notification reports it, gives the same text.
    const ObjectID idA = a->objectID();
    // The identifier was copied out beforehand, so nothing below goes through the deleted object.
    store.context().deleteObject(a);
    QVERIFY(store.context().save());
    QCOMPARE(uidEvenement(idA), uidA);
    // So does the same stay in a later launch.
    const QString uidB = uidEvenement(b->objectID());
    // Kept as text because the reopened store has a new context: the stay is looked up there by
    // its URI, not through the old pointer.
    const QString uriB = b->objectID().uriText();
    store.reopen();
    QCOMPARE(uidEvenement(store.context().objectWithURI(uriB)->objectID()), uidB);
}

void CalendarTest::escaping_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("plain") << "Jean Dupont"
                           << "Jean Dupont";
    QTest::newRow("semicolon and comma") << "Dupont; Jean, fils"
                                         << "Dupont\\; Jean\\, fils";
    // The input is a\;b and the result a\\\;b, with three backslashes: the one in the text is
    // doubled, then the semicolon gets its own. Escaping the semicolon first would double that
    // added backslash too and give four.
    QTest::newRow("backslash first") << "a\\;b"
                                     << "a\\\\\\;b";
    QTest::newRow("line feed") << "a\nb"
                               << "a\\nb";
    // The pair has to be taken before a carriage return alone, otherwise it would give two breaks.
    QTest::newRow("crlf is one break") << "a\r\nb"
                                       << "a\\nb";
    QTest::newRow("lone carriage return") << "a\rb"
                                          << "a\\nb";
    QTest::newRow("accents kept") << "Gîte « Été »"
                                  << "Gîte « Été »";
}

void CalendarTest::escaping()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(icalendartexte::echapperICal(text), expected);
}

void CalendarTest::arrivalsTextMatchesTheExpectedFile()
{
    using arriveesics::SejourICS;
    // Moments in local time, as stays hold them; the expected file has them in UTC, so the
    // comparison holds where local time is that of Paris.
    const auto local = [](int y, int m, int d, int h, int min) { return QDateTime(QDate(y, m, d), QTime(h, min)); };
    const QList<SejourICS> sejours = {
        // Summer: Paris is two hours ahead of UTC.
        {QStringLiteral("resa-aaaa@tavronik.invalid"), local(2026, 7, 12, 16, 0), local(2026, 7, 19, 10, 0),
         QStringLiteral("Dupont; Jean, fils"), QStringLiteral("G1"), QStringLiteral("06 12"), QStringLiteral("Direct")},
        // Nothing but dates: every fallback text; winter, one hour ahead.
        {QStringLiteral("resa-bbbb@tavronik.invalid"), local(2026, 1, 5, 15, 0), local(2026, 1, 10, 10, 0), QString(),
         QString(), QString(), QString()},
        // No departure: left out.
        {QStringLiteral("resa-cccc@tavronik.invalid"), local(2026, 2, 1, 15, 0), QDateTime(),
         QStringLiteral("Sans départ"), QStringLiteral("G1"), QString(), QString()},
        // Line breaks of every kind, a backslash, an accommodation with an empty name.
        {QStringLiteral("resa-dddd@tavronik.invalid"), local(2026, 8, 1, 15, 0), local(2026, 8, 3, 10, 0),
         QStringLiteral("Ligne1\r\nLigne2\rFin\\x"), QStringLiteral("G2"), QStringLiteral(""),
         QStringLiteral("Air,bnb")},
        // An empty guest name stays empty; an unknown accommodation shows its id;
        // a late arrival keeps its own day.
        {QStringLiteral("resa-eeee@tavronik.invalid"), local(2026, 12, 30, 23, 30), local(2027, 1, 2, 10, 0),
         QStringLiteral(""), QStringLiteral("G3"), QStringLiteral("+33 6"), QStringLiteral("Abritel")},
    };
    // G2 has an entry with an empty name while G3 has no entry at all: two different cases for the
    // text, both used by the stays above.
    const QHash<QString, QString> noms = {{QStringLiteral("G1"), QStringLiteral("Le Gîte")},
                                          {QStringLiteral("G2"), QStringLiteral("")}};
    // The stamp is given in UTC and fixed, so the whole text can be compared with a stored file.
    const QString texte =
        arriveesics::texteArrivees(sejours, noms, QDateTime(QDate(2026, 6, 1), QTime(8, 30, 15), QTimeZone::utc()));

    QFile attendu(QFINDTESTDATA("arrivees_attendu.ics"));
    QVERIFY(attendu.open(QIODevice::ReadOnly));
    const QString expected = QString::fromUtf8(attendu.readAll());
    const QStringList lignes = texte.split(QLatin1Char('\n'));
    const QStringList lignesAttendues = expected.split(QLatin1Char('\n'));
    // Compared line by line first, so that a failure shows the one line that differs. The loop
    // stops at the shorter text to stay within both lists; a missing or extra line is left to the
    // checks below.
    for (int i = 0; i < qMin(lignes.size(), lignesAttendues.size()); ++i)
        QCOMPARE(lignes[i], lignesAttendues[i]);
    // Six header lines, 14 for each of the four stays that have a departure, and the closing line:
    // 63. The fifth stay has no departure and adds nothing.
    QCOMPARE(lignes.size(), 6 + 4 * 14 + 1);
    QVERIFY(!texte.endsWith(QLatin1Char('\n')));
    QVERIFY(!texte.contains(QLatin1Char('\r')));
    QCOMPARE(texte, expected);
}

void CalendarTest::emptyListGivesHeaderAndEndOnly()
{
    const QString texte = arriveesics::texteArrivees({}, {}, QDateTime::currentDateTimeUtc());
    const QStringList lignes = texte.split(QLatin1Char('\n'));
    // The same six header lines as with stays, then the closing one.
    QCOMPARE(lignes.size(), 7);
    QCOMPARE(lignes.first(), QStringLiteral("BEGIN:VCALENDAR"));
    QCOMPARE(lignes[5], QStringLiteral("X-WR-CALNAME:Arrivées Tavronik"));
    QCOMPARE(lignes.last(), QStringLiteral("END:VCALENDAR"));
}

void CalendarTest::exportWritesAPrivateFileAndReplacesIt()
{
    TestStore store;
    Settings* gite = store.addGite(QStringLiteral("Le Gîte"));
    Reservation* r = store.addStay(gite->giteID(), QDate(2026, 7, 12), QDate(2026, 7, 19), QStringLiteral("Annulée"));
    QVERIFY(store.context().save());
    // Fixes the DTSTAMP checked below: 10:00 on 1 June in Paris is 08:00 UTC.
    appclock::setNowForTesting(QDateTime(QDate(2026, 6, 1), QTime(10, 0)));

    const std::optional<QString> premier = exporterArriveesICS({r});
    QVERIFY(premier);
    const QFileInfo fichier(*premier);
    QCOMPARE(fichier.fileName(), QStringLiteral("Arrivees_Tavronik.ics"));
    const QFileInfo dossier(fichier.absolutePath());
    // The file's folder is a direct child of the temporary folder, and the next check wants no
    // permission at all on it for the group or for others.
    QVERIFY(dossier.absolutePath() == QFileInfo(QDir::tempPath()).absoluteFilePath());
    QCOMPARE(int(dossier.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther |
                                          QFile::WriteOther | QFile::ExeOther)),
             0);
    QFile f(*premier);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QString texte = QString::fromUtf8(f.readAll());
    f.close();
    // A cancelled stay is exported like any other.
    QVERIFY(texte.contains(QStringLiteral("STATUS:CONFIRMED")));
    QVERIFY(texte.contains(QStringLiteral("UID:") + uidEvenement(r->objectID())));
    QVERIFY(texte.contains(QStringLiteral("DTSTAMP:20260601T080000Z")));

    // Exporting an empty list gives the same path again and a file of seven lines, hence six line
    // feeds. The first export had 20 (6 + 14), so leftovers of it would show in the count.
    const std::optional<QString> second = exporterArriveesICS({});
    QCOMPARE(second, premier);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll().count('\n'), 6);
}

void CalendarTest::exportNamesAccommodationsFromTheStore()
{
    TestStore store;
    Settings* nomme = store.addGite(QStringLiteral(" Le Gîte "));
    Settings* sansNom = store.addGite(QString(), 1);
    const QList<Reservation*> sejours = {
        store.addStay(nomme->giteID(), QDate(2026, 7, 1), QDate(2026, 7, 3)),
        store.addStay(sansNom->giteID(), QDate(2026, 7, 5), QDate(2026, 7, 8)),
    };
    QVERIFY(store.context().save());
    const QHash<QString, QString> noms = arriveesics::nomsGites(sejours);
    // The accommodation without a name gets no entry, rather than an empty one, so the text falls
    // back on its id as for an unknown accommodation.
    QCOMPARE(noms.size(), 1);
    // Names as stored, spaces kept.
    QCOMPARE(noms.value(nomme->giteID()), QStringLiteral(" Le Gîte "));
    QVERIFY(arriveesics::nomsGites({}).isEmpty());
}

void CalendarTest::exportFailurePrintsAndReturnsNothing()
{
    // A folder where the file should go: it cannot be written.
    const QString dossier = privatefolders::temporaryFolder();
    QVERIFY(!dossier.isEmpty());
    const QString chemin = QDir(dossier).filePath(arriveesics::kNomFichier);
    // An earlier export may have left its file here, and a folder cannot be made where a file
    // stands.
    QFile::remove(chemin);
    QVERIFY(QDir().mkpath(chemin));
    // Started once the obstacle is in place, so that the single line counted below comes from the
    // export.
    ConsoleCapture capture;
    QVERIFY(!exporterArriveesICS({}));
    QCOMPARE(capture.output.size(), 1);
    // Only the start is compared: the reason after it is not fixed here.
    QVERIFY(capture.output.first().startsWith(QStringLiteral("Erreur lors de la création du fichier .ics global : ")));
    // Left in place, the folder would block any later export to this path.
    QVERIFY(QDir(chemin).removeRecursively());
}

void CalendarTest::dailyGate_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<bool>("expected");
    // Must stay the same moment as the one dailyGate sets on the application clock.
    const QDateTime now(QDate(2026, 3, 10), QTime(14, 0));
    QTest::newRow("absent") << QVariant() << true;
    QTest::newRow("earlier today") << QVariant(QDateTime(QDate(2026, 3, 10), QTime(0, 5))) << false;
    // Only 14 hours and one minute before now, yet due again: the calendar day counts, not a span
    // of 24 hours.
    QTest::newRow("yesterday late") << QVariant(QDateTime(QDate(2026, 3, 9), QTime(23, 59))) << true;
    // A stored day in the future does not hold the reminders back, as could happen after the
    // computer's clock was put right.
    QTest::newRow("tomorrow") << QVariant(QDateTime(QDate(2026, 3, 11), QTime(0, 0))) << true;
    // The text reads as today's date, but a value of another type counts as absent.
    QTest::newRow("not a date") << QVariant(QStringLiteral("2026-03-10")) << true;
    QTest::newRow("today in UTC") << QVariant(now.toUTC()) << false;
}

void CalendarTest::dailyGate()
{
    QFETCH(QVariant, stored);
    QFETCH(bool, expected);
    appclock::setNowForTesting(QDateTime(QDate(2026, 3, 10), QTime(14, 0)));
    QTemporaryDir dir;
    // A preferences file of its own in a temporary folder: each row starts with nothing stored.
    // For the "absent" row the invalid value is not written, so the key really is missing.
    UserDefaults defaults(dir.filePath(QStringLiteral("d.json")));
    if (stored.isValid())
        QVERIFY(defaults.setValue(sejoursaverifier::kCleAfficheLe, stored));
    QCOMPARE(sejoursaverifier::doitAfficherRappels(defaults), expected);
}

TAVRONIK_TEST_MAIN_GUILESS(CalendarTest)
#include "tst_calendar.moc"
