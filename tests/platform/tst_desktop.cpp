/*
 * Exercises the file panels, the French interface and the move to the trash. The panels are tried
 * at three depths: with no presenter, with a recording one that keeps the requests and is answered
 * by hand, and with the Qt one, whose real QFileDialog is found among the top-level widgets and
 * driven from here. Answers come through completions that fill locals, so a test waits with
 * QTRY_VERIFY before reading them. The French interface is installed once, before the tests, and
 * the last export folder is kept in the standard preferences, which the tests share.
 */
#include "RecordingPanelPresenter.h"
#include "TestMain.h"

#include "platform/DesktopFiles.h"
#include "platform/Panels.h"
#include "platform/UserDefaults.h"
#include "platform/widgets/FrenchInterface.h"
#include "platform/widgets/QtPanelPresenter.h"

#include <QAbstractProxyModel>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLineEdit>
#include <QMimeDatabase>
#include <QScreen>
#include <QStandardPaths>
#include <QTreeView>
#include <QTemporaryDir>
#include <QWidget>

#include <memory>

namespace {

// The presenter hands out no pointer to its dialog, so it is looked up by object name. Visibility
// counts because a test opens several panels of the same name in turn, and one already closed must
// not be taken for the new one.
QFileDialog* panneauOuvert(const QString& nom)
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* d = qobject_cast<QFileDialog*>(w); d && d->objectName() == nom && d->isVisible())
            return d;
    }
    return nullptr;
}

// True only if the whole content was accepted. The file is closed when f goes out of scope, so a
// caller can read its size and date at once.
bool ecrire(const QString& path, const QByteArray& contenu)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(contenu) == contenu.size();
}

} // namespace

class DesktopTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void withoutPresenterPanelsCancelLater();
    void recordedPanelIsAnsweredUnlessItsCallerIsGone();
    void filtersAndDefaultExtension_data();
    void filtersAndDefaultExtension();
    void nativeChooserOnlyThroughAnAnsweringPortal_data();
    void nativeChooserOnlyThroughAnAnsweringPortal();
    void qtSavePanelAnswersItsCompletion();
    void qtPanelListIsFrenchWhateverLang();
    void qtPanelColumnsReadWhole();
    void panelsStartWhereTheirFileBelongs();
    void trashMovesOrSaysWhyNot();
};

void DesktopTest::initTestCase()
{
    // As the application starts; the session's language stays C (see the test's environment).
    QCOMPARE(qgetenv("LANG"), QByteArray("C.UTF-8"));
    // Installed after the check on LANG, so that the French texts read later cannot be put down to
    // the session's language.
    frenchinterface::install();
}

void DesktopTest::withoutPresenterPanelsCancelLater()
{
    QObject contexte;
    // The outer optional tells whether the completion has run, the inner one whether a path was
    // chosen. A cancelled panel thus gives a set outer value holding an empty inner one.
    std::optional<std::optional<QString>> enregistre;
    std::optional<QStringList> ouverts;
    panels::showSavePanel({}, &contexte, [&](const std::optional<QString>& p) { enregistre = p; });
    panels::showOpenPanel({}, &contexte, [&](const QStringList& p) { ouverts = p; });
    // Never within the call: the caller's code after it runs first, as with a real panel.
    QVERIFY(!enregistre && !ouverts);
    // Runs the event loop until both completions have come.
    QTRY_VERIFY(enregistre && ouverts);
    QVERIFY(!*enregistre);
    // An open panel has no separate value for cancelling: the list is empty.
    QVERIFY(ouverts->isEmpty());
    // Asked by no object: answered all the same.
    enregistre.reset();
    panels::showSavePanel({}, nullptr, [&](const std::optional<QString>& p) { enregistre = p; });
    QTRY_VERIFY(enregistre);
    QVERIFY(!*enregistre);
}

void DesktopTest::recordedPanelIsAnsweredUnlessItsCallerIsGone()
{
    // Constructing the recorder is enough for the panels functions to send it their requests;
    // nothing passes it to them.
    RecordingPanelPresenter panneaux;
    QStringList reponses;
    {
        OpenPanelRequest demande;
        demande.title = QStringLiteral("Joindre des documents");
        demande.multiple = true;
        QObject contexte;
        // The completion appends instead of assigning, so an answer that ran by mistake would show
        // in the final comparison.
        panels::showOpenPanel(demande, &contexte, [&](const QStringList& p) { reponses += p; });
        QCOMPARE(panneaux.openRequests.size(), 1);
        QCOMPARE(panneaux.openRequests.first().title, demande.title);
        // answerOpen() returns true when the completion was run, which the end of the test relies
        // on in the other direction.
        QVERIFY(panneaux.answerOpen({QStringLiteral("/a.pdf"), QStringLiteral("/b.pdf")}));
        // Asked while the context is alive but left unanswered until the end of the block has
        // destroyed it.
        panels::showOpenPanel(demande, &contexte, [&](const QStringList& p) { reponses += p; });
    }
    // Its caller is gone: the answer runs nothing.
    QVERIFY(!panneaux.answerOpen({QStringLiteral("/c.pdf")}));
    QCOMPARE(reponses, (QStringList{QStringLiteral("/a.pdf"), QStringLiteral("/b.pdf")}));
}

// The extension added is the first one of the first type, and only when the file name has no dot.
void DesktopTest::filtersAndDefaultExtension_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("saved");
    QTest::newRow("no extension") << "/d/Arrivées"
                                  << "/d/Arrivées.ics";
    QTest::newRow("own extension") << "/d/Arrivées.ics"
                                   << "/d/Arrivées.ics";
    QTest::newRow("another extension kept") << "/d/Arrivées.txt"
                                            << "/d/Arrivées.txt";
    // A final dot counts as an extension, so "Arrivées." does not become "Arrivées..ics".
    QTest::newRow("trailing dot kept") << "/d/Arrivées."
                                       << "/d/Arrivées.";
    // Only the part after the last slash is looked at: the dot of "d.v2" does not keep ".ics" from
    // being added.
    QTest::newRow("dot in the folder only") << "/d.v2/Arrivées"
                                            << "/d.v2/Arrivées.ics";
}

void DesktopTest::filtersAndDefaultExtension()
{
    QFETCH(QString, chosen);
    QFETCH(QString, saved);
    const QList<FileType> types{{QStringLiteral("Calendrier iCalendar"), {QStringLiteral("ics")}},
                                {QStringLiteral("Texte"), {QStringLiteral("txt"), QStringLiteral("text")}}};
    QCOMPARE(panels::withDefaultExtension(chosen, types), saved);
    // With no types there is no extension to add, and the path comes back as it was.
    QCOMPARE(panels::withDefaultExtension(chosen, {}), chosen);
    QCOMPARE(panels::nameFilters(types),
             (QStringList{QStringLiteral("Calendrier iCalendar (*.ics)"), QStringLiteral("Texte (*.txt *.text)")}));
    // An empty list of types still gives one filter, which accepts any file.
    QCOMPARE(panels::nameFilters({}), QStringList{QStringLiteral("Tous les fichiers (*)")});
}

// The first four columns are the situation: the platform theme already set, the portal plugin
// present, a session bus, a portal that answers. The last two are what must follow: the theme in
// effect and whether the native chooser is used.
void DesktopTest::nativeChooserOnlyThroughAnAnsweringPortal_data()
{
    QTest::addColumn<QByteArray>("theme");
    QTest::addColumn<bool>("plugin");
    QTest::addColumn<bool>("bus");
    QTest::addColumn<bool>("portal");
    QTest::addColumn<QByteArray>("themeAsked");
    QTest::addColumn<bool>("native");
    QTest::newRow("portal answers") << QByteArray() << true << true << true << QByteArray("xdgdesktopportal") << true;
    // The portal theme is chosen before it is known whether the portal answers. Its silence
    // changes the second decision, not the first.
    QTest::newRow("portal silent") << QByteArray() << true << true << false << QByteArray("xdgdesktopportal") << false;
    // With no plugin no theme is asked for, and the native chooser stays off even though the
    // portal would answer.
    QTest::newRow("no plugin") << QByteArray() << false << true << true << QByteArray() << false;
    QTest::newRow("no session bus") << QByteArray() << true << false << false << QByteArray() << false;
    QTest::newRow("owner's own theme") << QByteArray("kde") << true << true << true << QByteArray("kde") << true;
    // Naming the portal oneself does not spare it from having to answer.
    QTest::newRow("owner asked the portal")
        << QByteArray("xdgdesktopportal") << true << true << false << QByteArray("xdgdesktopportal") << false;
}

void DesktopTest::nativeChooserOnlyThroughAnAnsweringPortal()
{
    QFETCH(QByteArray, theme);
    QFETCH(bool, plugin);
    QFETCH(bool, bus);
    QFETCH(bool, portal);
    QFETCH(QByteArray, themeAsked);
    QFETCH(bool, native);
    // No value from portalThemeFor() means that the theme already set is left alone, which for an
    // empty one gives an empty name.
    const QByteArray demande = frenchinterface::portalThemeFor(theme, plugin, bus).value_or(theme);
    QCOMPARE(demande, themeAsked);
    QCOMPARE(frenchinterface::useNativeChooser(demande, portal), native);
}

// Follows one save panel to acceptance, a second to cancelling and a third whose asking object is
// destroyed while it is open.
void DesktopTest::qtSavePanelAnswersItsCompletion()
{
    QTemporaryDir dossier;
    QtPanelPresenter presenter;
    QWidget fenetre;
    fenetre.show();
    SavePanelRequest demande;
    demande.title = QStringLiteral("Exporter le calendrier");
    demande.proposedName = QStringLiteral("Arrivees_Tavronik.ics");
    demande.allowedTypes = {FileType{QStringLiteral("Calendrier iCalendar"), {QStringLiteral("ics")}}};
    demande.startFolder = dossier.path();

    std::optional<std::optional<QString>> reponse;
    presenter.showSavePanel(demande, &fenetre, [&](const std::optional<QString>& p) { reponse = p; });
    // Found at once, without a wait: the presenter shows the panel before its call returns.
    QFileDialog* panneau = panneauOuvert(QtPanelPresenter::kNomPanneauEnregistrement);
    QVERIFY(panneau);
    QVERIFY(!reponse); // not blocking: the call has returned with the panel open
    QCOMPARE(panneau->windowTitle(), demande.title);
    QCOMPARE(panneau->acceptMode(), QFileDialog::AcceptSave);
    QCOMPARE(panneau->windowModality(), Qt::WindowModal);
    // The test needs Qt's own dialog: the widgets of a native one could not be reached from here.
    QVERIFY(panneau->testOption(QFileDialog::DontUseNativeDialog));
    // QFileInfo compares locations rather than strings, so two spellings of the temporary folder
    // are still equal.
    QCOMPARE(QFileInfo(panneau->directory().absolutePath()), QFileInfo(dossier.path()));
    QCOMPARE(panneau->nameFilters(), QStringList{QStringLiteral("Calendrier iCalendar (*.ics)")});
    // Typed without an extension, so that the answer shows the ".ics" of the allowed type being
    // added.
    panneau->selectFile(dossier.filePath(QStringLiteral("Juillet")));
    // QFileDialog declares accept() protected while QDialog has it public. The cast gives access,
    // and the virtual call still runs the file dialog's version.
    static_cast<QDialog*>(panneau)->accept(); // as the panel's own button does
    QTRY_VERIFY(reponse);
    QCOMPARE(*reponse, std::optional<QString>(dossier.filePath(QStringLiteral("Juillet.ics"))));

    // Cancelled: no value. A panel that leaves its window usable stays so.
    reponse.reset();
    demande.windowModal = false;
    presenter.showSavePanel(demande, &fenetre, [&](const std::optional<QString>& p) { reponse = p; });
    panneau = panneauOuvert(QtPanelPresenter::kNomPanneauEnregistrement);
    QVERIFY(panneau);
    QCOMPARE(panneau->windowModality(), Qt::NonModal);
    panneau->reject();
    QTRY_VERIFY(reponse);
    QVERIFY(!*reponse);

    // The asking object gone first: the completion never runs.
    reponse.reset();
    // Held by a pointer so that it can be destroyed before the panel, which a local could not be.
    auto contexte = std::make_unique<QObject>();
    presenter.showSavePanel(demande, contexte.get(), [&](const std::optional<QString>& p) { reponse = p; });
    panneau = panneauOuvert(QtPanelPresenter::kNomPanneauEnregistrement);
    QVERIFY(panneau);
    contexte.reset();
    // The panel outlives the object that asked for it and is still there to be closed.
    panneau->reject();
    // There is no event to wait for when nothing must happen, so the loop is given a fixed time in
    // which a wrong completion would show.
    QTest::qWait(20);
    QVERIFY(!reponse);
}

void DesktopTest::qtPanelListIsFrenchWhateverLang()
{
    QTemporaryDir dossier;
    QVERIFY(QDir().mkpath(dossier.filePath(QStringLiteral("Annexes"))));
    // Nine bytes of header and 1732 of filling make the 1741 bytes expected in the size column.
    // The header also lets the file pass for a PDF by its content.
    QVERIFY(ecrire(dossier.filePath(QStringLiteral("contrat.pdf")), "%PDF-1.4\n" + QByteArray(1732, 'x')));

    QtPanelPresenter presenter;
    QWidget fenetre;
    fenetre.show();
    OpenPanelRequest demande;
    demande.title = QStringLiteral("Joindre un document");
    demande.startFolder = dossier.path();
    // A starting value that no panel gives: an empty list would look the same as a cancelled
    // panel.
    QStringList reponse{QStringLiteral("pas encore")};
    presenter.showOpenPanel(demande, &fenetre, [&](const QStringList& p) { reponse = p; });
    QFileDialog* panneau = panneauOuvert(QtPanelPresenter::kNomPanneauOuverture);
    QVERIFY(panneau);
    QCOMPARE(panneau->fileMode(), QFileDialog::ExistingFile);

    // The dialog's view reads the file system model through a proxy. An index found by path in the
    // source must be mapped before it is used on the proxy.
    QAbstractProxyModel* liste = panneau->proxyModel();
    QVERIFY(liste);
    auto* fichiers = qobject_cast<QFileSystemModel*>(liste->sourceModel());
    QVERIFY(fichiers);
    const QModelIndex racine = liste->mapFromSource(fichiers->index(dossier.path()));
    // QFileSystemModel reads folders in the background, so the two entries turn up some time after
    // the panel.
    QTRY_COMPARE(liste->rowCount(racine), 2);
    // Rows are found by path, so the checks do not depend on how the list is sorted.
    const auto ligne = [&](const QString& nom) { return liste->mapFromSource(fichiers->index(dossier.filePath(nom))); };
    const auto texte = [&](const QModelIndex& i, int colonne) {
        return liste->data(i.siblingAtColumn(colonne), Qt::DisplayRole).toString();
    };
    const QModelIndex contrat = ligne(QStringLiteral("contrat.pdf"));
    const QModelIndex annexes = ligne(QStringLiteral("Annexes"));
    // Written the French way, not by the system locale (C here): "1,7 Kio", not "1.70 KiB".
    QTRY_VERIFY(!texte(contrat, 1).isEmpty());
    // 1741 / 1024 is 1.70, written with a comma in French. The expected text is built with an
    // explicit locale, as the default one could be what is wrong.
    QCOMPARE(texte(contrat, 1), QLocale(QLocale::French, QLocale::France).formattedDataSize(1741));
    QVERIFY2(texte(contrat, 1).contains(QLatin1Char(',')) && !texte(contrat, 1).contains(QStringLiteral("KiB")),
             qPrintable(texte(contrat, 1)));
    // A folder shows no size, and its type is a plain word rather than a MIME description.
    QCOMPARE(texte(annexes, 1), QString());
    QCOMPARE(texte(annexes, 2), QStringLiteral("Dossier"));
    QTRY_VERIFY(!texte(contrat, 2).isEmpty());
    // The type's own French name where the MIME database has one.
    QCOMPARE(texte(contrat, 2), QMimeDatabase().mimeTypeForName(QStringLiteral("application/pdf")).comment());
    // Read back from the disk, since the time of writing is not known here.
    const QDateTime modifie = QFileInfo(dossier.filePath(QStringLiteral("contrat.pdf"))).lastModified();
    QCOMPARE(texte(contrat, 3), QLocale(QLocale::French, QLocale::France).toString(modifie, QLocale::ShortFormat));
    QCOMPARE(liste->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Taille"));
    QCOMPARE(liste->headerData(3, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Date de modification"));

    // As the owner types it in the name field.
    auto* nom = panneau->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    QVERIFY(nom);
    nom->setText(QStringLiteral("contrat.pdf"));
    static_cast<QDialog*>(panneau)->accept(); // as the panel's own button does
    QTRY_COMPARE(reponse, QStringList{dossier.filePath(QStringLiteral("contrat.pdf"))});
}

// Measures the columns against their real texts, so the test holds for whatever font the machine
// gives the panel.
void DesktopTest::qtPanelColumnsReadWhole()
{
    QTemporaryDir dossier;
    // The sizes are picked to give long texts: 1023 bytes, then a little over 1023 Kio, both just
    // short of passing to the next unit and a shorter number.
    QVERIFY(ecrire(dossier.filePath(QStringLiteral("Arrivees_Tavronik.ics")), QByteArray(1023, 'x')));
    QVERIFY(ecrire(dossier.filePath(QStringLiteral("contrat.pdf")), "%PDF-1.4\n" + QByteArray(1023 * 1024, 'x')));
    QtPanelPresenter presenter;
    QWidget fenetre;
    fenetre.show();
    SavePanelRequest demande;
    demande.title = QStringLiteral("Exporter le calendrier");
    demande.startFolder = dossier.path();
    presenter.showSavePanel(demande, &fenetre, [](const std::optional<QString>&) {});
    QFileDialog* panneau = panneauOuvert(QtPanelPresenter::kNomPanneauEnregistrement);
    QVERIFY(panneau);
    auto* liste = panneau->findChild<QTreeView*>(QStringLiteral("treeView"));
    QVERIFY(liste);
    QAbstractItemModel* modele = liste->model();
    const QModelIndex racine = liste->rootIndex();
    QTRY_COMPARE(modele->rowCount(racine), 2);
    // A row can exist before its details are known. The widths are measured once the date is
    // there.
    QTRY_VERIFY(!modele->data(modele->index(0, 3, racine)).toString().isEmpty());
    // Every title and every text of the size, type and date columns whole,
    // a name of 28 letters too, and the panel within the screen.
    const QFontMetrics titres(liste->header()->font());
    // The header may have another font than the rows, hence two sets of metrics.
    const QFontMetrics textes(liste->font());
    // Name, size, type and date. A width has to exceed the text by 16 pixels, as a cell does not
    // give its full width to the text.
    for (int c = 0; c < 4; ++c) {
        const QString titre = modele->headerData(c, Qt::Horizontal).toString();
        QVERIFY2(liste->columnWidth(c) >= titres.horizontalAdvance(titre) + 16, qPrintable(titre));
        for (int r = 0; r < modele->rowCount(racine); ++r) {
            const QString texte = modele->data(modele->index(r, c, racine)).toString();
            QVERIFY2(liste->columnWidth(c) >= textes.horizontalAdvance(texte) + 16, qPrintable(texte));
        }
    }
    // The names in the folder are shorter than this, so the room for 28 letters is checked apart,
    // with the wide "w".
    QVERIFY(liste->columnWidth(0) >= textes.horizontalAdvance(QString(28, QLatin1Char('w'))));
    // The header's length is the sum of its columns. Were it more than the viewport, the last ones
    // would be reached by scrolling.
    QVERIFY2(liste->viewport()->width() >= liste->header()->length(),
             qPrintable(QStringLiteral("%1 < %2").arg(liste->viewport()->width()).arg(liste->header()->length())));
    // frameGeometry() includes the window's borders and title bar, which must be on the screen as
    // well.
    QVERIFY(panneau->screen()->availableGeometry().contains(panneau->frameGeometry()));
    panneau->reject();
}

void DesktopTest::panelsStartWhereTheirFileBelongs()
{
    RecordingPanelPresenter recorder;
    // Starts with no remembered folder, whatever ran before. Without this the first check could
    // find the folder of an earlier export.
    UserDefaults::standard().remove(panels::kCleDernierDossierExport);
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QTemporaryDir exports;
    // A folder inside the temporary one, so that it can be removed at the end while its parent
    // stays.
    const QString juillet = exports.filePath(QStringLiteral("Juillet"));
    QVERIFY(QDir().mkpath(juillet));
    QObject contexte;
    // The first export: the Documents folder.
    panels::showSavePanel(SavePanelRequest{}, &contexte, {});
    QCOMPARE(recorder.saveRequests.last().startFolder, documents);
    // The next one where the owner put it; an import in the Documents folder.
    QVERIFY(recorder.answerSave(juillet + QStringLiteral("/Taxe_sejour_2026.csv")));
    // The remembered folder is the parent of the path answered. No file is written there: the
    // answer alone sets it.
    panels::showSavePanel(SavePanelRequest{}, &contexte, {});
    QCOMPARE(recorder.saveRequests.last().startFolder, juillet);
    // Opening does not follow the export folder, even just after an export.
    panels::showOpenPanel(OpenPanelRequest{}, &contexte, {});
    QCOMPARE(recorder.openRequests.last().startFolder, documents);
    // Cancelled: the folder stays. A folder asked for is kept.
    QVERIFY(recorder.answerSave(std::nullopt));
    SavePanelRequest demande;
    demande.startFolder = exports.path();
    // Left unanswered, and the next request still starts in "Juillet": a start folder that was
    // only asked for is not remembered.
    panels::showSavePanel(demande, &contexte, {});
    QCOMPARE(recorder.saveRequests.last().startFolder, exports.path());
    panels::showSavePanel(SavePanelRequest{}, &contexte, {});
    QCOMPARE(recorder.saveRequests.last().startFolder, juillet);
    // The folder gone since: the Documents folder again.
    QVERIFY(QDir(juillet).removeRecursively());
    panels::showSavePanel(SavePanelRequest{}, &contexte, {});
    QCOMPARE(recorder.saveRequests.last().startFolder, documents);
}

// Works on one file twice: the first move succeeds, the second finds nothing left to move.
void DesktopTest::trashMovesOrSaysWhyNot()
{
    // Placed under the test's temporary home, so that the trash reached is that of XDG_DATA_HOME
    // and not the user's own.
    const QString chemin = QDir(testsupport::temporaryHome()).filePath(QStringLiteral("Facture 12.pdf"));
    QVERIFY(ecrire(chemin, "%PDF"));
    // The result converts to bool, true for a success. Either the path in the trash or the error
    // text is filled, and the other stays empty.
    const TrashResult deplace = desktopfiles::system().moveToTrash(chemin);
    QVERIFY2(deplace, qPrintable(deplace.errorText));
    QVERIFY(!QFile::exists(chemin));
    QVERIFY(QFile::exists(deplace.pathInTrash));
    QVERIFY(deplace.pathInTrash.startsWith(qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/Trash/files/")));
    QVERIFY(deplace.errorText.isEmpty());

    // Already gone: a failure, with the file named; nothing deleted.
    const TrashResult absent = desktopfiles::system().moveToTrash(chemin);
    QVERIFY(!absent);
    QVERIFY(absent.pathInTrash.isEmpty());
    QVERIFY2(absent.errorText.contains(QStringLiteral("Facture 12.pdf")), qPrintable(absent.errorText));
    // The failed second call must leave the file of the first one in the trash.
    QVERIFY(QFile::exists(deplace.pathInTrash));
}

TAVRONIK_TEST_MAIN_GUI(DesktopTest)
#include "tst_desktop.moc"
