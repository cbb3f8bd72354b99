#include "documents/PdfContrat.h"

#include "documents/EtatDescriptifAnnexe.h"
#include "documents/EtatDescriptifFichiers.h"
#include "model/Reservation.h"
#include "platform/pdf/CouleurDocument.h"
#include "platform/pdf/DocumentPdf.h"

#include <QFile>

namespace pdfcontrat {
namespace {

using Bloc = contenucontrat::Bloc;
using Alignement = StyleTexte::Alignement;

constexpr double kGauche = 40;
constexpr double kLargeur = 515;
constexpr double kDroite = kGauche + kLargeur;
constexpr double kLargeurParagraphe = 507;
// Where the content starts again on a further page, and how low it may go.
constexpr double kHaut = 40;
constexpr double kBas = 842 - 40;
// A row's rectangles are 16 high, a row advances by 14.
constexpr double kHauteurRangee = 16;
constexpr double kPasRangee = 14;
// The rule, "Fait à", the two labels and the note, kept on one page.
constexpr double kHauteurSignature = 8 + 27 + 14 + 14;

QColor blanc(double niveau, double alpha = 1)
{
    return QColor::fromRgbF(float(niveau), float(niveau), float(niveau), float(alpha));
}

QColor corail(double alpha = 1)
{
    return couleurdocument::accent(alpha);
}

StyleTexte style(double taille, bool gras, const QColor& couleur, Alignement alignement = Alignement::Gauche,
                 double interligne = 1)
{
    StyleTexte s;
    s.police = policedocument::police(taille, gras ? QFont::Bold : QFont::Normal);
    s.couleur = couleur;
    s.alignement = alignement;
    s.interligne = interligne;
    return s;
}

const QColor kGrisFonce = blanc(1.0 / 3);
const QColor kGris = blanc(0.5);
const QColor kGrisClair = blanc(2.0 / 3);

class MiseEnPage
{
public:
    explicit MiseEnPage(DocumentPdf& doc) : m_doc(doc) {}

    // The first header's band sits at 78 (below the title and its rule).
    double y = 73;

    // Room for hauteur points below y: on this page, else at the top of the next.
    void prevoir(double hauteur)
    {
        if (y + hauteur > kBas && y > kHaut) {
            m_doc.nouvellePage();
            y = kHaut;
        }
    }

    void entete(const QString& texte, double ecart)
    {
        // With the first line that follows it.
        prevoir(5 + ecart + kHauteurRangee);
        const double b = y + 5;
        m_doc.remplirRectangle(QRectF(kGauche, b, kLargeur, 17), corail(0.12));
        m_doc.dessinerTexte(texte, style(10, true, corail()), QRectF(kGauche, b, kLargeur, 16));
        y = b + ecart;
    }

    // One row of the table (ligneContrat): the label, the value, then 14 points down.
    void ligneContrat(const QString& libelle, const QString& valeur)
    {
        prevoir(kHauteurRangee);
        m_doc.dessinerTexte(libelle, style(9, true, kGrisFonce), QRectF(kGauche, y, 160, kHauteurRangee));
        m_doc.dessinerTexte(valeur, style(9, false, Qt::black), QRectF(210, y, 345, kHauteurRangee));
        y += kPasRangee;
    }

    void et(const QString& texte)
    {
        prevoir(4 + kHauteurRangee);
        m_doc.dessinerTexte(texte, style(10, false, Qt::black), QRectF(kGauche, y + 4, kLargeur, 16));
        y += 4 + 15 + 4;
    }

    // A paragraph that does not fit goes to the next page; one taller than a
    // page fills this one with its first lines and goes on on the next.
    void paragraphe(const QString& texte, double interligne, double ecart)
    {
        const StyleTexte s = style(9, false, Qt::black, Alignement::Gauche, interligne);
        QString reste = texte;
        for (;;) {
            const BlocTexte bloc = m_doc.composer(reste, s, kLargeurParagraphe);
            if (y + bloc.hauteur() <= kBas) {
                m_doc.dessiner(bloc, QPointF(kGauche, y));
                y += bloc.hauteur() + ecart;
                return;
            }
            if (bloc.hauteur() <= kBas - kHaut && y > kHaut) {
                m_doc.nouvellePage();
                y = kHaut;
                continue;
            }
            const qsizetype coupure = coupureQuiTient(reste, s, kBas - y);
            if (coupure <= 0) {
                if (y <= kHaut) {
                    // Not one word fits a page: drawn cut rather than forever.
                    m_doc.dessiner(m_doc.composer(reste, s, kLargeurParagraphe, kBas - y), QPointF(kGauche, y));
                    y = kBas + ecart;
                    return;
                }
                m_doc.nouvellePage();
                y = kHaut;
                continue;
            }
            const BlocTexte debut = m_doc.composer(reste.left(coupure), s, kLargeurParagraphe);
            m_doc.dessiner(debut, QPointF(kGauche, y));
            reste = reste.mid(coupure).trimmed();
            m_doc.nouvellePage();
            y = kHaut;
        }
    }

    void signature(const QString& faitA)
    {
        prevoir(kHauteurSignature);
        m_doc.tracerLigne(QPointF(kGauche, y), QPointF(kDroite, y), kGrisClair, 0.5);
        y += 8;
        m_doc.dessinerTexte(faitA, style(10, false, Qt::black), QRectF(kGauche, y, kLargeur, 16));
        y += 27;
        m_doc.dessinerTexte(QStringLiteral("Le Bailleur"), style(10, true, kGrisFonce), QRectF(60, y, 200, 16));
        m_doc.dessinerTexte(QStringLiteral("Le Locataire"), style(10, true, kGrisFonce), QRectF(330, y, 200, 16));
        y += 14;
        m_doc.dessinerTexte(QStringLiteral("(Signature précédée de « lu et approuvé »)"), style(8, false, kGris),
                            QRectF(330, y, 200, 14));
        y += 14;
    }

private:
    // The length of the longest run of whole words from the start of the
    // text whose lines fit in that height (the same lines as the whole
    // paragraph's first ones); 0 when not even the first word fits.
    qsizetype coupureQuiTient(const QString& texte, const StyleTexte& s, double hauteur) const
    {
        QList<qsizetype> fins;
        for (qsizetype i = 1; i < texte.size(); ++i) {
            if (texte[i] == QLatin1Char(' ') && texte[i - 1] != QLatin1Char(' '))
                fins.append(i);
        }
        fins.append(texte.size());
        qsizetype bas = 0;
        qsizetype haut = fins.size();
        while (bas < haut) {
            const qsizetype milieu = (bas + haut + 1) / 2;
            if (m_doc.composer(texte.left(fins[milieu - 1]), s, kLargeurParagraphe).hauteur() <= hauteur)
                bas = milieu;
            else
                haut = milieu - 1;
        }
        return bas == 0 ? 0 : fins[bas - 1];
    }

    DocumentPdf& m_doc;
};

} // namespace

std::optional<QByteArray> annexeContrat(const Reservation& sejour, const Settings* gite)
{
    if (!sejour.contractTerms().isEmpty()) {
        // The annex signed with the contract, or none: the one in force now
        // may say something else.
        const std::optional<QString> chemin = etatdescriptiffichiers::urlFige(sejour);
        if (!chemin)
            return std::nullopt;
        QFile fichier(*chemin);
        if (!fichier.open(QIODevice::ReadOnly))
            return std::nullopt;
        return fichier.readAll();
    }
    etatdescriptiffichiers::supprimerDescriptifFige(sejour);
    return etatdescriptifannexe::pdfDescriptif(gite);
}

std::optional<QByteArray> dessinerContrat(const QList<Bloc>& blocs)
{
    DocumentPdf doc;
    if (!doc.estValide())
        return std::nullopt;
    doc.dessinerTexte(contenucontrat::kTitre, style(16, true, corail(), Alignement::Centre),
                      QRectF(kGauche, 40, kLargeur, 22));
    doc.tracerLigne(QPointF(kGauche, 65), QPointF(kDroite, 65), kGrisClair, 0.5);
    MiseEnPage mise(doc);
    for (const Bloc& b : blocs) {
        switch (b.genre) {
        case Bloc::Genre::entete:
            mise.entete(b.libelle, b.ecart);
            break;
        case Bloc::Genre::rangee:
            mise.ligneContrat(b.libelle, b.valeur);
            break;
        case Bloc::Genre::et:
            mise.et(b.valeur);
            break;
        case Bloc::Genre::paragraphe:
            mise.paragraphe(b.valeur, b.interligne, b.ecart);
            break;
        case Bloc::Genre::espace:
            mise.y += b.ecart;
            break;
        case Bloc::Genre::signature:
            mise.signature(b.valeur);
            break;
        }
    }
    return doc.terminer();
}

std::optional<QByteArray> pdfContrat(const Reservation& sejour, const Settings* gite)
{
    std::optional<QByteArray> annexe = annexeContrat(sejour, gite);
    if (annexe && !etatdescriptifannexe::annexeLisible(*annexe))
        annexe.reset();
    const std::optional<QByteArray> contrat = dessinerContrat(contenucontrat::blocs(sejour, gite, annexe.has_value()));
    if (!contrat)
        return std::nullopt;
    return etatdescriptifannexe::fusionnerPDF(*contrat, annexe);
}

} // namespace pdfcontrat
