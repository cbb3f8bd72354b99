/*
 * Checks how a list of invoices is read from JSON and written back, and two values an invoice
 * works out from its stay dates. Builders supply complete invoices for writing and JSON entries
 * for reading, and small helpers change one key so that a row differs from a valid entry in one
 * place. The reading tests hand bytes to decoder, which gives the whole list or nothing; the
 * writing tests pass a list to encoder, read it back and compare it with a stored sample. File
 * dates are UTC instants, while nights and periods are worked out in local time.
 */
#include "HeuresLocales.h"
#include "TestMain.h"

#include "invoices/FactureSaisonniere.h"
#include "invoices/FichierFactures.h"
#include "platform/DateReference.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimeZone>

#include <limits>

namespace {

// Fixed to UTC so that the seconds written to JSON are the same whatever time zone the machine
// runs in.
QDateTime utc(int y, int m, int d, int h = 0, int min = 0, int s = 0, int ms = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, min, s, ms), QTimeZone::utc());
}

QDateTime local(int y, int m, int d, int h, int min = 0)
{
    return testsupport::heureLocale(y, m, d, h, min);
}

// An invoice with every field set, the optional ones included.
FactureSaisonniere factureComplete()
{
    // The values are tied to the sample file and to literals in formatEcrit, so a change to any of
    // them must be carried over there.
    FactureSaisonniere f;
    f.id = QUuid::fromString(QStringLiteral("e621e1f8-c36c-495a-93fc-0c247a3e6e5f"));
    f.numero = QStringLiteral("2025-007");
    f.reservationID = QStringLiteral("x-coredata://4B2/Reservation/p12");
    f.nomVoyageur = QStringLiteral("Éloïse « Lou » Dupré");
    f.adresse = QStringLiteral("3 rue des Lilas\n69000 Lyon");
    f.emailContact = QStringLiteral("lou@example.fr");
    f.dateArrivee = utc(2025, 7, 1, 13);
    f.dateDepart = utc(2025, 7, 8, 8);
    f.montant = 1234.56;
    f.taxeSejour = 15.4;
    f.modePaiement = QStringLiteral("Virement");
    // Quotes, a backslash, a tab, CR LF, a control character and an emoji outside the 16-bit range
    // each need care when JSON is escaped. The space after \x01 also ends the hexadecimal escape.
    f.notes = QStringLiteral("Arrivée tardive \"vers 22 h\"\\ clés\tboîte\r\n\x01 🏡");
    f.estPayee = true;
    // The 250 ms prove that fractions of a second survive: they become the .25 at the end of the
    // written number.
    f.dateEmission = utc(2025, 7, 8, 9, 30, 0, 250);
    f.giteID = QStringLiteral("0A1B2C3D-0000-4000-8000-000000000001");
    // The second price is 0.30000000000000004 as a double, so writing it with fewer than 17
    // significant digits would not read back equal. rienNEstEcritSansNombreValide also needs this
    // second option to exist.
    f.options = {
        {QUuid::fromString(QStringLiteral("00000000-0000-4000-8000-00000000000a")), QStringLiteral("Linge"), 25},
        {QUuid::fromString(QStringLiteral("00000000-0000-4000-8000-00000000000b")), QStringLiteral("Vélos"),
         0.1 + 0.2}};
    // Deposit and balance add up to the amount: 300 + 934.56 = 1234.56.
    f.montantAcompte = 300;
    f.montantSolde = 934.56;
    f.dateAcompte = utc(2025, 5, 2);
    f.dateSolde = utc(2025, 7, 1, 16);
    f.depotGarantie = 500;
    f.modeDepot = QStringLiteral("Chèque");
    f.fraisMenage = 60;
    return f;
}

FactureSaisonniere factureSimple()
{
    // Starts from the full invoice, so id, number and amounts stay identical to those of
    // factureComplete; a list holding both has a duplicate id.
    FactureSaisonniere f = factureComplete();
    f.options.clear();
    f.dateAcompte.reset();
    f.dateSolde.reset();
    f.depotGarantie.reset();
    f.modeDepot.reset();
    f.fraisMenage.reset();
    return f;
}

// The nine required keys and an id, as the oldest files hold them.
QJsonObject objetMinimal()
{
    // Dates are seconds since the start of 2001 in UTC: 773668800 is 8 July 2025 at 12:00, and the
    // departure is 604800 seconds, or seven days, later.
    return QJsonObject{
        {QStringLiteral("id"), QStringLiteral("E621E1F8-C36C-495A-93FC-0C247A3E6E5F")},
        {QStringLiteral("numero"), QStringLiteral("2024-001")},
        {QStringLiteral("reservationID"), QString()},
        {QStringLiteral("nomVoyageur"), QStringLiteral("Jean Martin")},
        {QStringLiteral("adresse"), QString()},
        {QStringLiteral("dateArrivee"), 773668800.0},
        {QStringLiteral("dateDepart"), 774273600.0},
        {QStringLiteral("montant"), 700},
        {QStringLiteral("modePaiement"), QStringLiteral("Virement")},
        {QStringLiteral("notes"), QString()},
    };
}

QJsonObject option()
{
    return QJsonObject{{QStringLiteral("id"), QStringLiteral("00000000-0000-4000-8000-00000000000A")},
                       {QStringLiteral("nom"), QStringLiteral("Linge")},
                       {QStringLiteral("prix"), 25}};
}

// The object is taken by value, so the caller's copy stays intact and one base entry can serve
// many rows. An existing key has its value replaced.
QJsonObject avec(QJsonObject objet, const QString& cle, const QJsonValue& valeur)
{
    objet.insert(cle, valeur);
    return objet;
}

QJsonObject sans(QJsonObject objet, const QString& cle)
{
    objet.remove(cle);
    return objet;
}

QByteArray document(const QJsonArray& factures)
{
    return QJsonDocument(factures).toJson(QJsonDocument::Compact);
}

// The file's top level is an array, so a single entry is wrapped in one before it is serialised.
QByteArray document(const QJsonObject& facture)
{
    return document(QJsonArray{facture});
}

} // namespace

// Qt Test pairs a slot with the one of the same name ending in _data and runs it once per row, so
// the two must be renamed together and the column names must match the QFETCH names.
class FichierFacturesTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void lecture_data();
    void lecture();
    void ancienneEntree();
    void nullsDesClesFacultatives();
    void allerRetour_data();
    void allerRetour();
    void formatEcrit();
    void rienNEstEcritSansNombreValide();
    void nombreNuits_data();
    void nombreNuits();
    void periodeCourte();
};

// Refusal is all or nothing: one bad entry costs the whole list, so a damaged file can't be
// mistaken for a shorter valid one. Unknown keys are tolerated, but a known key with a value of
// the wrong type is not.
void FichierFacturesTest::lecture_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<int>("nombre"); // -1: the whole document is refused

    const QJsonObject m = objetMinimal();
    const QJsonObject avecOption = avec(m, QStringLiteral("options"), QJsonArray{option()});
    QTest::newRow("vide") << QByteArray("[]") << 0;
    QTest::newRow("minimale") << document(m) << 1;
    QTest::newRow("sans id") << document(sans(m, QStringLiteral("id"))) << 1;
    QTest::newRow("id null") << document(avec(m, QStringLiteral("id"), QJsonValue::Null)) << 1;
    QTest::newRow("id en minuscules") << document(avec(m, QStringLiteral("id"),
                                                       QStringLiteral("e621e1f8-c36c-495a-93fc-0c247a3e6e5f")))
                                      << 1;
    QTest::newRow("clé inconnue") << document(avec(m, QStringLiteral("devise"), QStringLiteral("EUR"))) << 1;
    QTest::newRow("une option") << document(avecOption) << 1;
    QTest::newRow("entier pour un montant") << document(avec(m, QStringLiteral("taxeSejour"), 3)) << 1;

    // These nine keys are strict: missing and null are both refused, which gives two rows per key.
    // The id is not among them, since an entry without one is accepted above.
    for (const char* cle : {"numero", "reservationID", "nomVoyageur", "adresse", "dateArrivee", "dateDepart", "montant",
                            "modePaiement", "notes"}) {
        const QString k = QString::fromLatin1(cle);
        QTest::addRow("sans %s", cle) << document(sans(m, k)) << -1;
        QTest::addRow("%s null", cle) << document(avec(m, k, QJsonValue::Null)) << -1;
    }
    QTest::newRow("montant en texte") << document(avec(m, QStringLiteral("montant"), QStringLiteral("700"))) << -1;
    QTest::newRow("numero en nombre") << document(avec(m, QStringLiteral("numero"), 1)) << -1;
    QTest::newRow("date en texte") << document(avec(m, QStringLiteral("dateArrivee"),
                                                    QStringLiteral("2025-07-01T12:00:00Z")))
                                   << -1;
    // 1e300 is a valid JSON number, so the refusal has to come from the conversion to a date and
    // not from the parser.
    QTest::newRow("date hors de toute année") << document(avec(m, QStringLiteral("dateDepart"), 1e300)) << -1;
    QTest::newRow("id qui n'est pas un UUID") << document(avec(m, QStringLiteral("id"), QStringLiteral("F-1"))) << -1;
    // QUuid::fromString accepts braces, so the decoder has to be stricter than that function to
    // refuse this text.
    QTest::newRow("id entre accolades") << document(avec(m, QStringLiteral("id"),
                                                         QStringLiteral("{E621E1F8-C36C-495A-93FC-0C247A3E6E5F}")))
                                        << -1;
    QTest::newRow("id nombre") << document(avec(m, QStringLiteral("id"), 12)) << -1;
    // A lenient key may be missing or null, never of another type.
    QTest::newRow("taxeSejour en texte") << document(avec(m, QStringLiteral("taxeSejour"), QStringLiteral("3"))) << -1;
    QTest::newRow("estPayee en nombre") << document(avec(m, QStringLiteral("estPayee"), 1)) << -1;
    QTest::newRow("dateSolde en texte") << document(avec(m, QStringLiteral("dateSolde"), QStringLiteral("hier"))) << -1;
    QTest::newRow("options pas un tableau") << document(avec(m, QStringLiteral("options"), option())) << -1;
    for (const char* cle : {"id", "nom", "prix"}) {
        QTest::addRow("option sans %s", cle)
            << document(avec(m, QStringLiteral("options"), QJsonArray{sans(option(), QString::fromLatin1(cle))})) << -1;
    }
    QTest::newRow("option au prix en texte")
        << document(avec(m, QStringLiteral("options"),
                         QJsonArray{avec(option(), QStringLiteral("prix"), QStringLiteral("25"))}))
        << -1;
    QTest::newRow("option qui n'est pas un objet")
        << document(avec(m, QStringLiteral("options"), QJsonArray{QStringLiteral("Linge")})) << -1;

    QJsonArray cent;
    for (int i = 0; i < 100; ++i)
        cent.append(avec(m, QStringLiteral("numero"), QStringLiteral("2024-%1").arg(i)));
    QTest::newRow("cent valides") << document(cent) << 100;
    // Entry 57 sits in the middle, with valid entries before and after it; the 57 already read
    // must not be returned.
    cent.replace(57, sans(m, QStringLiteral("numero")));
    QTest::newRow("une sans numero parmi cent") << document(cent) << -1;

    // The text is "[{...}]"; dropping its first and last byte leaves one object, which is valid
    // JSON but not an array.
    QTest::newRow("un objet au lieu d'un tableau") << document(m).mid(1).chopped(1) << -1;
    QTest::newRow("élément qui n'est pas un objet") << QByteArray("[1]") << -1;
    const QByteArray complet = document(QJsonArray{m, m});
    QTest::newRow("tronqué au milieu") << complet.left(complet.size() / 2) << -1;
    // No bytes at all is an error, unlike "[]", which is a valid list of zero invoices.
    QTest::newRow("vide de tout octet") << QByteArray() << -1;
}

void FichierFacturesTest::lecture()
{
    QFETCH(QByteArray, json);
    QFETCH(int, nombre);
    QString erreur;
    const std::optional<QList<FactureSaisonniere>> factures = fichierfactures::decoder(json, &erreur);
    // A refusal must also fill the error text, so that the caller has something to show.
    if (nombre < 0) {
        QVERIFY(!factures);
        QVERIFY(!erreur.isEmpty());
    } else {
        QVERIFY2(factures, qPrintable(erreur));
        QCOMPARE(factures->size(), nombre);
    }
}

void FichierFacturesTest::ancienneEntree()
{
    // An entry without dateEmission takes the time of reading, so the clock is read before and
    // after decoding to bracket it. The check further down allows one millisecond on either side.
    const QDateTime avant = QDateTime::currentDateTimeUtc();
    const auto factures = fichierfactures::decoder(document(QJsonArray{objetMinimal(), sans(objetMinimal(), "id")}));
    const QDateTime apres = QDateTime::currentDateTimeUtc();
    QVERIFY(factures);
    const FactureSaisonniere& f = factures->at(0);
    QCOMPARE(f.id, QUuid::fromString(QStringLiteral("E621E1F8-C36C-495A-93FC-0C247A3E6E5F")));
    QCOMPARE(f.numero, QStringLiteral("2024-001"));
    QCOMPARE(f.nomVoyageur, QStringLiteral("Jean Martin"));
    QCOMPARE(f.dateArrivee, utc(2025, 7, 8, 12));
    QCOMPARE(f.montant, 700.0);
    QCOMPARE(f.emailContact, QString());
    QCOMPARE(f.giteID, QString());
    QCOMPARE(f.taxeSejour, 0.0);
    QCOMPARE(f.montantAcompte, 0.0);
    QCOMPARE(f.montantSolde, 0.0);
    QCOMPARE(f.estPayee, false);
    QVERIFY(f.options.isEmpty());
    QVERIFY(!f.dateAcompte && !f.dateSolde && !f.depotGarantie && !f.modeDepot && !f.fraisMenage);
    QVERIFY(f.dateEmission >= avant.addMSecs(-1) && f.dateEmission <= apres.addMSecs(1));
    // Without an id, each reading gives a new one, until the list is written.
    const FactureSaisonniere& sansId = factures->at(1);
    QVERIFY(!sansId.id.isNull());
    QVERIFY(sansId.id != f.id);
    // The same kind of entry is decoded a second time to show that the generated id is not derived
    // from the content; encoding the first list then fixes its id for good.
    const auto relue = fichierfactures::decoder(document(sans(objetMinimal(), "id")));
    QVERIFY(relue->at(0).id != sansId.id);
    const auto ecrite = fichierfactures::decoder(*fichierfactures::encoder(*factures));
    QCOMPARE(ecrite->at(1).id, sansId.id);
}

void FichierFacturesTest::nullsDesClesFacultatives()
{
    // The keys are present but null, which must act like missing ones: plain numbers fall to 0,
    // optionals stay empty and the issue date is still filled in.
    QJsonObject o = objetMinimal();
    for (const char* cle :
         {"emailContact", "taxeSejour", "estPayee", "dateEmission", "giteID", "options", "montantAcompte",
          "montantSolde", "dateAcompte", "dateSolde", "depotGarantie", "modeDepot", "fraisMenage"})
        o.insert(QString::fromLatin1(cle), QJsonValue::Null);
    const auto factures = fichierfactures::decoder(document(o));
    QVERIFY(factures);
    const FactureSaisonniere& f = factures->first();
    QCOMPARE(f.taxeSejour, 0.0);
    QVERIFY(!f.dateSolde);
    QVERIFY(!f.fraisMenage);
    QVERIFY(f.dateEmission.isValid());
}

void FichierFacturesTest::allerRetour_data()
{
    QTest::addColumn<QList<FactureSaisonniere>>("factures");
    FactureSaisonniere autre = factureSimple();
    // This invoice gets its own id, while the two others in the ordered row share one. Duplicates
    // must therefore pass through, and the order is compared position by position.
    autre.id = QUuid::createUuid();
    autre.dateArrivee = utc(1999, 12, 31, 23, 59, 59, 999); // before the reference date
    autre.montant = -12.5;
    QTest::newRow("complète") << QList<FactureSaisonniere>{factureComplete()};
    QTest::newRow("sans champ facultatif") << QList<FactureSaisonniere>{factureSimple()};
    QTest::newRow("plusieurs, dans l'ordre") << QList<FactureSaisonniere>{factureSimple(), autre, factureComplete()};
    QTest::newRow("aucune") << QList<FactureSaisonniere>{};
    // Values at the edge of what a double holds: 5e-324 is the smallest above zero and would turn
    // into 0 if rounded, and 123456789.123456789 has more digits than a double keeps.
    FactureSaisonniere extremes = factureSimple();
    extremes.montant = 1e21;
    extremes.taxeSejour = -0.0;
    extremes.montantAcompte = 5e-324;
    extremes.montantSolde = 123456789.123456789;
    // A null id must come back null. It is not the same as a missing key, for which the decoder
    // makes up a new id.
    extremes.id = QUuid();
    QTest::newRow("nombres extrêmes, id nul") << QList<FactureSaisonniere>{extremes};
}

void FichierFacturesTest::allerRetour()
{
    QFETCH(QList<FactureSaisonniere>, factures);
    const std::optional<QByteArray> octets = fichierfactures::encoder(factures);
    QVERIFY(octets);
    const auto relues = fichierfactures::decoder(*octets);
    QVERIFY(relues);
    QCOMPARE(relues->size(), factures.size());
    for (qsizetype i = 0; i < factures.size(); ++i)
        QVERIFY2(relues->at(i) == factures.at(i), qPrintable(factures.at(i).numero));
    // Writing the list that was read must give the same bytes, so loading and saving an unchanged
    // file leaves it as it was. This can also show a difference that comparing values hides, as
    // -0.0 == 0.0.
    QCOMPARE(fichierfactures::encoder(*relues), octets);
}

void FichierFacturesTest::formatEcrit()
{
    // The order matters below: entry 0 has all the optional keys and entry 1 has none of them.
    const QByteArray octets = *fichierfactures::encoder({factureComplete(), factureSimple()});
    QFile attendu(QFINDTESTDATA("factures_attendu.json"));
    QVERIFY(attendu.open(QIODevice::ReadOnly));
    // Only the sample is trimmed, so a final newline left there by an editor is harmless, while
    // one written by encoder would fail.
    QCOMPARE(octets, attendu.readAll().trimmed());

    // What the golden file shows: one compact line, identifiers in upper case,
    // dates in seconds since 2001, no key (and no null) for an absent optional.
    QVERIFY(!octets.contains('\n') && !octets.contains(": "));
    QVERIFY(octets.contains(R"("id":"E621E1F8-C36C-495A-93FC-0C247A3E6E5F")"));
    // 9:30:00.250 is two and a half hours, or 9000 seconds, before the 12:00 of objetMinimal, less
    // the fraction: 773668800 - 9000 + 0.25.
    QCOMPARE(datereference::secondesDepuisReference(utc(2025, 7, 8, 9, 30, 0, 250)), 773659800.25);
    QVERIFY(octets.contains(R"("dateEmission":773659800.25)"));
    const QJsonArray tableau = QJsonDocument::fromJson(octets).array();
    for (const char* cle : {"dateAcompte", "dateSolde", "depotGarantie", "modeDepot", "fraisMenage"}) {
        QVERIFY(tableau.at(0).toObject().contains(QString::fromLatin1(cle)));
        QVERIFY(!tableau.at(1).toObject().contains(QString::fromLatin1(cle)));
    }
    QVERIFY(!octets.contains("null"));
}

void FichierFacturesTest::rienNEstEcritSansNombreValide()
{
    // JSON has no form for NaN or infinity, and an invalid date has no number of seconds. The
    // encoder gives nothing at all in these cases, even when another invoice in the list is valid,
    // so a partial list can't replace a good file.
    FactureSaisonniere f = factureComplete();
    f.montant = std::numeric_limits<double>::quiet_NaN();
    QVERIFY(!fichierfactures::encoder({factureSimple(), f}));
    f = factureComplete();
    f.options[1].prix = std::numeric_limits<double>::infinity();
    QVERIFY(!fichierfactures::encoder({f}));
    f = factureComplete();
    f.dateDepart = QDateTime();
    QVERIFY(!fichierfactures::encoder({f}));
}

// Nights are whole days between the two local times, cut towards zero: 1 July 15:00 to 4 July
// 10:00 is 2 days and 19 hours, so 2. The summer time row is added only when a change day is found
// for the local zone.
void FichierFacturesTest::nombreNuits_data()
{
    QTest::addColumn<QDateTime>("arrivee");
    QTest::addColumn<QDateTime>("depart");
    QTest::addColumn<int>("nuits");
    QTest::newRow("15 h à 10 h trois jours plus tard") << local(2025, 7, 1, 15) << local(2025, 7, 4, 10) << 2;
    QTest::newRow("une semaine") << local(2025, 7, 1, 0) << local(2025, 7, 8, 0) << 7;
    QTest::newRow("même instant") << local(2025, 7, 1, 15) << local(2025, 7, 1, 15) << 0;
    QTest::newRow("départ la veille") << local(2025, 7, 2, 0) << local(2025, 7, 1, 0) << -1;
    QTest::newRow("départ la veille, plus tôt") << local(2025, 7, 2, 15) << local(2025, 7, 1, 10) << -1;
    // The departure is 19 hours before the arrival, less than a full day, so the result is 0 and
    // not -1. The row above, at 29 hours, does reach -1.
    QTest::newRow("départ la veille, plus tard") << local(2025, 7, 2, 10) << local(2025, 7, 1, 15) << 0;
    // Local midnights across the change to summer time: 23 hours, one day.
    if (const std::optional<QDate> jour = testsupport::jourPassageHeureEte(2025))
        QTest::newRow("heure d'été") << QDateTime(*jour, QTime(0, 0), Qt::LocalTime)
                                     << QDateTime(jour->addDays(1), QTime(0, 0), Qt::LocalTime) << 1;
    // A missing date gives 0 nights instead of a meaningless difference.
    QTest::newRow("date absente") << QDateTime() << local(2025, 3, 31, 0) << 0;
}

void FichierFacturesTest::nombreNuits()
{
    QFETCH(QDateTime, arrivee);
    QFETCH(QDateTime, depart);
    QFETCH(int, nuits);
    FactureSaisonniere f;
    f.dateArrivee = arrivee;
    f.dateDepart = depart;
    QCOMPARE(f.nombreNuits(), nuits);
}

void FichierFacturesTest::periodeCourte()
{
    FactureSaisonniere f;
    f.dateArrivee = local(2025, 12, 30, 15);
    // The stay crosses the new year, so both years must appear in the text.
    f.dateDepart = local(2026, 1, 2, 10);
    QCOMPARE(f.periodeCourte(), QStringLiteral("Du 30/12/2025 au 02/01/2026"));
    // The local date, not the UTC one.
    f.dateArrivee = testsupport::instantAutreDateUTC(QDate(2025, 7, 1)).toUTC();
    // Both dates are stored in UTC here, so the text is right only if each is converted to local
    // time before its day is taken.
    f.dateDepart = local(2025, 7, 8, 10).toUTC();
    QCOMPARE(f.periodeCourte(), QStringLiteral("Du 01/07/2025 au 08/07/2025"));
}

// A class with Q_OBJECT declared in a source file needs its moc file included after it, as below;
// without that the link fails.
TAVRONIK_TEST_MAIN_GUILESS(FichierFacturesTest)
#include "tst_fichierfactures.moc"
