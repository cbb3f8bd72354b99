#include "platform/pdf/DocumentPdf.h"

#include "platform/AtomicFile.h"
#include "platform/pdf/GlyphesDocument.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include <cmath>

namespace {
// A line whose top is within this fraction of a frame from the next page
// belongs to that page.
constexpr double kBordExclu = 0.0001;
} // namespace

struct DocumentPdf::Sortie
{
    QByteArray octets;
    QBuffer tampon{&octets};
    std::unique_ptr<QPdfWriter> pdf;
    QPainter peintre;
};

DocumentPdf::DocumentPdf(Repere repere, QSizeF taillePage) : m_repere(repere), m_taille(taillePage)
{
    auto sortie = std::make_unique<Sortie>();
    if (!sortie->tampon.open(QIODevice::WriteOnly))
        return;
    sortie->pdf = std::make_unique<QPdfWriter>(&sortie->tampon);
    QPdfWriter& pdf = *sortie->pdf;
    // One device unit is one point: every size the documents name is used
    // as it stands.
    pdf.setResolution(72);
    pdf.setPageLayout(QPageLayout(QPageSize(m_taille, QPageSize::Point, QString(), QPageSize::ExactMatch),
                                  QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Point));
    // The documents carry no title nor author.
    pdf.setCreator(QString());
    pdf.setTitle(QString());
    if (!sortie->peintre.begin(&pdf))
        return;
    m_sortie = std::move(sortie);
}

DocumentPdf::~DocumentPdf()
{
    if (m_sortie && m_sortie->peintre.isActive())
        m_sortie->peintre.end();
}

bool DocumentPdf::estValide() const
{
    return m_sortie != nullptr;
}

void DocumentPdf::nouvellePage()
{
    if (!m_sortie || !m_sortie->pdf->newPage())
        return;
    ++m_pages;
}

QRectF DocumentPdf::versPage(const QRectF& rectangle) const
{
    if (m_repere == Repere::OrigineEnHaut)
        return rectangle;
    return QRectF(rectangle.x(), m_taille.height() - rectangle.y() - rectangle.height(), rectangle.width(),
                  rectangle.height());
}

QPointF DocumentPdf::versPage(QPointF point) const
{
    if (m_repere == Repere::OrigineEnHaut)
        return point;
    return QPointF(point.x(), m_taille.height() - point.y());
}

void DocumentPdf::remplirRectangle(const QRectF& rectangle, const QColor& couleur)
{
    if (!m_sortie)
        return;
    m_sortie->peintre.fillRect(versPage(rectangle), couleur);
}

void DocumentPdf::tracerRectangle(const QRectF& rectangle, const QColor& couleur, double epaisseur)
{
    if (!m_sortie)
        return;
    QPainter& p = m_sortie->peintre;
    p.setPen(QPen(couleur, epaisseur, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(Qt::NoBrush);
    p.drawRect(versPage(rectangle));
}

void DocumentPdf::tracerLigne(QPointF depart, QPointF arrivee, const QColor& couleur, double epaisseur)
{
    if (!m_sortie)
        return;
    QPainter& p = m_sortie->peintre;
    p.setPen(QPen(couleur, epaisseur, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    p.drawLine(QLineF(versPage(depart), versPage(arrivee)));
}

BlocTexte DocumentPdf::composer(const QString& texte, const StyleTexte& style, double largeur, double hauteurMax) const
{
    return BlocTexte(texte, style, largeur, hauteurMax, m_sortie ? m_sortie->pdf.get() : nullptr);
}

double DocumentPdf::largeurTexte(const QString& texte, const QFont& police) const
{
    StyleTexte style;
    style.police = police;
    return composer(texte, style, BlocTexte::kSansLimite).largeur();
}

void DocumentPdf::dessiner(const BlocTexte& bloc, QPointF coin)
{
    if (!m_sortie || !bloc.m_disposition || bloc.m_lignes == 0)
        return;
    const QPointF haut = m_repere == Repere::OrigineEnHaut ? coin : versPage(coin + QPointF(0, bloc.m_hauteur));
    QPainter& p = m_sortie->peintre;
    p.setPen(bloc.m_couleur);
    for (int i = 0; i < bloc.m_lignes; ++i)
        bloc.m_disposition->lineAt(i).draw(&p, haut);
}

double DocumentPdf::dessinerTexte(const QString& texte, const StyleTexte& style, const QRectF& rectangle)
{
    const BlocTexte bloc = composer(texte, style, rectangle.width(), rectangle.height());
    // The block starts at the rectangle's top edge, whichever way y runs.
    const QPointF coin = m_repere == Repere::OrigineEnHaut
                             ? rectangle.topLeft()
                             : QPointF(rectangle.x(), rectangle.y() + rectangle.height() - bloc.hauteur());
    dessiner(bloc, coin);
    return bloc.hauteur();
}

namespace {

struct LigneTexte
{
    QTextLine ligne;
    QPointF position; // of its block, in the text
    double haut = 0;  // in the text
};

// The lines of the laid-out text, in order.
QList<LigneTexte> lignesDe(QTextDocument& texte)
{
    texte.documentLayout()->documentSize(); // lays the whole text out
    QList<LigneTexte> lignes;
    for (QTextBlock bloc = texte.begin(); bloc.isValid(); bloc = bloc.next()) {
        const QTextLayout* disposition = bloc.layout();
        if (!disposition)
            continue;
        const QPointF position = disposition->position();
        for (int i = 0; i < disposition->lineCount(); ++i) {
            const QTextLine ligne = disposition->lineAt(i);
            lignes.append({ligne, position, position.y() + ligne.y()});
        }
    }
    return lignes;
}

int pageDe(double haut, double hauteurPage)
{
    return int(std::floor(haut / hauteurPage + kBordExclu));
}

} // namespace

int DocumentPdf::dessinerTextePagine(QTextDocument& texte, const QRectF& cadre, int lignesFinales)
{
    if (!m_sortie || texte.isEmpty() || cadre.height() <= 0)
        return 0;
    texte.documentLayout()->setPaintDevice(m_sortie->pdf.get());
    texte.setDocumentMargin(0);
    texte.setUseDesignMetrics(true);
    // With a page height the layout moves a line that would cross the
    // bottom of a frame to the top of the next.
    texte.setPageSize(cadre.size());
    const double hauteur = cadre.height();
    QList<LigneTexte> lignes = lignesDe(texte);
    if (lignes.isEmpty())
        return 0;

    // Too few lines on the last page: the paragraph of the line that makes
    // their number begins that page, unless the text then needs one more.
    const int derniere = pageDe(lignes.last().haut, hauteur);
    qsizetype surLaDerniere = 0;
    while (surLaDerniere < lignes.size() &&
           pageDe(lignes.at(lignes.size() - 1 - surLaDerniere).haut, hauteur) == derniere)
        ++surLaDerniere;
    QTextBlock bloc = texte.begin();
    if (derniere > 0 && surLaDerniere < lignesFinales && lignesFinales < lignes.size()) {
        const double haut = lignes.at(lignes.size() - lignesFinales).haut;
        while (bloc.next().isValid() && bloc.next().layout() && bloc.next().layout()->position().y() <= haut)
            bloc = bloc.next();
    }
    if (bloc != texte.begin()) {
        QTextCursor curseur(bloc);
        const QTextBlockFormat avant = bloc.blockFormat();
        QTextBlockFormat saut = avant;
        saut.setPageBreakPolicy(avant.pageBreakPolicy() | QTextFormat::PageBreak_AlwaysBefore);
        curseur.setBlockFormat(saut);
        lignes = lignesDe(texte);
        if (pageDe(lignes.last().haut, hauteur) != derniere) {
            curseur.setBlockFormat(avant);
            lignes = lignesDe(texte);
        }
    }

    const QPointF origine = versPage(cadre).topLeft();
    QPainter& p = m_sortie->peintre;
    // Each line drawn once, on the page its top falls in: a moved line sits
    // exactly on a page's boundary, where a clip would count it on both.
    int page = 0;
    for (const LigneTexte& l : std::as_const(lignes)) {
        const int pageLigne = pageDe(l.haut, hauteur);
        while (page < pageLigne) {
            nouvellePage();
            ++page;
        }
        l.ligne.draw(&p, origine + l.position - QPointF(0, page * hauteur));
    }
    return page + 1;
}

std::optional<QByteArray> DocumentPdf::terminer()
{
    if (!m_sortie)
        return std::nullopt;
    const bool fini = m_sortie->peintre.end();
    std::unique_ptr<Sortie> sortie = std::move(m_sortie);
    sortie->pdf.reset();
    sortie->tampon.close();
    if (!fini || sortie->octets.isEmpty())
        return std::nullopt;
    return glyphesdocument::retablir(sortie->octets);
}

bool DocumentPdf::terminerDans(const QString& chemin, QString* erreur)
{
    const std::optional<QByteArray> octets = terminer();
    if (!octets) {
        if (erreur)
            *erreur = QStringLiteral("Le document PDF n'a pas pu être produit.");
        return false;
    }
    return writeFileAtomically(chemin, *octets, erreur);
}
