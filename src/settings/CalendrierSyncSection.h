#pragma once

#include "settings/SettingsSection.h"

class CalendrierSync;
class QCheckBox;
class QLabel;
class QPushButton;

// The card of the calendar synchronisation: the switch, a full rebuild while
// it is on, and the last status sentence. It follows what the shared
// synchronisation publishes and never sets the switch itself: a ticked box
// shows once the synchronisation says it is on.
class CalendrierSyncSection : public SettingsSection
{
    Q_OBJECT
public:
    CalendrierSyncSection(CalendrierSync& sync, QWidget* parent = nullptr);

    QCheckBox* caseSynchroniser() const { return m_case; }
    QPushButton* boutonResynchroniser() const { return m_resynchroniser; }
    QLabel* ligneEtat() const { return m_etat; }

    static QString titreCarte();
    static QString texteExplication();

private:
    void actualiser();

    CalendrierSync& m_sync;
    QCheckBox* m_case = nullptr;
    QPushButton* m_resynchroniser = nullptr;
    QLabel* m_etat = nullptr;
};
