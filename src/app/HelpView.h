#pragma once

#include "ui/PageConservee.h"

#include <QColor>
#include <QList>
#include <QWidget>

class CadreCarteAide;
class EmailRolloverLink;
class GiteSelection;
class HelpSectionCard;
class ObjectContext;
class QLabel;
class QScrollArea;

// The help: one scrolling page with a header naming the accommodation the
// owner works on, the cards of the help contents and the About card. Shown
// in the help window and as the "Aide" page of the main window. It only
// reads: the selection and the list of accommodations, whose changes it
// follows. The main window keeps it between visits.
class HelpView : public QWidget, public PageConservee
{
    Q_OBJECT
public:
    HelpView(ObjectContext& context, GiteSelection& giteSelection, QWidget* parent = nullptr);

    QColor bgColor() const { return m_bgColor; }
    QColor coralColor() const { return m_coralColor; }

    QString headerLabel() const;
    QList<HelpSectionCard*> sectionList() const { return m_cartes; }
    CadreCarteAide* aboutCard() const { return m_aPropos; }
    EmailRolloverLink* lienContact() const { return m_lien; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // Back at the top of the help.
    void nouvelleVisite() override;

private:
    void actualiserEntete();
    QWidget* creerEntete();
    CadreCarteAide* creerAPropos();

    ObjectContext& m_context;
    GiteSelection& m_giteSelection;
    QColor m_bgColor;
    QColor m_coralColor;
    QScrollArea* m_defilement = nullptr;
    QLabel* m_libelle = nullptr;
    QList<HelpSectionCard*> m_cartes;
    CadreCarteAide* m_aPropos = nullptr;
    EmailRolloverLink* m_lien = nullptr;
};
