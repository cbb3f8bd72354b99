/*
 * Checks the shared pieces of the interface: symbols, cards, buttons, headers, labels, sheets,
 * hooks and field frames. Most drawing tests render a widget into an image, then either look for
 * colours at known places or compare it pixel by pixel with a reference built alike. The
 * data-driven tests choose the control and its state by strings, which the builders branch on, so
 * a row and its branch have to change together. The main() at the end sets the temporary home and
 * the strict symbol mode before any widget exists, and its run turns a call to an empty hook into
 * a failure.
 */
#include "TestMain.h"

#include "model/Reservation.h"
#include "ui/BoutonAccent.h"
#include "ui/BoutonPlat.h"
#include "ui/BoutonSegment.h"
#include "ui/BoutonSymbole.h"
#include "ui/CadreCarte.h"
#include "ui/CadreChamp.h"
#include "ui/Crochet.h"
#include "ui/Encadre.h"
#include "ui/EnteteSection.h"
#include "ui/EtatVide.h"
#include "ui/FeuillePartagee.h"
#include "ui/FormattedLabel.h"
#include "ui/OuvertureSejour.h"
#include "ui/Symbols.h"
#include "ui/TextStyle.h"

#include <QApplication>
#include <QDirIterator>
#include <QFile>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QToolButton>
#include <QVBoxLayout>

#include <optional>

namespace {

// The critical messages of the hooks while it lives, kept instead of shown
// (and instead of failing the test).
class MessagesCritiques
{
public:
    // Takes the place of the handler in force, which during a run is the one of the test support.
    // Two of these have to end in the reverse order of their creation, or the wrong handler is put
    // back.
    MessagesCritiques() { m_precedent = qInstallMessageHandler(&MessagesCritiques::recevoir); }
    ~MessagesCritiques()
    {
        // The former handler returns first, then the list is emptied: the next recorder of the
        // same process starts from zero messages.
        qInstallMessageHandler(m_precedent);
        recus().clear();
    }
    const QStringList& messages() const { return recus(); }

private:
    // A Qt message handler is a plain function without an object, so the list is static rather
    // than a member. Two recorders alive together would share it, and the first to end would empty
    // it for both.
    static QStringList& recus()
    {
        static QStringList messages;
        return messages;
    }
    static void recevoir(QtMsgType type, const QMessageLogContext& contexte, const QString& message)
    {
        // Messages of other kinds are dropped while the recorder lives, not passed on to the
        // former handler. qstrcmp() accepts a null category and finds it different.
        if (type == QtCriticalMsg && qstrcmp(contexte.category, "tavronik.crochet") == 0)
            recus().append(message);
    }
    QtMessageHandler m_precedent = nullptr;
};

} // namespace

// Lets the data tables carry a card appearance in a column and QFETCH read it back. The macro has
// to stand outside any namespace.
Q_DECLARE_METATYPE(ApparenceCarte)

namespace {

// Literals of the sources that look like symbol names but are not ones.
const QStringList kPasDesSymboles{
    QStringLiteral("booking.com"),
    QStringLiteral("tavronik.invalid"),
};

// Tells file names from symbol names by their last part: "logo.png" is left out of the symbol
// check, "doc.text" stays in it. A symbol whose name ended in one of these extensions would go
// unchecked.
bool ressembleAUnFichier(const QString& texte)
{
    static const QRegularExpression extension(
        QStringLiteral("\\.(svg|json|pdf|sqlite|ics|csv|txt|html|png|jpe?g|docx?|pages|desktop|qrc)$"));
    return extension.match(texte).hasMatch();
}

// Draws the widget alone, without showing it. It is polished first so that a size hint, used when
// the size is empty, already counts the style and font. DrawWindowBackground is not asked for, so
// pixels the widget leaves alone keep the bluish fill (200, 200, 255), which tests can tell from
// white.
QImage rendu(QWidget& widget)
{
    widget.ensurePolished();
    widget.resize(widget.size().isEmpty() ? widget.sizeHint() : widget.size());
    QImage image(widget.size(), QImage::Format_ARGB32);
    image.fill(QColor(200, 200, 255));
    widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// Stops at the first pixel that passes the test. bottom() and right() of a QRect are the last row
// and column inside it, hence the <=: QRect(50, 5, 20, 3) covers x from 50 to 69 and y from 5 to
// 7. The zone has to lie within the image.
bool contientCouleur(const QImage& image, const QRect& zone, const std::function<bool(const QColor&)>& test)
{
    for (int y = zone.top(); y <= zone.bottom(); ++y) {
        for (int x = zone.left(); x <= zone.right(); ++x) {
            if (test(image.pixelColor(x, y)))
                return true;
        }
    }
    return false;
}

// A control as it was drawn by its style sheet, and the control that paints
// itself in its place, made alike.
struct PaireDeControles
{
    QWidget* feuille = nullptr;
    QWidget* peint = nullptr;
};

// The same red as rgb(255, 59, 48) in the style sheet of the flat button in controle(). Both have
// to change together, or the two versions no longer match.
const QColor kRougeSupprimer(255, 59, 48);

// The disabled state gets another symbol, not just another colour, so a button that draws the
// wrong icon mode shows a different shape in the comparison.
QIcon iconeDeuxEtats(const QColor& couleur)
{
    QIcon icone;
    icone.addPixmap(symbols::image(QStringLiteral("plus.circle.fill"), 16, couleur, 2.0), QIcon::Normal);
    icone.addPixmap(symbols::image(QStringLiteral("minus.circle.fill"), 16, Qt::gray, 2.0), QIcon::Disabled);
    return icone;
}

// Builds one kind of control either as a plain Qt widget with a style sheet or, with "peint", as
// the one that paints itself. Font, icon and text are set alike for both, so a difference in the
// images comes from the way of drawing. A kind that matches no branch, such as "framed text",
// gives the wrapped label at the end. The parent owns the result.
QWidget* controle(const QString& sorte, bool peint, QWidget* parent)
{
    if (sorte == QStringLiteral("segment")) {
        QPushButton* b = nullptr;
        if (peint) {
            b = new BoutonSegment(QStringLiteral("Rédigé dans Tavronik"), parent);
        } else {
            b = new QPushButton(QStringLiteral("Rédigé dans Tavronik"), parent);
            // Set by hand for the plain button only; the test later keeps whatever checkable state
            // it finds, and adds it for a chosen row.
            b->setCheckable(true);
            b->setStyleSheet(QStringLiteral(
                "QPushButton { border: 1px solid rgba(0, 0, 0, 60); padding: 3px 10px; background: white; }"
                "QPushButton:checked { background: rgb(200, 105, 60); color: white; border-color: rgb(200, 105, "
                "60); }"));
        }
        b->setFont(textstyle::font(12));
        return b;
    }
    if (sorte == QStringLiteral("flat")) {
        QPushButton* b = nullptr;
        if (peint) {
            b = new BoutonPlat(QStringLiteral("Supprimer cet hébergement"), kRougeSupprimer, parent);
        } else {
            b = new QPushButton(QStringLiteral("Supprimer cet hébergement"), parent);
            b->setFlat(true);
            b->setStyleSheet(QStringLiteral("QPushButton { color: rgb(255, 59, 48); border: none; padding: 2px; }"));
        }
        b->setFont(textstyle::font(12));
        b->setIcon(symbols::icone(QStringLiteral("trash"), textstyle::rouge(), 12));
        return b;
    }
    if (sorte == QStringLiteral("symbol") || sorte == QStringLiteral("symbol, one state")) {
        QToolButton* b = nullptr;
        if (peint) {
            b = new BoutonSymbole(parent);
        } else {
            b = new QToolButton(parent);
            b->setAutoRaise(true);
            b->setStyleSheet(QStringLiteral("QToolButton { border: none; padding: 0px; }"));
        }
        b->setIconSize(QSize(16, 16));
        // The two symbol kinds differ only here: one icon carries its own disabled pixmap, the
        // other comes from symbols::icone() with a single colour.
        b->setIcon(sorte == QStringLiteral("symbol") ? iconeDeuxEtats(QColor(38, 38, 38))
                                                     : symbols::icone(QStringLiteral("trash"), Qt::darkGray, 16));
        return b;
    }
    // The line break and the word wrap make the height depend on the width, which the test
    // measures at several widths.
    QLabel* l = textstyle::label(QStringLiteral("Le locataire s'engage à respecter le règlement intérieur.\n"
                                                "Les animaux ne sont pas admis."),
                                 12, QFont::Normal, textstyle::secondaire(), parent);
    l->setWordWrap(true);
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    l->setContentsMargins(8, 8, 8, 8);
    if (peint) {
        // Fill, outline and radius repeat the values of the style sheet in the other branch: 13
        // and 51 are the alpha values there too, and 6 the corner radius.
        encadre::encadrerTexte(l, {QColor(128, 128, 128, 13), QColor(128, 128, 128, 51), 6});
    } else {
        l->setStyleSheet(QStringLiteral("QLabel { background-color: rgba(128, 128, 128, 13); border: 1px solid "
                                        "rgba(128, 128, 128, 51); border-radius: 6px; }"));
    }
    return l;
}

} // namespace

class ElementsPartagesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everySymbolNameOfTheSourcesIsInTheTable();
    void unknownSymbolStopsTheTests();
    void cardFrameDrawsShadowBackgroundAndOutline();
    void cardFrameShapeFollowsItsInset();
    void cardCopiedFromItsImageMatchesTheCardDrawn_data();
    void cardCopiedFromItsImageMatchesTheCardDrawn();
    void emptyStateButton();
    void accentButtonSymbol_data();
    void accentButtonSymbol();
    void sectionHeaderStyles();
    void sectionHeaderBandWrapsItsLine();
    void hookCallsWhatIsInstalled();
    void uninstalledHookFailsTheTest();
    void hookMayReplaceItselfWhileItRuns();
    void stayOpenerHooks();
    void sheetLentDrawsAsItsOwn_data();
    void sheetLentDrawsAsItsOwn();
    void formattedLabelSizesFollowItsText_data();
    void formattedLabelSizesFollowItsText();
    void paintedControlLooksAsItsStyleSheet_data();
    void paintedControlLooksAsItsStyleSheet();
    void fieldFrameCopiedFromItsImage_data();
    void fieldFrameCopiedFromItsImage();
};

// Reads the sources as text instead of running them, so a page that no test opens is covered too.
// A name is found only when written whole inside QStringLiteral(): "doc.text" is picked up,
// "trash" has no dot and is not, and a name put together at run time escapes.
void ElementsPartagesTest::everySymbolNameOfTheSourcesIsInTheTable()
{
    // Dotted lower-case literals are symbol names ("calendar.badge.plus"); the
    // single-word ones are checked at drawing time, in strict mode.
    static const QRegularExpression litteral(
        QStringLiteral("QStringLiteral\\(\"([a-z][a-z0-9]*(?:\\.[a-z0-9]+)+)\"\\)"));
    // Unknown names are gathered with their file rather than failing at once, so one run lists
    // them all.
    QStringList inconnus;
    int vus = 0;
    QDirIterator it(QStringLiteral(TAVRONIK_SOURCES), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile fichier(it.next());
        QVERIFY(fichier.open(QIODevice::ReadOnly));
        const QString texte = QString::fromUtf8(fichier.readAll());
        for (auto m = litteral.globalMatch(texte); m.hasNext();) {
            const QString nom = m.next().captured(1);
            if (kPasDesSymboles.contains(nom) || ressembleAUnFichier(nom))
                continue;
            // Counted after the exclusions: only literals really looked up in the table add to the
            // total.
            ++vus;
            if (!symbols::existe(nom))
                inconnus.append(nom + QStringLiteral(" (") + it.fileName() + QLatin1Char(')'));
        }
    }
    // With a wrong source path the loop would meet no file and the list of unknown names would be
    // empty, which looks like success. The minimum count rules that out.
    QVERIFY2(vus > 30, "the sources were not found");
    QVERIFY2(inconnus.isEmpty(), qPrintable(inconnus.join(QStringLiteral(", "))));
    // The names that the pages still to come draw.
    for (const char* nom : {"airplane",
                            "chart.bar",
                            "exclamationmark.circle",
                            "checkmark.seal.fill",
                            "chevron.left",
                            "chevron.right",
                            "doc.badge.plus",
                            "doc.richtext",
                            "doc",
                            "photo",
                            "arrow.down.doc",
                            "externaldrive",
                            "folder.badge.questionmark",
                            "folder.badge.gearshape",
                            "tag",
                            "eye",
                            "globe",
                            "sparkles",
                            "creditcard",
                            "info.circle.fill",
                            "pencil.circle.fill"})
        QVERIFY2(symbols::existe(QString::fromLatin1(nom)), nom);
}

// The program starts itself again as a child, limited to this function and marked by an
// environment variable. The child draws an unknown symbol and is expected to die of it. If the
// drawing returned, the child would end normally with code 0 and the parent would fail on the exit
// check.
void ElementsPartagesTest::unknownSymbolStopsTheTests()
{
    if (qEnvironmentVariableIsSet("TAVRONIK_DESSINER_INCONNU")) {
        // The child run: this must not return.
        symbols::image(QStringLiteral("no.such.symbol"), 16, Qt::black);
        return;
    }
    QProcess enfant;
    // The child inherits the variables set by prepareTemporaryHome(), and its own main() calls
    // that function again before the test runs.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TAVRONIK_DESSINER_INCONNU"), QStringLiteral("1"));
    // Keeps QtTest from producing a stack trace for a crash that is wanted here.
    env.insert(QStringLiteral("QTEST_DISABLE_STACK_DUMP"), QStringLiteral("1"));
    enfant.setProcessEnvironment(env);
    // Both output streams are joined, so the message is found whichever of them it was written to.
    enfant.setProcessChannelMode(QProcess::MergedChannels);
    enfant.start(QCoreApplication::applicationFilePath(), {QStringLiteral("unknownSymbolStopsTheTests")});
    QVERIFY(enfant.waitForFinished(60000));
    // Both ways of dying count: killed by a signal, or ended with an error code if something
    // caught the signal first.
    QVERIFY(enfant.exitStatus() == QProcess::CrashExit || enfant.exitCode() != 0);
    QVERIFY(enfant.readAll().contains("unknown symbol no.such.symbol"));
}

void ElementsPartagesTest::cardFrameDrawsShadowBackgroundAndOutline()
{
    // With an inset of 6, a card of 120 by 80 has its shape from 6 to 114 across and from 6 to 74
    // down. The top outline is therefore looked for in rows 5 to 7, and the shadow at y = 76, just
    // below the shape.
    CadreCarte carte(ApparenceCarte::pleine(10).avecContour(Qt::red, 2).avecOmbre(4, 40, 2).avecRetrait(6));
    carte.resize(120, 80);
    const QImage image = rendu(carte);
    // The background inside, the outline on the shape's edge, the shadow
    // under it, nothing in the corners.
    QCOMPARE(image.pixelColor(60, 40), QColor(Qt::white));
    QVERIFY(contientCouleur(image, QRect(50, 5, 20, 3),
                            [](const QColor& c) { return c.red() > 200 && c.green() < 150 && c.blue() < 150; }));
    const QColor ombre = image.pixelColor(60, 76);
    // The fill behind has a blue of 255, so a lower blue means that something darker was laid over
    // it; the second condition excludes white.
    QVERIFY2(ombre.blue() < 255 && ombre != QColor(Qt::white), qPrintable(ombre.name()));
    QCOMPARE(image.pixelColor(0, 0), QColor(200, 200, 255));

    CadreCarte simple(ApparenceCarte::pleine(12, QColor(10, 20, 30)));
    simple.resize(60, 40);
    const QImage plein = rendu(simple);
    QCOMPARE(plein.pixelColor(30, 20), QColor(10, 20, 30));
    // Without an inset the background reaches the edge: the second row from the top already has
    // the card's colour, far from the rounded corners.
    QCOMPARE(plein.pixelColor(30, 1), QColor(10, 20, 30));
}

// The inset is taken from all four sides: 100 - 2 x 3 = 94 across and 50 - 2 x 3 = 44 down. The
// second appearance checks that fractions are kept, 100 - 0.75 = 99.25, and that forme() follows a
// change made after the card was built.
void ElementsPartagesTest::cardFrameShapeFollowsItsInset()
{
    CadreCarte carte(ApparenceCarte::pleine(8).avecRetrait(3));
    carte.resize(100, 50);
    QCOMPARE(carte.forme(), QRectF(3, 3, 94, 44));
    carte.setApparence(ApparenceCarte::pleine(8).avecRetrait(0.375));
    QCOMPARE(carte.forme(), QRectF(0.375, 0.375, 99.25, 49.25));
}

// "taille" is the size at which the card is drawn a first time, "ensuite" the one at which the
// images are compared. Equal sizes test the plain copy, different ones a card resized after its
// image was made.
void ElementsPartagesTest::cardCopiedFromItsImageMatchesTheCardDrawn_data()
{
    QTest::addColumn<ApparenceCarte>("apparence");
    QTest::addColumn<QSize>("taille");
    QTest::addColumn<QSize>("ensuite");
    const ApparenceCarte page =
        ApparenceCarte::pleine(10).avecContour(cadrecarte::contourPrimaire(0.15)).avecOmbre(3, 3, 1).avecRetrait(3);
    // The inset is half the outline's width, 0.75 / 2 = 0.375, which leaves room for a stroke
    // centred on the edge of the shape.
    const ApparenceCarte fine = ApparenceCarte::pleine(12).avecContour(Qt::red, 0.75).avecRetrait(0.375);
    QTest::newRow("shadow, one size") << page << QSize(500, 160) << QSize(500, 160);
    QTest::newRow("shadow, narrower") << page << QSize(500, 160) << QSize(420, 160);
    QTest::newRow("shadow, taller") << page << QSize(500, 160) << QSize(500, 231);
    QTest::newRow("outline only") << fine << QSize(300, 90) << QSize(300, 90);
    // One point more each way, the smallest change of size: an image kept for 200 by 60 does not
    // fit 201 by 61.
    QTest::newRow("plain") << ApparenceCarte::pleine(8, QColor(10, 20, 30)) << QSize(200, 60) << QSize(201, 61);
}

// Over a plain parent, a card copied from an image drawn for its size shows
// what the card drawn itself shows, at each size it takes.
void ElementsPartagesTest::cardCopiedFromItsImageMatchesTheCardDrawn()
{
    QFETCH(ApparenceCarte, apparence);
    QFETCH(QSize, taille);
    QFETCH(QSize, ensuite);
    // Makes a page with one card, 20 points from the top left. The page is 40 points larger than
    // the final size, which leaves 20 on each side once the card is resized; before that a larger
    // card is simply cut off. The page is filled with one opaque colour, so that rounded corners
    // and shadow are mixed with the same thing in both versions.
    const auto poser = [&](QWidget& page, bool copiee) {
        page.setAutoFillBackground(true);
        QPalette palette = page.palette();
        palette.setColor(QPalette::Window, QColor(242, 240, 236));
        page.setPalette(palette);
        page.resize(ensuite + QSize(40, 40));
        auto* carte = new CadreCarte(apparence, &page);
        carte->setCopieeDUneImage(copiee);
        carte->setGeometry(QRect(QPoint(20, 20), taille));
        return carte;
    };
    QWidget page;
    CadreCarte* copiee = poser(page, true);
    QWidget reference;
    CadreCarte* dessinee = poser(reference, false);
    // Draws the copied card at its first size, so that the resize below meets an image already
    // made. Without this the rows with two sizes would test only one.
    page.grab();
    copiee->resize(ensuite);
    dessinee->resize(ensuite);
    // Both grabs are brought to the same format, as images of different formats could not be
    // compared pixel by pixel; RGB32 also leaves the alpha out.
    const QImage attendue = reference.grab().toImage().convertToFormat(QImage::Format_RGB32);
    // Twice: drawn into its image, then copied from the image kept.
    for (int fois = 0; fois < 2; ++fois) {
        const QImage obtenue = page.grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(obtenue, attendue);
    }
}

void ElementsPartagesTest::emptyStateButton()
{
    EtatVide sans(QStringLiteral("doc.text"), QStringLiteral("Aucune facture émise"), QString());
    QVERIFY(!sans.bouton());

    EtatVide vide(QStringLiteral("doc.text"), QStringLiteral("Aucune facture émise"), QString());
    QPushButton* bouton = vide.ajouterBouton(QStringLiteral("Créer la première facture"));
    QVERIFY(bouton);
    // Asking again gives back the button already there instead of a second one.
    QCOMPARE(vide.ajouterBouton(QStringLiteral("Créer la première facture")), bouton);
    QCOMPARE(bouton->text(), QStringLiteral("Créer la première facture"));
    vide.setSymbole(QStringLiteral("doc.text"), 40, textstyle::secondaire());
    // Measured in logical points, so the check holds on a screen with another pixel ratio.
    QCOMPARE(vide.symbole()->pixmap().deviceIndependentSize(), QSizeF(40, 40));
    vide.resize(500, 400);
    vide.show();
    QVERIFY(QTest::qWaitForWindowExposed(&vide));
    // Under the texts, centred across the page.
    QVERIFY(bouton->geometry().top() > vide.texte()->geometry().bottom());
    // The page is 500 wide, so its middle is 250. One point is allowed because QRect::center()
    // rounds down: a button from 150 to 349 has its centre at 249.
    QVERIFY(qAbs(bouton->geometry().center().x() - 250) <= 1);
    QSignalSpy clics(bouton, &QPushButton::clicked);
    QTest::mouseClick(bouton, Qt::LeftButton);
    QCOMPARE(clics.count(), 1);
}

// "largeurSymbole" is what the symbol adds to the button's width: 13 for the symbol and 6 for the
// gap, 19 in all, or 0 for an empty name.
void ElementsPartagesTest::accentButtonSymbol_data()
{
    QTest::addColumn<QString>("symbole");
    QTest::addColumn<int>("largeurSymbole");
    QTest::newRow("plus par défaut") << QStringLiteral("plus") << 13 + 6;
    QTest::newRow("autre symbole") << QStringLiteral("arrow.down.doc") << 13 + 6;
    QTest::newRow("sans symbole") << QString() << 0;
}

void ElementsPartagesTest::accentButtonSymbol()
{
    QFETCH(QString, symbole);
    QFETCH(int, largeurSymbole);
    BoutonAccent parDefaut(QStringLiteral("Importer"));
    QCOMPARE(parDefaut.symbole(), QStringLiteral("plus"));
    BoutonAccent bouton(QStringLiteral("Importer"), symbole);
    QCOMPARE(bouton.symbole(), symbole);
    const int texte = QFontMetrics(bouton.font()).horizontalAdvance(QStringLiteral("Importer"));
    // Margin, symbol with its gap, text, margin. For a text 50 wide this gives 14 + 19 + 50 + 14 =
    // 97, and 78 without a symbol.
    QCOMPARE(bouton.sizeHint().width(), 14 + largeurSymbole + texte + 14);
    bouton.resize(bouton.sizeHint());
    const QImage image = rendu(bouton);
    // White ink where the symbol goes (the text starts there without one).
    QVERIFY(contientCouleur(image, QRect(14, 4, 13, bouton.height() - 8),
                            [](const QColor& c) { return c.red() > 240 && c.green() > 240 && c.blue() > 240; }));
    // A symbol set later has to widen the hint again. The row built without one shows it: its
    // width grows by 19.
    bouton.setSymbole(QStringLiteral("plus"));
    QCOMPARE(bouton.sizeHint().width(), 14 + 13 + 6 + texte + 14);
}

void ElementsPartagesTest::sectionHeaderStyles()
{
    const QString titre = QStringLiteral("Prochaines arrivées");
    EnteteSection sejours(titre, QStringLiteral("calendar.badge.clock"), Qt::red);
    EnteteSection tableau(titre, QStringLiteral("airplane"), Qt::red, StyleEnteteSection::tableauDeBord());
    // The static taille() answers for a title without building a header, and has to agree with the
    // size hint of a header in the default style.
    QCOMPARE(sejours.sizeHint(), EnteteSection::taille(titre));
    // The dashboard's: 8 points between symbol and title instead of 6.
    QCOMPARE(tableau.sizeHint().width(), sejours.sizeHint().width() + 2);
    QCOMPARE(StyleEnteteSection::tableauDeBord().couleurTitre, QColor::fromRgbF(0.2f, 0.2f, 0.2f));
    QVERIFY(!StyleEnteteSection::sejours().couleurTitre.isValid());
    const QImage image = rendu(tableau);
    // Red is sought only in the first 14 columns, where the symbol stands, ahead of the title.
    QVERIFY(contientCouleur(image, QRect(0, 0, 14, image.height()),
                            [](const QColor& c) { return c.red() > 200 && c.green() < 80; }));
}

void ElementsPartagesTest::sectionHeaderBandWrapsItsLine()
{
    // An empty symbol name and an invalid colour: the band has text alone. Its height depends on
    // its width only once it has a subtitle, which is why the height of the title line is kept
    // first.
    EnteteSection bande(QStringLiteral("Non attribués à un hébergement (3)"), QString(), QColor(),
                        StyleEnteteSection::bandeau());
    const int sansLigne = bande.sizeHint().height();
    QVERIFY(!bande.hasHeightForWidth());
    bande.setSousTitre(QStringLiteral("Ils s'affichent quel que soit le filtre. Utilisez « Attribuer » pour les "
                                      "rattacher à un hébergement."));
    QVERIFY(bande.hasHeightForWidth());
    const int large = bande.heightForWidth(2000);
    QVERIFY(large > sansLigne);
    // Narrow enough for the subtitle to wrap onto more lines than at 2000.
    QVERIFY(bande.heightForWidth(200) > large);
    // No symbol: the title starts at the band's margin; the band is grey.
    bande.resize(600, bande.heightForWidth(600));
    const QImage image = rendu(bande);
    const QColor fond = image.pixelColor(2, 2);
    // The band lets the bluish fill of rendu() show through: red and green stay equal and fall
    // below 200, while blue stays higher. An opaque grey would have three equal values.
    QVERIFY(fond.red() < 200 && fond.red() == fond.green() && fond.green() < fond.blue());
    // Ink means at least 31 less red than the band. Some is expected in columns 20 to 29, and the
    // next check wants none in columns 0 to 18, so a title that moved left would be noticed.
    QVERIFY(contientCouleur(image, QRect(20, 10, 10, 12), [&](const QColor& c) { return c.red() < fond.red() - 30; }));
    QVERIFY(!contientCouleur(image, QRect(0, 10, 19, 12), [&](const QColor& c) { return c.red() < fond.red() - 30; }));
    bande.setTitre(QStringLiteral("Non attribués à un hébergement (4)"));
    // The name read by assistive tools has to follow the title when it changes, not stay as it was
    // built.
    QCOMPARE(bande.accessibleName(), QStringLiteral("Non attribués à un hébergement (4)"));
}

// Takes three hooks that differ in what they return: a number, an optional and nothing. With
// nothing installed they give 0, an empty optional and no effect.
void ElementsPartagesTest::hookCallsWhatIsInstalled()
{
    Crochet<qsizetype(const QString&)> compte;
    Crochet<std::optional<int>(int)> optionnel;
    Crochet<void(int&)> action;
    QVERIFY(!compte.installe());
    // Nothing installed: a critical message naming the hook, the empty
    // value, and nothing done.
    int valeur = 1;
    {
        // Without this recorder each of the three calls would fail the test function through the
        // handler of the test support. The inner block ends its life before the hooks are
        // installed.
        MessagesCritiques critiques;
        QCOMPARE(compte.appeler(QStringLiteral("g1")), qsizetype(0));
        QCOMPARE(optionnel.appeler(3), std::optional<int>());
        action.appeler(valeur);
        QCOMPARE(critiques.messages().size(), 3);
        for (const QString& m : critiques.messages()) {
            QVERIFY2(m.startsWith(QStringLiteral("hook called while nothing is installed: ")), qPrintable(m));
            // The message has to name the function that made the call, so that a missing hook can
            // be traced from the log.
            QVERIFY2(m.contains(QStringLiteral("hookCallsWhatIsInstalled")), qPrintable(m));
        }
    }
    QCOMPARE(valeur, 1);

    compte.installer([](const QString& id) { return id == QStringLiteral("g1") ? qsizetype(2) : qsizetype(0); });
    // The argument has to reach the function as a reference: "valeur" goes from 1 to 10 in the
    // caller, where a copy would leave it at 1.
    action.installer([](int& v) { v *= 10; });
    QVERIFY(compte.installe());
    QCOMPARE(compte.appeler(QStringLiteral("g1")), qsizetype(2));
    QCOMPARE(compte.appeler(QStringLiteral("g2")), qsizetype(0));
    action.appeler(valeur);
    QCOMPARE(valeur, 10);
    compte.retirer();
    QVERIFY(!compte.installe());
    // A new recorder for the call after removal. The earlier one emptied the shared list when it
    // ended, so exactly one message is expected here.
    MessagesCritiques critiques;
    QCOMPARE(compte.appeler(QStringLiteral("g1")), qsizetype(0));
    QCOMPARE(critiques.messages().size(), 1);
}

void ElementsPartagesTest::uninstalledHookFailsTheTest()
{
    Crochet<int()> crochet;
    // The test support turns the critical message into a failure of the
    // test function: expected here, so that it is counted as such.
    QEXPECT_FAIL("", "a hook called while nothing is installed fails the test", Continue);
    // The expected failure is used up inside appeler(), when the handler reports the message, so
    // the comparison itself then has to pass as usual. If no message came, the passing comparison
    // would meet an expectation still pending and count as an unexpected pass, which fails the
    // test.
    QCOMPARE(crochet.appeler(), 0);
    QVERIFY(!QTest::currentTestFailed());
}

void ElementsPartagesTest::hookMayReplaceItselfWhileItRuns()
{
    Crochet<int()> crochet;
    int appels = 0;
    crochet.installer([&] {
        ++appels;
        // From here the function still running is no longer the one installed. The hook has to
        // keep it alive until it returns, as it has yet to give back its 7.
        crochet.installer([] { return 8; });
        return 7;
    });
    QCOMPARE(crochet.appeler(), 7);
    // The replacement answers from the next call on, and the counter stays at 1 because the first
    // function is not called again.
    QCOMPARE(crochet.appeler(), 8);
    QCOMPARE(appels, 1);
}

void ElementsPartagesTest::stayOpenerHooks()
{
    QVERIFY(!ouverturesejour::ouvreur().installe());
    QWidget page;
    Reservation sejour;
    QList<QWidget*> parents;
    // A failed QCOMPARE leaves only this lambda, not the test function; the parent is then not
    // appended, and the comparison of the list fails too.
    ouverturesejour::ouvreur().installer([&](Reservation& s, QWidget* parent) {
        QCOMPARE(&s, &sejour);
        parents.append(parent);
    });
    ouverturesejour::ouvreur().appeler(sejour, &page);
    QCOMPARE(parents, QList<QWidget*>{&page});
    // ouvreur() gives the same hook at each call, and the lambda refers to variables of this
    // function. It has to be taken out before they go, and so that a later test finds the hook
    // empty.
    ouverturesejour::ouvreur().retirer();
    QVERIFY(!ouverturesejour::ouvreur().installe());
}

// Each row names one property to change after the first measurement. The name also goes into the
// text of the labels, which gives each row a text of its own.
void ElementsPartagesTest::formattedLabelSizesFollowItsText_data()
{
    QTest::addColumn<QString>("changement");
    QTest::newRow("text") << QStringLiteral("text");
    QTest::newRow("bold range") << QStringLiteral("bold");
    QTest::newRow("font") << QStringLiteral("font");
    QTest::newRow("line spacing") << QStringLiteral("spacing");
}

// Changed after it was measured, a label answers as a label first shown that
// way does, and another label of the first text keeps the first sizes.
void ElementsPartagesTest::formattedLabelSizesFollowItsText()
{
    QFETCH(QString, changement);
    // Its own text for each row: the sizes of a shape never measured before.
    const QString texte = QStringLiteral("Vos données sont stockées dans **~/Documents/Tavronik/** sur cet ordinateur, "
                                         "à moins que vous ne choisissiez un autre dossier (%1).")
                              .arg(changement);
    const QList<FormattedLabel::Plage> gras{{30, 20}};
    // Sets the starting state and, if asked, one change on top of it. On a label already measured,
    // the starting state comes back first and the change follows, so sizes kept from before meet
    // both steps.
    auto regler = [&](FormattedLabel& l, bool change) {
        l.setFont(textstyle::font(12));
        l.setText(texte, gras);
        if (!change)
            return;
        if (changement == QStringLiteral("text"))
            l.setText(texte + QLatin1Char(' ') + texte, gras);
        else if (changement == QStringLiteral("bold"))
            l.setText(texte, {{0, int(texte.size())}});
        else if (changement == QStringLiteral("font"))
            l.setFont(textstyle::font(20, QFont::Bold));
        else if (changement == QStringLiteral("spacing"))
            l.setInterligne(6);
    };
    // 150 and 151 are neighbours on purpose: a height kept for one width must not be given for a
    // width close to it.
    const QList<int> largeurs{150, 400, 151};
    // This label takes the changed state before anything is measured, so its sizes are the
    // reference for the label changed later.
    FormattedLabel change;
    regler(change, true);
    QList<int> hauteursChange;
    for (int largeur : largeurs)
        hauteursChange.append(change.heightForWidth(largeur));
    const QSize indicationChange = change.sizeHint();

    FormattedLabel label;
    regler(label, false);
    QList<int> hauteurs;
    for (int largeur : largeurs)
        hauteurs.append(label.heightForWidth(largeur));
    const QSize indication = label.sizeHint();
    // If the change altered no size, a label that kept its old sizes would pass the checks below.
    // This makes sure there is a difference to notice.
    QVERIFY(hauteurs != hauteursChange || indication != indicationChange);

    regler(label, true);
    for (qsizetype i = 0; i < largeurs.size(); ++i)
        QCOMPARE(label.heightForWidth(largeurs.at(i)), hauteursChange.at(i));
    QCOMPARE(label.sizeHint(), indicationChange);
    // Built last, after the same text was measured with other settings: sizes shared between
    // labels must not have been overwritten by the change.
    FormattedLabel autre;
    regler(autre, false);
    for (qsizetype i = 0; i < largeurs.size(); ++i)
        QCOMPARE(autre.heightForWidth(largeurs.at(i)), hauteurs.at(i));
    QCOMPARE(autre.sizeHint(), indication);
}

void ElementsPartagesTest::sheetLentDrawsAsItsOwn_data()
{
    QTest::addColumn<QString>("controle");
    QTest::addColumn<QString>("etat");
    // Drawn at a scale other than its screen's by render(), a button with its own sheet takes its
    // icon at the screen's scale: only the label is drawn at another scale here.
    for (const char* etat : {"normal", "disabled", "focus", "pressed", "hover"}) {
        QTest::newRow(qPrintable(QStringLiteral("button, ") + QLatin1String(etat)))
            << QStringLiteral("button") << QString::fromLatin1(etat);
        QTest::newRow(qPrintable(QStringLiteral("flat button, ") + QLatin1String(etat)))
            << QStringLiteral("flat button") << QString::fromLatin1(etat);
    }
    for (const char* etat : {"normal", "disabled", "scale 2"}) {
        QTest::newRow(qPrintable(QStringLiteral("label, ") + QLatin1String(etat)))
            << QStringLiteral("label") << QString::fromLatin1(etat);
        QTest::newRow(qPrintable(QStringLiteral("frame, ") + QLatin1String(etat)))
            << QStringLiteral("frame") << QString::fromLatin1(etat);
    }
}

// A control drawn by the style of a sheet it borrows looks, measures and
// takes its place as the control that holds the sheet itself.
void ElementsPartagesTest::sheetLentDrawsAsItsOwn()
{
    QFETCH(QString, controle);
    QFETCH(QString, etat);
    const QColor corail(232, 93, 74);
    // The sheet of the frame, unless another kind of control replaces it below. Its selector goes
    // by object name, so every frame it is meant for has to be called "explication".
    QString feuille = QStringLiteral("#explication { background: rgba(232, 93, 74, 20); border-radius: 8px; }");
    if (controle == QStringLiteral("button"))
        feuille = QStringLiteral("QPushButton { border: none; padding: 6px; border-radius: 6px; "
                                 "background: rgba(232, 93, 74, 20); }");
    else if (controle == QStringLiteral("flat button"))
        feuille = QStringLiteral("QPushButton { background: rgb(238, 233, 221); border: none; border-radius: 6px; }");
    else if (controle == QStringLiteral("label"))
        feuille = QStringLiteral("QLabel { background: rgba(52, 120, 246, 46); border-radius: 4px; }");
    // The window holds the control as its child and lives in the test function, so both versions
    // are still there when they are measured and drawn.
    struct Rangee
    {
        QWidget fenetre;
        QWidget* controle = nullptr;
    };
    // Builds the window with either a control that holds the sheet itself ("propre") or one that
    // borrows it. The surroundings, margins and states are the same, so that sizes, positions and
    // pixels can be compared directly.
    auto construire = [&](Rangee& r, bool propre) {
        r.fenetre.setAutoFillBackground(true);
        QPalette p = r.fenetre.palette();
        p.setColor(QPalette::Window, Qt::white);
        r.fenetre.setPalette(p);
        auto* rangee = new QHBoxLayout(&r.fenetre);
        rangee->setContentsMargins(7, 5, 7, 5);
        // Matches both "button" and "flat button"; the flat one then gets its fixed size of 28 by
        // 28.
        if (controle.endsWith(QStringLiteral("button"))) {
            QPushButton* b = propre ? new QPushButton(&r.fenetre) : new BoutonFeuille(&r.fenetre);
            if (controle == QStringLiteral("flat button")) {
                b->setFixedSize(28, 28);
                b->setFlat(true);
            }
            b->setIconSize(QSize(13, 13));
            b->setIcon(symbols::icone(QStringLiteral("trash"), corail, 13));
            if (propre)
                b->setStyleSheet(feuille);
            else
                static_cast<BoutonFeuille*>(b)->setFeuille(feuille);
            r.controle = b;
        } else if (controle == QStringLiteral("frame")) {
            QFrame* f =
                propre ? new QFrame(&r.fenetre)
                       : new CadreFeuille(feuillepartagee::hote("QFrame#explication", feuille,
                                                                [] {
                                                                    auto* c = new QFrame;
                                                                    // The frame made for the host needs the same name as
                                                                    // the real one, or the sheet's selector would not
                                                                    // match it and the borrowed style would draw nothing
                                                                    // of the sheet.
                                                                    c->setObjectName(QStringLiteral("explication"));
                                                                    return static_cast<QWidget*>(c);
                                                                }),
                                          &r.fenetre);
            f->setObjectName(QStringLiteral("explication"));
            if (propre)
                f->setStyleSheet(feuille);
            auto* interieur = new QHBoxLayout(f);
            interieur->setContentsMargins(10, 10, 10, 10);
            interieur->setSpacing(8);
            auto* icone = new QLabel(f);
            icone->setPixmap(symbols::image(QStringLiteral("info.circle.fill"), 13, corail, 1.0));
            interieur->addWidget(icone, 0, Qt::AlignTop);
            QLabel* texte = textstyle::label(QStringLiteral("Vos données restent sur cet ordinateur, dans le "
                                                            "dossier choisi."),
                                             12, QFont::Normal, textstyle::primaire(), f);
            texte->setWordWrap(true);
            interieur->addWidget(texte, 1);
            r.controle = f;
        } else {
            QLabel* l = propre ? textstyle::label(QStringLiteral("Airbnb"), 11, QFont::Medium, textstyle::primaire(),
                                                  &r.fenetre)
                               : textstyle::labelSurFond(QStringLiteral("Airbnb"), 11, QFont::Medium,
                                                         textstyle::primaire(), feuille, &r.fenetre);
            if (propre)
                l->setStyleSheet(feuille);
            l->setAlignment(Qt::AlignCenter);
            l->setFixedWidth(100);
            l->setContentsMargins(0, 2, 0, 2);
            r.controle = l;
        }
        r.controle->setEnabled(etat != QStringLiteral("disabled"));
        if (controle == QStringLiteral("frame")) {
            rangee->addWidget(r.controle, 1);
            r.fenetre.resize(260, 90);
        } else {
            rangee->addWidget(r.controle, 0, Qt::AlignVCenter);
            rangee->addStretch(1);
            r.fenetre.resize(220, 44);
        }
        r.fenetre.show();
        QVERIFY(QTest::qWaitForWindowExposed(&r.fenetre));
        if (etat == QStringLiteral("focus")) {
            // A widget holds the focus only in the active window, so the window is made active
            // before the focus is given and checked.
            QApplication::setActiveWindow(&r.fenetre);
            r.controle->setFocus(Qt::TabFocusReason);
            QVERIFY(r.controle->hasFocus());
        }
        if (etat == QStringLiteral("pressed"))
            static_cast<QPushButton*>(r.controle)->setDown(true);
        // The style reads hovering from this attribute, so no pointer has to be moved over the
        // control.
        if (etat == QStringLiteral("hover"))
            r.controle->setAttribute(Qt::WA_UnderMouse);
    };
    // Renders the whole window, not only the control, so a shift in position shows as well. At
    // "scale 2" the image has twice the pixels each way, 440 by 88 for a window of 220 by 44, and
    // its pixel ratio keeps the drawing in logical points.
    auto image = [&](Rangee& r) {
        const double echelle = etat == QStringLiteral("scale 2") ? 2.0 : 1.0;
        QImage i(r.fenetre.size() * echelle, QImage::Format_ARGB32_Premultiplied);
        i.setDevicePixelRatio(echelle);
        i.fill(Qt::transparent);
        r.fenetre.render(&i);
        return i;
    };
    Rangee propre;
    construire(propre, true);
    Rangee prete;
    construire(prete, false);
    // Makes sure that the second control really borrows: a sheet or a style of its own would make
    // the comparison one of like with like.
    QVERIFY(prete.controle->styleSheet().isEmpty());
    QCOMPARE(prete.controle->style(), QApplication::style());
    // The children have to be free of the borrowed style too. One that carries a sheet of its own
    // is left out, since Qt gives such a widget another style.
    for (QWidget* enfant : prete.controle->findChildren<QWidget*>()) {
        if (enfant->styleSheet().isEmpty())
            QCOMPARE(enfant->style(), QApplication::style());
    }
    QCOMPARE(prete.controle->sizeHint(), propre.controle->sizeHint());
    QCOMPARE(prete.controle->minimumSizeHint(), propre.controle->minimumSizeHint());
    QCOMPARE(prete.controle->geometry(), propre.controle->geometry());
    const QImage attendue = image(propre);
    // The control itself differs from the window around it.
    QImage blanche(attendue.size(), attendue.format());
    blanche.setDevicePixelRatio(attendue.devicePixelRatio());
    blanche.fill(Qt::white);
    // Two windows in which nothing was drawn would be equal as well, so the reference has to
    // contain something before the comparison means anything.
    QVERIFY(attendue != blanche);
    QCOMPARE(image(prete), attendue);
}

// Crosses six states with five kinds of control and the chosen segment, 36 rows in all. The part
// before the last comma of a row's name is the kind, which may hold a comma itself.
void ElementsPartagesTest::paintedControlLooksAsItsStyleSheet_data()
{
    QTest::addColumn<QString>("sorte");
    QTest::addColumn<QString>("etat");
    const QStringList etats{QStringLiteral("normal"),         QStringLiteral("hover"),
                            QStringLiteral("pressed"),        QStringLiteral("disabled"),
                            QStringLiteral("keyboard focus"), QStringLiteral("mouse focus")};
    for (const QString& etat : etats) {
        for (const QString& sorte : {QStringLiteral("segment"), QStringLiteral("flat"), QStringLiteral("symbol"),
                                     QStringLiteral("symbol, one state"), QStringLiteral("framed text")})
            QTest::addRow("%s, %s", qPrintable(sorte), qPrintable(etat)) << sorte << etat;
        for (const QString& sorte : {QStringLiteral("segment, chosen")})
            QTest::addRow("%s, %s", qPrintable(sorte), qPrintable(etat)) << sorte << etat;
    }
}

// A control that paints itself shows, in every state a user can see, the
// pixels its style-sheeted forerunner showed, at the same sizes.
void ElementsPartagesTest::paintedControlLooksAsItsStyleSheet()
{
    QFETCH(QString, sorte);
    QFETCH(QString, etat);
    const bool choisi = sorte.endsWith(QStringLiteral(", chosen"));
    // Only the ending ", chosen" is cut off: "segment, chosen" becomes "segment", while "symbol,
    // one state" keeps its comma and goes whole to controle().
    const QString genre = choisi ? sorte.left(sorte.indexOf(QLatin1Char(','))) : sorte;
    QList<QImage> images;
    QList<QList<QSize>> tailles;
    // The style-sheet version comes first, at index 0, and the painted one at index 1. Each window
    // is gone before the next is made, so both are drawn as the only active window.
    for (bool peint : {false, true}) {
        QWidget fenetre;
        fenetre.resize(420, 160);
        auto* c = controle(genre, peint, &fenetre);
        if (auto* b = qobject_cast<QAbstractButton*>(c)) {
            // Keeps a button that is already checkable as it is, so the segment stays checkable
            // when it is not chosen.
            b->setCheckable(b->isCheckable() || choisi);
            b->setChecked(choisi);
        }
        const bool focus = etat.endsWith(QStringLiteral("focus"));
        // Both focus states end in "focus" and need a control that accepts it; in the other states
        // the control keeps its own policy, though it may differ between the two versions.
        c->setFocusPolicy(focus ? Qt::StrongFocus : c->focusPolicy());
        const QSize indication = c->sizeHint();
        QList<QSize> mesures{indication, c->minimumSizeHint()};
        if (c->hasHeightForWidth()) {
            // Three widths, so that a difference in wrapping or in padding shows at more than one
            // height.
            for (int largeur : {160, 300, 400})
                mesures << QSize(largeur, c->heightForWidth(largeur));
        }
        // Placed by a layout, as on the page: where it lies is compared too.
        auto* colonne = new QVBoxLayout(&fenetre);
        // A label whose height depends on its width takes the whole column; a button is kept at
        // its own width on the left.
        colonne->addWidget(c, 0, c->hasHeightForWidth() ? Qt::Alignment() : Qt::AlignLeft);
        colonne->addStretch(1);
        fenetre.show();
        fenetre.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&fenetre));
        // Read after the window is shown, when the layout has done its work. The position is
        // stored as a size so that it fits in the same list.
        mesures << c->size() << QSize(c->x(), c->y());
        tailles << mesures;
        // The state is set after the measurements, on a visible window. Hover, pressed and
        // disabled are set directly on the widget instead of by events.
        if (etat == QStringLiteral("hover"))
            c->setAttribute(Qt::WA_UnderMouse, true);
        else if (auto* b = qobject_cast<QAbstractButton*>(c); b && etat == QStringLiteral("pressed"))
            b->setDown(true);
        else if (etat == QStringLiteral("disabled"))
            c->setEnabled(false);
        else if (etat == QStringLiteral("keyboard focus"))
            fenetre.setAttribute(Qt::WA_KeyboardFocusChange, true);
        if (focus) {
            // The window attribute set above and the focus reason together mark focus that came by
            // keyboard; a style may draw its focus mark for that case only.
            c->setFocus(etat == QStringLiteral("keyboard focus") ? Qt::TabFocusReason : Qt::MouseFocusReason);
            QVERIFY(c->hasFocus());
        }
        images << fenetre.grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    // Sizes are compared before pixels: a failure here says that the measures differ, which the
    // images alone would not tell.
    QCOMPARE(tailles.at(1), tailles.at(0));
    QCOMPARE(images.at(1), images.at(0));
}

// The row name and the state are separate: "taller" reuses the state "text" at another height, and
// "on black" is keyboard focus over another window colour.
void ElementsPartagesTest::fieldFrameCopiedFromItsImage_data()
{
    QTest::addColumn<QString>("etat");
    QTest::addColumn<QSize>("taille");
    QTest::addColumn<QColor>("fond");
    const QColor blanc(Qt::white);
    QTest::newRow("placeholder") << QStringLiteral("placeholder") << QSize(740, 23) << blanc;
    QTest::newRow("text") << QStringLiteral("text") << QSize(90, 23) << blanc;
    QTest::newRow("keyboard focus") << QStringLiteral("keyboard focus") << QSize(740, 23) << blanc;
    QTest::newRow("mouse focus") << QStringLiteral("mouse focus") << QSize(100, 23) << blanc;
    QTest::newRow("disabled") << QStringLiteral("disabled") << QSize(260, 23) << blanc;
    QTest::newRow("read-only") << QStringLiteral("read-only") << QSize(260, 23) << blanc;
    QTest::newRow("hover") << QStringLiteral("hover") << QSize(260, 23) << blanc;
    QTest::newRow("taller") << QStringLiteral("text") << QSize(200, 40) << blanc;
    // The only row whose window is not white. Edge pixels mixed with white beforehand would differ
    // here from those of a field the style draws.
    QTest::newRow("on black") << QStringLiteral("keyboard focus") << QSize(200, 23) << QColor(Qt::black);
}

// A field whose frame is copied from an image shows, on the white of a card,
// the pixels of a field the style draws, in each state, the first time and
// from the image kept; and a field alike that follows is drawn alike.
void ElementsPartagesTest::fieldFrameCopiedFromItsImage()
{
    QFETCH(QString, etat);
    QFETCH(QSize, taille);
    QFETCH(QColor, fond);
    // The insertion point shown steadily, in every image alike.
    const int clignotement = QApplication::cursorFlashTime();
    QApplication::setCursorFlashTime(0);
    QList<QImage> images;
    // 0 is the field drawn by the style, the reference; 1 and 2 are copied ones, built one after
    // the other so that the second can use an image left by the first.
    for (int copie : {0, 1, 2}) {
        QWidget fenetre;
        fenetre.setAutoFillBackground(true);
        QPalette palette = fenetre.palette();
        palette.setColor(QPalette::Window, fond);
        fenetre.setPalette(palette);
        fenetre.resize(taille + QSize(20, 20));
        auto* champ = new QLineEdit(&fenetre);
        champ->setFont(textstyle::font(13));
        champ->setPlaceholderText(QStringLiteral("Délivré par la mairie (facultatif)"));
        // The window's colour stays the field's own.
        champ->setPalette(QApplication::palette());
        if (copie > 0)
            cadrechamp::copierDUneImage(champ);
        // With the text left empty the placeholder shows; in the other states the field holds the
        // same name.
        if (etat != QStringLiteral("placeholder"))
            champ->setText(QStringLiteral("Gîte « Les Chênes »"));
        champ->setGeometry(QRect(QPoint(10, 10), taille));
        fenetre.show();
        fenetre.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&fenetre));
        if (etat == QStringLiteral("disabled"))
            champ->setEnabled(false);
        else if (etat == QStringLiteral("read-only"))
            champ->setReadOnly(true);
        else if (etat == QStringLiteral("hover"))
            champ->setAttribute(Qt::WA_UnderMouse, true);
        if (etat.endsWith(QStringLiteral("focus"))) {
            // Set to true or false outright, as this attribute is what separates the two focus
            // rows: the focus reason below is the same for both.
            fenetre.setAttribute(Qt::WA_KeyboardFocusChange, etat.startsWith(QStringLiteral("keyboard")));
            champ->setFocus(Qt::TabFocusReason);
            QVERIFY(champ->hasFocus());
        } else {
            // The only field of an active window may have received the focus by itself, which
            // would draw a focus frame in states that must not have one.
            champ->clearFocus();
        }
        // Focus given with the Tab reason selects the text of a line edit. Moving the insertion
        // point ends that selection and puts the point at the same place in each image.
        champ->setCursorPosition(0);
        images << fenetre.grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    // The flash time belongs to the whole application, so the former value is given back before
    // the comparisons, which may leave the function.
    QApplication::setCursorFlashTime(clignotement);
    QCOMPARE(images.at(1), images.at(0));
    QCOMPARE(images.at(2), images.at(0));
}

// Makes the main() with a QApplication, which widgets need. The .moc file is included after it
// because the class with Q_OBJECT is declared in a .cpp file, so its generated code has to be
// compiled here.
TAVRONIK_TEST_MAIN_GUI(ElementsPartagesTest)
#include "tst_elementspartages.moc"
