/*
 * Drives the sheets that create and rename a booking source, and the prompt that adds a payment
 * mode, through the keys and clicks an owner would use. Each test gets its own sandbox of
 * settings, builds a sheet with callbacks that record what they are told, then checks the widgets,
 * the dialog result and what was stored. The new-source sheet stores the source itself before its
 * callback runs, while the rename sheet only hands the new name to its caller. The payment prompt
 * blocks until answered, so a timer queued beforehand answers it.
 */
#include "SourcesSandbox.h"
#include "TestMain.h"
#include "TestStore.h"

#include "model/ModesReglement.h"
#include "model/SourcesReservation.h"
#include "platform/Clock.h"
#include "platform/UserDefaults.h"
#include "platform/widgets/QtAlertPresenter.h"
#include "ui/ColorPickerRow.h"
#include "ui/NewSourceSheet.h"
#include "ui/RenameSourceSheet.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <memory>

namespace {

// Types a text that may hold accents (keyClicks only takes ASCII).
void taper(QWidget* w, const QString& text)
{
    // Each character goes out as the text of a key event with no key code, which is what lets "î"
    // or "è" reach the field.
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// Reads the list back from the store on each call, in stored order, so callers can take last() as
// the newest source.
QStringList noms()
{
    QStringList out;
    for (const customsource::CustomSource& s : sourcesreservation::chargerSources())
        out.append(s.name);
    return out;
}
} // namespace

class SourceSheetsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void newSheetStartsAsTheOwnerExpects();
    void duplicateAndBlankNames();
    void addingStoresTrimmedAndCloses();
    void returnKeyAddsOnlyWhenAllowed();
    void cancelRunsOnCancelAndStoresNothing();
    void swatchesAndBoxesUpdateThePreview();
    void namesAreShownAsPlainText();
    void renameSheet();
    void renameCancelDoesNothing();
    void paymentModePrompt();

private:
    std::unique_ptr<SourcesSandbox> m_sandbox;
    // Borrowed from m_sandbox, which owns it: set again by init() and good only until cleanup().
    UserDefaults* m_defaults = nullptr;
};

// Qt Test runs this before each test function and cleanup() after it, so sources stored by one
// test are gone for the next.
void SourceSheetsTest::init()
{
    m_sandbox = std::make_unique<SourcesSandbox>();
    m_defaults = &m_sandbox->defaults();
}

void SourceSheetsTest::cleanup()
{
    m_sandbox.reset();
}

void SourceSheetsTest::newSheetStartsAsTheOwnerExpects()
{
    NewSourceSheet sheet([](const QString&) {});
    sheet.show();
    QCOMPARE(sheet.windowTitle(), QStringLiteral("Nouvelle source"));
    QCOMPARE(sheet.width(), 440);
    QCOMPARE(sheet.nameField()->text(), QString());
    QCOMPARE(sheet.nameField()->placeholderText(), QStringLiteral("Ex : Booking, Gîtes de France…"));
    QCOMPARE(sheet.colorPicker()->colorKey(), QStringLiteral("orange"));
    QCOMPARE(sheet.colorPicker()->cleEntouree(), QStringLiteral("orange"));
    QVERIFY(sheet.versementBox()->isChecked());
    QCOMPARE(sheet.versementBox()->text(), QStringLiteral("La plateforme encaisse et me reverse un montant"));
    QVERIFY(!sheet.collecteBox()->isChecked());
    QCOMPARE(sheet.collecteBox()->text(), QStringLiteral("La plateforme collecte et reverse la taxe de séjour"));
    QCOMPARE(sheet.preview()->text(), QStringLiteral("Source"));
    // The preview is tinted with the chosen colour at alpha 46 out of 255, about 18 %.
    QVERIFY(sheet.preview()->styleSheet().contains(QStringLiteral("rgba(255, 149, 0, 46)")));
    QVERIFY(sheet.duplicateMessage()->isHidden());
    QVERIFY(!sheet.addButton()->isEnabled());
    QVERIFY(sheet.addButton()->isDefault());
    QCOMPARE(sheet.addButton()->text(), QStringLiteral("Ajouter"));
    QCOMPARE(sheet.cancelButton()->text(), QStringLiteral("Annuler"));
}

void SourceSheetsTest::duplicateAndBlankNames()
{
    NewSourceSheet sheet([](const QString&) {});
    // This test stores no source, yet the name is already taken: the list has entries before the
    // owner adds one, and lower case does not get round the match.
    QTest::keyClicks(sheet.nameField(), QStringLiteral("airbnb"));
    // isHidden() is asked rather than isVisible() because the sheet is not shown here, and a child
    // of an unshown window is never visible.
    QVERIFY(!sheet.duplicateMessage()->isHidden());
    QCOMPARE(sheet.duplicateMessage()->text(), QStringLiteral("Cette source existe déjà."));
    QVERIFY(!sheet.addButton()->isEnabled());
    // Three spaces trim to nothing, which is neither a duplicate nor a name: the message goes, the
    // button stays off and the preview falls back to "Source".
    sheet.nameField()->setText(QStringLiteral("   "));
    QVERIFY(sheet.duplicateMessage()->isHidden());
    QVERIFY(!sheet.addButton()->isEnabled());
    QCOMPARE(sheet.preview()->text(), QStringLiteral("Source"));
}

void SourceSheetsTest::addingStoresTrimmedAndCloses()
{
    QStringList created;
    // A QCOMPARE failing in here leaves only the lambda, but the test is still marked as failed.
    NewSourceSheet sheet([&](const QString& name) {
        created.append(name);
        // The source is stored before the caller hears of it.
        QCOMPARE(noms().last(), name);
    });
    sheet.show();
    taper(sheet.nameField(), QStringLiteral("  Gîtes de France "));
    QVERIFY(sheet.addButton()->isEnabled());
    QTest::mouseClick(sheet.addButton(), Qt::LeftButton);
    QCOMPARE(created, QStringList{QStringLiteral("Gîtes de France")});
    QCOMPARE(sheet.result(), int(QDialog::Accepted));
    QVERIFY(!sheet.isVisible());
    // Colour and boxes were not touched, so the stored source carries the sheet's starting values:
    // orange, payout box on, tax box off.
    QCOMPARE(sourcesreservation::chargerSources().last(),
             (customsource::CustomSource{QStringLiteral("Gîtes de France"), QStringLiteral("orange"), true, false}));
}

void SourceSheetsTest::returnKeyAddsOnlyWhenAllowed()
{
    int created = 0;
    NewSourceSheet sheet([&](const QString&) { ++created; });
    sheet.show();
    QTest::keyClicks(sheet.nameField(), QStringLiteral("GreenGo"));
    // The name is a duplicate, so the add button is off and Return must neither call back nor
    // close the sheet.
    QTest::keyClick(sheet.nameField(), Qt::Key_Return);
    QCOMPARE(created, 0);
    QVERIFY(sheet.isVisible());
    sheet.nameField()->setText(QStringLiteral("Abritel"));
    QTest::keyClick(sheet.nameField(), Qt::Key_Return);
    QCOMPARE(created, 1);
    QVERIFY(!sheet.isVisible());
    // Counted rather than merely looked for, so that one Return adding the source twice would
    // show.
    QCOMPARE(noms().count(QStringLiteral("Abritel")), 1);
}

void SourceSheetsTest::cancelRunsOnCancelAndStoresNothing()
{
    // Both ways out, the button and Escape, must run the cancel callback exactly once.
    for (const bool escape : {false, true}) {
        int cancelled = 0;
        NewSourceSheet sheet([](const QString&) { QFAIL("nothing is created"); }, [&] { ++cancelled; });
        sheet.show();
        QTest::keyClicks(sheet.nameField(), QStringLiteral("Abritel"));
        if (escape)
            QTest::keyClick(sheet.nameField(), Qt::Key_Escape);
        else
            QTest::mouseClick(sheet.cancelButton(), Qt::LeftButton);
        QCOMPARE(cancelled, 1);
        QCOMPARE(sheet.result(), int(QDialog::Rejected));
        // The key must be absent altogether: opening the sheet and typing a name may not write
        // even an unchanged list.
        QVERIFY(!m_defaults->contains(sourcesreservation::kCleSourcesList));
    }
}

void SourceSheetsTest::swatchesAndBoxesUpdateThePreview()
{
    NewSourceSheet sheet([](const QString&) {});
    ColorPickerRow* picker = sheet.colorPicker();
    QCOMPARE(picker->swatches().size(), 12);
    QCOMPARE(picker->swatches()[0]->toolTip(), QStringLiteral("Bleu"));
    QCOMPARE(picker->swatches()[11]->toolTip(), QStringLiteral("Gris"));
    // Clicking the swatch already chosen must leave it chosen, not clear the choice.
    QTest::mouseClick(picker->swatches()[4], Qt::LeftButton); // the selected one
    QCOMPARE(sheet.form().colorKey, QStringLiteral("orange"));
    QTest::mouseClick(picker->swatches()[5], Qt::LeftButton);
    QCOMPARE(sheet.form().colorKey, QStringLiteral("teal"));
    QCOMPARE(picker->cleEntouree(), QStringLiteral("teal"));
    QVERIFY(sheet.preview()->styleSheet().contains(QStringLiteral("rgba(48, 176, 199, 46)")));

    // Taken before the clicks, because the explanation follows the box; the old wording is needed
    // below to prove that no label still shows it.
    const QString versementAvant = sheet.form().explicationVersement();
    // click() toggles: the payout box goes from on to off, the tax box from off to on.
    sheet.versementBox()->click();
    sheet.collecteBox()->click();
    QVERIFY(!sheet.form().versementPlateforme);
    QVERIFY(sheet.form().collecteTaxeSejour);
    QStringList texts;
    for (const QLabel* l : sheet.findChildren<QLabel*>())
        texts.append(l->text());
    QVERIFY(texts.contains(sheet.form().explicationVersement()));
    QVERIFY(texts.contains(sheet.form().explicationCollecte()));
    QVERIFY(!texts.contains(versementAvant));
}

void SourceSheetsTest::namesAreShownAsPlainText()
{
    sourcesreservation::enregistrerSources({{QStringLiteral("<b>Gras</b>"), QStringLiteral("red"), true, false}});
    NewSourceSheet sheet([](const QString&) {});
    sheet.nameField()->setText(QStringLiteral("<i>x</i>"));
    QCOMPARE(sheet.preview()->text(), QStringLiteral("<i>x</i>"));
    // text() returns the raw string whatever the format, so the format is checked too; Qt's
    // default, AutoText, would render the tags.
    for (const QLabel* l : sheet.findChildren<QLabel*>())
        QCOMPARE(l->textFormat(), Qt::PlainText);
    RenameSourceSheet rename(QStringLiteral("<b>Gras</b>"), [](const QString&) {});
    QCOMPARE(rename.nameField()->text(), QStringLiteral("<b>Gras</b>"));
    for (const QLabel* l : rename.findChildren<QLabel*>())
        QCOMPARE(l->textFormat(), Qt::PlainText);
}

void SourceSheetsTest::renameSheet()
{
    QStringList renamed;
    RenameSourceSheet sheet(QStringLiteral("Airbnb"), [&](const QString& name) { renamed.append(name); });
    sheet.show();
    QCOMPARE(sheet.windowTitle(), QStringLiteral("Renommer la source"));
    QCOMPARE(sheet.width(), 380);
    QCOMPARE(sheet.nameField()->text(), QStringLiteral("Airbnb"));
    QCOMPARE(sheet.nameField()->placeholderText(), QStringLiteral("Nom"));
    QCOMPARE(sheet.message()->text(),
             QStringLiteral("Les réservations existantes seront mises à jour avec le nouveau nom."));
    // The untouched name leaves nothing to rename, so the button starts off.
    QVERIFY(!sheet.renameButton()->isEnabled());
    QCOMPARE(sheet.renameButton()->text(), QStringLiteral("Renommer"));

    sheet.nameField()->setText(QStringLiteral("greengo"));
    QCOMPARE(sheet.message()->text(), QStringLiteral("Ce nom est déjà utilisé."));
    // One label serves both the hint and the error; only its text and colour tell them apart.
    QCOMPARE(sheet.message()->palette().color(QPalette::WindowText), QColor(255, 59, 48));
    QVERIFY(!sheet.renameButton()->isEnabled());

    // Trimmed, this is the source's own name in other capitals: it counts as a change and not as a
    // duplicate, unlike "greengo", which belongs to another source.
    sheet.nameField()->setText(QStringLiteral(" AIRBNB "));
    QVERIFY(sheet.renameButton()->isEnabled());
    QTest::keyClick(sheet.nameField(), Qt::Key_Return);
    QCOMPARE(renamed, QStringList{QStringLiteral("AIRBNB")});
    QVERIFY(!sheet.isVisible());
    // The caller renames; the sheet stored nothing.
    QVERIFY(!m_defaults->contains(sourcesreservation::kCleSourcesList));
}

void SourceSheetsTest::renameCancelDoesNothing()
{
    // The name is edited before Escape, so a sheet that applied changes on closing would be caught
    // here.
    RenameSourceSheet sheet(QStringLiteral("Airbnb"), [](const QString&) { QFAIL("not renamed"); });
    sheet.show();
    sheet.nameField()->setText(QStringLiteral("Abnb"));
    QTest::keyClick(sheet.nameField(), Qt::Key_Escape);
    QCOMPARE(sheet.result(), int(QDialog::Rejected));
}

void SourceSheetsTest::paymentModePrompt()
{
    // The last check compares the whole list of added modes, so none may be left from before.
    testsupport::clearStandardDefaults();
    QtAlertPresenter presenter;
    alerts::setPresenter(&presenter);
    // Filled in by the timer and checked after the prompt has returned; a check failing inside the
    // lambda would leave it with the dialog still open.
    QString title, placeholder, defaultButton;
    bool fieldFocused = false;
    // Must be queued before the call below, which does not return until the dialog closes; the
    // timer fires from the event loop that runs meanwhile.
    QTimer::singleShot(0, this, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog)
            return;
        title = dialog->windowTitle();
        for (QPushButton* b : dialog->findChildren<QPushButton*>()) {
            if (b->isDefault())
                defaultButton = b->text();
        }
        auto* field = dialog->findChild<QLineEdit*>();
        if (!field) {
            // Without a field nothing could be typed, so the dialog is closed to let the blocked
            // call return; the empty placeholder then fails the test.
            dialog->close();
            return;
        }
        placeholder = field->placeholderText();
        // The field takes the keyboard when the window is activated.
        fieldFocused = dialog->focusWidget() == field;
        taper(field, QStringLiteral(" Chèques-vacances "));
        QTest::keyClick(field, Qt::Key_Return);
    });
    const std::optional<QString> added = modesreglement::demanderNouveauModeReglement();
    // The presenter is a local, so it is unset before it goes out of scope, and ahead of the
    // checks because a failing one returns at once.
    alerts::setPresenter(nullptr);
    QCOMPARE(title, QStringLiteral("Nouveau mode de règlement"));
    QCOMPARE(placeholder, QStringLiteral("Nom du mode de règlement"));
    QCOMPARE(defaultButton, QStringLiteral("Ajouter"));
    QVERIFY(fieldFocused);
    QCOMPARE(added, QStringLiteral("Chèques-vacances"));
    // The trimmed name is both returned and stored, so the caller has nothing left to save.
    QCOMPARE(modesreglement::modesReglementPerso(), QStringList{QStringLiteral("Chèques-vacances")});
}

TAVRONIK_TEST_MAIN_GUI(SourceSheetsTest)
#include "tst_sourcesheets.moc"
