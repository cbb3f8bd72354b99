/*
 * Exercises the widgets and drawing helpers of the interface, often by giving plain Qt the same
 * input and asking for the same pixels, sizes or entries. Qt Test runs the private slots in the
 * order they are declared, and a slot with a _data twin runs once per row of that table. Many
 * slots ask the same question twice, so that an answer kept from the first call is compared as
 * well as a fresh one. What is kept outlives a slot, as do the application style, the clipboard
 * and the environment, so the slots that count kept layouts put their row name into the text.
 */
#include "TestMain.h"

#include "model/Palette.h"
#include "ui/Apparence.h"
#include "ui/BoutonPied.h"
#include "ui/ChoixMesureUneFois.h"
#include "ui/Colors.h"
#include "ui/Fonts.h"
#include "ui/FormattedLabel.h"
#include "ui/OmbreCarte.h"
#include "ui/ScrollFriendlyTextEditor.h"
#include "ui/Symbols.h"
#include "ui/TextStyle.h"
#include "ui/TexteDispose.h"

#include <QAbstractItemView>
#include <QClipboard>
#include <QFontDatabase>
#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace {
using Molette = scrollfriendlytexteditor::Molette;

// A page that scrolls, holding the editor among other content.
struct PageDefilante
{
    // Owns contenu from setWidget() on, and contenu owns editeur through its layout, so the two
    // raw pointers below need no delete.
    QScrollArea zone;
    QWidget* contenu = nullptr;
    ScrollFriendlyTextEditor* editeur = nullptr;

    // The content is at least 400 + 120 + 800 = 1320 high in a window of 300, so the page has a
    // long range to scroll whatever the editor holds.
    PageDefilante()
    {
        zone.resize(400, 300);
        contenu = new QWidget;
        auto* layout = new QVBoxLayout(contenu);
        layout->addSpacing(400);
        editeur = new ScrollFriendlyTextEditor(fonts::systeme(13));
        // The fixed height keeps the editor from growing with its text: a long text then gets a
        // scroll range of its own instead of a taller box.
        editeur->setFixedHeight(120);
        layout->addWidget(editeur);
        layout->addSpacing(800);
        // Given to the area once the layout is filled: QScrollArea sizes the widget from its size
        // hint at this call, since widgetResizable is left off.
        zone.setWidget(contenu);
        zone.show();
        QVERIFY(QTest::qWaitForWindowExposed(&zone));
        // Set after the window is exposed, when the scroll bar has its final range; earlier the
        // value could be clamped to a smaller one. 200 is away from both ends, so a wheel handed
        // to the page shows in either direction.
        zone.verticalScrollBar()->setValue(200);
    }

    // One wheel notch over the editor; positive goes towards the top.
    void molette(int delta)
    {
        // A scroll area receives its wheel events on its viewport, so the event is aimed there and
        // not at the editor itself.
        QWidget* vue = editeur->viewport();
        const QPointF local(20, 20);
        // The angle is given on the vertical axis alone and the pixel delta stays null, as with an
        // ordinary mouse wheel, where one notch is 120.
        QWheelEvent event(local, vue->mapToGlobal(local), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        // Delivery ends before sendEvent() returns, so the scroll bars can be read straight after.
        // A wheel event left ignored by a widget is offered by QApplication to its parents, and
        // that is how it can reach the page.
        QApplication::sendEvent(vue, &event);
    }
    int page() const { return zone.verticalScrollBar()->value(); }
    int texte() const { return editeur->verticalScrollBar()->value(); }
};

// Gives sixty lines, "Ligne 0" to "Ligne 59", with no final line break: far taller than the 120 of
// the editor in PageDefilante.
QString texteLong()
{
    QStringList lignes;
    for (int i = 0; i < 60; ++i)
        lignes.append(QStringLiteral("Ligne %1").arg(i));
    return lignes.join(QLatin1Char('\n'));
}
} // namespace

// Has no fields, so slots pass nothing to each other except through process-wide state. A slot
// that changes such state affects those declared after it.
class UiTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test pairs a table with its test by the _data suffix and does not run the table as a
    // test, so the two names must be changed together.
    void comboMeasuredOnceIsAsWideAsQt_data();
    void comboMeasuredOnceIsAsWideAsQt();
    void sharedEntriesAreShownAndSizedAsQtItems_data();
    void sharedEntriesAreShownAndSizedAsQtItems();
    void sharedEntriesMeasuredAheadOnTheEventLoop();
    void comboListMadeWhenItFirstOpens();
    void footerButtonLook_data();
    void footerButtonLook();
    void footerButtonHoverNeedsAnEnabledButton();
    void footerButtonSize();
    void wheelDecision_data();
    void wheelDecision();
    void shortTextHandsEveryWheelToThePage();
    void longTextScrollsItselfUntilItsEnds();
    void horizontalWheelStaysInTheEditor();
    void updateTextKeepsTheCursorWhenUnchanged();
    void userEditsAreSignalledNotUpdates();
    void pastedStyledTextKeepsOnlyCharacters();
    void everySymbolDraws();
    void unknownSymbolDrawsNothing();
    void symbolAskedAgainDrawsTheSame_data();
    void symbolAskedAgainDrawsTheSame();
    void displayFontIsLatoElseSans();
    void lightPaletteIsLight();
    void formattedLabelShowsMarkupAsTyped();
    void formattedLabelPaintedAgainFollowsItsChanges_data();
    void formattedLabelPaintedAgainFollowsItsChanges();
    void cardShadowMatchesItsLayers_data();
    void cardShadowMatchesItsLayers();
    void wrappedLabelHeightFollowsItsText_data();
    void wrappedLabelHeightFollowsItsText();
    void labelsAlikeMeasureAsQLabel_data();
    void labelsAlikeMeasureAsQLabel();
    void labelPaintsAsQLabel_data();
    void labelPaintsAsQLabel();
    void textDrawnAsDrawText_data();
    void textDrawnAsDrawText();
    void elidedTextAsFontMetrics();
    void advanceAsFontMetrics_data();
    void advanceAsFontMetrics();
};

// Each row gives the four states of the button, then the look expected for them. The font weight
// is not a column, as the test derives it from principal alone.
void UiTest::footerButtonLook_data()
{
    QTest::addColumn<bool>("principal");
    QTest::addColumn<bool>("survole");
    QTest::addColumn<bool>("actif");
    QTest::addColumn<bool>("presse");
    QTest::addColumn<QColor>("fond");
    QTest::addColumn<QColor>("bordure");
    QTest::addColumn<QColor>("texte");
    QTest::addColumn<double>("opacite");
    const QColor coral = colors::toQColor(Palette::coral());
    const QColor clair = colors::toQColor(Rgb{0.969, 0.961, 0.949});
    const QColor survol = colors::toQColor(Rgb{0.925, 0.91, 0.89});
    const QColor gris = colors::toQColor(Rgb{0.851, 0.835, 0.812});
    const QColor texteGris = colors::toQColor(Rgb{0.12, 0.12, 0.12});
    QTest::newRow("principal") << true << false << true << false << coral << coral << QColor(Qt::white) << 1.0;
    // Hovering fades the fill to 0.85 but leaves the border in full coral, so the outline of the
    // button does not change.
    QTest::newRow("principal hovered") << true << true << true << false << colors::toQColor(Palette::coral(), 0.85)
                                       << coral << QColor(Qt::white) << 1.0;
    // A disabled button keeps the colours of the enabled one; the whole difference is the opacity
    // of 0.45.
    QTest::newRow("principal disabled") << true << false << false << false << coral << coral << QColor(Qt::white)
                                        << 0.45;
    QTest::newRow("secondary") << false << false << true << false << clair << gris << texteGris << 1.0;
    // The secondary button answers the pointer in two places: a darker ground and a border that
    // turns from grey to coral at 0.7.
    QTest::newRow("secondary hovered") << false << true << true << false << survol
                                       << colors::toQColor(Palette::coral(), 0.7) << texteGris << 1.0;
    // The button is both disabled and pressed here, and 0.75 is expected where the disabled row
    // above has 0.45: the pressed state is judged first.
    QTest::newRow("pressed wins") << false << false << false << true << clair << gris << texteGris << 0.75;
}

void UiTest::footerButtonLook()
{
    QFETCH(bool, principal);
    QFETCH(bool, survole);
    QFETCH(bool, actif);
    QFETCH(bool, presse);
    // The look is a plain function of the four states, so no button has to be made or shown to
    // check it.
    const ApparenceBoutonPied a = apparenceBoutonPied(principal, survole, actif, presse);
    // QTEST compares with the column of that name in the current row, which is why the expected
    // values are not fetched above.
    QTEST(a.fond, "fond");
    QTEST(a.bordure, "bordure");
    QTEST(a.texte, "texte");
    QTEST(a.opacite, "opacite");
    QCOMPARE(a.poids, principal ? QFont::DemiBold : QFont::Normal);
}

// Enter and leave events are sent by hand, so the result does not depend on where the real pointer
// is and the button need not be shown.
void UiTest::footerButtonHoverNeedsAnEnabledButton()
{
    BoutonPied bouton(QStringLiteral("Fermer"), true);
    bouton.setEnabled(false);
    QEnterEvent entree(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(&bouton, &entree);
    // An enter event received while disabled must leave no trace; otherwise the button would look
    // hovered as soon as it is enabled again.
    QVERIFY(!bouton.survole());

    bouton.setEnabled(true);
    QApplication::sendEvent(&bouton, &entree);
    QVERIFY(bouton.survole());
    // Disabled under the pointer: the state stays until the pointer moves out.
    bouton.setEnabled(false);
    QVERIFY(bouton.survole());
    QEvent sortie(QEvent::Leave);
    QApplication::sendEvent(&bouton, &sortie);
    // The leave event has to be handled even though the button is still disabled, or the hovered
    // state would remain with no pointer over it.
    QVERIFY(!bouton.survole());
}

void UiTest::footerButtonSize()
{
    BoutonPied bouton(QStringLiteral("Enregistrer"));
    const QFontMetricsF m(bouton.font());
    // The height is a fixed 30, whereas the width follows the text.
    QCOMPARE(bouton.sizeHint().height(), 30);
    // The 28 is added before rounding up, so the text is not cut by a fraction: an advance of 70.2
    // gives 98.2, hence 99. Rounding down would give 98.
    QCOMPARE(bouton.sizeHint().width(), qCeil(m.horizontalAdvance(QStringLiteral("Enregistrer")) + 28));
}

// Heights and offsets are in the same unit and a positive delta goes towards the top. The scroll
// range is document minus visible, 600 - 120 = 480 in the long rows, and editeur says whether the
// text keeps the wheel.
void UiTest::wheelDecision_data()
{
    QTest::addColumn<double>("document");
    QTest::addColumn<double>("visible");
    QTest::addColumn<double>("offset");
    QTest::addColumn<double>("delta");
    QTest::addColumn<bool>("editeur");
    QTest::newRow("short text, up") << 80.0 << 120.0 << 0.0 << 120.0 << false;
    QTest::newRow("short text, down") << 80.0 << 120.0 << 0.0 << -120.0 << false;
    // The range is 121 - 120 = 1, which counts as nothing to scroll: a text that overflows by a
    // rounding must not hold the wheel back from the page.
    QTest::newRow("range of one point") << 121.0 << 120.0 << 0.0 << -120.0 << false;
    QTest::newRow("top, up") << 600.0 << 120.0 << 0.0 << 120.0 << false;
    // With the offset at 0, direction decides: upwards there is nothing left and the page gets the
    // wheel, downwards there are 480 to go and the editor keeps it.
    QTest::newRow("top, down") << 600.0 << 120.0 << 0.0 << -120.0 << true;
    QTest::newRow("middle, up") << 600.0 << 120.0 << 200.0 << 120.0 << true;
    QTest::newRow("middle, down") << 600.0 << 120.0 << 200.0 << -120.0 << true;
    // From 479.5 only 0.5 remains before 480, less than a point, so this already counts as the
    // end.
    QTest::newRow("within a point of the end, down") << 600.0 << 120.0 << 479.5 << -120.0 << false;
    QTest::newRow("end, up") << 600.0 << 120.0 << 480.0 << 120.0 << true;
    // The delta is the vertical part of the wheel. At 0 there is nothing to hand to the page, even
    // though the offset is at the top.
    QTest::newRow("horizontal only") << 600.0 << 120.0 << 0.0 << 0.0 << true;
}

void UiTest::wheelDecision()
{
    QFETCH(double, document);
    QFETCH(double, visible);
    QFETCH(double, offset);
    QFETCH(double, delta);
    QFETCH(bool, editeur);
    // The decision takes numbers alone, which lets the limits be tested exactly; the three slots
    // that follow check the same rule through real wheel events.
    QCOMPARE(scrollfriendlytexteditor::decider(document, visible, offset, delta),
             editeur ? Molette::Editeur : Molette::Transmettre);
}

void UiTest::shortTextHandsEveryWheelToThePage()
{
    PageDefilante p;
    // One line fits easily in the 120 of the editor, so there is no range and both directions go
    // to the page.
    p.editeur->updateText(QStringLiteral("Deux mots."));
    const int avant = p.page();
    p.molette(-120);
    // A negative delta goes down, which raises the value of the scroll bar; the positive one
    // further on lowers it.
    QVERIFY(p.page() > avant);
    const int milieu = p.page();
    p.molette(120);
    QVERIFY(p.page() < milieu);
}

void UiTest::longTextScrollsItselfUntilItsEnds()
{
    PageDefilante p;
    p.editeur->updateText(texteLong());
    // Lets pending layout work finish, so that the scroll bar of the editor has its range before
    // the wheel is sent.
    QApplication::processEvents();
    // A precondition of the rest: with no range the editor would hand over each wheel, and the
    // steps below would test the short text again.
    QVERIFY(p.editeur->verticalScrollBar()->maximum() > 0);
    const int page = p.page();

    // At the top, upwards: the page scrolls.
    p.molette(120);
    QVERIFY(p.page() < page);
    QCOMPARE(p.texte(), 0);

    // Downwards: the text scrolls, the page stays.
    const int pageApres = p.page();
    p.molette(-120);
    QVERIFY(p.texte() > 0);
    QCOMPARE(p.page(), pageApres);

    // At the end, downwards: the page again.
    p.editeur->verticalScrollBar()->setValue(p.editeur->verticalScrollBar()->maximum());
    p.molette(-120);
    QVERIFY(p.page() > pageApres);
}

void UiTest::horizontalWheelStaysInTheEditor()
{
    PageDefilante p;
    p.editeur->updateText(texteLong());
    QApplication::processEvents();
    const int page = p.page();
    QWidget* vue = p.editeur->viewport();
    // The angle is on the horizontal axis, (120, 0), so the vertical part is 0, as in the
    // "horizontal only" row of wheelDecision.
    QWheelEvent event(QPointF(20, 20), vue->mapToGlobal(QPointF(20, 20)), QPoint(), QPoint(120, 0), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(vue, &event);
    // The page starts at 200, with room both ways, so an event passed on and taken as vertical
    // would show here.
    QCOMPARE(p.page(), page);
}

void UiTest::updateTextKeepsTheCursorWhenUnchanged()
{
    ScrollFriendlyTextEditor editeur;
    editeur.updateText(QStringLiteral("Arrivée tardive prévue"));
    QTextCursor curseur = editeur.textCursor();
    // Position 7 is just after "Arrivée". It is neither the start nor the end, the places where a
    // cursor could land by itself after the text is set again.
    curseur.setPosition(7);
    editeur.setTextCursor(curseur);
    // The same text again must leave the document alone: rewriting it would move the cursor of
    // someone typing.
    editeur.updateText(QStringLiteral("Arrivée tardive prévue"));
    QCOMPARE(editeur.textCursor().position(), 7);
    editeur.updateText(QStringLiteral("Autre texte"));
    // The shortcut for an unchanged text must not swallow a real change. Where the cursor goes in
    // that case is left open.
    QCOMPARE(editeur.text(), QStringLiteral("Autre texte"));
}

void UiTest::userEditsAreSignalledNotUpdates()
{
    ScrollFriendlyTextEditor editeur;
    // Both spies are in place before the first updateText(), so a signal sent by that call would
    // be counted.
    QSignalSpy edits(&editeur, &ScrollFriendlyTextEditor::textEdited);
    QSignalSpy fin(&editeur, &ScrollFriendlyTextEditor::editingEnded);
    editeur.updateText(QStringLiteral("Chargé par la page"));
    QCOMPARE(edits.count(), 0);
    editeur.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editeur));
    // The cursor goes to the end first, so the typed character is appended and the expected text
    // is known exactly.
    editeur.moveCursor(QTextCursor::End);
    QTest::keyClicks(&editeur, QStringLiteral("!"));
    // One key gives one signal, carrying the whole text and not the character typed.
    QCOMPARE(edits.count(), 1);
    QCOMPARE(edits.last().first().toString(), QStringLiteral("Chargé par la page!"));
    // The focus event is sent directly, so the result does not hang on the window system moving
    // the focus.
    QFocusEvent sortie(QEvent::FocusOut);
    QApplication::sendEvent(&editeur, &sortie);
    QCOMPARE(fin.count(), 1);
}

void UiTest::pastedStyledTextKeepsOnlyCharacters()
{
    ScrollFriendlyTextEditor editeur(fonts::systeme(12));
    // Made with new and not deleted here, because the clipboard takes ownership in setMimeData().
    QMimeData* mime = new QMimeData;
    // Both forms are offered, as a word processor does. A rich text editor would take the HTML, so
    // the plain result has to come from a choice made by the editor.
    mime->setHtml(QStringLiteral("<b style='font-size:30pt'>Gras</b> et <i>italique</i>"));
    mime->setText(QStringLiteral("Gras et italique"));
    QApplication::clipboard()->setMimeData(mime);
    editeur.paste();
    QCOMPARE(editeur.text(), QStringLiteral("Gras et italique"));
    // Equal characters do not prove that the style is gone, since text() would not show it; the
    // size is therefore looked for in the document itself.
    QVERIFY(!editeur.document()->toHtml().contains(QStringLiteral("30pt")));
    // Checks the bold in the same way: text typed next must have the weight of the default font,
    // not one left by the paste.
    QCOMPARE(editeur.textCursor().charFormat().fontWeight(), editeur.document()->defaultFont().weight());
}

void UiTest::everySymbolDraws()
{
    const QStringList noms = symbols::noms();
    // These names must exist whatever else the list holds; the loop further on then draws each
    // name in the list. The message of a failure is the missing name.
    for (const char* attendu :
         {"square.grid.2x2", "house", "list.bullet.rectangle", "person.2", "eurosign.circle", "building.columns",
          "doc.text", "folder", "gearshape", "questionmark.circle", "calendar.badge.plus", "chevron.up.chevron.down",
          "checkmark", "line.3.horizontal.decrease.circle.fill"})
        QVERIFY2(noms.contains(QLatin1String(attendu)), attendu);
    for (const QString& nom : noms) {
        // 16 at a density of 2 gives 32 by 32 real pixels. Red is asked for because a drawing left
        // in black would then be told apart.
        const QImage image = symbols::image(nom, 16, Qt::red, 2.0).toImage();
        QCOMPARE(image.size(), QSize(32, 32));
        // Looks for one pixel that is clearly red and stops at the first. The limits on alpha, red
        // and green rule out faint antialiased edges as well as ink of another colour.
        bool encre = false;
        for (int y = 0; y < image.height() && !encre; ++y) {
            for (int x = 0; x < image.width() && !encre; ++x) {
                const QColor c = image.pixelColor(x, y);
                encre = c.alpha() > 128 && c.red() > 200 && c.green() < 60;
            }
        }
        QVERIFY2(encre, qPrintable(nom));
    }
}

// Each row after the first changes one thing, size, colour or density, from 12, black, 1.0. That
// is the drawing the test asks for beforehand, so an answer kept under too few criteria would come
// back wrong.
void UiTest::symbolAskedAgainDrawsTheSame_data()
{
    QTest::addColumn<double>("taille");
    QTest::addColumn<QColor>("couleur");
    QTest::addColumn<double>("ratio");
    QTest::newRow("small") << 12.0 << QColor(Qt::black) << 1.0;
    QTest::newRow("other colour") << 12.0 << QColor(200, 105, 60) << 1.0;
    QTest::newRow("translucent") << 12.0 << QColor(0, 0, 0, 128) << 1.0;
    QTest::newRow("larger") << 15.0 << QColor(Qt::black) << 1.0;
    QTest::newRow("high density") << 12.0 << QColor(Qt::black) << 2.0;
}

// Asked again, a symbol is the drawing made for its size, colour and density,
// never one made for another.
void UiTest::symbolAskedAgainDrawsTheSame()
{
    QFETCH(double, taille);
    QFETCH(QColor, couleur);
    QFETCH(double, ratio);
    const QString nom = QStringLiteral("info.circle");
    // Draws the reference straight onto an image, without going through symbols::image(), so it
    // cannot come from a drawing that function kept.
    auto dessin = [&](const QColor& c, double t, double r) {
        QImage image(qRound(t * r), qRound(t * r), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        symbols::dessiner(p, nom, QRectF(0, 0, image.width(), image.height()), c);
        p.end();
        // Set after painting, so the rectangle above counts real pixels: 12 at a density of 2 is
        // drawn in 24 by 24. Set earlier, the painter would scale that by two again.
        image.setDevicePixelRatio(r);
        return image;
    };
    // The first pass may have to make the drawing, whereas the second can be given the one already
    // made; both must match the reference.
    for (int fois = 0; fois < 2; ++fois) {
        // Each asked once before this one, in another way.
        symbols::image(nom, 12, Qt::black, 1.0);
        const QPixmap pixmap = symbols::image(nom, taille, couleur, ratio);
        QCOMPARE(pixmap.devicePixelRatio(), ratio);
        // The format of a pixmap depends on the platform and images of different formats do not
        // compare equal, so both sides are brought to the same one.
        QCOMPARE(pixmap.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied), dessin(couleur, taille, ratio));
    }
}

void UiTest::unknownSymbolDrawsNothing()
{
    // Outside the tests' strict mode: the name is reported, nothing is drawn.
    qunsetenv("TAVRONIK_SYMBOLES_STRICTS");
    QVERIFY(!symbols::existe(QStringLiteral("no.such.symbol")));
    // Announced before the call, since Qt Test matches messages as they arrive. The text must
    // match exactly, and the slot fails if the message does not come.
    QTest::ignoreMessage(QtCriticalMsg, "unknown symbol no.such.symbol (not in src/ui/symbols.txt)");
    // The result is a null pixmap, which a caller can test for, and not a blank one of the size
    // asked.
    QVERIFY(symbols::image(QStringLiteral("no.such.symbol"), 16, Qt::black).isNull());
    // The environment belongs to the whole process, so the strict mode is set again for the slots
    // that run after this one.
    qputenv("TAVRONIK_SYMBOLES_STRICTS", "1");
}

void UiTest::displayFontIsLatoElseSans()
{
    const QFont logo = fonts::affichage(21, QFont::Bold);
    // QFontInfo describes the font really found on the machine, while QFont would merely repeat
    // what was asked.
    QCOMPARE(QFontInfo(logo).family(), fonts::familleAffichage());
    QCOMPARE(QFontInfo(logo).pixelSize(), 21);
    QVERIFY(QFontInfo(logo).bold());
    // Lato is required only where it is installed; elsewhere the check above still ties the font
    // to the family announced by familleAffichage().
    if (QFontDatabase::families().contains(QStringLiteral("Lato")))
        QCOMPARE(fonts::familleAffichage(), QStringLiteral("Lato"));
    QCOMPARE(QFontInfo(fonts::systeme(13)).pixelSize(), 13);
}

void UiTest::lightPaletteIsLight()
{
    // Changes the style and palette of the application itself, so the slots that run later see
    // them too.
    apparence::appliquerApparenceClaire(*qApp);
    QCOMPARE(QApplication::style()->name().toLower(), QStringLiteral("fusion"));
    const QPalette p = QApplication::palette();
    // Lightness goes from 0 to 255. The limits leave the exact shades free and hold the contrast:
    // light grounds, dark text.
    QVERIFY(p.color(QPalette::Window).lightness() > 200);
    QVERIFY(p.color(QPalette::Base).lightness() > 240);
    QVERIFY(p.color(QPalette::WindowText).lightness() < 60);
    QVERIFY(p.color(QPalette::Text).lightness() < 60);
}

// The column holds a key word that the test compares in its setup function. The "nothing" row
// checks that a plain repaint gives the same pixels.
void UiTest::formattedLabelPaintedAgainFollowsItsChanges_data()
{
    QTest::addColumn<QString>("changement");
    QTest::newRow("nothing") << QStringLiteral("rien");
    QTest::newRow("text") << QStringLiteral("texte");
    QTest::newRow("bold ranges") << QStringLiteral("gras");
    QTest::newRow("line spacing") << QStringLiteral("interligne");
    QTest::newRow("font") << QStringLiteral("police");
    QTest::newRow("width") << QStringLiteral("largeur");
}

// Painted once, then changed and painted again, a label paints as a label
// made with its new settings and painted once.
void UiTest::formattedLabelPaintedAgainFollowsItsChanges()
{
    QFETCH(QString, changement);
    const QString texte = QStringLiteral("Les conditions s'appliquent à « Le Gîte » : arrivée après 16 h, départ "
                                         "avant 10 h, animaux acceptés sur demande.");
    // Without a change it gives the base settings: font 12.5, ten bold characters, spacing 3,
    // width 260. With one, the setting named by the row differs and the others stay as they were.
    auto regler = [&](FormattedLabel& label, bool change) {
        label.setFont(textstyle::font(change && changement == QStringLiteral("police") ? 14 : 12.5));
        // A bold range is a start and a length: {4, 10} covers "conditions". The text cut to 40
        // characters still contains it, so the "text" row keeps a valid range.
        label.setText(change && changement == QStringLiteral("texte") ? texte.left(40) : texte,
                      {{4, change && changement == QStringLiteral("gras") ? 20 : 10}});
        label.setInterligne(change && changement == QStringLiteral("interligne") ? 6 : 3);
        label.resize(change && changement == QStringLiteral("largeur") ? 180 : 260, 120);
    };
    FormattedLabel label;
    regler(label, false);
    // This first painting is the point of the test: it lets the label keep a layout for the old
    // settings, which the change must then discard.
    label.grab();
    regler(label, true);
    // This label gets the new settings before its first painting, so it has no older layout to
    // draw from.
    FormattedLabel neuf;
    regler(neuf, true);
    QCOMPARE(label.grab().toImage(), neuf.grab().toImage());
}

void UiTest::formattedLabelShowsMarkupAsTyped()
{
    FormattedLabel label;
    const QString nom = QStringLiteral("<b>Gîte</b> & **Spa**");
    const QString avant = QStringLiteral("Aucune réservation pour ");
    // The range starts where the fixed text ends and covers the name with its markup characters.
    // It is computed from the two strings, so they can be reworded freely.
    label.setText(avant + nom + QStringLiteral(" : fin."), {{int(avant.size()), int(nom.size())}});
    QCOMPARE(label.textesEnGras(), QStringList{nom});
    // Drawn as typed: wider than the same text without its markup characters.
    label.resize(2000, 40);
    FormattedLabel sansBalises;
    // The name with its tags, ampersand and asterisks taken out, which leaves two spaces between
    // the words. If the first label read the markup instead of showing it, the widths would come
    // close.
    sansBalises.setText(avant + QStringLiteral("Gîte  Spa") + QStringLiteral(" : fin."));
    QVERIFY(label.sizeHint().width() > sansBalises.sizeHint().width());
    // It wraps when narrow.
    QVERIFY(label.heightForWidth(80) > label.heightForWidth(2000));
}

void UiTest::cardShadowMatchesItsLayers_data()
{
    QTest::addColumn<QRectF>("forme");
    QTest::addColumn<QPointF>("origine");
    QTest::addColumn<double>("opacite");
    // The rows place the shape on whole pixels, on half pixels and at fractions, since antialiased
    // edges depend on that position.
    QTest::newRow("whole pixels") << QRectF(20, 20, 120, 60) << QPointF(0, 0) << 1.0;
    QTest::newRow("half pixels") << QRectF(20.5, 20.5, 120, 60) << QPointF(0, 0) << 1.0;
    // The painter is moved by a fraction as well: the left edge falls at 10.25 + 13.5 = 23.75 and
    // the top at 7.75 + 21 = 28.75.
    QTest::newRow("moved painter") << QRectF(10.25, 7.75, 90.5, 40) << QPointF(13.5, 21) << 1.0;
    // Has the size of the first row at another place, so a drawing kept for that size must follow
    // the shape and not its old position.
    QTest::newRow("same size elsewhere") << QRectF(30, 50, 120, 60) << QPointF(0, 0) << 1.0;
    QTest::newRow("translucent painter") << QRectF(20.5, 20.5, 120, 60) << QPointF(0, 0) << 0.5;
}

// Drawn twice (the second time from what the first one kept) over a coloured
// ground, the shadow gives the pixels of its layers drawn one by one.
void UiTest::cardShadowMatchesItsLayers()
{
    QFETCH(QRectF, forme);
    QFETCH(QPointF, origine);
    QFETCH(double, opacite);
    const double rayon = 12;
    const int couches = 4;
    const int alpha = 10;
    const double decalage = 2;
    // Opaque, so comparing red, green and blue is enough further on. Each call returns a fresh
    // image with nothing drawn on it.
    auto fond = [] {
        QImage image(220, 160, QImage::Format_ARGB32_Premultiplied);
        image.fill(QColor(240, 236, 228));
        return image;
    };
    // Sets both painters up in the same way, so a difference in the images can come from the
    // shadow alone.
    auto preparer = [&](QPainter& p) {
        p.setRenderHint(QPainter::Antialiasing);
        p.translate(origine);
        p.setOpacity(opacite);
    };
    QImage attendue = fond();
    {
        // The painter lives in its own block, so it has finished with the image before the pixels
        // are read.
        QPainter p(&attendue);
        preparer(p);
        // From the widest layer to the narrowest, so the layers add up towards the shape. In the
        // first row, i = 4 gives a rectangle at (16, 18) of 128 by 68 with a radius of 16, and i =
        // 1 a radius of 13.
        for (int i = couches; i >= 1; --i) {
            QPainterPath ombre;
            ombre.addRoundedRect(forme.translated(0, decalage).adjusted(-i, -i, i, i), rayon + i, rayon + i);
            p.fillPath(ombre, QColor(0, 0, 0, alpha));
        }
    }
    for (int fois = 0; fois < 2; ++fois) {
        QImage obtenue = fond();
        {
            QPainter p(&obtenue);
            preparer(p);
            ombrecarte::peindre(p, forme, rayon, couches, alpha, decalage);
        }
        // The largest difference in one channel over the whole image. One layer darkens the ground
        // of 240 by about 240 × 10 / 255, roughly 9, or 5 at half opacity, so a missing layer goes
        // well beyond the 2 allowed.
        int ecart = 0;
        for (int y = 0; y < attendue.height(); ++y) {
            for (int x = 0; x < attendue.width(); ++x) {
                const QRgb a = attendue.pixel(x, y);
                const QRgb b = obtenue.pixel(x, y);
                ecart = std::max({ecart, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                  std::abs(qBlue(a) - qBlue(b))});
            }
        }
        // Blending the layers apart first rounds differently by a unit.
        QVERIFY2(ecart <= 2, qPrintable(QStringLiteral("écart %1").arg(ecart)));
        // Makes sure that the painter left a mark at all on each of the two passes.
        QVERIFY(obtenue != fond());
    }
}

// Each row names the one property changed after the first measure; each of them can alter the
// height of a wrapped text.
void UiTest::wrappedLabelHeightFollowsItsText_data()
{
    QTest::addColumn<QString>("changement");
    QTest::newRow("text") << QStringLiteral("text");
    QTest::newRow("font") << QStringLiteral("font");
    QTest::newRow("margins") << QStringLiteral("margins");
    QTest::newRow("indent") << QStringLiteral("indent");
    QTest::newRow("no wrap") << QStringLiteral("wrap");
}

// Asked again after a change, a wrapped label answers as a new label would.
void UiTest::wrappedLabelHeightFollowsItsText()
{
    QFETCH(QString, changement);
    const QString texte = QStringLiteral("Tous les réglages de cette page s'appliquent à cet hébergement uniquement.");
    // Called with false, it only turns wrapping on. With true it applies the change named by the
    // row; the "wrap" row turns wrapping off and matches none of the branches below.
    auto regler = [&](QLabel& l, bool change) {
        l.setWordWrap(changement != QStringLiteral("wrap") || !change);
        if (!change)
            return;
        if (changement == QStringLiteral("text"))
            l.setText(texte + QLatin1Char(' ') + texte + QLatin1Char(' ') + texte);
        else if (changement == QStringLiteral("font"))
            l.setFont(textstyle::font(24, QFont::Bold));
        else if (changement == QStringLiteral("margins"))
            l.setContentsMargins(10, 20, 10, 20);
        else if (changement == QStringLiteral("indent"))
            l.setIndent(60);
    };
    // The label has no parent, so the test owns it and the unique_ptr deletes it.
    std::unique_ptr<QLabel> libelle(textstyle::label(texte, 13, QFont::Normal, textstyle::primaire()));
    regler(*libelle, false);
    // The height before the change, for a width asked again later: a stale answer for 120 would
    // show there.
    const int avant = libelle->heightForWidth(120);
    QCOMPARE(libelle->heightForWidth(120), avant);
    // Fewer lines are needed at 600, which proves that the label really wraps and that the width
    // counts.
    QVERIFY(libelle->heightForWidth(600) < avant);
    regler(*libelle, true);
    // Built with the current text and font of the first label, then given the same change, so the
    // two differ only in what they were asked before.
    std::unique_ptr<QLabel> neuf(textstyle::label(libelle->text(), 13, QFont::Normal, textstyle::primaire()));
    neuf->setFont(libelle->font());
    regler(*neuf, true);
    // 120 and 600 were asked before the change and could be answered from it. 121 was not, and
    // being next to 120 it must get its own answer.
    for (int largeur : {120, 600, 121}) {
        QCOMPARE(libelle->heightForWidth(largeur), neuf->heightForWidth(largeur));
        // The qualified call skips an override and runs the code of QLabel itself, so two labels
        // wrong in the same way would not pass.
        QCOMPARE(libelle->heightForWidth(largeur), neuf->QLabel::heightForWidth(largeur));
    }
    // The change must alter the height, or a label that kept its old answer would have passed the
    // loop above.
    QVERIFY(libelle->heightForWidth(120) != avant);
}

// Each row but the first names one thing in which the second label differs from the first. The
// empty name gives two labels alike.
void UiTest::labelsAlikeMeasureAsQLabel_data()
{
    QTest::addColumn<QString>("difference");
    QTest::newRow("same") << QString();
    QTest::newRow("text") << QStringLiteral("text");
    QTest::newRow("font") << QStringLiteral("font");
    QTest::newRow("no wrap") << QStringLiteral("wrap");
    QTest::newRow("margins") << QStringLiteral("margins");
    QTest::newRow("minimum width") << QStringLiteral("minimum");
    QTest::newRow("maximum width") << QStringLiteral("maximum");
    QTest::newRow("selectable") << QStringLiteral("selectable");
    QTest::newRow("centred") << QStringLiteral("alignment");
    QTest::newRow("indent") << QStringLiteral("indent");
    QTest::newRow("frame") << QStringLiteral("frame");
    QTest::newRow("right to left") << QStringLiteral("direction");
}

// Labels measured before, alike or differing in one thing that shapes their
// text, never lend a label sizes other than QLabel's own.
void UiTest::labelsAlikeMeasureAsQLabel()
{
    QFETCH(QString, difference);
    const QString texte = QStringLiteral("Laissez le montant à 0 si vous ne demandez pas de dépôt. Ces valeurs "
                                         "pré-remplissent chaque nouvelle réservation.");
    // With false, or with an empty difference, the result is the base label, which wraps.
    // Otherwise one property is changed after the common setup.
    auto creer = [&](bool autre) {
        std::unique_ptr<QLabel> l(textstyle::label(texte, 12, QFont::Normal, textstyle::secondaire()));
        l->setWordWrap(true);
        if (!autre)
            return l;
        if (difference == QStringLiteral("text"))
            l->setText(texte + QStringLiteral(" Encore une phrase."));
        else if (difference == QStringLiteral("font"))
            l->setFont(textstyle::font(15));
        else if (difference == QStringLiteral("wrap"))
            l->setWordWrap(false);
        else if (difference == QStringLiteral("margins"))
            l->setContentsMargins(8, 8, 8, 8);
        else if (difference == QStringLiteral("minimum"))
            l->setMinimumWidth(400);
        else if (difference == QStringLiteral("maximum"))
            l->setMaximumWidth(150);
        else if (difference == QStringLiteral("selectable"))
            l->setTextInteractionFlags(Qt::TextSelectableByMouse);
        else if (difference == QStringLiteral("alignment"))
            l->setAlignment(Qt::AlignCenter);
        else if (difference == QStringLiteral("indent"))
            l->setIndent(30);
        else if (difference == QStringLiteral("frame"))
            l->setFrameStyle(QFrame::Box | QFrame::Plain);
        else if (difference == QStringLiteral("direction"))
            l->setLayoutDirection(Qt::RightToLeft);
        return l;
    };
    // Puts eight numbers in a fixed order: the two size hints, then four heights. With propres
    // set, the calls are qualified and give the measures of QLabel itself, even on a label that
    // overrides them.
    auto mesurer = [](const QLabel& l, bool propres) {
        QList<int> m;
        const QSize indication = propres ? l.QLabel::sizeHint() : l.sizeHint();
        const QSize minimum = propres ? l.QLabel::minimumSizeHint() : l.minimumSizeHint();
        m << indication.width() << indication.height() << minimum.width() << minimum.height();
        // 240 and 241 differ by one, so an answer kept for one width and lent to its neighbour
        // could be noticed where a line breaks between them.
        for (int largeur : {90, 240, 241, 600})
            m << (propres ? l.QLabel::heightForWidth(largeur) : l.heightForWidth(largeur));
        return m;
    };
    const std::unique_ptr<QLabel> premier = creer(false);
    // The reference is taken from QLabel before the label is asked in its own way.
    const QList<int> attendu = mesurer(*premier, true);
    QCOMPARE(mesurer(*premier, false), attendu);
    const std::unique_ptr<QLabel> second = creer(true);
    // Measured after the first label, which may have left sizes behind; a difference ignored when
    // looking them up would give those sizes here.
    QCOMPARE(mesurer(*second, false), mesurer(*second, true));
    if (difference.isEmpty())
        QCOMPARE(mesurer(*second, false), attendu);
    // The first one, asked again after the other, answers as before.
    QCOMPARE(mesurer(*premier, false), attendu);
}

// The key words in reglage can be combined, as in "wrap centre". The last column says whether
// painting must add to the number of layouts kept.
void UiTest::labelPaintsAsQLabel_data()
{
    QTest::addColumn<QString>("texte");
    QTest::addColumn<QString>("reglage");
    QTest::addColumn<QSize>("taille");
    QTest::addColumn<double>("echelle");
    QTest::addColumn<bool>("retenu");
    const QString court = QStringLiteral("Réglages « Hébergements » – fin");
    const QString long_ = QStringLiteral("Laissez le montant à 0 si vous ne demandez pas de dépôt. Ces valeurs "
                                         "pré-remplissent chaque nouvelle réservation.");
    // An invalid size, which the setup replaces by the size hint. A height of 0, as in the wrapped
    // rows, is replaced by the height for that width; other sizes are taken as given.
    const QSize naturelle(-1, -1);
    QTest::newRow("one line") << court << QString() << naturelle << 1.0 << true;
    QTest::newRow("one line, scale 2") << court << QString() << naturelle << 2.0 << true;
    QTest::newRow("one line, scale 1.5") << court << QString() << naturelle << 1.5 << true;
    QTest::newRow("right, wider") << court << QStringLiteral("right") << QSize(400, 40) << 1.0 << true;
    QTest::newRow("centred, wider") << court << QStringLiteral("centre") << QSize(401, 41) << 1.0 << true;
    QTest::newRow("bottom") << court << QStringLiteral("bottom") << QSize(300, 50) << 1.0 << true;
    QTest::newRow("top, narrower: cut") << court << QStringLiteral("top") << QSize(60, 30) << 1.0 << true;
    // 7 is less than the height of a line, so the text overflows and the way it is placed and cut
    // must match too.
    QTest::newRow("lower than its line") << court << QString() << QSize(300, 7) << 1.0 << true;
    QTest::newRow("bold, large") << court << QStringLiteral("bold") << naturelle << 1.0 << true;
    QTest::newRow("margin and indent") << court << QStringLiteral("indent") << QSize(320, 60) << 1.0 << true;
    QTest::newRow("frame, its own indent") << court << QStringLiteral("frame") << QSize(320, 40) << 1.0 << true;
    QTest::newRow("disabled") << court << QStringLiteral("disabled") << naturelle << 1.0 << true;
    QTest::newRow("two lines") << court + QLatin1Char('\n') + court << QString() << naturelle << 1.0 << true;
    QTest::newRow("carriage return") << court + QLatin1Char('\r') + court << QString() << naturelle << 1.0 << true;
    QTest::newRow("wrapped") << long_ << QStringLiteral("wrap") << QSize(180, 0) << 1.0 << true;
    QTest::newRow("wrapped, scale 2") << long_ << QStringLiteral("wrap") << QSize(181, 0) << 2.0 << true;
    QTest::newRow("wrapped, centred") << long_ << QStringLiteral("wrap centre") << QSize(230, 0) << 1.0 << true;
    QTest::newRow("wrapped, justified") << long_ << QStringLiteral("wrap justify") << QSize(230, 0) << 1.0 << true;
    QTest::newRow("wrapped, cut after two lines") << long_ << QStringLiteral("wrap") << QSize(180, 30) << 1.0 << true;
    QTest::newRow("wrapped, lines cut at the bottom")
        << long_ << QStringLiteral("wrap bottom") << QSize(180, 45) << 1.0 << true;
    // What it does not lay out itself, QLabel paints.
    QTest::newRow("ampersand") << QStringLiteral("Frais & taxes") << QString() << naturelle << 1.0 << false;
    QTest::newRow("tab") << QStringLiteral("Total\t12 €") << QString() << naturelle << 1.0 << false;
    QTest::newRow("selectable") << court << QStringLiteral("selectable") << naturelle << 1.0 << false;
    QTest::newRow("style sheet") << court << QStringLiteral("sheet") << naturelle << 1.0 << false;
    QTest::newRow("underlined") << court << QStringLiteral("underline") << naturelle << 1.0 << false;
}

// A label paints its text as QLabel does, pixel for pixel, and shapes a text
// once for every label alike.
void UiTest::labelPaintsAsQLabel()
{
    QFETCH(QString, texte);
    QFETCH(QString, reglage);
    QFETCH(QSize, taille);
    QFETCH(double, echelle);
    QFETCH(bool, retenu);
    // The pixels compared below come from the application style, so its name is checked first.
    QCOMPARE(QApplication::style()->name(), QStringLiteral("fusion"));
    // A text of its own: no other case laid it out before.
    texte += QStringLiteral(" [") + QString::fromLatin1(QTest::currentDataTag()) + QLatin1Char(']');
    // Applied to both kinds of label, so they differ in class and not in settings. Each key word
    // is searched for separately, which is what allows combinations.
    auto regler = [&](QLabel& l) {
        l.setTextFormat(Qt::PlainText);
        l.setText(texte);
        l.setFont(textstyle::font(reglage.contains(QStringLiteral("bold")) ? 22 : 13,
                                  reglage.contains(QStringLiteral("bold")) ? QFont::Bold : QFont::Normal));
        textstyle::colorer(&l, textstyle::secondaire());
        l.setWordWrap(reglage.contains(QStringLiteral("wrap")));
        if (reglage.contains(QStringLiteral("right")))
            l.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        if (reglage.contains(QStringLiteral("centre")))
            l.setAlignment(Qt::AlignCenter);
        if (reglage.contains(QStringLiteral("justify")))
            l.setAlignment(Qt::AlignJustify | Qt::AlignTop);
        if (reglage.contains(QStringLiteral("bottom")))
            l.setAlignment(Qt::AlignBottom | Qt::AlignLeft);
        if (reglage.contains(QStringLiteral("top")))
            l.setAlignment(Qt::AlignTop | Qt::AlignLeft);
        if (reglage.contains(QStringLiteral("indent"))) {
            l.setMargin(6);
            l.setIndent(10);
        }
        if (reglage.contains(QStringLiteral("frame")))
            l.setFrameStyle(QFrame::Box | QFrame::Plain);
        if (reglage.contains(QStringLiteral("disabled")))
            l.setEnabled(false);
        if (reglage.contains(QStringLiteral("selectable")))
            l.setTextInteractionFlags(Qt::TextSelectableByMouse);
        if (reglage.contains(QStringLiteral("sheet")))
            l.setStyleSheet(QStringLiteral("QLabel { padding: 2px; }"));
        if (reglage.contains(QStringLiteral("underline"))) {
            QFont f = l.font();
            f.setUnderline(true);
            l.setFont(f);
        }
        // The size comes last because it depends on the font, margins, frame and wrapping set
        // above. For example, (180, 0) is valid and gets the height for 180, while (-1, -1) is not
        // and becomes the size hint.
        QSize t = taille;
        if (!t.isValid())
            t = l.sizeHint();
        else if (t.height() == 0)
            t.setHeight(l.heightForWidth(t.width()));
        l.resize(t);
    };
    auto peindre = [&](QLabel& l) {
        // The image has the size of the label in real pixels, so 181 wide at scale 2 gives 362.
        // With the ratio set before rendering, the label still paints in its own coordinates.
        QImage image((QSizeF(l.size()) * echelle).toSize(), QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(echelle);
        image.fill(Qt::white);
        l.render(&image);
        return image;
    };
    QLabel reference;
    regler(reference);
    const QImage attendue = peindre(reference);
    // Made with an empty text, so that the text arrives through the setup, as it does for the
    // reference.
    std::unique_ptr<QLabel> libelle(textstyle::label(QString(), 13));
    regler(*libelle);
    // Images of different sizes would differ anyway, so a wrong measure is caught here under its
    // own name.
    QCOMPARE(libelle->size(), reference.size());
    // Read after the setup, which already measured the text, so the count below shows what
    // painting adds.
    const qsizetype avant = textedispose::retenues();
    QCOMPARE(peindre(*libelle), attendue);
    // Asks whether the count grew, not by how much. In the rows left to QLabel it must stay as it
    // was.
    QCOMPARE(textedispose::retenues() > avant, retenu);
    // Another label alike: painted from the same layout, the same pixels.
    std::unique_ptr<QLabel> autre(textstyle::label(QString(), 13));
    regler(*autre);
    // Read again once the second label is set up. The count must not move after that, either
    // because the layout is shared or because none is kept.
    const qsizetype apres = textedispose::retenues();
    QCOMPARE(peindre(*autre), attendue);
    QCOMPARE(textedispose::retenues(), apres);
    // The text changed, as QLabel again.
    const QString nouveau = texte + QStringLiteral(" (modifié)");
    // Neither label is resized, so the longer text is painted in the old rectangle and may be cut;
    // both must cut it in the same way.
    libelle->setText(nouveau);
    reference.setText(nouveau);
    QCOMPARE(peindre(*libelle), peindre(reference));
}

// The flags and the frame are passed as they stand to both ways of drawing, and the last column
// says whether a layout must be kept for them.
void UiTest::textDrawnAsDrawText_data()
{
    QTest::addColumn<QString>("texte");
    QTest::addColumn<int>("drapeaux");
    QTest::addColumn<QRectF>("cadre");
    QTest::addColumn<QString>("reglage");
    QTest::addColumn<bool>("retenu");
    const QString nom = QStringLiteral("Camille Moreau — Le Gîte « fin »");
    const QString long_ =
        QStringLiteral("Le locataire s'engage à respecter les lieux et la tranquillité du voisinage.");
    // Shared by many rows, each adding its horizontal alignment.
    const int centre = Qt::AlignVCenter | Qt::TextSingleLine;
    QTest::newRow("left, one line") << nom << int(Qt::AlignLeft | centre) << QRectF(3.5, 2.25, 260, 22) << QString()
                                    << true;
    QTest::newRow("centred in a badge") << QStringLiteral("Airbnb") << int(Qt::AlignHCenter | centre)
                                        << QRectF(10, 4, 73, 17) << QString() << true;
    // Neither the origin nor the size is whole, so the alignment has to work with fractions and
    // not with a rounded frame.
    QTest::newRow("right, fractional") << QStringLiteral("1 234,56 €") << int(Qt::AlignRight | centre)
                                       << QRectF(0.5, 0.5, 120.3, 20.7) << QString() << true;
    QTest::newRow("narrower than the text: cut")
        << nom << int(Qt::AlignLeft | centre) << QRectF(2, 2, 70, 20) << QString() << true;
    QTest::newRow("lower than the line") << nom << int(Qt::AlignLeft | Qt::AlignTop) << QRectF(2, 2, 300, 8)
                                         << QString() << true;
    // With the single line flag a line break is drawn as a space, so the two names must follow
    // each other on one line.
    QTest::newRow("single line joins lines")
        << nom + QLatin1Char('\n') + nom << int(Qt::AlignLeft | centre) << QRectF(2, 2, 500, 22) << QString() << true;
    QTest::newRow("two lines, bottom") << nom + QLatin1Char('\n') + nom << int(Qt::AlignLeft | Qt::AlignBottom)
                                       << QRectF(2, 2, 300, 60) << QString() << true;
    QTest::newRow("wrapped, centred") << long_ << int(Qt::AlignCenter | Qt::TextWordWrap) << QRectF(4, 4, 150, 90)
                                      << QString() << true;
    QTest::newRow("wrapped anywhere") << long_ << int(Qt::AlignLeft | Qt::TextWrapAnywhere) << QRectF(4, 4, 97, 90)
                                      << QString() << true;
    // The frame is 20 high and the text needs more, so lines go past its bottom edge and must
    // still be drawn.
    QTest::newRow("wrapped, not clipped") << long_ << int(Qt::AlignLeft | Qt::TextWordWrap | Qt::TextDontClip)
                                          << QRectF(4, 4, 150, 20) << QString() << true;
    QTest::newRow("tab without expansion")
        << QStringLiteral("Total\t12 €") << int(Qt::AlignLeft | centre) << QRectF(2, 2, 200, 20) << QString() << true;
    QTest::newRow("ampersand, no mnemonic")
        << QStringLiteral("Frais & taxes") << int(Qt::AlignLeft | centre) << QRectF(2, 2, 200, 20) << QString() << true;
    QTest::newRow("translated painter") << nom << int(Qt::AlignLeft | centre) << QRectF(2, 2, 260, 22)
                                        << QStringLiteral("translate") << true;
    QTest::newRow("scale 2") << nom << int(Qt::AlignHCenter | centre) << QRectF(2, 2, 260, 22)
                             << QStringLiteral("scale") << true;
    // What the kept layout does not follow, drawText draws.
    QTest::newRow("mnemonic") << QStringLiteral("&Fichier") << int(Qt::AlignLeft | Qt::TextShowMnemonic)
                              << QRectF(2, 2, 200, 20) << QString() << false;
    QTest::newRow("tab expanded") << QStringLiteral("Total\t12 €") << int(Qt::AlignLeft | Qt::TextExpandTabs)
                                  << QRectF(2, 2, 200, 20) << QString() << false;
    QTest::newRow("right to left painter")
        << nom << int(Qt::AlignLeft | centre) << QRectF(2, 2, 300, 22) << QStringLiteral("rtl") << false;
    QTest::newRow("underlined font") << nom << int(Qt::AlignLeft | centre) << QRectF(2, 2, 300, 22)
                                     << QStringLiteral("underline") << false;
    QTest::newRow("justification forced")
        << long_ << int(Qt::AlignLeft | Qt::TextJustificationForced) << QRectF(2, 2, 600, 22) << QString() << false;
}

// Drawn from a layout kept for it, a text has the pixels drawText gives it.
void UiTest::textDrawnAsDrawText()
{
    QFETCH(QString, texte);
    QFETCH(int, drapeaux);
    QFETCH(QRectF, cadre);
    QFETCH(QString, reglage);
    QFETCH(bool, retenu);
    // The row name makes the text unique, so a layout kept for another row cannot answer and the
    // count rises when it should.
    texte += QStringLiteral(" [") + QString::fromLatin1(QTest::currentDataTag()) + QLatin1Char(']');
    const double echelle = reglage == QStringLiteral("scale") ? 2.0 : 1.0;
    // Both ways of drawing get the same image, font, pen and painter state; just the call at the
    // end differs.
    auto peindre = [&](bool retenue) {
        // Large enough for the frames of the table: the widest ends at 2 + 600 = 602 and the
        // lowest at 4 + 90 = 94.
        QImage image(QSize(620, 100) * echelle, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(echelle);
        image.fill(Qt::white);
        QPainter p(&image);
        QFont police = textstyle::font(13, QFont::Medium);
        police.setUnderline(reglage == QStringLiteral("underline"));
        p.setFont(police);
        p.setPen(textstyle::secondaire());
        if (reglage == QStringLiteral("translate"))
            p.translate(7.25, 3.5);
        if (reglage == QStringLiteral("rtl"))
            p.setLayoutDirection(Qt::RightToLeft);
        if (retenue)
            textedispose::dessiner(p, cadre, drapeaux, texte);
        else
            p.drawText(cadre, drapeaux, texte);
        return image;
    };
    const QImage attendue = peindre(false);
    // Read after the reference is drawn, so the growth checked below comes from dessiner() alone.
    const qsizetype avant = textedispose::retenues();
    QCOMPARE(peindre(true), attendue);
    QCOMPARE(textedispose::retenues() > avant, retenu);
    // Drawn again from what was kept.
    const qsizetype apres = textedispose::retenues();
    QCOMPARE(peindre(true), attendue);
    // Holds for both kinds of row: a kept layout is used again, and a text left to drawText still
    // adds nothing.
    QCOMPARE(textedispose::retenues(), apres);
}

void UiTest::elidedTextAsFontMetrics()
{
    const QFont police = textstyle::font(12);
    const QString texte = QStringLiteral("Résidence « Les Tilleuls » — appartement 4, deuxième étage");
    // From no room at all to a generous width, with two places for the ellipsis. Each combination
    // is asked twice, so the second answer may be the kept one.
    for (int largeur : {0, 40, 121, 400}) {
        for (Qt::TextElideMode mode : {Qt::ElideRight, Qt::ElideMiddle}) {
            const QString attendu = QFontMetrics(police).elidedText(texte, mode, largeur);
            QCOMPARE(textedispose::elide(police, texte, mode, largeur), attendu);
            QCOMPARE(textedispose::elide(police, texte, mode, largeur), attendu);
        }
    }
    // Another font, another text: never an answer kept for something else.
    const QFont grasse = textstyle::font(12, QFont::Bold);
    // The width and mode were already asked for with the regular font, so an answer filed without
    // the font would be wrong here.
    QCOMPARE(textedispose::elide(grasse, texte, Qt::ElideRight, 121),
             QFontMetrics(grasse).elidedText(texte, Qt::ElideRight, 121));
    // The same check with the font kept and the text shortened to its first 20 characters.
    QCOMPARE(textedispose::elide(police, texte.left(20), Qt::ElideRight, 121),
             QFontMetrics(police).elidedText(texte.left(20), Qt::ElideRight, 121));
}

void UiTest::advanceAsFontMetrics_data()
{
    QTest::addColumn<QFont>("police");
    QTest::addColumn<QString>("texte");
    const QString nom = QStringLiteral("Résidence « Les Tilleuls »");
    QTest::newRow("regular") << textstyle::font(13) << nom;
    // The text of the row above in another weight, so a width kept under the text alone would be
    // wrong.
    QTest::newRow("bold, same text") << textstyle::font(13, QFont::Bold) << nom;
    QTest::newRow("other size") << textstyle::font(11) << nom;
    QTest::newRow("amount") << textstyle::font(14, QFont::DemiBold) << QStringLiteral("99 999,99 €");
    // An empty text must be measured like the others, giving what QFontMetrics gives.
    QTest::newRow("empty") << textstyle::font(13) << QString();
}

// Asked twice, the second time from what the first one kept: the font's own
// measure, never one kept for another font or text.
void UiTest::advanceAsFontMetrics()
{
    QFETCH(QFont, police);
    QFETCH(QString, texte);
    const int attendue = QFontMetrics(police).horizontalAdvance(texte);
    QCOMPARE(textedispose::largeur(police, texte), attendue);
    QCOMPARE(textedispose::largeur(police, texte), attendue);
    // The longer text begins with the one just measured and needs a width of its own.
    QCOMPARE(textedispose::largeur(police, texte + QStringLiteral("W")),
             QFontMetrics(police).horizontalAdvance(texte + QStringLiteral("W")));
}

// Each row gives the entries at first and those that replace them. One directory holds 301 names
// and the other adds a much longer one, so the width has to grow in one row and shrink back in
// another, which a kept maximum would not do.
void UiTest::comboMeasuredOnceIsAsWideAsQt_data()
{
    QTest::addColumn<QStringList>("entrees");
    QTest::addColumn<QStringList>("ensuite");
    QStringList repertoire{QStringLiteral("— Saisie manuelle —")};
    for (int i = 0; i < 300; ++i)
        repertoire.append(QStringLiteral("Voyageuse %1 Lefèvre").arg(i));
    QStringList plusLong = repertoire;
    plusLong.append(QStringLiteral("Marie-Charlotte de La Tour d'Auvergne-Lauraguais"));
    QTest::newRow("vide puis une entrée") << QStringList() << QStringList{QStringLiteral("Léa")};
    QTest::newRow("un répertoire qui s'allonge") << repertoire << plusLong;
    QTest::newRow("un répertoire qui raccourcit") << plusLong << repertoire;
}

void UiTest::comboMeasuredOnceIsAsWideAsQt()
{
    QFETCH(QStringList, entrees);
    QFETCH(QStringList, ensuite);
    // The same entries in Qt's own box and in two boxes measured once (the
    // second one answered from what the first measured): the same sizes,
    // also after the entries change.
    const auto comparer = [](const QStringList& textes, ChoixMesureUneFois& a, ChoixMesureUneFois& b) {
        QComboBox qt;
        qt.setFont(fonts::systeme(13));
        // With this policy Qt takes the width from the entries themselves, which makes its box a
        // reference for their measure.
        qt.setSizeAdjustPolicy(QComboBox::AdjustToContents);
        qt.addItems(textes);
        for (ChoixMesureUneFois* c : {&a, &b}) {
            c->clear();
            c->addItems(textes);
            // Tells the box that its entries are complete. It comes after they are added and
            // before the sizes are read.
            c->entreesChangees();
            QCOMPARE(c->sizeHint(), qt.sizeHint());
            QCOMPARE(c->minimumSizeHint(), qt.minimumSizeHint());
        }
    };
    ChoixMesureUneFois premier;
    ChoixMesureUneFois second;
    premier.setFont(fonts::systeme(13));
    second.setFont(fonts::systeme(13));
    comparer(entrees, premier, second);
    // A failed QCOMPARE returns from the lambda alone, so the slot has to stop by itself before
    // going on to the second list.
    if (QTest::currentTestFailed())
        return;
    comparer(ensuite, premier, second);
}

namespace {

// Qt's own box holding these entries as items, dividers included.
std::unique_ptr<QComboBox> boiteQt(const QList<EntreeChoix>& entrees)
{
    auto qt = std::make_unique<QComboBox>();
    qt->setFont(fonts::systeme(13));
    qt->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // A divider takes a row like an entry and is inserted at the current count, hence at the end,
    // so rows match the list one for one.
    for (const EntreeChoix& e : entrees) {
        if (e.separateur)
            qt->insertSeparator(qt->count());
        else
            qt->addItem(e.texte, e.valeur);
    }
    return qt;
}

// Gives taille + 1 entries, the first one without a value, then values 0 to taille - 1. With
// plusLong one more is added at the end with the value -1.
QList<EntreeChoix> repertoireDe(int taille, const QString& plusLong = QString())
{
    QList<EntreeChoix> entrees{{QStringLiteral("— Saisie manuelle —"), {}}};
    for (int i = 0; i < taille; ++i)
        entrees.append({QStringLiteral("Voyageuse %1 Lefèvre").arg(i), i});
    if (!plusLong.isEmpty())
        entrees.append({plusLong, -1});
    return entrees;
}

} // namespace

void UiTest::sharedEntriesAreShownAndSizedAsQtItems_data()
{
    QTest::addColumn<QList<EntreeChoix>>("entrees");
    QTest::addColumn<QList<EntreeChoix>>("ensuite");
    const QString plusLong = QStringLiteral("Marie-Charlotte de La Tour d'Auvergne-Lauraguais");
    QTest::newRow("vide puis une entrée") << QList<EntreeChoix>() << QList<EntreeChoix>{{QStringLiteral("Léa"), 1}};
    QTest::newRow("un répertoire qui s'allonge") << repertoireDe(300) << repertoireDe(300, plusLong);
    QTest::newRow("un répertoire qui raccourcit") << repertoireDe(300, plusLong) << repertoireDe(300);
    // The third field marks the divider, which has neither text nor value. It stands between two
    // entries, so the rows after it must not shift.
    QTest::newRow("un séparateur") << QList<EntreeChoix>{{QStringLiteral("Basse"), 1}, {QString(), {}, true},
                                                         {QStringLiteral("Autre…"), 2}}
                                   << repertoireDe(3);
}

void UiTest::sharedEntriesAreShownAndSizedAsQtItems()
{
    QFETCH(QList<EntreeChoix>, entrees);
    QFETCH(QList<EntreeChoix>, ensuite);
    // Two boxes showing the same shared entries: each reads what Qt's box
    // holds as items and asks Qt's size, also once the entries are replaced.
    ChoixMesureUneFois premier;
    ChoixMesureUneFois second;
    premier.setFont(fonts::systeme(13));
    second.setFont(fonts::systeme(13));
    for (const QList<EntreeChoix>& liste : {entrees, ensuite}) {
        // One constant list serves both boxes, which hold it through the shared pointer. The next
        // pass replaces it, so the boxes are also checked after a change of list.
        const auto partagees = std::make_shared<const EntreesMesurees>(liste);
        const std::unique_ptr<QComboBox> qt = boiteQt(liste);
        for (ChoixMesureUneFois* c : {&premier, &second}) {
            c->definirEntrees(partagees);
            QCOMPARE(c->count(), qt->count());
            for (int i = 0; i < qt->count(); ++i) {
                QCOMPARE(c->itemText(i), qt->itemText(i));
                const QModelIndex ici = c->model()->index(i, 0);
                const QModelIndex la = qt->model()->index(i, 0);
                // Compares just the two flags that decide whether a row can be chosen. Qt clears
                // both on a divider.
                QCOMPARE(c->model()->flags(ici) & (Qt::ItemIsEnabled | Qt::ItemIsSelectable),
                         qt->model()->flags(la) & (Qt::ItemIsEnabled | Qt::ItemIsSelectable));
                // Qt marks its dividers through this role, and its list reads it to draw a line in
                // place of a text.
                QCOMPARE(ici.data(Qt::AccessibleDescriptionRole), la.data(Qt::AccessibleDescriptionRole));
            }
            QCOMPARE(c->sizeHint(), qt->sizeHint());
            QCOMPARE(c->minimumSizeHint(), qt->minimumSizeHint());
        }
    }
}

void UiTest::sharedEntriesMeasuredAheadOnTheEventLoop()
{
    // Names no box measured yet in this font, too many for one slice.
    const QFont police = fonts::systeme(17);
    QList<EntreeChoix> noms;
    for (int i = 0; i < 20000; ++i)
        noms.append({QStringLiteral("Invitée %1 Duchêne-Ouellet").arg(i), i});
    const auto entrees = std::make_shared<const EntreesMesurees>(noms);
    // Only arranges the work: the list must still be unmeasured when the call returns.
    EntreesMesurees::mesurerEnAvance(entrees, police);
    QVERIFY(!entrees->estMesuree(police));
    QCoreApplication::processEvents();
    // One turn of the event loop must not finish 20000 names, which shows that the work is cut up
    // and leaves the interface room to respond.
    QVERIFY(!entrees->estMesuree(police));
    // Keeps the event loop running until the measure is complete, for at most 20 seconds.
    QTRY_VERIFY_WITH_TIMEOUT(entrees->estMesuree(police), 20000);

    ChoixMesureUneFois boite;
    boite.setFont(police);
    boite.definirEntrees(entrees);
    std::unique_ptr<QComboBox> qt = boiteQt(noms);
    // boiteQt() sets size 13, so the font of the measured list has to be set again before
    // comparing.
    qt->setFont(police);
    QCOMPARE(boite.sizeHint(), qt->sizeHint());

    // A list replaced before its measure ends is left as it is.
    auto abandonnee = std::make_shared<const EntreesMesurees>(noms.mid(0, 10));
    EntreesMesurees::mesurerEnAvance(abandonnee, fonts::systeme(19));
    // Drops the reference held by the test while the measure may still be pending. The event loop
    // then runs once more, so work left for that list gets its chance to start.
    abandonnee.reset();
    QCoreApplication::processEvents();
}

void UiTest::comboListMadeWhenItFirstOpens()
{
    // Given its font, colours and entries, the box has made no list yet;
    // the list made when it opens shows them in the box's font and colours.
    QWidget fenetre;
    // Belongs to fenetre, which deletes it.
    auto* boite = new ChoixMesureUneFois(&fenetre);
    boite->setFont(fonts::systeme(13));
    QPalette p = boite->palette();
    // A colour chosen to be recognised: found later in the list, it shows that the palette of the
    // box was passed on.
    p.setColor(QPalette::Highlight, QColor(231, 111, 81));
    boite->setPalette(p);
    boite->definirEntrees(std::make_shared<const EntreesMesurees>(repertoireDe(3)));
    boite->setCurrentIndex(2);
    fenetre.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
    // The list of a QComboBox sits in a frame that is a direct child of the box, so finding none
    // shows that it is not made yet. This must come before view(), which would create it.
    QCOMPARE(boite->findChild<QFrame*>(QString(), Qt::FindDirectChildrenOnly), nullptr);

    boite->showPopup();
    QAbstractItemView* liste = boite->view();
    QCOMPARE(liste->font(), boite->font());
    QCOMPARE(liste->palette().color(QPalette::Highlight), QColor(231, 111, 81));
    // repertoireDe(3) gives the manual entry and three names, hence 4 rows; row 2 is "Voyageuse 1
    // Lefèvre".
    QCOMPARE(liste->model()->rowCount(), 4);
    QCOMPARE(liste->currentIndex().row(), 2);
    // Closes the list before the window that holds the box is destroyed.
    boite->hidePopup();
}

// The class with Q_OBJECT is declared in this source file, so the moc output has to be included
// after it, at the end, for the slots to be found.
TAVRONIK_TEST_MAIN_GUI(UiTest)
#include "tst_ui.moc"
