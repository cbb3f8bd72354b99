#pragma once

// A generated PDF read back the two ways a reader would: pdftotext (poppler)
// for the text as laid out, QtPdf for the pages, their size and where a text
// sits; pdftoppm (poppler) for a page's pixels as most viewers draw them.
// Tests that include it link Qt6::Pdf.
#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QList>
#include <QPdfDocument>
#include <QPdfSelection>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QString>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include <memory>
#include <optional>

namespace lecturepdf {

// The text of the pages (all, or one counted from 1) by
// "pdftotext -layout -enc UTF-8"; null when pdftotext failed.
inline QString pdftotext(const QByteArray& pdf, int page = 0)
{
    QTemporaryFile fichier;
    if (!fichier.open() || fichier.write(pdf) != pdf.size() || !fichier.flush())
        return QString();
    QStringList arguments{QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8")};
    if (page > 0)
        arguments << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l") << QString::number(page);
    arguments << fichier.fileName() << QStringLiteral("-");
    QProcess process;
    process.start(QStringLiteral("pdftotext"), arguments);
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The first page rendered by "pdftoppm -r dpi": the glyphs drawn from the
// font programs embedded as they are, unhinted. Null when pdftoppm failed.
inline QImage pdftoppm(const QByteArray& pdf, int dpi)
{
    QTemporaryDir dossier;
    QFile fichier(dossier.filePath(QStringLiteral("document.pdf")));
    if (!dossier.isValid() || !fichier.open(QIODevice::WriteOnly) || fichier.write(pdf) != pdf.size() ||
        !fichier.flush())
        return QImage();
    QProcess process;
    process.start(QStringLiteral("pdftoppm"),
                  {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"), QStringLiteral("-singlefile"),
                   fichier.fileName(), dossier.filePath(QStringLiteral("page"))});
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return QImage();
    return QImage(dossier.filePath(QStringLiteral("page.png")));
}

// One word of a page as pdftotext -bbox places it, in points from the
// page's top left.
struct Mot
{
    int page = 0; // from 0
    QString texte;
    QRectF cadre;
};

// Every word of the document, page by page in reading order; empty when
// pdftotext failed.
inline QList<Mot> mots(const QByteArray& pdf)
{
    QTemporaryFile fichier;
    if (!fichier.open() || fichier.write(pdf) != pdf.size() || !fichier.flush())
        return {};
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-enc"),
                                                QStringLiteral("UTF-8"), fichier.fileName(), QStringLiteral("-")});
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return {};
    const QString xhtml = QString::fromUtf8(process.readAllStandardOutput());
    static const QRegularExpression balise(
        QStringLiteral("<page |<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" "
                       "yMax=\"([0-9.]+)\">([^<]*)</word>"));
    QList<Mot> resultat;
    int page = -1;
    for (const QRegularExpressionMatch& m : balise.globalMatch(xhtml)) {
        if (m.captured(0).startsWith(QStringLiteral("<page"))) {
            ++page;
            continue;
        }
        QString texte = m.captured(5);
        texte.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
        texte.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
        texte.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
        texte.replace(QStringLiteral("&#39;"), QStringLiteral("'"));
        texte.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        const QPointF haut(m.captured(1).toDouble(), m.captured(2).toDouble());
        const QPointF bas(m.captured(3).toDouble(), m.captured(4).toDouble());
        resultat.append({page, texte, QRectF(haut, bas)});
    }
    return resultat;
}

// The document opened by QtPdf from a file of its own (a load from a file
// name is synchronous).
struct Document
{
    QTemporaryFile fichier;
    QPdfDocument pdf;

    explicit Document(const QByteArray& contenu)
    {
        if (fichier.open() && fichier.write(contenu) == contenu.size() && fichier.flush())
            pdf.load(fichier.fileName());
    }

    bool estCharge() const { return pdf.status() == QPdfDocument::Status::Ready; }

    // Where the first occurrence of the text from position "depuis" of the
    // page's text (counted from 0) sits, in points from the page's top left.
    std::optional<QRectF> position(int page, const QString& texte, qsizetype depuis = 0)
    {
        const QString tout = pdf.getAllText(page).text();
        const qsizetype i = tout.indexOf(texte, depuis);
        if (i < 0)
            return std::nullopt;
        return pdf.getSelectionAtIndex(page, int(i), int(texte.size())).boundingRectangle();
    }
};

} // namespace lecturepdf
