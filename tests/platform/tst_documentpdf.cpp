// The drawing kit of the printed documents, read back from its PDF: the page
// in points, the one font family, the two ways y can run, text cut to its
// rectangle or its height limit, long text flowed through page frames.
#include "LecturePdf.h"
#include "TestMain.h"

#include "platform/pdf/DocumentPdf.h"
#include "platform/pdf/GlyphesDocument.h"
#include "platform/pdf/TexteLong.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QFile>
#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QRawFont>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

namespace {

// A style of regular weight. Tests that need bold replace its font afterwards.
StyleTexte style(double taille, StyleTexte::Alignement alignement = StyleTexte::Alignement::Gauche)
{
    StyleTexte s;
    s.police = policedocument::police(taille);
    s.alignement = alignement;
    return s;
}

// The page is rendered at 595 by 842, its size in points, so a pixel's coordinates are also points
// counted from the top left corner.
QImage rendu(const QByteArray& pdf)
{
    lecturepdf::Document document(pdf);
    QImage image = document.pdf.render(0, QSize(595, 842));
    // QtPdf leaves the background transparent.
    QImage blanc(image.size(), QImage::Format_ARGB32);
    // Painting over white turns the transparent parts into a real colour, which the tests on
    // pixels compare with.
    blanc.fill(Qt::white);
    QPainter p(&blanc);
    p.drawImage(0, 0, image);
    return blanc;
}

// The lines drawn on one A4 page straight through Qt's own PDF output with
// the installed faces, laid out as the kit lays out a line without a column.
QByteArray pdfDeReference(const QList<std::pair<QString, QFont>>& lignes)
{
    // The PDF writer, the painter and the buffer all end up writing here, so the bytes are
    // complete only once the painter has ended.
    QByteArray octets;
    QBuffer tampon(&octets);
    tampon.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&tampon);
    // At 72 dots per inch one unit of the painter is one point, as in the kit's own coordinates.
    pdf.setResolution(72);
    // An exact match keeps Qt from swapping the size for a standard one close to it. The margins
    // are zero so that the origin is the corner of the page.
    pdf.setPageLayout(QPageLayout(QPageSize(DocumentPdf::kA4, QPageSize::Point, QString(), QPageSize::ExactMatch),
                                  QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Point));
    QPainter p(&pdf);
    p.setPen(Qt::black);
    double y = 40;
    for (const auto& [texte, police] : lignes) {
        QTextLayout disposition(texte, police, &pdf);
        QTextOption option(Qt::AlignLeft);
        option.setWrapMode(QTextOption::NoWrap);
        // Advances come from the font's design rather than from hinted pixel sizes, which at 72
        // dots per inch would be rounded and move the glyphs.
        option.setUseDesignMetrics(true);
        disposition.setTextOption(option);
        disposition.beginLayout();
        QTextLine ligne = disposition.createLine();
        // Far wider than any page. Together with NoWrap it keeps the text on the single line that
        // is created.
        ligne.setLineWidth(1e6);
        ligne.setPosition(QPointF(0, 0));
        disposition.endLayout();
        // The first line stands at (30, 40), the same point at which the test of the embedded
        // glyphs places its block. The two must change together.
        ligne.draw(&p, QPointF(30, y));
        y += ligne.height() + 10;
    }
    // Ending the painter finishes the file. Without it the bytes returned would lack the end of
    // the PDF.
    p.end();
    return octets;
}

} // namespace

// The tests share one pattern: draw into a DocumentPdf, close it with terminer(), then read the
// bytes back with other tools. Nothing can be read before terminer(), and a document gives its
// bytes once.
class DocumentPdfTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void pagesInPointsWithTheDocumentFont();
    void bothOriginsPlaceAlike();
    void alignmentsInTheirColumn_data();
    void alignmentsInTheirColumn();
    void textIsCutToItsRectangle();
    void blockHeightIsCapped();
    void longTextFlowsThroughFrames();
    void paragraphSpacesAddUp_data();
    void paragraphSpacesAddUp();
    void newPagesAreCounted();
    void facesAreDrawnThroughCopiesWithoutHintingPrograms_data();
    void facesAreDrawnThroughCopiesWithoutHintingPrograms();
    void embeddedGlyphsAreThoseOfTheInstalledFaces_data();
    void embeddedGlyphsAreThoseOfTheInstalledFaces();
};

void DocumentPdfTest::pagesInPointsWithTheDocumentFont()
{
    // QFontInfo tells which font was really found, where QFont would repeat the name asked for. A
    // machine without the family fails here and not in some later comparison.
    QCOMPARE(QFontInfo(policedocument::police(10)).family(), QStringLiteral("DejaVu Sans"));
    QCOMPARE(QFontInfo(policedocument::police(10, QFont::Bold)).bold(), true);

    DocumentPdf doc;
    QVERIFY(doc.estValide());
    // Accents, French quotes, the euro sign, the dash and the tick are there to provoke a fallback
    // font, which the check on the embedded names would reveal.
    doc.dessinerTexte(QStringLiteral("Gîte « Les Prés » : 1 234,50 € — réglé ✓"), style(12), QRectF(50, 50, 495, 40));
    StyleTexte gras = style(12);
    gras.police = policedocument::police(12, QFont::Bold);
    doc.dessinerTexte(QStringLiteral("TOTAL TTC"), gras, QRectF(50, 100, 495, 40));
    const std::optional<QByteArray> pdf = doc.terminer();
    QVERIFY(pdf);
    // Closing ends the document's life: it is no longer valid, though it gave its bytes.
    QVERIFY(!doc.estValide());

    lecturepdf::Document lu(*pdf);
    QVERIFY(lu.estCharge());
    QCOMPARE(lu.pdf.pageCount(), 1);
    QCOMPARE(lu.pdf.pagePointSize(0), QSizeF(595, 842));
    const QString texte = lecturepdf::pdftotext(*pdf);
    QVERIFY2(texte.contains(QStringLiteral("Gîte « Les Prés » : 1 234,50 € — réglé ✓")), qPrintable(texte));
    QVERIFY(texte.contains(QStringLiteral("TOTAL TTC")));

    // Only the document family is embedded, regular and bold: no fallback
    // font was needed.
    QStringList polices;
    const QRegularExpression baseFont(QStringLiteral("/BaseFont\\s*/([A-Za-z0-9+-]+)"));
    // Latin-1 maps each byte to one character, so the binary parts of the file cannot upset the
    // search.
    for (const QRegularExpressionMatch& m : baseFont.globalMatch(QString::fromLatin1(*pdf)))
        polices << m.captured(1);
    // A font can be named by more than one object of the file. Sorting then makes the comparison
    // independent of the order in which they were written.
    polices.removeDuplicates();
    polices.sort();
    QCOMPARE(polices, (QStringList{"DejaVuSans", "DejaVuSans-Bold"}));
}

// Draws the same page twice, with y running down in one document and up in the other, and requires
// identical images.
void DocumentPdfTest::bothOriginsPlaceAlike()
{
    const QString texte = QStringLiteral("Repère");
    const QColor rouge(220, 30, 30);
    DocumentPdf bas(DocumentPdf::Repere::OrigineEnHaut);
    bas.remplirRectangle(QRectF(40, 100, 200, 20), rouge);
    bas.tracerLigne(QPointF(40, 400), QPointF(555, 400), Qt::black, 2);
    const BlocTexte blocBas = bas.composer(texte, style(14), 300);
    bas.dessiner(blocBas, QPointF(40, 300));
    bas.dessinerTexte(texte, style(14), QRectF(300, 600, 200, 40));

    DocumentPdf haut(DocumentPdf::Repere::OrigineEnBas);
    // With y running up, a rectangle is given by its lower edge: 100 to 120 from the top becomes
    // 842 - 120 = 722, with the height unchanged.
    haut.remplirRectangle(QRectF(40, 842 - 120, 200, 20), rouge);
    haut.tracerLigne(QPointF(40, 842 - 400), QPointF(555, 842 - 400), Qt::black, 2);
    const BlocTexte blocHaut = haut.composer(texte, style(14), 300);
    // The direction of y must not change the composition. The next placement also needs this
    // height to find the lower corner of the block.
    QCOMPARE(blocHaut.hauteur(), blocBas.hauteur());
    // A block placed by its lower-left corner.
    haut.dessiner(blocHaut, QPointF(40, 842 - 300 - blocHaut.hauteur()));
    // A rectangle given by its bottom edge; its text still starts at its top.
    haut.dessinerTexte(texte, style(14), QRectF(300, 842 - 640, 200, 40));

    const QImage imageBas = rendu(*bas.terminer());
    const QImage imageHaut = rendu(*haut.terminer());
    QCOMPARE(imageHaut, imageBas);
    // The point (50, 110) lies inside the rectangle, which spans 40 to 240 and 100 to 120.
    QCOMPARE(imageBas.pixelColor(50, 110), rouge);
    // The mirrored point, at 732 from the top, is white. Two pages both drawn upside down would be
    // equal to each other but fail here.
    QCOMPARE(imageBas.pixelColor(50, 842 - 110), QColor(Qt::white));
}

// Each row sets the one edge or middle that its alignment fixes; -1 leaves the others unchecked.
// The middle is (280 + 540) / 2 = 410.
void DocumentPdfTest::alignmentsInTheirColumn_data()
{
    QTest::addColumn<int>("alignement");
    QTest::addColumn<double>("gauche");
    QTest::addColumn<double>("centre");
    QTest::addColumn<double>("droite");
    // A column from x 280 to 540.
    QTest::newRow("gauche") << int(StyleTexte::Alignement::Gauche) << 280.0 << -1.0 << -1.0;
    QTest::newRow("centre") << int(StyleTexte::Alignement::Centre) << -1.0 << 410.0 << -1.0;
    QTest::newRow("droite") << int(StyleTexte::Alignement::Droite) << -1.0 << -1.0 << 540.0;
}

void DocumentPdfTest::alignmentsInTheirColumn()
{
    QFETCH(int, alignement);
    QFETCH(double, gauche);
    QFETCH(double, centre);
    QFETCH(double, droite);
    DocumentPdf doc;
    doc.dessinerTexte(QStringLiteral("TVA (10 %) : 89,09 €"), style(9, StyleTexte::Alignement(alignement)),
                      QRectF(280, 200, 260, 30));
    lecturepdf::Document lu(*doc.terminer());
    // The first word gives the left end of the drawn line and the last sign its right end, so the
    // line is measured from what the PDF holds and not from what the kit reports.
    const std::optional<QRectF> r = lu.position(0, QStringLiteral("TVA"));
    const std::optional<QRectF> fin = lu.position(0, QStringLiteral("€"));
    QVERIFY(r && fin);
    const double debut = r->left();
    const double bout = fin->right();
    // A tolerance of 1.5 points allows for the difference between a glyph's box and the place
    // where the text starts.
    if (gauche >= 0)
        QVERIFY2(qAbs(debut - gauche) < 1.5, qPrintable(QString::number(debut)));
    if (centre >= 0)
        QVERIFY2(qAbs((debut + bout) / 2 - centre) < 1.5, qPrintable(QString::number((debut + bout) / 2)));
    if (droite >= 0)
        QVERIFY2(qAbs(bout - droite) < 1.5, qPrintable(QString::number(bout)));
    // The text starts at the top of its rectangle, whose 30 points would have room for it lower
    // down.
    QVERIFY(r->top() > 200 && r->bottom() < 215);
}

void DocumentPdfTest::textIsCutToItsRectangle()
{
    DocumentPdf doc;
    const QString texte = QStringLiteral("premier\ndeuxième\ntroisième\nquatrième");
    // The height of one line is measured and used as the unit below, so the test does not depend
    // on the font's exact metrics.
    const double ligne = doc.composer(QStringLiteral("premier"), style(9), 345).hauteur();
    QVERIFY(ligne > 9 && ligne < 13);
    // Room for two lines and a half: two are drawn, whole.
    const double h = doc.dessinerTexte(texte, style(9), QRectF(210, 100, 345, ligne * 2.5));
    // The height returned is what was drawn, not what was offered: 2.5 lines of room give 2, and
    // no half line is printed.
    QCOMPARE(h, ligne * 2);
    // A value wider than its column wraps inside it, then is cut.
    const QString long_ = QStringLiteral("mot ").repeated(60) + QStringLiteral("dernier");
    // A line is between 9 and 13 points high, so 16 points hold one line and not two.
    const double h2 = doc.dessinerTexte(long_, style(9), QRectF(210, 300, 345, 16));
    QCOMPARE(h2, ligne);
    const QString lu = lecturepdf::pdftotext(*doc.terminer());
    QVERIFY2(lu.contains(QStringLiteral("premier")) && lu.contains(QStringLiteral("deuxième")), qPrintable(lu));
    QVERIFY(!lu.contains(QStringLiteral("troisième")));
    QVERIFY(!lu.contains(QStringLiteral("quatrième")));
    // The last of the 61 words is far beyond the first line, so finding it would mean that the
    // text was not cut.
    QVERIFY(!lu.contains(QStringLiteral("dernier")));
    QVERIFY(lu.contains(QStringLiteral("mot mot")));
}

void DocumentPdfTest::blockHeightIsCapped()
{
    DocumentPdf doc;
    QStringList lignes;
    for (int i = 1; i <= 80; ++i)
        lignes << QStringLiteral("Ligne %1").arg(i);
    const BlocTexte entier = doc.composer(lignes.join(QLatin1Char('\n')), style(9), 485);
    QCOMPARE(entier.nombreLignes(), 80);
    QVERIFY(!entier.estCoupe());
    // The last argument is the greatest height allowed. Without it, as above, the block keeps its
    // 80 lines.
    const BlocTexte borne = doc.composer(lignes.join(QLatin1Char('\n')), style(9), 485, 400);
    QVERIFY(borne.estCoupe());
    QVERIFY(borne.hauteur() <= 400);
    // Together with the line before, this means that the block is as full as it can be: one more
    // line would pass 400.
    QVERIFY(borne.hauteur() > 400 - entier.hauteur() / 80);
    QCOMPARE(borne.nombreLignes(), int(400 / (entier.hauteur() / 80)));
    // Closer lines: the same text takes less height.
    StyleTexte serre = style(9);
    serre.interligne = 0.92;
    QVERIFY(doc.composer(lignes.join(QLatin1Char('\n')), serre, 485).hauteur() < entier.hauteur());
    // An empty text takes no height at all, not that of one blank line.
    QCOMPARE(doc.composer(QString(), style(9), 485).hauteur(), 0.0);
}

void DocumentPdfTest::longTextFlowsThroughFrames()
{
    // The title and the numbered paragraphs make a text of several pages. The numbers are what
    // lets the test see a paragraph lost, repeated or out of place.
    TexteLong texte;
    StyleTexte titre = style(15);
    titre.police = policedocument::police(15, QFont::Bold);
    titre.alignement = StyleTexte::Alignement::Centre;
    texte.ajouterParagraphe(QStringLiteral("ANNEXE — ÉTAT DESCRIPTIF"), titre, 0, 4);
    constexpr int kParagraphes = 150;
    for (int i = 1; i <= kParagraphes; ++i)
        texte.ajouterParagraphe(QStringLiteral("Paragraphe n° %1 : cuisine équipée, lave-vaisselle, four.").arg(i),
                                style(10), 0, 2);
    QCOMPARE(texte.nombreParagraphes(), kParagraphes + 1);

    // The annex's frame: the page inset by 50 points, given bottom-up.
    DocumentPdf doc(DocumentPdf::Repere::OrigineEnBas);
    // The rectangle leaves 50 points on the four sides (595 - 100 = 495, 842 - 100 = 742). The new
    // pages are opened by the call itself, which returns how many were used.
    const int pages = doc.dessinerTextePagine(texte.document(), QRectF(50, 50, 495, 742));
    QVERIFY(pages >= 3);
    QCOMPARE(doc.nombrePages(), pages);
    const QByteArray octetsPdf = *doc.terminer();
    lecturepdf::Document lu(octetsPdf);
    QCOMPARE(lu.pdf.pageCount(), pages);

    // Every paragraph once, in order, each word inside the frame of its page
    // (pdftotext boxes a word by the font's whole height), and the pages in
    // order.
    const QList<lecturepdf::Mot> mots = lecturepdf::mots(octetsPdf);
    QVERIFY(!mots.isEmpty());
    QCOMPARE(mots.first().texte, QStringLiteral("ANNEXE"));
    QCOMPARE(mots.first().page, 0);
    // The number that the next paragraph must bear. A missing, doubled or misplaced one breaks the
    // sequence at that point.
    int suivant = 1;
    int pagePrecedente = 0;
    for (qsizetype i = 0; i < mots.size(); ++i) {
        const lecturepdf::Mot& mot = mots[i];
        QVERIFY(mot.page >= pagePrecedente);
        pagePrecedente = mot.page;
        // The frame runs from 50 to 792 in height and 50 to 545 in width. The 2 points granted
        // above and below are for the word boxes, taller than the letters; the sides are strict.
        QVERIFY2(mot.cadre.top() >= 48 && mot.cadre.bottom() <= 794 && mot.cadre.left() >= 50 &&
                     mot.cadre.right() <= 545,
                 qPrintable(mot.texte));
        if (mot.texte == QStringLiteral("Paragraphe")) {
            QVERIFY(i + 2 < mots.size());
            // The words come as "Paragraphe", "n°", "7", so the number is two places further on.
            QCOMPARE(mots[i + 2].texte, QString::number(suivant));
            ++suivant;
        }
    }
    // After paragraph 150 the counter stands at 151. This catches paragraphs missing from the end,
    // which the loop alone would not notice.
    QCOMPARE(suivant, kParagraphes + 1);
    // The last word is on the last page, so no blank page follows the text.
    QCOMPARE(mots.last().page, pages - 1);
}

// The row with equal spaces tells a sum from a maximum: 10 and 10 must give 20, where merged
// margins would give 10.
void DocumentPdfTest::paragraphSpacesAddUp_data()
{
    QTest::addColumn<double>("apres");
    QTest::addColumn<double>("avant");
    QTest::newRow("après seul") << 4.0 << 0.0;
    QTest::newRow("avant seul") << 0.0 << 10.0;
    QTest::newRow("les deux") << 4.0 << 10.0;
    QTest::newRow("égaux") << 10.0 << 10.0;
}

void DocumentPdfTest::paragraphSpacesAddUp()
{
    QFETCH(double, apres);
    QFETCH(double, avant);
    // Lays out two paragraphs and returns the top of the second. The document belongs to the
    // TexteLong, so the position is read before the lambda ends and takes both away.
    const auto hautDuSecond = [](double espaceApres, double espaceAvant) {
        TexteLong texte;
        texte.ajouterParagraphe(QStringLiteral("Premier"), style(10), 0, espaceApres);
        texte.ajouterParagraphe(QStringLiteral("Second"), style(10), espaceAvant, 0);
        QTextDocument& d = texte.document();
        return d.documentLayout()->blockBoundingRect(d.begin().next()).top();
    };
    // Subtracting the layout without spaces removes the height of the first line. What is left for
    // 4 after and 10 before must be 14.
    QCOMPARE(hautDuSecond(apres, avant) - hautDuSecond(0, 0), apres + avant);
}

void DocumentPdfTest::newPagesAreCounted()
{
    DocumentPdf doc;
    // A new document already has its first page; nouvellePage() is for the ones after it.
    QCOMPARE(doc.nombrePages(), 1);
    doc.dessinerTexte(QStringLiteral("Page 1"), style(10), QRectF(40, 40, 200, 20));
    doc.nouvellePage();
    doc.dessinerTexte(QStringLiteral("Page 2"), style(10), QRectF(40, 40, 200, 20));
    QCOMPARE(doc.nombrePages(), 2);
    const QByteArray pdf = *doc.terminer();
    // The bytes were handed over by the line above, so a second call has nothing to give.
    QVERIFY(!doc.terminer());
    lecturepdf::Document lu(pdf);
    QCOMPARE(lu.pdf.pageCount(), 2);
    QVERIFY(lecturepdf::pdftotext(pdf, 2).contains(QStringLiteral("Page 2")));
    // The second page must not carry over what was drawn on the first.
    QVERIFY(!lecturepdf::pdftotext(pdf, 2).contains(QStringLiteral("Page 1")));

    QTemporaryDir dossier;
    DocumentPdf ecrit;
    ecrit.dessinerTexte(QStringLiteral("Écrit"), style(10), QRectF(40, 40, 200, 20));
    QString erreur;
    QVERIFY(ecrit.terminerDans(dossier.filePath(QStringLiteral("a.pdf")), &erreur));
    QFile f(dossier.filePath(QStringLiteral("a.pdf")));
    QVERIFY(f.open(QIODevice::ReadOnly));
    QVERIFY(f.readAll().startsWith("%PDF"));
    DocumentPdf rate;
    // The folder "absent" does not exist. The failure must come back as false with a message,
    // since the caller has no bytes to look at.
    QVERIFY(!rate.terminerDans(dossier.filePath(QStringLiteral("absent/a.pdf")), &erreur));
    QVERIFY(!erreur.isEmpty());
}

// The document family has two faces, so the weights between them are printed with the nearer one:
// Medium as regular, DemiBold as bold.
void DocumentPdfTest::facesAreDrawnThroughCopiesWithoutHintingPrograms_data()
{
    QTest::addColumn<int>("graisse");
    QTest::newRow("regular") << int(QFont::Normal);
    QTest::newRow("medium, printed regular") << int(QFont::Medium);
    QTest::newRow("demibold, printed bold") << int(QFont::DemiBold);
    QTest::newRow("bold") << int(QFont::Bold);
}

void DocumentPdfTest::facesAreDrawnThroughCopiesWithoutHintingPrograms()
{
    QFETCH(int, graisse);
    const QFont installee = policedocument::police(14, QFont::Weight(graisse));
    // Gives the font that the kit draws with in place of the installed one. The raw fonts that
    // follow open the face behind each of the two, so their tables can be compared.
    const QFont copie = glyphesdocument::pourDessin(installee);
    const QRawFont brute = QRawFont::fromFont(copie);
    const QRawFont brutInstallee = QRawFont::fromFont(installee);
    QVERIFY(brute.isValid());
    // Shows first that the installed face has such a program; otherwise finding none in the copy
    // would prove nothing.
    QVERIFY(!brutInstallee.fontTable("fpgm").isEmpty());
    // "fpgm" and "prep" are the TrueType tables that hold the hinting programs run for the whole
    // font and for each size.
    QVERIFY(brute.fontTable("fpgm").isEmpty());
    QVERIFY(brute.fontTable("prep").isEmpty());
    QCOMPARE(brute.weight(), brutInstallee.weight());
    // The same glyphs at the same advances: the same lines.
    const QString texte = QStringLiteral("Gîte « Le Moulin » : 1 284,60 € — Œuvre ✓ 𝐀");
    // The glyph numbers must agree as well, including for the last letter, which lies outside the
    // Basic Multilingual Plane and takes two UTF-16 units.
    QCOMPARE(brute.glyphIndexesForString(texte), brutInstallee.glyphIndexesForString(texte));
    const QList<quint32> glyphes = brute.glyphIndexesForString(texte);
    // Line breaks are decided by the advances. Were they different in the copy, a text could break
    // elsewhere than it was measured.
    QCOMPARE(brute.advancesForGlyphIndexes(glyphes, QRawFont::UseDesignMetrics),
             brutInstallee.advancesForGlyphIndexes(glyphes, QRawFont::UseDesignMetrics));
    // The document family itself stays the installed one.
    QCOMPARE(QFontInfo(installee).family(), QStringLiteral("DejaVu Sans"));
    // Other fonts are drawn as they are.
    QFont oblique = installee;
    oblique.setItalic(true);
    // There is no copy for an italic font, so it is returned unchanged.
    QCOMPARE(glyphesdocument::pourDessin(oblique), oblique);
}

// The two lists of a row go together: the text at a position is drawn with the weight at the same
// position, so they need the same length.
void DocumentPdfTest::embeddedGlyphsAreThoseOfTheInstalledFaces_data()
{
    QTest::addColumn<QStringList>("textes");
    QTest::addColumn<QList<int>>("graisses");
    // Each row draws its documents in turn: later ones find some glyphs
    // already made and make the others.
    // Greek and Cyrillic glyphs among them, some of which the installed
    // faces' hinting programs move at their design size.
    QTest::newRow("regular") << QStringList{QStringLiteral("Φωτίου αδ Эрик : 284,60 €")}
                             << QList<int>{int(QFont::Normal)};
    QTest::newRow("bold and regular") << QStringList{QStringLiteral("TOTAL φ Ɣ"), QStringLiteral("Élodie Lefèvre, ψχ")}
                                      << QList<int>{int(QFont::Bold), int(QFont::Normal)};
    QTest::newRow("glyphs made earlier and new ones")
        << QStringList{QStringLiteral("Facture N° 2026 δ"), QStringLiteral("Soldé ✓ — « Ŵ » ½ Є Њ φ")}
        << QList<int>{int(QFont::Normal), int(QFont::Normal)};
}

// Prints a line through the kit and through Qt alone, turns both files into images and requires
// the same pixels.
void DocumentPdfTest::embeddedGlyphsAreThoseOfTheInstalledFaces()
{
    QFETCH(QStringList, textes);
    QFETCH(QList<int>, graisses);
    for (qsizetype i = 0; i < textes.size(); ++i) {
        // Large enough for a glyph moved by a unit of its design grid to
        // change the pixels.
        const QFont police = policedocument::police(40, QFont::Weight(graisses.at(i)));
        const QString ligne = textes.at(i);
        DocumentPdf doc;
        StyleTexte s;
        s.police = police;
        // No limit on the width, so the text stays on one line as in the reference, which does not
        // wrap either.
        doc.dessiner(doc.composer(ligne, s, BlocTexte::kSansLimite), QPointF(30, 40));
        const std::optional<QByteArray> pdf = doc.terminer();
        QVERIFY(pdf);
        // Both files go through the same program at the same resolution, so a difference can only
        // come from the PDFs. At 150 dots per inch, 40 points are about 83 pixels.
        const QImage attendue = lecturepdf::pdftoppm(pdfDeReference({{ligne, police}}), 150);
        // Two null images would be equal, so a failed conversion must be caught before the
        // comparison.
        QVERIFY(!attendue.isNull());
        QVERIFY2(lecturepdf::pdftoppm(*pdf, 150) == attendue, qPrintable(ligne));
        // The right shapes are not enough: the characters must also be found again when the text
        // is extracted, for searching and copying.
        QVERIFY2(lecturepdf::pdftotext(*pdf).contains(ligne), qPrintable(ligne));
    }
}

TAVRONIK_TEST_MAIN_GUI(DocumentPdfTest)
#include "tst_documentpdf.moc"
