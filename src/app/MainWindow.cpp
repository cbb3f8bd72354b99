#include "app/MainWindow.h"

#include "model/GiteSelection.h"
#include "platform/ObjectContext.h"
#include "ui/Colors.h"

MainWindow::MainWindow(ObjectContext& context, GiteSelection& selection, QWidget* parent)
    : QMainWindow(parent), m_context(context), m_selection(selection)
{
    setWindowTitle(QStringLiteral("Tavronik"));
    resize(1250, 900);
    auto* central = new QWidget(this);
    central->setAutoFillBackground(true);
    QPalette p = central->palette();
    p.setColor(QPalette::Window, colors::pageBackground());
    central->setPalette(p);
    setCentralWidget(central);
}
