// A PDF written as the documents are (QPdfWriter on an A4 page in points),
// read back with QtPdf and with pdftotext: the accented letters, the euro sign
// and the French quotation marks survive both ways.
#include "TestMain.h"

#include <QPageSize>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>

namespace {
// Searched for as one unbroken string, so a single lost glyph or altered space fails the test.
const QString kLigne = QStringLiteral("Gîte « Les Prés » : séjour réglé, 1 234,50 € — été");
}

class SmokePdfTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void writtenPdfReadsBack();
};

void SmokePdfTest::writtenPdfReadsBack()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("facture.pdf"));
    {
        // The inner block closes the file before it is read: the painter is destroyed first, then
        // the writer.
        QPdfWriter writer(path);
        // At 72 dots per inch one painter unit is one point, so (50, 100) lies 50 points from the
        // left and 100 from the top.
        writer.setResolution(72);
        writer.setPageSize(QPageSize(QSizeF(595, 842), QPageSize::Point, QString(), QPageSize::ExactMatch));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter painter(&writer);
        QFont font(QStringLiteral("sans-serif"));
        font.setPointSizeF(12);
        painter.setFont(font);
        painter.drawText(QPointF(50, 100), kLigne);
        // The painter stays active across newPage, so the next text lands on the second page.
        QVERIFY(writer.newPage());
        painter.drawText(QPointF(50, 100), QStringLiteral("Page 2"));
    }

    QPdfDocument document;
    QCOMPARE(document.load(path), QPdfDocument::Error::None);
    QCOMPARE(document.pageCount(), 2);
    const QSizeF size = document.pagePointSize(0);
    // Sizes come back as floating point; rounding accepts a difference below half a point.
    QCOMPARE(qRound(size.width()), 595);
    QCOMPARE(qRound(size.height()), 842);
    QVERIFY2(document.getAllText(0).text().contains(kLigne), qPrintable(document.getAllText(0).text()));

    QProcess pdftotext;
    // The final "-" sends the text to standard output, and the forced UTF-8 matches the decoding
    // below whatever the locale.
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-enc"),
                                                  QStringLiteral("UTF-8"), path, QStringLiteral("-")});
    // Also false when pdftotext could not be started.
    QVERIFY(pdftotext.waitForFinished(30000));
    QCOMPARE(pdftotext.exitCode(), 0);
    const QString text = QString::fromUtf8(pdftotext.readAllStandardOutput());
    QVERIFY2(text.contains(kLigne), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("Page 2")));
}

TAVRONIK_TEST_MAIN_GUI(SmokePdfTest)
#include "tst_smoke_pdf.moc"
