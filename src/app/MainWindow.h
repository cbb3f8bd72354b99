#pragma once

#include <QMainWindow>

class GiteSelection;
class ObjectContext;

// The main window: 1250 × 900 at start.
class MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    MainWindow(ObjectContext& context, GiteSelection& selection, QWidget* parent = nullptr);

private:
    ObjectContext& m_context;
    GiteSelection& m_selection;
};
