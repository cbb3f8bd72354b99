#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QObject;

// Save and open panels behind an interface, so that the logic that asks is
// tested without dialogs: the application installs the Qt presenter
// (platform/widgets/QtPanelPresenter.h); tests install a recording one
// (tests/support/RecordingPanelPresenter.h) and answer it. A panel never
// blocks: it returns at once and its completion runs when the owner has
// chosen (or cancelled).
struct FileType
{
    QString description;    // "Calendrier iCalendar"
    QStringList extensions; // without the dot: {"ics"}
};

struct SavePanelRequest
{
    QString title;
    // The file name offered in the name field ("Arrivees_Tavronik.ics").
    QString proposedName;
    // The types the file may be saved as; the first one's first extension is
    // added to a name typed without any.
    QList<FileType> allowedTypes;
    // The folder shown first; empty: where exports go (see
    // panels::dossierDeDepart).
    QString startFolder;
    // Blocks the window that asked until the panel closes (the window stays
    // usable otherwise).
    bool windowModal = true;
};

struct OpenPanelRequest
{
    enum class Choose
    {
        Files,
        Folders
    };
    QString title;
    Choose choose = Choose::Files;
    // The types of file offered (files only); empty: every file.
    QList<FileType> allowedTypes;
    bool multiple = false;
    // The folder shown first; empty: the Documents folder.
    QString startFolder;
    bool windowModal = true;
};

// The chosen path, or no value when the panel was cancelled.
using SavePanelCompletion = std::function<void(const std::optional<QString>& path)>;
// The chosen paths, empty when the panel was cancelled.
using OpenPanelCompletion = std::function<void(const QStringList& paths)>;

class PanelPresenter
{
public:
    virtual ~PanelPresenter() = default;
    // Shows the panel over the window of context (a widget, when it is one)
    // and returns. The completion runs once, unless context is destroyed
    // before the answer: then it never runs.
    virtual void showSavePanel(const SavePanelRequest& request, QObject* context, SavePanelCompletion completion) = 0;
    virtual void showOpenPanel(const OpenPanelRequest& request, QObject* context, OpenPanelCompletion completion) = 0;
};

namespace panels {

// The presenter in use. Without one installed every panel answers
// "cancelled" (a panel nobody can see must not choose a file).
PanelPresenter& presenter();
void setPresenter(PanelPresenter* presenter);

// A panel through the presenter, starting where its file belongs when the
// request names no folder: a save panel (an export) in the folder of the
// last export saved, an open panel (an import) in the Documents folder.
void showSavePanel(SavePanelRequest request, QObject* context, SavePanelCompletion completion);
void showOpenPanel(OpenPanelRequest request, QObject* context, OpenPanelCompletion completion);

// The preference that keeps the folder of the last export saved.
inline const QString kCleDernierDossierExport = QStringLiteral("dernierDossierExport");

// The folder a panel starts in: the one asked for when it exists; else, for
// an export, the folder of the last one while it still exists; else the
// Documents folder.
enum class Usage
{
    Export,
    Import
};
QString dossierDeDepart(Usage usage, const QString& demande, const QString& dernierExport,
                        const QString& documents);

// The name filters of a list of types: "Calendrier iCalendar (*.ics)"; every
// file when the list is empty.
QStringList nameFilters(const QList<FileType>& types);

// The chosen path with the default extension (the first type's first one)
// added when its file name has no extension at all; "Arrivées." keeps its dot.
QString withDefaultExtension(const QString& path, const QList<FileType>& types);

} // namespace panels
