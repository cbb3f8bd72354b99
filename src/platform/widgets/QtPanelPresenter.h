#pragma once

#include "platform/Panels.h"

class QFileDialog;

// Panels as QFileDialog, opened without blocking: the desktop's own file
// chooser when it offers one through the desktop portal (see
// frenchinterface::useNativeChooser), else Qt's dialog with its list in
// French whatever the session's language.
class QtPanelPresenter : public PanelPresenter
{
public:
    void showSavePanel(const SavePanelRequest& request, QObject* context, SavePanelCompletion completion) override;
    void showOpenPanel(const OpenPanelRequest& request, QObject* context, OpenPanelCompletion completion) override;

    // The object names of the dialogs (tests find them).
    static inline const QString kNomPanneauEnregistrement = QStringLiteral("panneau-enregistrement");
    static inline const QString kNomPanneauOuverture = QStringLiteral("panneau-ouverture");
};
