// Two PDFs appended with qpdf, as an imported annex is appended to a
// contract: the pages of both, in order, and a clear failure on a file that
// is not a PDF.
#include "TestMain.h"

#include <QPainter>
#include <QPdfDocument>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFExc.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <QFile>

namespace {
// Writes one page per string. The writer already begins on a first page, so newPage is called only
// from the second string on: two strings give two pages. Painter and writer are destroyed on
// return, in that order, which completes the file.
void writePdf(const QString& path, const QStringList& pages)
{
    QPdfWriter writer(path);
    writer.setResolution(72);
    writer.setPageSize(QPageSize(QSizeF(595, 842), QPageSize::Point, QString(), QPageSize::ExactMatch));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter(&writer);
    for (qsizetype i = 0; i < pages.size(); ++i) {
        if (i > 0)
            writer.newPage();
        painter.drawText(QPointF(50, 100), pages[i]);
    }
}
} // namespace

class SmokeQpdfTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void twoPdfsAppended();
    void junkIsReportedAsDamaged();
};

void SmokeQpdfTest::twoPdfsAppended()
{
    QTemporaryDir dir;
    const QString contract = dir.filePath(QStringLiteral("contrat.pdf"));
    const QString annex = dir.filePath(QStringLiteral("état descriptif.pdf"));
    const QString out = dir.filePath(QStringLiteral("complet.pdf"));
    writePdf(contract, {QStringLiteral("Contrat")});
    writePdf(annex, {QStringLiteral("Annexe un"), QStringLiteral("Annexe deux")});

    // Both documents stay alive until the output is written.
    QPDF first;
    // qpdf takes the name as bytes, so encodeName turns it into the file system's encoding; the
    // annex's name has an accent and a space.
    first.processFile(QFile::encodeName(contract).constData());
    QPDF second;
    second.processFile(QFile::encodeName(annex).constData());
    QVERIFY(!second.isEncrypted());
    QPDFPageDocumentHelper pages(first);
    // getAllPages returns its vector by value, so the loop keeps it alive after the temporary
    // helper is gone. The false argument adds each page at the end, which keeps the annex in order
    // behind the contract.
    for (QPDFPageObjectHelper& page : QPDFPageDocumentHelper(second).getAllPages())
        pages.addPage(page, false);
    QPDFWriter writer(first, QFile::encodeName(out).constData());
    // A fixed document ID keeps the output from varying between runs.
    writer.setStaticID(true);
    writer.write();

    QPdfDocument result;
    QCOMPARE(result.load(out), QPdfDocument::Error::None);
    // One contract page plus two annex pages; indexes start at 0, so page 2 is the annex's last.
    QCOMPARE(result.pageCount(), 3);
    QVERIFY(result.getAllText(0).text().contains(QStringLiteral("Contrat")));
    QVERIFY(result.getAllText(2).text().contains(QStringLiteral("Annexe deux")));
}

void SmokeQpdfTest::junkIsReportedAsDamaged()
{
    QTemporaryDir dir;
    const QString junk = dir.filePath(QStringLiteral("pas un pdf.pdf"));
    QFile f(junk);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("ceci n'est pas un PDF");
    // Closed first, so that the buffered bytes are on disk when qpdf opens the file.
    f.close();
    QPDF pdf;
    // Keeps the warnings of qpdf's repair attempt out of the test's output.
    pdf.setSuppressWarnings(true);
    try {
        pdf.processFile(QFile::encodeName(junk).constData());
        // Reached only if processFile returns without throwing.
        QFAIL("junk accepted");
    } catch (const QPDFExc& e) {
        // The code separates a damaged file from other failures, such as a wrong password.
        QCOMPARE(e.getErrorCode(), qpdf_e_damaged_pdf);
    }
}

TAVRONIK_TEST_MAIN_GUI(SmokeQpdfTest)
#include "tst_smoke_qpdf.moc"
