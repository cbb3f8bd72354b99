#include "platform/pdf/PoliceDocument.h"

namespace policedocument {

QString famille()
{
    return QStringLiteral("DejaVu Sans");
}

QFont police(double taille, QFont::Weight graisse)
{
    QFont f(famille());
    f.setStyleHint(QFont::SansSerif, QFont::PreferOutline);
    // Without it Qt may take the condensed faces that fontconfig files under
    // the same family name.
    f.setStretch(QFont::Unstretched);
    // Unhinted outlines and advances: at 72 dpi hinting would round every
    // advance to a whole point and make the spacing depend on the size.
    f.setHintingPreference(QFont::PreferNoHinting);
    // Spacing set (to its neutral value) keeps Qt from joining "fi" and "fl"
    // into ligatures, which a reader copying the text gets back as U+FB01.
    f.setLetterSpacing(QFont::PercentageSpacing, 100);
    f.setPointSizeF(taille);
    f.setWeight(graisse);
    return f;
}

} // namespace policedocument
