#pragma once

#include <QObject>
#include <QPointer>

class GiteSelection;
class MainWindow;
class ObjectContext;
class UserDefaults;

// The application object: its construction runs the start-up sequence, then
// it opens the main window.
class TavronikApp : public QObject
{
    Q_OBJECT
public:
    explicit TavronikApp(UserDefaults& defaults, QObject* parent = nullptr);
    ~TavronikApp() override;

    // The start-up sequence, in order. A store that cannot be opened ends the
    // process from here, with its alert; nothing else stops the start.
    void init();

    // Created at its first use, from "selectedGiteID".
    GiteSelection& giteSelection();
    ObjectContext& context();

    void showMainWindow();

private:
    UserDefaults& m_defaults;
    GiteSelection* m_giteSelection = nullptr;
    QPointer<MainWindow> m_mainWindow;
};
