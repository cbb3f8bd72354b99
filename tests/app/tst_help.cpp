/*
 * Checks the help page on three levels: its texts as plain data, the widgets built from them, and
 * the windows that host it. Tests of the widgets go through Aide, which holds a temporary store,
 * preferences and a selection, and builds the view on demand; labels are then found by object
 * name. Tests of the texts gather the strings from contenuaide and need no window. The rest covers
 * the version line, the mail link, whose opener is replaced so that clicks are recorded, and
 * closing the secondary windows from the keyboard.
 */
#include "TestMain.h"
#include "TestStore.h"

#include "app/ContenuAide.h"
#include "app/EmailRolloverLink.h"
#include "app/FenetreSecondaire.h"
#include "app/HelpSectionCard.h"
#include "app/HelpView.h"
#include "app/InfosBuild.h"
#include "app/Pages.h"
#include "calendar/ArriveesICS.h"
#include "model/DataFolder.h"
#include "model/GiteSelection.h"
#include "model/LibelleHebergementActif.h"
#include "model/Palette.h"
#include "model/Settings.h"
#include "platform/UserDefaults.h"
#include "ui/Colors.h"
#include "ui/FormattedLabel.h"
#include "ui/Symbols.h"

#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

// A help page over a test store, with its own user defaults.
struct Aide
{
    // The order of the members matters: the preferences file lies in this folder, the selection is
    // built on the preferences, and the view, declared last, is destroyed first, before the store
    // and selection it was given.
    QTemporaryDir dossier;
    TestStore store;
    UserDefaults defaults{dossier.filePath(QStringLiteral("defaults.json"))};
    GiteSelection selection{defaults, GiteSelection::kTous};
    std::unique_ptr<HelpView> vue;

    // Call it once the store holds what the test wants to see at opening. The reference stays
    // valid until the next call, which replaces the view, or until the Aide is destroyed. The size
    // is set before showing, so that tests on positions work on a known layout.
    HelpView& ouvrir()
    {
        vue = std::make_unique<HelpView>(store.context(), selection);
        vue->resize(780, 860);
        vue->show();
        return *vue;
    }
    // Needs ouvrir() to have been called, and a label bearing exactly this object name somewhere
    // under the view.
    QString texte(const char* nom) const { return vue->findChild<QLabel*>(QLatin1String(nom))->text(); }
};

// Titles come in the order of the object tree, so comparing them with an expected list also checks
// the order in which the sub-sections were created.
QStringList titresSousSections(const HelpSectionCard* carte)
{
    QStringList titres;
    for (const QLabel* l : carte->contenu()->findChildren<QLabel*>(QStringLiteral("titre-sous-section")))
        titres.append(l->text());
    return titres;
}

// Every text the help shows: card titles and descriptions, sub-sections, the
// calendar card's introduction.
QStringList tousLesTextes()
{
    // Bold part and continuation are joined into one string, so that a search also finds a phrase
    // that straddles the two.
    QStringList textes;
    for (const CarteAide& c : contenuaide::cartes()) {
        textes << c.title << c.description;
        for (const HelpSubSection& s : c.sousSections)
            textes << s.title << s.details;
    }
    textes << contenuaide::phraseCalendrier();
    for (const TexteIntroduit& t : contenuaide::textesCalendrier())
        textes << t.gras + t.suite;
    return textes;
}

} // namespace

class HelpTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void headerNamesTheActiveAccommodation();
    void headerFollowsSelectionAndStore();
    void cardsInOrder();
    void calendarCardIntroduction();
    void paragraphsAreWellFormed();
    void productNamesMatchTheApplication();
    void textsNameNoMacOnlyPlace();
    void versionFallback_data();
    void versionFallback();
    void aboutCardShowsTheBuild();
    void mailtoAddress_data();
    void mailtoAddress();
    void mailLinkOpensADraft();
    void mailLinkDimsUnderThePointer();
    void helpWindowAndHelpPageShowTheHelp();
    void secondaryWindowsCloseFromTheKeyboard_data();
    void secondaryWindowsCloseFromTheKeyboard();
};

// The selection is on all accommodations, yet with a single one in the store the header shows that
// one's name, in capitals with the accent kept.
void HelpTest::headerNamesTheActiveAccommodation()
{
    Aide a;
    a.store.addGite(QStringLiteral("Le Gîte"));
    QVERIFY(a.store.context().save());
    HelpView& vue = a.ouvrir();
    QCOMPARE(a.texte("titre-aide"), QStringLiteral("AIDE & DOCUMENTATION"));
    QCOMPARE(a.texte("tiret-aide"), QStringLiteral("—"));
    QCOMPARE(vue.headerLabel(), QStringLiteral("LE GÎTE"));
    QCOMPARE(a.texte("libelle-hebergement"), QStringLiteral("LE GÎTE"));
    QCOMPARE(vue.bgColor(), colors::pageBackground());
    QCOMPARE(vue.coralColor(), colors::toQColor(Palette::coral()));

    // The three texts share their first baseline.
    const auto baseline = [&](const char* nom) {
        // Converts the top of the label's text area to view coordinates, then adds the font's
        // ascent. Comparing baselines rather than tops lets the labels have different fonts and
        // heights.
        const QLabel* l = vue.findChild<QLabel*>(QLatin1String(nom));
        return l->mapTo(&vue, QPoint(0, l->contentsRect().top())).y() + QFontMetrics(l->font()).ascent();
    };
    QCOMPARE(baseline("tiret-aide"), baseline("titre-aide"));
    QCOMPARE(baseline("libelle-hebergement"), baseline("titre-aide"));
}

// Follows one view through a series of changes without reopening it, so each new label must come
// from the view's own updates. The steps build on one another: the number of accommodations left
// decides between the general label and a name.
void HelpTest::headerFollowsSelectionAndStore()
{
    Aide a;
    Settings* gite = a.store.addGite(QStringLiteral("Le Gîte"), 0);
    Settings* studio = a.store.addGite(QStringLiteral(" Studio "), 1);
    a.store.addGite(QStringLiteral("Chalet"), 2);
    QVERIFY(a.store.context().save());
    HelpView& vue = a.ouvrir();
    QCOMPARE(vue.headerLabel(), libellehebergementactif::kTousLesHebergements);

    a.selection.setSelectedID(studio->giteID());
    // The spaces around the name are kept: the label changes the case and does not trim.
    QCOMPARE(vue.headerLabel(), QStringLiteral(" STUDIO "));

    // The selected accommodation goes: the label falls back at once.
    a.store.context().deleteObject(studio);
    QVERIFY(a.store.context().save());
    QCOMPARE(vue.headerLabel(), libellehebergementactif::kTousLesHebergements);

    // Back to the general choice, with two accommodations left. Deleting one more then leaves a
    // single one, and its name replaces the general label although the selection has not changed.
    a.selection.setSelectedID(GiteSelection::kTous);
    QCOMPARE(vue.headerLabel(), libellehebergementactif::kTousLesHebergements);
    // The last one fetched has to be the Chalet, since the next comparison expects the Gîte to
    // remain.
    a.store.context().deleteObject(a.store.context().fetch<Settings>().last());
    QVERIFY(a.store.context().save());
    QCOMPARE(vue.headerLabel(), QStringLiteral("LE GÎTE"));

    gite->setGiteName(QStringLiteral("Gîte des Chênes"));
    QVERIFY(a.store.context().save());
    QCOMPARE(vue.headerLabel(), QStringLiteral("GÎTE DES CHÊNES"));
}

void HelpTest::cardsInOrder()
{
    // Rows are filled by position: symbol name, card title, then the sub-section titles from top
    // to bottom.
    struct Attendu
    {
        QString icon;
        QString title;
        QStringList sousSections;
    };
    // The first card has no number, so the number in a title equals its index in the list: card 9,
    // the calendar, is at index 9. The other tests rely on this when they pick a card by index.
    const QList<Attendu> attendus{
        {QStringLiteral("building.2"),
         QStringLiteral("Fonctionnement du sélecteur d’hébergement"),
         {QStringLiteral("Sélection globale et synchro"), QStringLiteral("Impact sur les modules")}},
        {QStringLiteral("square.grid.2x2"),
         QStringLiteral("1. Tableau de bord"),
         {QStringLiteral("Indicateurs et synthèse"), QStringLiteral("Suivi des soldes et des règlements")}},
        {QStringLiteral("house.fill"),
         QStringLiteral("2. Hébergements"),
         {QStringLiteral("Informations et configuration du bien"),
          QStringLiteral("Propriétaire & Facturation par hébergement"), QStringLiteral("Pays, monnaie & TVA"),
          QStringLiteral("État descriptif"), QStringLiteral("Conditions d'annulation & Tarifs"),
          QStringLiteral("Dépôt de garantie"), QStringLiteral("Taxe de séjour")}},
        {QStringLiteral("list.bullet.rectangle"),
         QStringLiteral("3. Réservations"),
         {QStringLiteral("Filtres & Navigation dans le planning"), QStringLiteral("Ajouter une nouvelle réservation"),
          QStringLiteral("Taxe de séjour et plateformes"), QStringLiteral("Générer un contrat ou une facture")}},
        {QStringLiteral("person.2"),
         QStringLiteral("4. Clients"),
         {QStringLiteral("Gestion du répertoire"), QStringLiteral("Lien avec les réservations")}},
        {QStringLiteral("eurosign.circle"),
         QStringLiteral("5. Revenus"),
         {QStringLiteral("Analyse financière par hébergement"), QStringLiteral("Par séjour ou par encaissement"),
          QStringLiteral("Plusieurs monnaies")}},
        {QStringLiteral("building.columns"),
         QStringLiteral("6. Taxe de séjour"),
         {QStringLiteral("Déclarer chaque mois"), QStringLiteral("Règles de calcul"), QStringLiteral("Selon le pays"),
          QStringLiteral("Export")}},
        {QStringLiteral("doc.text"),
         QStringLiteral("7. Factures"),
         {QStringLiteral("Historique et émission"), QStringLiteral("Export et partages")}},
        {QStringLiteral("folder"),
         QStringLiteral("8. Documents"),
         {QStringLiteral("Détection dynamique des dossiers"), QStringLiteral("Navigation & Glisser-Déposer"),
          QStringLiteral("Documents par hébergement"), QStringLiteral("Formats pris en charge")}},
        {QStringLiteral("calendar"),
         QStringLiteral("9. Calendrier : synchronisation et export"),
         {QStringLiteral("A. Synchronisation avec l'agenda du bureau (recommandé)"),
          QStringLiteral("B. Export des arrivées (.ics)")}},
        {QStringLiteral("gearshape"),
         QStringLiteral("10. Paramètres"),
         {QStringLiteral("Sources de réservation"), QStringLiteral("Conditions générales des contrats"),
          QStringLiteral("Stockage des données & Partage NAS"), QStringLiteral("Données de démonstration")}},
    };

    Aide a;
    HelpView& vue = a.ouvrir();
    const QList<HelpSectionCard*> cartes = vue.sectionList();
    // Stops the test on a different count, before the loop uses the same index in both lists.
    QCOMPARE(cartes.size(), attendus.size());
    for (qsizetype i = 0; i < cartes.size(); ++i) {
        const HelpSectionCard* carte = cartes.at(i);
        QCOMPARE(carte->title(), attendus.at(i).title);
        QCOMPARE(carte->icon(), attendus.at(i).icon);
        // A card could carry the expected name of a symbol that cannot be drawn, so the name is
        // also looked up among the known symbols.
        QVERIFY2(symbols::existe(carte->icon()), qPrintable(carte->icon()));
        QCOMPARE(carte->iconColor(), vue.coralColor());
        // Compared with the source of the texts, not with a literal: this shows that each card
        // received its own description. The wording itself is checked for one card after the loop.
        QCOMPARE(carte->description(), contenuaide::cartes().at(i).description);
        QCOMPARE(titresSousSections(carte), attendus.at(i).sousSections);
        // One divider between two sub-sections; the calendar card has one
        // more, between its introduction and its first sub-section.
        const qsizetype separateurs = carte->contenu()->findChildren<SeparateurAide*>().size();
        // For example, seven sub-sections give 6 dividers, and the calendar card, with two, gives
        // 2 - 1 + 1 = 2.
        QCOMPARE(separateurs, attendus.at(i).sousSections.size() - 1 + (i == 9 ? 1 : 0));
    }
    QCOMPARE(contenuaide::cartes().at(1).description,
             QStringLiteral("Vue d'ensemble de votre activité et indicateurs clés."));

    // The cards, then the About card, down the column in that order.
    int y = -1;
    // Strictly increasing positions also rule out two cards laid on top of each other. Starting
    // from -1 lets the first card sit at 0.
    for (const HelpSectionCard* carte : cartes) {
        QVERIFY(carte->y() > y);
        y = carte->y();
    }
    QVERIFY(vue.aboutCard()->y() > y);
}

void HelpTest::calendarCardIntroduction()
{
    Aide a;
    HelpView& vue = a.ouvrir();
    const HelpSectionCard* carte = vue.sectionList().at(9);
    // Ties index 9 to the calendar card, so that a change in the order of the cards fails here and
    // not on the texts below.
    QCOMPARE(carte->title(), contenuaide::titreCarteCalendrier());
    QCOMPARE(carte->contenu()->findChild<QLabel*>(QStringLiteral("phrase-calendrier"))->text(),
             QStringLiteral("Tavronik propose deux façons, indépendantes, de retrouver vos séjours dans un agenda :"));
    const QList<FormattedLabel*> textes =
        carte->contenu()->findChildren<FormattedLabel*>(QStringLiteral("texte-calendrier"));
    QCOMPARE(textes.size(), 3);
    // Each of the first two texts is checked twice: which part is bold, and that this part opens
    // the text, followed by a colon. The third has no bold part at all.
    QCOMPARE(textes.at(0)->textesEnGras(),
             QStringList{QStringLiteral("A. La synchronisation (réglage dans les Paramètres)")});
    QVERIFY(textes.at(0)->text().startsWith(QStringLiteral("A. La synchronisation (réglage dans les Paramètres) : ")));
    QCOMPARE(textes.at(1)->textesEnGras(),
             QStringList{QStringLiteral("B. L'export (bouton « Exporter les arrivées (.ics) »)")});
    QVERIFY(
        textes.at(1)->text().startsWith(QStringLiteral("B. L'export (bouton « Exporter les arrivées (.ics) ») : ")));
    QVERIFY(textes.at(2)->textesEnGras().isEmpty());
    QCOMPARE(textes.at(2)->text(),
             QStringLiteral("N'utilisez pas les deux dans le même agenda : vos séjours apparaîtraient en double."));
}

void HelpTest::paragraphsAreWellFormed()
{
    // A paragraph opens with a bullet or a number, one space, then a visible character. An empty
    // string does not match, so a blank line or a trailing line feed in the details fails as well.
    static const QRegularExpression debut(QStringLiteral("^(• |\\d+\\. )\\S"));
    for (const CarteAide& c : contenuaide::cartes()) {
        for (const HelpSubSection& s : c.sousSections) {
            QVERIFY(!s.details.isEmpty());
            for (const QString& p : s.details.split(QLatin1Char('\n')))
                QVERIFY2(debut.match(p).hasMatch(), qPrintable(s.title + QStringLiteral(": ") + p));
            // Numbered paragraphs are the steps of a new reservation only.
            if (s.title != QStringLiteral("Ajouter une nouvelle réservation"))
                QVERIFY2(!s.details.contains(QRegularExpression(QStringLiteral("(^|\\n)\\d+\\. "))),
                         qPrintable(s.title));
        }
    }
    // Card 3 is the reservations and its sub-section 1 the new reservation, the one allowed
    // numbered steps by the loop above.
    const HelpSubSection reservation = contenuaide::cartes().at(3).sousSections.at(1);
    const QStringList etapes = reservation.details.split(QLatin1Char('\n'));
    // Eleven paragraphs, of which the first six must be numbered 1 to 6 in order. The other five
    // are held only to the general form checked above.
    QCOMPARE(etapes.size(), 11);
    for (int i = 0; i < 6; ++i)
        QVERIFY(etapes.at(i).startsWith(QString::number(i + 1) + QStringLiteral(". ")));

    // The typographic apostrophe of the first card's title is the only one;
    // guillemets always hold a plain space inside.
    const QStringList textes = tousLesTextes();
    QCOMPARE(textes.join(QLatin1Char('\n')).count(QChar(0x2019)), 1);
    QVERIFY(contenuaide::cartes().first().title.contains(QChar(0x2019)));
    for (const QString& t : textes) {
        QVERIFY2(!t.contains(QRegularExpression(QStringLiteral("«[^ ]|[^ ]»"))), qPrintable(t));
        // The guillemet check looks only at the characters next to the marks. This one refuses the
        // no-break space and the narrow no-break space anywhere in the text.
        QVERIFY2(!t.contains(QChar(0x00A0)) && !t.contains(QChar(0x202F)), qPrintable(t));
    }
}

void HelpTest::productNamesMatchTheApplication()
{
    const QString textes = tousLesTextes().join(QLatin1Char('\n'));
    // Taken from the constant of the calendar export, so renaming the file there without changing
    // the help fails this test.
    QVERIFY(textes.contains(arriveesics::kNomFichier));
    QVERIFY(textes.contains(QStringLiteral("« Tavronik – Arrivées »")));
    QVERIFY(textes.contains(QStringLiteral(".tavronik-attributions.json")));
    // The data folder, back-quotes included, as typed.
    const QString racine = QFileInfo(datafolder::racineParDefaut()).fileName();
    QCOMPARE(racine, QStringLiteral("Tavronik"));
    QVERIFY(textes.contains(QStringLiteral("`~/Documents/") + racine + QStringLiteral("/`")));
}

void HelpTest::textsNameNoMacOnlyPlace()
{
    // The application runs on a Linux desktop: the help sends the owner to
    // the file manager and the desktop's calendar, not to Mac places.
    static const QRegularExpression mac(QStringLiteral(
        "\\bMac\\b|Finder|iCloud|Réglages Système|Terminal|iPhone|iPad|Calendrier Apple|app Calendrier|⌘|⌥"));
    // The search respects case and only "Mac" is matched as a whole word. The other terms are
    // refused even inside a longer word.
    for (const QString& t : tousLesTextes())
        QVERIFY2(!mac.match(t).hasMatch(), qPrintable(t));
}

void HelpTest::versionFallback_data()
{
    QTest::addColumn<QVariant>("entree");
    QTest::addColumn<QString>("attendu");
    QTest::newRow("absent") << QVariant() << QStringLiteral("1.0");
    // An integer could be converted to the text "2", yet the fallback is expected: only a value
    // that already is a text counts.
    QTest::newRow("not a text") << QVariant(2) << QStringLiteral("1.0");
    QTest::newRow("empty definition") << QVariant(QString()) << QStringLiteral("1.0");
    QTest::newRow("a text") << QVariant(QStringLiteral("2.3.1")) << QStringLiteral("2.3.1");
}

void HelpTest::versionFallback()
{
    QFETCH(QVariant, entree);
    QFETCH(QString, attendu);
    // Only this check depends on the row. The two after it use the default constants and give the
    // same result for each row.
    QCOMPARE(infosbuild::texteOu(entree, infosbuild::kVersionParDefaut), attendu);
    QCOMPARE(infosbuild::texteOu(QVariant(), infosbuild::kBuildParDefaut), QStringLiteral("1"));
    QCOMPARE(infosbuild::ligneVersion(infosbuild::kVersionParDefaut, infosbuild::kBuildParDefaut),
             QStringLiteral("Version 1.0 (1)"));
}

void HelpTest::aboutCardShowsTheBuild()
{
    // The build passes the CMake project version and the build number.
    QCOMPARE(infosbuild::versionApp(), QStringLiteral(TEST_VERSION_PROJET));
    QCOMPARE(infosbuild::numeroBuild(), QStringLiteral(TEST_NUMERO_BUILD));
    QCOMPARE(infosbuild::adresseSupport(), QStringLiteral(TEST_ADRESSE_SUPPORT));

    Aide a;
    HelpView& vue = a.ouvrir();
    QCOMPARE(a.texte("titre-a-propos"), QStringLiteral("À propos de Tavronik"));
    QCOMPARE(a.texte("sous-titre-a-propos"), QStringLiteral("Application de gestion de locations saisonnières"));
    QCOMPARE(a.texte("version-a-propos"), QStringLiteral("Version " TEST_VERSION_PROJET " (" TEST_NUMERO_BUILD ")"));
    // The label carries a prefix while email() returns the bare address, the part a mailto link
    // needs.
    QCOMPARE(vue.lienContact()->text(), QStringLiteral("Contact : " TEST_ADRESSE_SUPPORT));
    QCOMPARE(vue.lienContact()->email(), QStringLiteral(TEST_ADRESSE_SUPPORT));
}

void HelpTest::mailtoAddress_data()
{
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("url"); // empty: no address
    QTest::newRow("address") << QStringLiteral("support@tavronik.fr") << QStringLiteral("mailto:support@tavronik.fr");
    // The accented letter is percent-encoded as its two UTF-8 bytes, C3 and A9.
    QTest::newRow("accented") << QStringLiteral("équipe@tavronik.fr")
                              << QStringLiteral("mailto:%C3%A9quipe@tavronik.fr");
    // Left as it is, the question mark would start the URL's query and set a subject. Encoded as
    // %3F it remains part of the address.
    QTest::newRow("query stays inside the address")
        << QStringLiteral("a@b.fr?subject=x") << QStringLiteral("mailto:a@b.fr%3Fsubject=x");
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("space") << QStringLiteral("sup port@tavronik.fr") << QString();
    QTest::newRow("line feed") << QStringLiteral("support@tavronik.fr\nBcc: x@y.z") << QString();
}

void HelpTest::mailtoAddress()
{
    QFETCH(QString, email);
    QFETCH(QString, url);
    const std::optional<QUrl> adresse = EmailRolloverLink::adresseMailto(email);
    // An empty expected URL stands for "no address", so presence is compared first and the details
    // only when there is a URL.
    QCOMPARE(adresse.has_value(), !url.isEmpty());
    if (adresse) {
        QCOMPARE(adresse->toString(QUrl::FullyEncoded), url);
        QCOMPARE(adresse->scheme(), QStringLiteral("mailto"));
        // path() returns the decoded form by default, so the original text comes back, accents and
        // question mark included.
        QCOMPARE(adresse->path(), email);
    }
}

void HelpTest::mailLinkOpensADraft()
{
    QList<QUrl> ouverts;
    // Builds a fresh link for each address and clicks it. The replaced opener records the URL in
    // the shared list, so no mail program is started by the test.
    const auto cliquer = [&](const QString& email) {
        EmailRolloverLink lien(email, Qt::red);
        lien.setOuvreur([&](const QUrl& u) {
            ouverts.append(u);
            return true;
        });
        lien.show();
        QTest::mouseClick(&lien, Qt::LeftButton);
    };
    cliquer(QStringLiteral("support@tavronik.fr"));
    QCOMPARE(ouverts, QList<QUrl>{QUrl(QStringLiteral("mailto:support@tavronik.fr"))});
    // An address that cannot be one opens nothing.
    cliquer(QString());
    // Still one: the second click added nothing to the list.
    QCOMPARE(ouverts.size(), 1);
}

void HelpTest::mailLinkDimsUnderThePointer()
{
    EmailRolloverLink lien(QStringLiteral("support@tavronik.fr"), Qt::red);
    lien.show();
    QCOMPARE(lien.cursor().shape(), Qt::PointingHandCursor);
    QVERIFY(!lien.isHovered());
    QCOMPARE(lien.opacite(), 1.0);

    // The events are sent by hand, so the result does not depend on where the real pointer is. The
    // hover state is expected at once, whereas the opacity is given time to reach its value.
    QEnterEvent entree(QPointF(2, 2), QPointF(2, 2), lien.mapToGlobal(QPointF(2, 2)));
    QCoreApplication::sendEvent(&lien, &entree);
    QVERIFY(lien.isHovered());
    QTRY_COMPARE(lien.opacite(), 0.8);

    QEvent sortie(QEvent::Leave);
    QCoreApplication::sendEvent(&lien, &sortie);
    QVERIFY(!lien.isHovered());
    QTRY_COMPARE(lien.opacite(), 1.0);
}

// The same page is reached in two ways, as the content of a secondary window and as a page of the
// main window. The cast gives null for any other kind of widget, which fails the check.
void HelpTest::helpWindowAndHelpPageShowTheHelp()
{
    Aide a;
    const EnvironnementPage environnement{a.store.context(), a.selection, a.defaults};
    std::unique_ptr<FenetreSecondaire> fenetre(FenetreSecondaire::creerAide(environnement));
    QVERIFY(qobject_cast<HelpView*>(fenetre->contenu()));

    const FabriquePage fabrique = pages::fabriquePage(SidebarItem::help);
    // An empty factory must be caught here, before it is called on the next line.
    QVERIFY(fabrique);
    std::unique_ptr<QWidget> page(fabrique(environnement));
    QVERIFY(qobject_cast<HelpView*>(page.get()));
}

void HelpTest::secondaryWindowsCloseFromTheKeyboard_data()
{
    QTest::addColumn<bool>("aide");
    QTest::addColumn<QKeySequence>("touches");
    QTest::newRow("help, Escape") << true << QKeySequence(Qt::Key_Escape);
    // Takes the platform's standard Close shortcut, which is Ctrl+W on a Linux desktop, instead of
    // spelling out the keys.
    QTest::newRow("help, Ctrl+W") << true << QKeySequence(QKeySequence::Close);
    QTest::newRow("settings, Escape") << false << QKeySequence(Qt::Key_Escape);
    QTest::newRow("settings, Ctrl+W") << false << QKeySequence(QKeySequence::Close);
}

void HelpTest::secondaryWindowsCloseFromTheKeyboard()
{
    QFETCH(bool, aide);
    QFETCH(QKeySequence, touches);
    Aide a;
    const EnvironnementPage environnement{a.store.context(), a.selection, a.defaults};
    // The pointer turns null by itself if closing also deletes the window, so the test works
    // whether the window is hidden or destroyed.
    QPointer<FenetreSecondaire> fenetre =
        aide ? FenetreSecondaire::creerAide(environnement) : FenetreSecondaire::creerParametres(environnement);
    fenetre->show();
    fenetre->activateWindow();
    // Shortcuts are delivered to the active window, so the keys must wait until it is active.
    QVERIFY(QTest::qWaitForWindowActive(fenetre));
    // Keys go where a user's typing would go, to the widget with the focus, so a child that kept
    // Escape for itself would make the test fail. Without a focus widget the window receives them.
    QWidget* cible = fenetre->focusWidget() ? fenetre->focusWidget() : fenetre.data();
    QTest::keySequence(cible, touches);
    // The null test comes first, so a window already deleted is not dereferenced.
    QTRY_VERIFY(!fenetre || !fenetre->isVisible());
    // Frees a window that was merely hidden. If closing has already deleted it, the pointer is
    // null and the delete does nothing.
    delete fenetre.data();
}

TAVRONIK_TEST_MAIN_GUI(HelpTest)
#include "tst_help.moc"
