#include "ui/Apparence.h"

#include <QApplication>
#include <QStyle>
#include <QStyleFactory>

#include <memory>

namespace apparence {

QPalette paletteClaire()
{
    // Fusion's standard palette is the light one; a desktop theme's palette
    // (a dark GTK theme for instance) never reaches the windows.
    static const QPalette palette = [] {
        std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
        QPalette p = fusion ? fusion->standardPalette() : QPalette(Qt::white);
        p.setColor(QPalette::ToolTipBase, QColor(255, 255, 240));
        p.setColor(QPalette::ToolTipText, Qt::black);
        return p;
    }();
    return palette;
}

void appliquerApparenceClaire(QApplication& app)
{
    app.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setPalette(paletteClaire());
}

} // namespace apparence
