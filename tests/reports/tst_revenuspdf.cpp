#include "BancRevenus.h"
#include "LecturePdf.h"
#include "RecordingAlertPresenter.h"
#include "RecordingPanelPresenter.h"
#include "TestMain.h"

#include "platform/AtomicFile.h"
#include "platform/pdf/DocumentPdf.h"
#include "reports/revenue/PdfRevenus.h"
#include "rules/Graphemes.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>

// The revenue report as a PDF, read back: its texts in order against golden
// files, where its rows fall on the pages, the shortening of a text to its
// column, and the export from the save panel to the file.
class RevenusPdfTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void texts_data();
    void texts();
    void pagination_data();
    void pagination();
    void rowsSpanTheMargins();
    void shortening_data();
    void shortening();
    void exportToFile_data();
    void exportToFile();

private:
    // Stays of 2025 (and one of 2024) of one accommodation: a guest without
    // a name, one whose name holds a line break, one without arrival that
    // left on 15 March, sources whose names differ only by case.
    static void uneAnnee(BancRevenus& b);
    // Two accommodations (one in francs), a stay of an accommodation that is
    // gone, one without any date, names too long for their columns.
    static void deuxHebergements(BancRevenus& b);
    // `datees` stays of 2025 named Voyageur-01, Voyageur-02…, and one
    // without arrival paid in December when `sansDate`.
    static void serie(BancRevenus& b, int datees, bool sansDate);
};

void RevenusPdfTest::uneAnnee(BancRevenus& b)
{
    b.gite(QStringLiteral("FR"), QStringLiteral("Le Moulin"));
    Reservation* r = b.sejour(QStringLiteral("FR"), QDate(2025, 1, 10), 512.5, 5);
    r->setGuestName(QStringLiteral("Dupont Marie"));
    r->setSource(QStringLiteral("Airbnb"));
    r->setTaxeSejour(12.5);
    r = b.sejour(QStringLiteral("FR"), QDate(2025, 3, 2), 1250.004, 7);
    r->setGuestName(QStringLiteral("Martin"));
    r->setSource(QStringLiteral("Booking"));
    r = b.sejour(QStringLiteral("FR"), QDate(2025, 7, 14), 300);
    r->setGuestName(QString());
    r = b.sejour(QStringLiteral("FR"), QDate(2025, 8, 1), 410);
    r->setGuestName(QStringLiteral("Ligne\ncassée"));
    r = b.sejour(QStringLiteral("FR"), QDate(), 70);
    r->setGuestName(QStringLiteral("Sans arrivée"));
    r->setSource(QStringLiteral("airbnb"));
    r->setEndDate(BancRevenus::le(2025, 3, 15));
    r->setDateReglement(BancRevenus::le(2025, 3, 10));
    r = b.sejour(QStringLiteral("FR"), QDate(2024, 11, 3), 999);
    r->setGuestName(QStringLiteral("Année passée"));
}

void RevenusPdfTest::deuxHebergements(BancRevenus& b)
{
    b.gite(QStringLiteral("FR"), QStringLiteral("Gîte de la Grande Prairie aux Coquelicots"));
    b.gite(QStringLiteral("CH"), QStringLiteral("Chalet Edelweiss"));
    Reservation* r = b.sejour(QStringLiteral("FR"), QDate(2024, 6, 8), 2480.5, 14);
    r->setGuestName(QStringLiteral("Marie-Christine de La Rochefoucauld-Liancourt"));
    r = b.sejour(QStringLiteral("OLD"), QDate(2025, 2, 1), 640);
    r->setGuestName(QStringLiteral("Durand"));
    r->setSource(QStringLiteral("Abritel"));
    r = b.sejour(QStringLiteral("FR"), QDate(), 90);
    r->setGuestName(QStringLiteral("Sans dates"));
    r = b.sejour(QStringLiteral("CH"), QDate(2025, 2, 14), 1200, 7);
    r->setGuestName(QStringLiteral("Müller"));
}

void RevenusPdfTest::serie(BancRevenus& b, int datees, bool sansDate)
{
    b.gite(QStringLiteral("FR"), QStringLiteral("Le Moulin"));
    for (int i = 1; i <= datees; ++i) {
        Reservation* r = b.sejour(QStringLiteral("FR"), QDate(2025, 1, 1).addDays(i), 100 + i, 1);
        r->setGuestName(QStringLiteral("Voyageur-%1").arg(i, 2, 10, QLatin1Char('0')));
    }
    if (sansDate) {
        Reservation* r = b.sejour(QStringLiteral("FR"), QDate(), 50);
        r->setGuestName(QStringLiteral("Sans-arrivée"));
        r->setDateReglement(BancRevenus::le(2025, 12, 20));
    }
}

namespace {

// The text of the pages line by line, as a reader sees it: the words of a
// line (one baseline) from left to right, one space apart within a cell, " | "
// between cells (more than 6 points apart: a cell ends 10 points before the
// next column's text), each page announced.
QString texteLisible(const QByteArray& pdf)
{
    QList<lecturepdf::Mot> mots = lecturepdf::mots(pdf);
    std::stable_sort(mots.begin(), mots.end(), [](const lecturepdf::Mot& a, const lecturepdf::Mot& b) {
        if (a.page != b.page)
            return a.page < b.page;
        if (std::abs(a.cadre.bottom() - b.cadre.bottom()) > 1)
            return a.cadre.bottom() < b.cadre.bottom();
        return a.cadre.left() < b.cadre.left();
    });
    QString resultat;
    const lecturepdf::Mot* precedent = nullptr;
    for (const lecturepdf::Mot& m : mots) {
        if (!precedent || precedent->page != m.page)
            resultat +=
                QStringLiteral("%1--- page %2\n").arg(precedent ? QStringLiteral("\n") : QString()).arg(m.page + 1);
        else if (std::abs(precedent->cadre.bottom() - m.cadre.bottom()) > 1)
            resultat += QLatin1Char('\n');
        else
            resultat += m.cadre.left() - precedent->cadre.right() > 6 ? QStringLiteral(" | ") : QStringLiteral(" ");
        resultat += m.texte;
        precedent = &m;
    }
    return resultat.isEmpty() ? resultat : resultat + QLatin1Char('\n');
}

QByteArray pdfDe(const FiguresRevenus& f)
{
    const std::optional<QByteArray> pdf = pdfrevenus::genererPDF(pdfrevenus::contenu(f));
    return pdf.value_or(QByteArray());
}

int nombrePages(const QByteArray& pdf)
{
    lecturepdf::Document document(pdf);
    return document.estCharge() ? document.pdf.pageCount() : -1;
}

QList<lecturepdf::Mot> motsNommes(const QList<lecturepdf::Mot>& mots, const QString& texte)
{
    QList<lecturepdf::Mot> trouves;
    for (const lecturepdf::Mot& m : mots)
        if (m.texte == texte)
            trouves.append(m);
    return trouves;
}

} // namespace

void RevenusPdfTest::texts_data()
{
    QTest::addColumn<int>("cas");
    QTest::addColumn<std::optional<int>>("annee");
    QTest::addColumn<QString>("devise");
    QTest::addColumn<QString>("fichier");
    QTest::addColumn<int>("pages");
    // Its last source row goes alone to page 2.
    QTest::newRow("une année, un hébergement")
        << 0 << std::optional<int>(2025) << QString() << "revenus_pdf_2025.txt" << 2;
    QTest::newRow("toutes les années, deux hébergements, deux monnaies") << 1 << std::optional<int>() << "EUR"
                                                                         << "revenus_pdf_toutes_annees_eur.txt" << 1;
    QTest::newRow("les francs") << 1 << std::optional<int>(2025) << "CHF"
                                << "revenus_pdf_2025_chf.txt" << 1;
    QTest::newRow("période vide") << 2 << std::optional<int>(2025) << QString() << "revenus_pdf_vide.txt" << 1;
}

void RevenusPdfTest::texts()
{
    QFETCH(int, cas);
    QFETCH(std::optional<int>, annee);
    QFETCH(QString, devise);
    QFETCH(QString, fichier);
    QFETCH(int, pages);
    BancRevenus b;
    if (cas == 0)
        uneAnnee(b);
    else if (cas == 1)
        deuxHebergements(b);
    const FiguresRevenus f =
        b.figures(annee, VueRevenus::séjours, devise.isEmpty() ? std::nullopt : std::optional<QString>(devise));
    const QByteArray pdf = pdfDe(f);
    QVERIFY(pdf.startsWith("%PDF-"));
    const QString texte = texteLisible(pdf);
    QVERIFY2(!texte.isEmpty(), "pdftotext gave nothing");

    if (qEnvironmentVariableIsSet("TAVRONIK_UPDATE_GOLDEN")) {
        QFile sortie(QStringLiteral(TESTS_SOURCE_DIR "/data/") + fichier);
        QVERIFY(sortie.open(QIODevice::WriteOnly));
        sortie.write(texte.toUtf8());
    }
    QByteArray attendu;
    QVERIFY(readWholeFile(QFINDTESTDATA(QStringLiteral("data/") + fichier), &attendu));
    QCOMPARE(texte, QString::fromUtf8(attendu));
    QCOMPARE(nombrePages(pdf), pages);
}

void RevenusPdfTest::pagination_data()
{
    QTest::addColumn<int>("datees");
    QTest::addColumn<bool>("sansDate");
    QTest::addColumn<int>("surPremierePage"); // detail rows
    QTest::addColumn<int>("pageSources");     // of the section title, from 1
    QTest::addColumn<int>("pageLigneSource"); // of its first row
    QTest::addColumn<int>("pages");
    QTest::newRow("13 séjours tiennent sur la première page") << 13 << false << 13 << 2 << 2 << 2;
    QTest::newRow("le 14e passe en haut de la page 2") << 14 << false << 13 << 2 << 2 << 2;
    QTest::newRow("« À reprogrammer » décale d'une ligne") << 13 << true << 12 << 2 << 2 << 2;
    QTest::newRow("le titre des sources reste, sa ligne passe") << 9 << false << 9 << 1 << 2 << 2;
    QTest::newRow("le titre des sources passe") << 10 << false << 10 << 2 << 2 << 2;
    QTest::newRow("34 lignes par page suivante") << 47 << false << 13 << 3 << 3 << 3;
    QTest::newRow("48 séjours") << 48 << false << 13 << 3 << 3 << 3;
}

void RevenusPdfTest::pagination()
{
    QFETCH(int, datees);
    QFETCH(bool, sansDate);
    QFETCH(int, surPremierePage);
    QFETCH(int, pageSources);
    QFETCH(int, pageLigneSource);
    QFETCH(int, pages);
    BancRevenus b;
    serie(b, datees, sansDate);
    const QByteArray pdf = pdfDe(b.figures(2025));
    QCOMPARE(nombrePages(pdf), pages);
    const QList<lecturepdf::Mot> mots = lecturepdf::mots(pdf);
    QVERIFY(!mots.isEmpty());

    // Rows follow one another 22 points apart; a row that would come within
    // 24 points of the bottom limit starts the next page on its first line,
    // 460 points above the first row of page 1 (482 when "À reprogrammer"
    // lowers that row), with no title nor headers above it.
    const double premiere = sansDate ? 482 : 460;
    std::optional<lecturepdf::Mot> precedente;
    double basPremiereLigne = 0;
    int page1 = 0;
    for (int i = 1; i <= datees; ++i) {
        const QString nom = QStringLiteral("Voyageur-%1").arg(i, 2, 10, QLatin1Char('0'));
        const QList<lecturepdf::Mot> trouves = motsNommes(mots, nom);
        QCOMPARE(trouves.size(), 1);
        const lecturepdf::Mot& m = trouves.first();
        QCOMPARE(m.page, i <= surPremierePage ? 0 : (i - surPremierePage - 1) / 34 + 1);
        QVERIFY2(std::abs(m.cadre.left() - 44) < 0.5, qPrintable(nom));
        if (i == 1)
            basPremiereLigne = m.cadre.bottom();
        if (m.page == 0)
            ++page1;
        if (precedente && precedente->page == m.page)
            QVERIFY2(std::abs(m.cadre.bottom() - precedente->cadre.bottom() - 22) < 0.05, qPrintable(nom));
        else if (precedente)
            QVERIFY2(std::abs(basPremiereLigne - m.cadre.bottom() - premiere) < 0.05, qPrintable(nom));
        precedente = m;
    }
    QCOMPARE(page1, surPremierePage);

    // The headers and titles print once.
    for (const QString& mot : {QStringLiteral("Voyageur"), QStringLiteral("Séjour"), QStringLiteral("Mois"),
                               QStringLiteral("Source"), QStringLiteral("Détail")})
        QCOMPARE(motsNommes(mots, mot).size(), 1);
    const QList<lecturepdf::Mot> titreSources = motsNommes(mots, QStringLiteral("source"));
    QCOMPARE(titreSources.size(), 1);
    QCOMPARE(titreSources.first().page + 1, pageSources);
    // The one source row, "Direct", alone at the top of its page when it
    // moved without its headers.
    const QList<lecturepdf::Mot> direct = motsNommes(mots, QStringLiteral("Direct"));
    QCOMPARE(direct.size(), 1);
    QCOMPARE(direct.first().page + 1, pageLigneSource);
    if (pageLigneSource != pageSources)
        QVERIFY2(direct.first().cadre.bottom() < 45, qPrintable(QString::number(direct.first().cadre.bottom())));
    QCOMPARE(motsNommes(mots, QStringLiteral("reprogrammer")).size(), sansDate ? 1 : 0);
}

void RevenusPdfTest::rowsSpanTheMargins()
{
    BancRevenus b;
    serie(b, 2, false);
    lecturepdf::Document document(pdfDe(b.figures(2025)));
    QVERIFY(document.estCharge());
    // Rendered at 4 pixels a point, on white.
    const QImage rendu = document.pdf.render(0, QSize(595 * 4, 842 * 4));
    QImage page(rendu.size(), QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter(&page).drawImage(0, 0, rendu);
    const auto pixel = [&](double x, double depuisLeHaut) {
        return page.pixelColor(int(x * 4), int(depuisLeHaut * 4));
    };

    // January's row (its line at 710, its band from 708 to 726) is tinted
    // from margin to margin, past the 440 points of its columns.
    const double janvier = 842 - 717;
    for (const double x : {120.0, 300.0, 500.0, 550.0}) {
        const QColor c = pixel(x, janvier);
        QVERIFY2(c.green() < 253 && c.green() > 240 && c.red() >= c.green(), qPrintable(c.name()));
    }
    QCOMPARE(pixel(35, janvier), QColor(Qt::white));
    QCOMPARE(pixel(560, janvier), QColor(Qt::white));
    // The monthly headers (line 732, band 728 to 746) are tinted more.
    const QColor entetes = pixel(550, 842 - 737);
    QVERIFY2(entetes.green() < 243 && entetes.green() > 225, qPrintable(entetes.name()));
    // The outline of a row is in the accent: darker than either band.
    const QColor contour = pixel(300, 842 - 708);
    QVERIFY2(contour.green() < 235 && contour.blue() < contour.green(), qPrintable(contour.name()));
}

void RevenusPdfTest::shortening_data()
{
    QTest::addColumn<QString>("texte");
    QTest::addColumn<double>("largeur");
    const QString long_ = QStringLiteral("Marie-Christine de La Rochefoucauld-Liancourt");
    QTest::newRow("tient") << QStringLiteral("Dupont") << 100.0;
    QTest::newRow("coupé") << long_ << 110.0;
    QTest::newRow("presque tout") << long_ << 180.0;
    QTest::newRow("une lettre") << long_ << 9.0;
    QTest::newRow("plus étroit que les points") << long_ << 2.0;
    QTest::newRow("largeur nulle") << QStringLiteral("Dupont") << 0.0;
    QTest::newRow("texte vide") << QString() << 10.0;
    QTest::newRow("accents combinés") << QStringLiteral("e\u0301").repeated(40) << 60.0;
    QTest::newRow("familles d'emoji") << QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467").repeated(20)
                                      << 50.0;
    QTest::newRow("drapeaux") << QStringLiteral("\U0001F1EB\U0001F1F7\U0001F1E7\U0001F1EA").repeated(10) << 40.0;
}

void RevenusPdfTest::shortening()
{
    QFETCH(QString, texte);
    QFETCH(double, largeur);
    const QString points = QStringLiteral("…");
    DocumentPdf document(DocumentPdf::Repere::OrigineEnBas);
    const QFont police = policedocument::police(8.5);
    const auto mesure = [&](const QString& t) { return document.largeurTexte(t, police); };
    const QString resultat = pdfrevenus::tronquerTexte(document, texte, police, largeur);

    if (mesure(texte) <= largeur) {
        QCOMPARE(resultat, texte);
        return;
    }
    QVERIFY(resultat.endsWith(points));
    const QString garde = resultat.chopped(points.size());
    QVERIFY(texte.startsWith(garde));
    // Whole characters only: an accent stays on its letter, a family or a
    // flag is never split.
    const QList<qsizetype> limites = graphemes::limites(texte);
    const qsizetype n = limites.indexOf(garde.size());
    QVERIFY(n >= 0);
    // The most characters that fit; "…" alone even when it does not.
    if (n > 0)
        QVERIFY(mesure(resultat) <= largeur);
    if (n + 1 < limites.size())
        QVERIFY(mesure(texte.left(limites.at(n + 1)) + points) > largeur);
}

void RevenusPdfTest::exportToFile_data()
{
    QTest::addColumn<QString>("destination"); // in a fresh folder; empty: cancelled
    QTest::addColumn<bool>("ancien");         // a file is there before
    QTest::addColumn<bool>("ecrit");
    QTest::newRow("un nouveau fichier") << "Revenus_2025.pdf" << false << true;
    QTest::newRow("remplace le fichier choisi") << "Revenus_2025.pdf" << true << true;
    QTest::newRow("dossier absent") << "absent/Revenus_2025.pdf" << false << false;
    QTest::newRow("un dossier porte ce nom") << "dossier" << false << false;
    QTest::newRow("panneau annulé") << QString() << false << false;
}

void RevenusPdfTest::exportToFile()
{
    QFETCH(QString, destination);
    QFETCH(bool, ancien);
    QFETCH(bool, ecrit);
    RecordingPanelPresenter panneaux;
    RecordingAlertPresenter alertes;
    QTemporaryDir dossier;
    QVERIFY(QDir(dossier.path()).mkdir(QStringLiteral("dossier")));
    const QString chemin = destination.isEmpty() ? QString() : dossier.filePath(destination);
    if (ancien)
        QVERIFY(writeFileAtomically(chemin, "ancien"));
    const auto contenuDossier = [&] {
        QStringList noms = QDir(dossier.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        noms.sort();
        return noms;
    };
    const QStringList avant = contenuDossier();

    BancRevenus b;
    uneAnnee(b);
    b.gite(QStringLiteral("CH"), QStringLiteral("Chalet"));
    b.sejour(QStringLiteral("CH"), QDate(2025, 5, 1), 800);
    pdfrevenus::exporterPDF(b.figures(2025), nullptr);
    QCOMPARE(panneaux.saveRequests.size(), 1);
    const SavePanelRequest& demande = panneaux.saveRequests.first();
    QCOMPARE(demande.title, QStringLiteral("Exporter les revenus en PDF"));
    QCOMPARE(demande.proposedName, QStringLiteral("Revenus_2025_EUR.pdf"));
    QCOMPARE(demande.allowedTypes.size(), 1);
    QCOMPARE(demande.allowedTypes.first().extensions, QStringList{QStringLiteral("pdf")});

    // The report is the one of the click: the page may rebuild its snapshot
    // while the panel is open.
    b.instantane = InstantaneRevenus();
    QVERIFY(panneaux.answerSave(destination.isEmpty() ? std::nullopt : std::optional<QString>(chemin)));

    if (!ecrit) {
        // Nothing written, not even a temporary file beside the destination.
        QCOMPARE(contenuDossier(), avant);
        QVERIFY(QFileInfo(dossier.filePath(QStringLiteral("dossier"))).isDir());
        QCOMPARE(QDir(dossier.filePath(QStringLiteral("dossier"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList());
        if (destination.isEmpty()) {
            QVERIFY(alertes.alertsShown.isEmpty());
        } else {
            QCOMPARE(alertes.alertsShown.size(), 1);
            QCOMPARE(alertes.alertsShown.first().title, QStringLiteral("Export impossible"));
            QCOMPARE(alertes.alertsShown.first().text,
                     QStringLiteral("Le fichier PDF n'a pas pu être créé à cet emplacement."));
        }
        return;
    }
    QVERIFY(alertes.alertsShown.isEmpty());
    QCOMPARE(contenuDossier(), (QStringList{QStringLiteral("Revenus_2025.pdf"), QStringLiteral("dossier")}));
    QByteArray pdf;
    QVERIFY(readWholeFile(chemin, &pdf));
    QCOMPARE(nombrePages(pdf), 2);
    const QString texte = lecturepdf::pdftotext(pdf);
    QVERIFY2(texte.contains(QStringLiteral("Revenus - 2025 (EUR)")), qPrintable(texte));
    QVERIFY(texte.contains(QStringLiteral("Dupont Marie")));
}

TAVRONIK_TEST_MAIN_GUI(RevenusPdfTest)
#include "tst_revenuspdf.moc"
