#include "platform/widgets/QtPanelPresenter.h"

#include "platform/widgets/FrenchInterface.h"

#include <QApplication>
#include <QDateTime>
#include <QFileDialog>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLocale>
#include <QMimeDatabase>
#include <QPointer>
#include <QScreen>
#include <QStandardPaths>
#include <QStyle>
#include <QTreeView>
#include <QUrl>
#include <QWidget>

#include <algorithm>

namespace {

// The places on the panel's left side, the panel's borders and the room
// between its parts.
constexpr int kLargeurLieux = 260;
constexpr int kHauteurPanneau = 560;

QWidget* fenetreDe(QObject* context)
{
    if (auto* widget = qobject_cast<QWidget*>(context))
        return widget->window();
    return QApplication::activeWindow();
}

// The type texts of the files the application reads and writes, as the
// list writes them (the system's descriptions of their kinds).
QStringList typesUsuels()
{
    const QMimeDatabase types;
    QStringList textes{QStringLiteral("Dossier")};
    for (const char* nom : {"application/pdf", "text/calendar", "text/csv", "application/json", "image/jpeg"})
        textes.append(types.mimeTypeForName(QLatin1String(nom)).comment());
    return textes;
}

// Qt's list sizes its columns for English samples ("10/29/81 02:02PM"):
// in French the titles and the texts are longer ("Date de modification",
// "1 023 octets"). Each column is given room for its title and its longest
// usual text, the name what a readable one needs, and the panel the sum
// beside its places, within the screen.
void dimensionner(QFileDialog& panneau)
{
    auto* liste = panneau.findChild<QTreeView*>(QStringLiteral("treeView"));
    if (!liste)
        return;
    QHeaderView* entete = liste->header();
    const QFontMetrics titres(entete->font());
    const QFontMetrics textes(liste->font());
    const QLocale francais(QLocale::French, QLocale::France);
    const QList<QStringList> exemples{
        {},
        {QStringLiteral("1 023 octets"), francais.formattedDataSize(1023 * 1024 + 1000)},
        typesUsuels(),
        {francais.toString(QDateTime(QDate(2026, 12, 29), QTime(23, 59)), QLocale::ShortFormat)},
    };
    // The sort arrow and the cell's margins.
    const int marge = 2 * liste->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, entete) + 24;
    int colonnes = 0;
    for (int c = 1; c < exemples.size() && c < entete->count(); ++c) {
        // The titles the list shows (its French ones).
        int largeur = liste->model() ? titres.horizontalAdvance(liste->model()->headerData(c, Qt::Horizontal).toString())
                                     : 0;
        for (const QString& e : exemples[c])
            largeur = std::max(largeur, textes.horizontalAdvance(e));
        entete->resizeSection(c, largeur + marge);
        colonnes += largeur + marge;
    }
    const int nom = textes.horizontalAdvance(QLatin1Char('w')) * 28;
    entete->resizeSection(0, nom);
    QSize taille(colonnes + nom + kLargeurLieux, kHauteurPanneau);
    const QScreen* ecran = panneau.parentWidget() ? panneau.parentWidget()->screen() : QGuiApplication::primaryScreen();
    if (ecran)
        taille = taille.boundedTo(ecran->availableGeometry().size() - QSize(40, 80));
    panneau.resize(taille.expandedTo(panneau.minimumSizeHint()));
}

// The dialog, its common settings, and what answers it: the completion runs
// once at the dialog's end, unless the asking object is gone by then.
QFileDialog* nouveauPanneau(const QString& titre, const QString& nom, const QString& dossier, bool modal,
                            QObject* context)
{
    auto* panneau = new QFileDialog(fenetreDe(context), titre);
    panneau->setObjectName(nom);
    panneau->setAttribute(Qt::WA_DeleteOnClose);
    panneau->setWindowModality(modal ? Qt::WindowModal : Qt::NonModal);
    const bool qt = !frenchinterface::useNativeChooser();
    if (qt) {
        panneau->setOption(QFileDialog::DontUseNativeDialog);
        frenchinterface::frenchList(*panneau);
    }
    // Asked directly (not through the panels' seam): the folder when it
    // exists, else the Documents folder.
    panneau->setDirectory(panels::dossierDeDepart(panels::Usage::Import, dossier, QString(),
                                                  QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)));
    if (qt)
        dimensionner(*panneau);
    return panneau;
}

// QDialog::open() would make every panel window-modal.
void montrer(QFileDialog& panneau)
{
    if (panneau.windowModality() == Qt::NonModal)
        panneau.show();
    else
        panneau.open();
}

} // namespace

void QtPanelPresenter::showSavePanel(const SavePanelRequest& request, QObject* context, SavePanelCompletion completion)
{
    QFileDialog* panneau =
        nouveauPanneau(request.title, kNomPanneauEnregistrement, request.startFolder, request.windowModal, context);
    panneau->setAcceptMode(QFileDialog::AcceptSave);
    panneau->setFileMode(QFileDialog::AnyFile);
    panneau->setNameFilters(panels::nameFilters(request.allowedTypes));
    if (!request.allowedTypes.isEmpty() && !request.allowedTypes.first().extensions.isEmpty())
        panneau->setDefaultSuffix(request.allowedTypes.first().extensions.first());
    if (!request.proposedName.isEmpty())
        panneau->selectFile(request.proposedName);
    const QPointer<QObject> garde(context);
    const bool sansContexte = context == nullptr;
    const QList<FileType> types = request.allowedTypes;
    QObject::connect(panneau, &QFileDialog::finished, panneau,
                     [panneau, garde, sansContexte, types, completion](int resultat) {
                         if ((!sansContexte && !garde) || !completion)
                             return;
                         const QStringList choisis = panneau->selectedFiles();
                         if (resultat != QDialog::Accepted || choisis.isEmpty())
                             completion(std::nullopt);
                         else
                             completion(panels::withDefaultExtension(choisis.first(), types));
                     });
    montrer(*panneau);
}

void QtPanelPresenter::showOpenPanel(const OpenPanelRequest& request, QObject* context, OpenPanelCompletion completion)
{
    QFileDialog* panneau =
        nouveauPanneau(request.title, kNomPanneauOuverture, request.startFolder, request.windowModal, context);
    panneau->setAcceptMode(QFileDialog::AcceptOpen);
    if (request.choose == OpenPanelRequest::Choose::Folders) {
        panneau->setFileMode(QFileDialog::Directory);
        panneau->setOption(QFileDialog::ShowDirsOnly);
    } else {
        panneau->setFileMode(request.multiple ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
        panneau->setNameFilters(panels::nameFilters(request.allowedTypes));
    }
    const QPointer<QObject> garde(context);
    const bool sansContexte = context == nullptr;
    const bool plusieurs = request.multiple;
    QObject::connect(panneau, &QFileDialog::finished, panneau,
                     [panneau, garde, sansContexte, plusieurs, completion](int resultat) {
                         if ((!sansContexte && !garde) || !completion)
                             return;
                         QStringList choisis = resultat == QDialog::Accepted ? panneau->selectedFiles() : QStringList();
                         if (!plusieurs && choisis.size() > 1)
                             choisis = choisis.mid(0, 1);
                         completion(choisis);
                     });
    montrer(*panneau);
}
