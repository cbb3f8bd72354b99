/*
 * Passes requests for save and open panels to the installed presenter, after choosing the folder
 * they start in. Until one is installed, a fallback answers each request as cancelled through the
 * event loop. An export also wraps the caller's completion, so that the chosen folder is stored in
 * the user defaults and read back for the next export. The remaining functions build filter texts
 * and complete file names.
 */
#include "platform/Panels.h"

#include "platform/UserDefaults.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMetaObject>
#include <QObject>
#include <QStandardPaths>

namespace {

// Used when nothing was installed: every panel is cancelled, after the
// caller has returned, as a real panel would answer.
class CancellingPresenter : public PanelPresenter
{
public:
    void showSavePanel(const SavePanelRequest&, QObject* context, SavePanelCompletion completion) override
    {
        later(context, [completion] {
            if (completion)
                completion(std::nullopt);
        });
    }
    void showOpenPanel(const OpenPanelRequest&, QObject* context, OpenPanelCompletion completion) override
    {
        later(context, [completion] {
            if (completion)
                completion({});
        });
    }

private:
    // The queued call runs from the event loop of the receiver's thread, and Qt drops it if the
    // receiver is destroyed first. Without a context the application object receives it; with no
    // application either, the completion never runs.
    static void later(QObject* context, std::function<void()> work)
    {
        QObject* cible = context ? context : QCoreApplication::instance();
        if (cible)
            QMetaObject::invokeMethod(cible, std::move(work), Qt::QueuedConnection);
    }
};

CancellingPresenter& fallback()
{
    static CancellingPresenter f;
    return f;
}

QString documents()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

// Returns a reference to the pointer itself, so that setPresenter() can replace it. The local
// static is set on first use, which makes it usable during static initialisation.
PanelPresenter*& current()
{
    static PanelPresenter* p = &fallback();
    return p;
}

} // namespace

namespace panels {

PanelPresenter& presenter()
{
    return *current();
}

// Ownership stays with the caller: the presenter must outlive its use here, or be replaced first.
// Null brings the cancelling fallback back.
void setPresenter(PanelPresenter* presenter)
{
    current() = presenter ? presenter : &fallback();
}

// The documents folder is the last resort and is returned without checking that it exists.
QString dossierDeDepart(Usage usage, const QString& demande, const QString& dernierExport, const QString& documents)
{
    // A path that names a file is refused too, not just a missing one.
    const auto existe = [](const QString& dossier) { return !dossier.isEmpty() && QFileInfo(dossier).isDir(); };
    if (existe(demande))
        return demande;
    if (usage == Usage::Export && existe(dernierExport))
        return dernierExport;
    return documents;
}

void showSavePanel(SavePanelRequest request, QObject* context, SavePanelCompletion completion)
{
    UserDefaults& defaults = UserDefaults::standard();
    request.startFolder = dossierDeDepart(Usage::Export, request.startFolder,
                                          defaults.string(kCleDernierDossierExport).value_or(QString()), documents());
    // The presenter gets a reference to this function's own request, so it must copy whatever it
    // needs after returning.
    presenter().showSavePanel(request, context, [completion = std::move(completion)](const std::optional<QString>& path) {
        // The next export starts where the owner put this one.
        if (path && !path->isEmpty())
            UserDefaults::standard().setString(kCleDernierDossierExport, QFileInfo(*path).absolutePath());
        if (completion)
            completion(path);
    });
}

void showOpenPanel(OpenPanelRequest request, QObject* context, OpenPanelCompletion completion)
{
    request.startFolder = dossierDeDepart(Usage::Import, request.startFolder, QString(), documents());
    presenter().showOpenPanel(request, context, std::move(completion));
}

QStringList nameFilters(const QList<FileType>& types)
{
    QStringList filters;
    for (const FileType& type : types) {
        QStringList motifs;
        for (const QString& extension : type.extensions)
            motifs.append(QStringLiteral("*.") + extension);
        // A type without extensions matches every file, as an empty pair of parentheses would give
        // no pattern.
        if (motifs.isEmpty())
            motifs.append(QStringLiteral("*"));
        filters.append(type.description + QStringLiteral(" (") + motifs.join(QLatin1Char(' ')) + QLatin1Char(')'));
    }
    if (filters.isEmpty())
        filters.append(QStringLiteral("Tous les fichiers (*)"));
    return filters;
}

QString withDefaultExtension(const QString& path, const QList<FileType>& types)
{
    if (path.isEmpty() || types.isEmpty() || types.first().extensions.isEmpty())
        return path;
    // Only the file name is searched for a dot, so one in a folder name does not count: with "ics"
    // as default, "/v1.2/plan" becomes "/v1.2/plan.ics". A path ending in a slash has no file name
    // and stays unchanged.
    const QString nom = QFileInfo(path).fileName();
    if (nom.isEmpty() || nom.contains(QLatin1Char('.')))
        return path;
    return path + QLatin1Char('.') + types.first().extensions.first();
}

} // namespace panels
