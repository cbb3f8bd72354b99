#include "platform/widgets/QtPanelPresenter.h"

#include "platform/widgets/FrenchInterface.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QPointer>
#include <QStandardPaths>
#include <QUrl>
#include <QWidget>

namespace {

QWidget* fenetreDe(QObject* context)
{
    if (auto* widget = qobject_cast<QWidget*>(context))
        return widget->window();
    return QApplication::activeWindow();
}

QString dossierDeDepart(const QString& demande)
{
    if (!demande.isEmpty() && QDir(demande).exists())
        return demande;
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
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
    if (!frenchinterface::useNativeChooser()) {
        panneau->setOption(QFileDialog::DontUseNativeDialog);
        frenchinterface::frenchList(*panneau);
    }
    panneau->setDirectory(dossierDeDepart(dossier));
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
