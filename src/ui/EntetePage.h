#pragma once

#include <QString>

class QHBoxLayout;
class QLabel;
class QWidget;

// The title of a page header: the page's name in the display font at 21
// points, bold, "—" in the system font at 18 points in the secondary colour,
// then the accommodation label in the display font at 21 points, bold, in
// coral; 8 points apart, on one baseline. Returns the row; `libelle` is the
// accommodation label, which the page fills.
QHBoxLayout* titreEntetePage(const QString& titre, QLabel*& libelle, QWidget* parent);

// The header row of a page: the title row on the leading side and, when
// given, the page's command on the trailing side, centred vertically; 28
// points from the sides, 32 above and 16 below. A page with more commands
// adds them after the stretch.
QHBoxLayout* ligneEntetePage(QHBoxLayout* titre, QWidget* commande = nullptr);
