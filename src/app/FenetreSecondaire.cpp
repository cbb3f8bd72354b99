/*
 * Builds the settings and help windows around content made by a page factory. The two static
 * creators choose the identifier, title and factory, the private constructor assembles the window,
 * and the creator then sets its size rules. The window is returned without being shown.
 */
#include "app/FenetreSecondaire.h"

#include "app/PagePlaceholder.h"
#include "app/Pages.h"

#include <QKeySequence>
#include <QShortcut>
#include <QVBoxLayout>

FenetreSecondaire::FenetreSecondaire(const QString& identifiant, const QString& titre, const FabriquePage& fabrique,
                                     const EnvironnementPage& environnement)
    : QWidget(nullptr, Qt::Window)
{
    setObjectName(identifiant);
    setWindowTitle(titre);
    // Closing destroys the window and its content with it, so a pointer kept by the caller is no
    // longer valid after that.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // An empty std::function tests false, which selects the placeholder; calling it would throw.
    m_contenu = fabrique ? fabrique(environnement) : new PagePlaceholder(titre);
    m_contenu->setParent(this);
    layout->addWidget(m_contenu);
    // A secondary window closes from the keyboard, as desktop windows do.
    for (const QKeySequence& touches : {QKeySequence(QKeySequence::Close), QKeySequence(Qt::Key_Escape)}) {
        auto* raccourci = new QShortcut(touches, this);
        // The shortcut works whichever widget of this window has the focus.
        raccourci->setContext(Qt::WindowShortcut);
        connect(raccourci, &QShortcut::activated, this, &QWidget::close);
    }
}

FenetreSecondaire* FenetreSecondaire::creerParametres(const EnvironnementPage& environnement)
{
    auto* f = new FenetreSecondaire(kIdParametres, QStringLiteral("Paramètres"), pages::fabriqueContenuParametres(),
                                    environnement);
    f->resize(800, 600);
    return f;
}

FenetreSecondaire* FenetreSecondaire::creerAide(const EnvironnementPage& environnement)
{
    auto* f =
        new FenetreSecondaire(kIdAide, QStringLiteral("Aide Tavronik"), pages::fabriqueContenuAide(), environnement);
    // The help window follows its content: never larger than it allows.
    f->layout()->setSizeConstraint(QLayout::SetMinAndMaxSize);
    // The layout takes the window's limits from its content, so the placeholder is given a minimum
    // of its own; a real help page keeps the size it asks for.
    if (qobject_cast<PagePlaceholder*>(f->contenu()))
        f->contenu()->setMinimumSize(720, 560);
    return f;
}
